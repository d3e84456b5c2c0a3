// SDL events become the messages a window procedure expects: virtual keys,
// system keys with Alt, auto-repeat, mouse positions and closing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/keys.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"

namespace {

using platform::MessageKind;
namespace vk = platform::vk;

// Kept outside the fixture because Record is a plain function, with no way to reach the test
// object.
std::vector<platform::Message> received;
// The window procedure under test: it notes a copy of each message and then passes it on, so
// default handling such as closing on Alt+F4 still takes place.
int64_t Record(platform::Window& w, const platform::Message& m) {
    received.push_back(m);
    return platform::DefaultWindowProc(w, m);
}

// Each test gets a shown 320 by 240 window whose procedure is Record. Tests push SDL events, call
// Drain to have them translated and dispatched, and then look through received.
class Events : public ::testing::Test {
  protected:
    void SetUp() override {
        received.clear();
        ASSERT_TRUE(platform::RegisterWindowClass("Test", Record));
        window = platform::CreateAppWindow("Test", "events", false, 0, 0, 320, 240, {});
        ASSERT_NE(window, nullptr);
        window->Show();
        Drain();
        // Creating and showing the window sends messages of its own; they are dropped so that a
        // test begins with an empty list.
        received.clear();
    }
    // Also forgets the window class, so the next SetUp can register "Test" again.
    void TearDown() override { platform::ShutdownWindows(); }
    void Drain() {
        platform::Message m;
        // Goes on until the queue is empty, so messages posted by a handler during the drain are
        // dispatched as well. Quit is taken off the queue but not sent to a window.
        while (platform::PeekMessage(m))
            if (m.kind != MessageKind::Quit) platform::DispatchMessage(m);
    }
    void PushKey(SDL_Scancode code, bool down, Uint16 mod = 0, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(platform::NativeWindow(*window)));
        // The key symbol stays zero; translation has to work from the scancode, the key's place on
        // the keyboard.
        e.key.keysym.scancode = code;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    // Other tests' windows share the display: the pointer entering this
    // window or an exposure adds messages of their own, so a check looks for
    // what it sent rather than at the last message.
    bool Received(MessageKind kind) const {
        for (const auto& m : received)
            if (m.kind == kind) return true;
        return false;
    }
    // Picks out the key messages in the order they came, so that pointer and paint messages don't
    // disturb an exact comparison. The range test relies on the four key kinds standing together
    // in the enum, from KeyDown to SysKeyUp.
    std::vector<std::pair<MessageKind, uint64_t>> Keys() {
        std::vector<std::pair<MessageKind, uint64_t>> keys;
        for (const auto& m : received)
            if (m.kind >= MessageKind::KeyDown && m.kind <= MessageKind::SysKeyUp)
                keys.push_back({m.kind, m.wParam});
        return keys;
    }
    platform::Window* window = nullptr;
};

TEST_F(Events, ScancodesBecomeVirtualKeys) {
    struct Row {
        SDL_Scancode code;
        int key;
    };
    // Numbers are the Windows virtual key codes. Several keys may share one: keypad Enter gives 13
    // like Return, and the sided Shift and Ctrl keys give the plain 16 and 17.
    const Row rows[] = {
        {SDL_SCANCODE_A, 'A'},
        {SDL_SCANCODE_Z, 'Z'},
        {SDL_SCANCODE_0, '0'},
        {SDL_SCANCODE_9, '9'},
        {SDL_SCANCODE_F1, vk::F1},
        {SDL_SCANCODE_F12, vk::F12},
        {SDL_SCANCODE_LEFT, vk::Left},
        {SDL_SCANCODE_UP, vk::Up},
        {SDL_SCANCODE_RIGHT, vk::Right},
        {SDL_SCANCODE_DOWN, vk::Down},
        {SDL_SCANCODE_PAGEUP, 33},
        {SDL_SCANCODE_PAGEDOWN, 34},
        {SDL_SCANCODE_HOME, 36},
        {SDL_SCANCODE_END, 35},
        {SDL_SCANCODE_INSERT, 45},
        {SDL_SCANCODE_DELETE, 46},
        {SDL_SCANCODE_RETURN, 13},
        {SDL_SCANCODE_KP_ENTER, 13},
        {SDL_SCANCODE_ESCAPE, 27},
        {SDL_SCANCODE_SPACE, 32},
        {SDL_SCANCODE_TAB, 9},
        {SDL_SCANCODE_BACKSPACE, 8},
        {SDL_SCANCODE_LSHIFT, 16},
        {SDL_SCANCODE_RCTRL, 17},
        {SDL_SCANCODE_KP_0, 0x60},
        {SDL_SCANCODE_KP_9, 0x69},
        {SDL_SCANCODE_KP_PLUS, 0x6B},
        {SDL_SCANCODE_KP_MINUS, 0x6D},
        {SDL_SCANCODE_KP_MULTIPLY, 0x6A},
        {SDL_SCANCODE_KP_DIVIDE, 0x6F},
        {SDL_SCANCODE_KP_PERIOD, 0x6E},
    };
    for (const Row& r : rows) EXPECT_EQ(platform::VirtualKeyFromScancode(r.code), r.key) << r.code;
    // Values outside the scancode table, below and above, must give 0, meaning no key.
    EXPECT_EQ(platform::VirtualKeyFromScancode(-1), 0);
    EXPECT_EQ(platform::VirtualKeyFromScancode(100000), 0);
}

TEST_F(Events, KeysRepeatsAndAltCombinations) {
    PushKey(SDL_SCANCODE_F, true);
    PushKey(SDL_SCANCODE_F, true, 0, 1);  // auto-repeat
    PushKey(SDL_SCANCODE_F, false);
    PushKey(SDL_SCANCODE_X, true, KMOD_LALT);
    // F10 counts as a system key even without Alt, which is why it is expected as SysKeyDown
    // below.
    PushKey(SDL_SCANCODE_F10, true);
    Drain();
    using K = MessageKind;
    // Compares the whole list, order included: the repeat shows up as a second KeyDown, and keys
    // never released have no up message.
    EXPECT_EQ(Keys(), (std::vector<std::pair<K, uint64_t>>{{K::KeyDown, 'F'},
                                                           {K::KeyDown, 'F'},
                                                           {K::KeyUp, 'F'},
                                                           {K::SysKeyDown, 'X'},
                                                           {K::SysKeyDown, vk::F10}}));
}

TEST_F(Events, AltF4AndTheWindowCloseButtonClose) {
    PushKey(SDL_SCANCODE_F4, true, KMOD_LALT);
    // Takes more than one step: the system key reaches Record, the default procedure answers it
    // with a Close, and the same drain delivers that too.
    Drain();
    EXPECT_TRUE(Received(MessageKind::Close))
        << "Alt+F4 reaches the default procedure, which closes";

    // Drops the Close from Alt+F4, which would otherwise satisfy the second check by itself.
    received.clear();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(platform::NativeWindow(*window)));
    SDL_PushEvent(&e);
    Drain();
    EXPECT_TRUE(Received(MessageKind::Close));
}

