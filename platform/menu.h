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

struct ToolbarButton {
    StockImage image;
    int command;
};

struct ToolbarTemplate {
    int childId;
    const ToolbarButton* buttons;
    int count;
};

struct StatusBarTemplate {
    int childId;
    const int* partRightEdges;  // -1: to the right edge
    int partCount;
    bool sizeGrip;
};

}  // namespace platform
