// Key-binding tables: exact modifiers, rows that accept any, the first row
// winning, and the host's frame combinations in their order.
#include "platform/input/key_bindings.h"

#include <gtest/gtest.h>

#include <cstring>

#include "host/host.h"
#include "platform/input/keys.h"

namespace {

namespace mod = platform::mod;
namespace vk = platform::vk;

// Part of an accelerator table: a key bound twice, Ctrl+Up beside Up.
constexpr platform::KeyBinding kTable[] = {
    {'D', mod::None, 32803},        {'D', mod::None, 99},        {vk::Up, mod::None, 32779},
    {vk::Up, mod::Ctrl, 32817},     {vk::F1, mod::Shift, 57669}, {vk::F1, mod::None, 57670},
    {vk::Return, mod::Ctrl, 32772}, {'H', mod::Any, 7},
};

TEST(KeyBindings, ModifiersMatchExactly) {
    struct Case {
        int key;
        unsigned modifiers;
        int command;
    };
    const Case cases[] = {
        {'D', mod::None, 32803},  // the first of two rows
        {'D', mod::Ctrl, 0},      // Ctrl+D is bound to nothing
        {vk::Up, mod::None, 32779},
        {vk::Up, mod::Ctrl, 32817},
        {vk::Up, mod::Ctrl | mod::Shift, 0},
        {vk::F1, mod::Shift, 57669},
        {vk::F1, mod::None, 57670},
        {vk::Return, mod::None, 0},
        {vk::Return, mod::Ctrl, 32772},
        {'H', mod::Alt | mod::Shift, 7},
        {'Q', mod::None, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::BoundCommand(kTable, c.key, c.modifiers), c.command)
            << c.key << " with " << c.modifiers;
}

bool down[256];
bool IsDown(int key) {
    return key >= 0 && key < 256 && down[key];
}

TEST(KeyBindings, HostFrameCombinationsInTheirOrder) {
    auto first = [](std::initializer_list<int> keys, unsigned modifiers) {
        std::memset(down, 0, sizeof down);
        for (int key : keys) down[key] = true;
        return platform::FirstBoundCommand(host::FrameKeyBindings(), IsDown, modifiers);
    };
    EXPECT_EQ(first({'P', vk::Return}, mod::Ctrl), host::kFrameFullScreen);
    EXPECT_EQ(first({'P', 'L'}, mod::Ctrl), host::kFrameSelectLesson);
    EXPECT_EQ(first({'P', vk::F1}, mod::Ctrl), host::kFramePlayStop);
    EXPECT_EQ(first({'P', vk::F1}, mod::None), host::kFrameHelp);  // F1 with or without Ctrl
    EXPECT_EQ(first({vk::F1}, mod::Ctrl), host::kFrameHelp);
    EXPECT_EQ(first({'P', 'L', vk::Return}, mod::None), 0);  // the lesson's keys then
}

}  // namespace
