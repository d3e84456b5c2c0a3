// Menus, toolbars and status bars as data: what a resource script would
// declare. The UI layer (platform/ui.h) draws them; a click posts the
// item's command message to the owner window.
#pragma once
#include <cstdint>

namespace platform {

enum class MenuEntryKind : uint8_t { Popup, Item, Separator, EndPopup };

// Item text: '&' marks the mnemonic, a tab separates the accelerator text.
struct MenuEntry {
    MenuEntryKind kind;
    const char* text;
    int command;
};

struct MenuTemplate {
    int resourceId;
    const MenuEntry* entries;
    int count;
};

// The platform's standard small toolbar images.
enum class StockImage : uint8_t { FileOpen, Redo, Help };

// A program's own toolbar bitmap: `count` square images side by side, each
// row a text of `size * count` characters, one character a pixel, looked up
// in the palette (a character not in it is transparent).
struct BitmapColour {
    char key;
    uint32_t rgba;  // 0xRRGGBBAA
};
struct ToolbarBitmap {
    int resourceId;
    int size;
    int count;
    const char* const* rows;  // `size` rows
    const BitmapColour* palette;
    int paletteCount;
};

struct ToolbarButton {
    StockImage image;
    int command;
    int bitmapImage = -1;  // index into the template's bitmap, which then replaces `image`
};

struct ToolbarTemplate {
    int childId;
    const ToolbarButton* buttons;
    int count;
    const ToolbarBitmap* bitmap = nullptr;
    // Floating, a dockable toolbar shows this name in a small caption whose
    // close box sends `closeCommand` (the program's show/hide command).
    const char* name = nullptr;
    int closeCommand = 0;
};

struct StatusBarTemplate {
    int childId;
    const int* partRightEdges;  // -1: to the right edge
    int partCount;
    bool sizeGrip;
};

}  // namespace platform
