// Virtual-key codes, as lessons and the host index keyState with them
// (letters by their capital letter, digits by their character).
#pragma once

namespace platform {

namespace vk {
constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19,
              Capital = 20, Escape = 27, Space = 32, Prior = 33, Next = 34, End = 35, Home = 36,
              Left = 37, Up = 38, Right = 39, Down = 40, Snapshot = 44, Insert = 45, Delete = 46;
constexpr int Numpad0 = 0x60, Multiply = 0x6A, Add = 0x6B, Subtract = 0x6D, Decimal = 0x6E,
              Divide = 0x6F;
constexpr int F1 = 112, F4 = 115, F10 = 121, F12 = 123;
constexpr int OemSemicolon = 0xBA, OemPlus = 0xBB, OemComma = 0xBC, OemMinus = 0xBD,
              OemPeriod = 0xBE, OemSlash = 0xBF, OemTilde = 0xC0, OemOpenBracket = 0xDB,
              OemBackslash = 0xDC, OemCloseBracket = 0xDD, OemQuote = 0xDE;
constexpr int Key(char c) {
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}
}  // namespace vk

// Modifier keys held with a key.
namespace mod {
constexpr unsigned None = 0, Ctrl = 1u << 0, Shift = 1u << 1, Alt = 1u << 2;
constexpr unsigned Any = 1u << 7;  // whatever is held (a key table's row)
}  // namespace mod

// The virtual key of an SDL scancode, or 0 for keys the lessons do not know.
int VirtualKeyFromScancode(int sdlScancode);

// Which lock keys are on (a status bar shows them).
struct LockKeys {
    bool caps = false, num = false, scroll = false;
};
LockKeys LockKeyState();

}  // namespace platform
