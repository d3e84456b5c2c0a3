// The menu bar: its menus, mnemonics and the keys that steer them.
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/ui.h"
#include "platform/ui/ui_state.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"

namespace platform::ui {

namespace {

std::string MenuLabel(const char* text, std::string* shortcut) {
    std::string label;
    for (const char* p = text; *p; ++p) {
        if (*p == '\t') {
            if (shortcut) *shortcut = p + 1;
            break;
        }
        if (*p == '&') {
            if (p[1] == '&') label += *++p;
            continue;
        }
        label += *p;
    }
    return label;
}

// The lower-case mnemonic of a '&' label, 0 for none.
int Mnemonic(const char* text) {
    for (const char* p = text; *p && *p != '\t'; ++p) {
        if (*p != '&') continue;
        if (p[1] == '&') {
            ++p;
            continue;
        }
        unsigned char c = static_cast<unsigned char>(p[1]);
        return c < 0x80 ? std::tolower(c) : 0;
    }
    return 0;
}

// The key that chooses an item in an open menu: its mnemonic, else (as on
// the desktop) its first letter.
int ItemKey(const char* text) {
    const int mnemonic = Mnemonic(text);
    const unsigned char first = static_cast<unsigned char>(text[0]);
    return mnemonic ? mnemonic : first < 0x80 ? std::tolower(first) : 0;
}

// Where the next menu item's or menu's label text starts in its window.
ImVec2 MenuTextPos() {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    ImVec2 at = window->DC.CursorPos;
    at.y += window->DC.CurrLineTextBaseOffset;
    if (window->DC.LayoutType == ImGuiLayoutType_Horizontal)
        at.x += IM_FLOOR(ImGui::GetStyle().ItemSpacing.x * 0.5f);
    return at;
}

// The line under a label's mnemonic, as a desktop menu draws it.
void UnderlineMnemonic(ImDrawList* draw, ImVec2 textPos, const char* text, bool enabled) {
    std::string before;
    for (const char* p = text; *p && *p != '\t'; ++p) {
        if (*p != '&') {
            before += *p;
            continue;
        }
        if (p[1] == '&') {
            before += *++p;
            continue;
        }
        if (!p[1] || p[1] == '\t') return;
        const char letter[2] = {p[1], 0};
        const float x = textPos.x + ImGui::CalcTextSize(before.c_str()).x;
        const float y = std::floor(textPos.y + ImGui::GetFont()->Ascent + 2);
        const float w = ImGui::CalcTextSize(letter).x;
        draw->AddLine(ImVec2(x, y), ImVec2(x + w, y),
                      ImGui::GetColorU32(enabled ? ImGuiCol_Text : ImGuiCol_TextDisabled), 1.0f);
        return;
    }
}

void CloseMenus(bool restoreFocus) {
    if (GImGui->OpenPopupStack.Size > 0) ImGui::ClosePopupToLevel(0, restoreFocus);
}

// The entries drawn in the bar and its open menus, for the keys that act on
// them after the bar is drawn.
struct Drawn {
    int depth, index;
    bool enabled, navFocused;
};
struct DrawnMenus {
    std::vector<Drawn> entries;
    int openTop = -1;  // the entry of the bar's open menu
    int Deepest() const {
        int deepest = 0;
        for (const Drawn& d : entries) deepest = std::max(deepest, d.depth);
        return deepest;
    }
};

// What the keys and the last pass asked for: menus closed, one switched
// for another, a menu of the bar opened by its mnemonic.
void ApplyMenuRequests(const MenuTemplate& menu, UiState& s) {
    if (s.closeMenus) {
        CloseMenus(true);
        s.closeMenus = false;
        s.openEntry = -1;
    }
    if (s.switchMenu) {
        CloseMenus(false);
        s.switchMenu = false;
    }
    if (s.barKey && s.interactive) {
        // A menu of the bar by its mnemonic (F10: the first), instead of any open one.
        int depth = 0;
        for (int i = 0; i < menu.count; ++i) {
            const MenuEntry& entry = menu.entries[i];
            if (entry.kind == MenuEntryKind::Popup && depth++ == 0 &&
                (s.barKey == kFirstMenu || Mnemonic(entry.text) == s.barKey)) {
                CloseMenus(false);
                s.openEntry = i;
                break;
            }
            if (entry.kind == MenuEntryKind::EndPopup) --depth;
        }
    }
    s.barKey = 0;
}

// The bar's menus and the items of the open ones.
DrawnMenus DrawEntries(const MenuTemplate& menu, Window* owner, UiState& s) {
    const CommandUi& ui = s.commandUi;
    DrawnMenus drawn;
    int depth = 0;      // open menus around the entry
    int skipDepth = 0;  // inside a closed popup
    for (int i = 0; i < menu.count; ++i) {
        const MenuEntry& entry = menu.entries[i];
        if (skipDepth > 0) {
            if (entry.kind == MenuEntryKind::Popup)
                ++skipDepth;
            else if (entry.kind == MenuEntryKind::EndPopup)
                --skipDepth;
            continue;
        }
        // A popup opens a window of its own: IDs are pushed around items only.
        switch (entry.kind) {
            case MenuEntryKind::Popup: {
                const std::string label = MenuLabel(entry.text, nullptr);
                ImDrawList* draw = ImGui::GetWindowDrawList();
                const ImVec2 at = MenuTextPos();
                if (i == s.openEntry) {
                    ImGui::OpenPopupEx(ImGui::GetID(label.c_str()));
                    s.openEntry = -1;
                }
                const bool opened = ImGui::BeginMenu(label.c_str());
                const bool navFocused = ImGui::GetFocusID() == ImGui::GetID(label.c_str());
                UnderlineMnemonic(draw, at, entry.text, s.interactive);
                // Its entry in the menu around it: the popup's window is current now.
                drawn.entries.push_back({depth, i, true, navFocused});
                if (opened && depth == 0) drawn.openTop = i;
                if (opened)
                    ++depth;
                else
                    skipDepth = 1;
                break;
            }
            case MenuEntryKind::Item: {
                std::string shortcut;
                std::string label = MenuLabel(entry.text, &shortcut);
                bool checked = ui.checked && ui.checked(entry.command);
                bool enabled = !ui.enabled || ui.enabled(entry.command);
                ImGui::PushID(i);
                const ImVec2 at = MenuTextPos();
                bool chosen = ImGui::MenuItem(
                    label.c_str(), shortcut.empty() ? nullptr : shortcut.c_str(), checked, enabled);
                const bool navFocused = ImGui::GetItemID() == ImGui::GetFocusID();
                UnderlineMnemonic(ImGui::GetWindowDrawList(), at, entry.text, enabled);
                if (chosen) ChooseCommand(owner, entry.command);
                if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
                    s.hoveredCommand = entry.command;
                drawn.entries.push_back({depth, i, enabled, navFocused});
                ImGui::PopID();
                break;
            }
            case MenuEntryKind::Separator:
                ImGui::Separator();
                break;
            case MenuEntryKind::EndPopup:
                ImGui::EndMenu();
                --depth;
                break;
        }
    }
    return drawn;
}

// A mnemonic or Enter in the open menu: as a click on its item.
void ChooseByKey(const MenuTemplate& menu, const DrawnMenus& drawn, Window* owner, UiState& s) {
    const int deepest = drawn.Deepest();
    if (deepest == 0 || !s.interactive || !(s.itemKey || s.enterKey)) return;
    for (const Drawn& d : drawn.entries) {
        const MenuEntry& entry = menu.entries[d.index];
        if (d.depth != deepest || !d.enabled) continue;
        if (s.itemKey ? ItemKey(entry.text) != s.itemKey : !d.navFocused) continue;
        if (entry.kind == MenuEntryKind::Popup) {
            s.openEntry = d.index;
        } else {
            ChooseCommand(owner, entry.command);
            s.closeMenus = true;
        }
        break;
    }
}

// Right opens the focused submenu, Left closes the deepest; otherwise they
// go to the bar's next or previous menu.
void MoveSideways(const MenuTemplate& menu, const DrawnMenus& drawn, UiState& s) {
    const int openTop = drawn.openTop;
    if (!s.sideKey || openTop < 0 || !s.interactive) return;
    const int deepest = drawn.Deepest();
    const Drawn* focused = nullptr;
    for (const Drawn& d : drawn.entries)
        if (d.depth == deepest && d.navFocused) focused = &d;
    if (s.sideKey > 0 && focused && menu.entries[focused->index].kind == MenuEntryKind::Popup) {
        s.openEntry = focused->index;
    } else if (s.sideKey < 0 && deepest >= 2) {
        ImGui::ClosePopupToLevel(deepest - 1, true);
    } else {
        std::vector<int> tops;
        for (const Drawn& d : drawn.entries)
            if (d.depth == 0 && menu.entries[d.index].kind == MenuEntryKind::Popup)
                tops.push_back(d.index);
        const int n = static_cast<int>(tops.size());
        const int at =
            static_cast<int>(std::find(tops.begin(), tops.end(), openTop) - tops.begin());
        if (n > 0 && at < n) {
            s.openEntry = tops[static_cast<size_t>((at + s.sideKey + n) % n)];
            s.switchMenu = true;
        }
    }
}

}  // namespace

int MenuBarLength(const MenuTemplate& menu) {
    EnsureContext();
    const ImGuiStyle& style = ImGui::GetStyle();
    ImFont* font = ImGui::GetIO().Fonts->Fonts.empty() ? nullptr : ImGui::GetIO().Fonts->Fonts[0];
    float length = style.WindowPadding.x;
    int depth = 0;
    for (int i = 0; i < menu.count; ++i) {
        const MenuEntry& entry = menu.entries[i];
        if (entry.kind == MenuEntryKind::Popup && depth++ == 0) {
            const std::string label = MenuLabel(entry.text, nullptr);
            const float text =
                font ? font->CalcTextSizeA(font->FontSize * ImGui::GetIO().FontGlobalScale, FLT_MAX,
                                           0, label.c_str())
                           .x
                     : 7.0f * static_cast<float>(label.size());
            length += text + style.ItemSpacing.x * 2;
        }
        if (entry.kind == MenuEntryKind::EndPopup) --depth;
    }
    return static_cast<int>(length * UiScale() + 0.5f);  // in the window's pixels
}

int DrawMenuBar(const MenuTemplate& menu, Window* owner) {
    UiState& s = S();
    ApplyMenuRequests(menu, s);
    PushClearFace();
    bool open = ImGui::BeginMainMenuBar();
    ImGui::PopStyleColor(2);
    if (!open) {
        s.itemKey = s.sideKey = 0;
        s.enterKey = false;
        return 0;
    }
    FillBarFace(ImGuiCol_MenuBarBg);
    if (!s.interactive) ImGui::BeginDisabled();
    const DrawnMenus drawn = DrawEntries(menu, owner, s);
    if (!s.interactive) ImGui::EndDisabled();
    int height = static_cast<int>(ImGui::GetWindowSize().y);
    ImGui::EndMainMenuBar();
    ChooseByKey(menu, drawn, owner, s);
    MoveSideways(menu, drawn, s);
    s.itemKey = s.sideKey = 0;
    s.enterKey = false;
    return height;
}

bool MenuOpen() {
    return S().context && ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId);
}

}  // namespace platform::ui
