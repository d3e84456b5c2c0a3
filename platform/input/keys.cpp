/*
 * Turns SDL scancodes into virtual-key codes through one array indexed by scancode. The array is
 * built once, on the first lookup, from runs for letters, digits and function keys plus a table of
 * single keys, and is only read after that. The lock keys are read separately, from SDL's modifier
 * state.
 */
#include "platform/input/keys.h"

#include <SDL.h>

#include <array>

namespace platform {

namespace {

// Several scancodes may share one virtual key, as left and right Shift do, so the mapping cannot
// be turned back.
struct KeyRow {
    SDL_Scancode scancode;
    int virtualKey;
};

// Keys with a fixed code; letters, digits and F-keys are ranges below.
// clang-format off
constexpr KeyRow kKeyTable[] = {
    {SDL_SCANCODE_BACKSPACE, vk::Back},     {SDL_SCANCODE_TAB, vk::Tab},
    {SDL_SCANCODE_RETURN, vk::Return},      {SDL_SCANCODE_KP_ENTER, vk::Return},
    {SDL_SCANCODE_RETURN2, vk::Return},     {SDL_SCANCODE_LSHIFT, vk::Shift},
    {SDL_SCANCODE_RSHIFT, vk::Shift},       {SDL_SCANCODE_LCTRL, vk::Control},
    {SDL_SCANCODE_RCTRL, vk::Control},      {SDL_SCANCODE_LALT, vk::Menu},
    {SDL_SCANCODE_RALT, vk::Menu},          {SDL_SCANCODE_PAUSE, vk::Pause},
    {SDL_SCANCODE_CAPSLOCK, vk::Capital},   {SDL_SCANCODE_ESCAPE, vk::Escape},
    {SDL_SCANCODE_SPACE, vk::Space},        {SDL_SCANCODE_PAGEUP, vk::Prior},
    {SDL_SCANCODE_PAGEDOWN, vk::Next},      {SDL_SCANCODE_END, vk::End},
    {SDL_SCANCODE_HOME, vk::Home},          {SDL_SCANCODE_LEFT, vk::Left},
    {SDL_SCANCODE_UP, vk::Up},              {SDL_SCANCODE_RIGHT, vk::Right},
    {SDL_SCANCODE_DOWN, vk::Down},          {SDL_SCANCODE_PRINTSCREEN, vk::Snapshot},
    {SDL_SCANCODE_INSERT, vk::Insert},      {SDL_SCANCODE_DELETE, vk::Delete},
    {SDL_SCANCODE_KP_0, vk::Numpad0 + 0},   {SDL_SCANCODE_KP_1, vk::Numpad0 + 1},
    {SDL_SCANCODE_KP_2, vk::Numpad0 + 2},   {SDL_SCANCODE_KP_3, vk::Numpad0 + 3},
    {SDL_SCANCODE_KP_4, vk::Numpad0 + 4},   {SDL_SCANCODE_KP_5, vk::Numpad0 + 5},
    {SDL_SCANCODE_KP_6, vk::Numpad0 + 6},   {SDL_SCANCODE_KP_7, vk::Numpad0 + 7},
    {SDL_SCANCODE_KP_8, vk::Numpad0 + 8},   {SDL_SCANCODE_KP_9, vk::Numpad0 + 9},
    {SDL_SCANCODE_KP_MULTIPLY, vk::Multiply}, {SDL_SCANCODE_KP_PLUS, vk::Add},
    {SDL_SCANCODE_KP_MINUS, vk::Subtract},  {SDL_SCANCODE_KP_PERIOD, vk::Decimal},
    {SDL_SCANCODE_KP_DIVIDE, vk::Divide},   {SDL_SCANCODE_SEMICOLON, vk::OemSemicolon},
    {SDL_SCANCODE_EQUALS, vk::OemPlus},     {SDL_SCANCODE_COMMA, vk::OemComma},
    {SDL_SCANCODE_MINUS, vk::OemMinus},     {SDL_SCANCODE_PERIOD, vk::OemPeriod},
    {SDL_SCANCODE_SLASH, vk::OemSlash},     {SDL_SCANCODE_GRAVE, vk::OemTilde},
    {SDL_SCANCODE_LEFTBRACKET, vk::OemOpenBracket}, {SDL_SCANCODE_BACKSLASH, vk::OemBackslash},
    {SDL_SCANCODE_RIGHTBRACKET, vk::OemCloseBracket}, {SDL_SCANCODE_APOSTROPHE, vk::OemQuote},
};
// clang-format on

std::array<int, SDL_NUM_SCANCODES> BuildTable() {
    // Zero-filled, so a scancode that no line below sets reads as 0, an unknown key.
    std::array<int, SDL_NUM_SCANCODES> table{};
    for (int i = 0; i < 26; ++i) table[SDL_SCANCODE_A + i] = 'A' + i;
    // SDL places 0 after 9, so it stands outside the run from 1 to 9.
    table[SDL_SCANCODE_0] = '0';
    for (int i = 0; i < 9; ++i) table[SDL_SCANCODE_1 + i] = '1' + i;
    // Only F1 to F12 are set; the fourth, for instance, is 112 + 3 = 115, which is vk::F4.
    for (int i = 0; i < 12; ++i) table[SDL_SCANCODE_F1 + i] = vk::F1 + i;
    for (const KeyRow& row : kKeyTable) table[row.scancode] = row.virtualKey;
    return table;
}

}  // namespace

int VirtualKeyFromScancode(int sdlScancode) {
    static const std::array<int, SDL_NUM_SCANCODES> table = BuildTable();
    // The bounds test keeps a number that is no scancode from indexing outside the array.
    if (sdlScancode < 0 || sdlScancode >= SDL_NUM_SCANCODES) return 0;
    return table[sdlScancode];
}

LockKeys LockKeyState() {
    LockKeys keys;
    // Without SDL's video subsystem there is no keyboard state to ask for, so all three stay
    // false.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return keys;
    SDL_Keymod mod = SDL_GetModState();
    keys.caps = (mod & KMOD_CAPS) != 0;
    keys.num = (mod & KMOD_NUM) != 0;
    keys.scroll = (mod & KMOD_SCROLL) != 0;
    return keys;
}

}  // namespace platform