TEST_F(Events, MouseMessagesCarryClientPositionAndButtons) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(platform::NativeWindow(*window)));
    e.motion.x = 12;
    e.motion.y = 34;
    e.motion.state = SDL_BUTTON_LMASK;
    SDL_PushEvent(&e);
    Drain();
    const platform::Message* pushed = nullptr;
    // Keeps the last move that has the left button and no other flag set; a real pointer entering
    // the window sends moves without it. The pointer into received stays valid because nothing
    // more is dispatched.
    for (const auto& m : received)
        if (m.kind == MessageKind::MouseMove && m.wParam == platform::kMouseLeftBit) pushed = &m;
    ASSERT_NE(pushed, nullptr) << "the motion with the left button held";
    // The position travels in one number, x in the low 16 bits and y in the next: 34 * 65536 + 12
    // = 2228236.
    EXPECT_EQ(platform::SignedLowWord(pushed->lParam), 12);
    EXPECT_EQ(platform::SignedHighWord(pushed->lParam), 34);
    int x = 12, y = 34;
    // Changes x and y in place by adding the window's position: with the window at 100, 50 the
    // point 12, 34 becomes 112, 84.
    window->ClientToScreen(x, y);
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(static_cast<SDL_Window*>(platform::NativeWindow(*window)), &wx, &wy);
    EXPECT_EQ(x, 12 + wx);
    EXPECT_EQ(y, 34 + wy);
}

TEST_F(Events, ContextAndExtensionEntryPoints) {
    int format = platform::ChoosePixelFormat(window, {});
    // The window needs its pixel format before a context can be created for it.
    ASSERT_TRUE(platform::SetPixelFormat(window, format));
    platform::GlContext* context = platform::CreateGlContext(window);
    ASSERT_NE(context, nullptr);
    // Extensions are a property of the current context, so the queries below have to wait for
    // this.
    ASSERT_TRUE(platform::MakeCurrent(window, context));
    EXPECT_TRUE(platform::HasGlExtension("GL_ARB_multitexture"));
    EXPECT_NE(platform::GetGlProcAddress("glActiveTextureARB"), nullptr);
    EXPECT_FALSE(platform::HasGlExtension("GL_NO_such_extension"));
    // Releases the context first, so that the one deleted next is no longer current.
    EXPECT_TRUE(platform::MakeCurrent(nullptr, nullptr));
    EXPECT_TRUE(platform::DeleteGlContext(context));
}

// Each load of the driver keeps memory in it, so windows re-created one after
// another (switching lessons, full screen) must not load it again.
TEST_F(Events, TheGlDriverStaysLoadedWhenTheLastWindowCloses) {
    // Asks for four samples when the window is created, while the format set on it later is chosen
    // from the defaults.
    platform::PixelFormat multisample;
    multisample.samples = 4;
    // The first round replaces SetUp's window; the second shows that a window and context can be
    // made again after the last one was destroyed.
    for (int round = 0; round < 2; ++round) {
        platform::ShutdownWindows();
        ASSERT_TRUE(platform::RegisterWindowClass("Test", Record));
        window = platform::CreateAppWindow("Test", "again", false, 0, 0, 320, 240, multisample);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(platform::SetPixelFormat(window, platform::ChoosePixelFormat(window, {})));
        platform::GlContext* context = platform::CreateGlContext(window);
        ASSERT_TRUE(platform::MakeCurrent(window, context));
        EXPECT_TRUE(platform::MakeCurrent(nullptr, nullptr));
        EXPECT_TRUE(platform::DeleteGlContext(context));
        EXPECT_TRUE(platform::DestroyAppWindow(window));
        // The fixture's pointer is cleared so that it doesn't go on naming a destroyed window.
        window = nullptr;
        // Asked with no window and no current context left, so an address can come just from a
        // driver that is still loaded.
        EXPECT_NE(platform::GetGlProcAddress("glClear"), nullptr)
            << "the driver was unloaded with the last window (round " << round << ")";
    }
}

}  // namespace
