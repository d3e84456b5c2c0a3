// The toolbar and the status bar, and the heights the bars take.
#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/ui/ui.h"
#include "platform/ui/ui_images.h"
#include "platform/ui/ui_internal.h"
#include "platform/ui/ui_state.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"

namespace platform::ui {

namespace {

// The bars are placed anew each frame, so ImGui must neither move them nor save where they were,
// and a click on one must not raise it over other windows.
constexpr ImGuiWindowFlags kBarFlags =
    ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
    ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoSavedSettings |
    ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoBringToFrontOnFocus;

// One image of a program's toolbar bitmap, a filled square per pixel.
void DrawBitmapImage(const ToolbarBitmap& bitmap, int image, ImVec2 at, bool greyed) {
    // The image is emitted as one rectangle per pixel into the window's draw list, over whatever
    // was added before it.
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const int size = bitmap.size;
    for (int y = 0; y < size; ++y) {
        const char* row = bitmap.rows[y];
        const size_t length = std::strlen(row);
        for (int x = 0; x < size; ++x) {
            // The images lie side by side in each row's string: pixel 3 of image 2 at size 16 is
            // character 35.
            size_t column = static_cast<size_t>(image * size + x);
            // A string shorter than the images need leaves the rest of this row undrawn instead of
            // reading past its end.
            if (column >= length) break;
            const BitmapColour* colour = nullptr;
            // The search does not stop at a match, so of two palette entries with the same key the
            // later one counts.
            for (int k = 0; k < bitmap.paletteCount; ++k)
                if (bitmap.palette[k].key == row[column]) colour = &bitmap.palette[k];
            // A character without a palette entry is a transparent pixel.
            if (!colour) continue;
            uint32_t c = colour->rgba;
            unsigned r = c >> 24, g = (c >> 16) & 255, b = (c >> 8) & 255, a = c & 255;
            // Weighted brightness squeezed into the light half of the range: black becomes 128 and
            // white 255, so a greyed image keeps its shapes but loses contrast. Alpha is kept.
            if (greyed) r = g = b = 128 + (r * 30 + g * 59 + b * 11) / 100 / 2;
            ImVec2 p(at.x + static_cast<float>(x), at.y + static_cast<float>(y));
            draw->AddRectFilled(p, ImVec2(p.x + 1, p.y + 1), IM_COL32(r, g, b, a));
        }
    }
}

// The status bar's size grip: dragged, the window's corner follows the
// pointer (the window's origin stays, so its own coordinates serve).
void DragSizeGrip(ImVec2 at, ImVec2 size) {
    UiState& s = S();
    ImGui::SetCursorScreenPos(at);
    // Submitted even without an SDL window, so the item exists either way; only the resizing is
    // skipped.
    ImGui::InvisibleButton("##sizegrip", size);
    if (!s.sdlWindow) return;
    // In the window's pixels.
    const float scale = UiScale();
    const ImVec2 pointer(ImGui::GetIO().MousePos.x * scale, ImGui::GetIO().MousePos.y * scale);
    // The distance from the pointer to the window's size is kept for the whole drag, so the corner
    // does not jump to the pointer. Pressed at 790 in a window 800 wide, the offset is 10, and a
    // pointer at 850 asks for 860.
    if (ImGui::IsItemActivated()) {
        int width = 0, height = 0;
        SDL_GetWindowSize(s.sdlWindow, &width, &height);
        s.gripOffsetX = width - static_cast<int>(pointer.x);
        s.gripOffsetY = height - static_cast<int>(pointer.y);
    }
    // ImGui reports a hugely negative position when it has no pointer, and such a value must not
    // become a window size.
    if (!ImGui::IsItemActive() || pointer.x < -1000 * scale) return;
    constexpr int kSmallest = 160;
    SDL_SetWindowSize(s.sdlWindow, std::max(kSmallest, static_cast<int>(pointer.x) + s.gripOffsetX),
                      std::max(kSmallest, static_cast<int>(pointer.y) + s.gripOffsetY));
}

}  // namespace

// A bar's face is one flat rectangle, cleared before ImGui draws only the
// border, text and pictures over it. Call right after the bar's Begin.
void FillBarFace(ImGuiCol colour) {
    // Reads the style's colour table, where PushStyleColor puts its colours too. The clear colours
    // must therefore be popped first, or the face would be recorded as transparent.
    ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    S().fills.push_back(
        {pos, ImVec2(pos.x + size.x, pos.y + size.y), ImGui::GetStyle().Colors[colour]});
}

void PushClearFace() {
    // Begin paints the window's background with these, and an opaque one would be drawn over the
    // cleared face. The caller pops both colours right after Begin.
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_MenuBarBg, ImVec4(0, 0, 0, 0));
}

namespace {

// The buttons of a toolbar in a row, or in a column when it stands on a side.
void ToolbarButtons(const ToolbarTemplate& toolbar, Window* owner, bool vertical) {
    // Opened once around all the buttons and closed at the end under the same condition; a single
    // button's own disabled block nests inside it.
    if (!S().interactive) ImGui::BeginDisabled();
    ImGuiIO& io = ImGui::GetIO();
    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0, 0, 0, 0));
    const CommandUi& ui = S().commandUi;
    for (int i = 0; i < toolbar.count; ++i) {
        const ToolbarButton& button = toolbar.buttons[i];
        // A program without a buttonChecked of its own has its buttons follow checked; with
        // neither, no button looks pressed.
        const auto pressed = ui.buttonChecked ? ui.buttonChecked : ui.checked;
        const bool checked = pressed && pressed(button.command);
        // Without an enabled callback every command counts as enabled.
        const bool enabled = !ui.enabled || ui.enabled(button.command);
        if (i > 0 && !vertical) ImGui::SameLine();
        // The bitmap buttons share one label, so the index is what keeps their ids apart.
        ImGui::PushID(i);
        if (!enabled) ImGui::BeginDisabled();
        // A pressed button shows the active colour over the transparent one pushed for the whole
        // row.
        if (checked)
            ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
        bool clicked;
        // An image number outside the bitmap, or a toolbar without one, falls back to the stock
        // picture.
        if (toolbar.bitmap && button.bitmapImage >= 0 &&
            button.bitmapImage < toolbar.bitmap->count) {
            const float side = static_cast<float>(toolbar.bitmap->size);
            clicked = ImGui::Button("##bitmap", ImVec2(side + 6, side + 6));
            // Drawn after the button so that it lies on top of it. Its colours go straight to the
            // draw list, past the dimming of BeginDisabled, so the greyed look has to be asked
            // for.
            DrawBitmapImage(*toolbar.bitmap, button.bitmapImage,
                            ImVec2(ImGui::GetItemRectMin().x + 3, ImGui::GetItemRectMin().y + 3),
                            !enabled || !S().interactive);
        } else {
            const ImFontAtlasCustomRect* rect = PictureRect(&ui_images::StockPicture(button.image));
            ImVec2 uv0, uv1;
            // Without a rectangle both corners stay at 0,0: the button shows no picture of its own
            // but can still be clicked.
            if (rect) io.Fonts->CalcCustomRectUV(rect, &uv0, &uv1);
            // The padding of 3 around 16 pixels makes a button of 22, the size kButton counts on.
            clicked = ImGui::ImageButton(io.Fonts->TexID, ImVec2(16, 16), uv0, uv1, 3);
        }
        if (clicked) ChooseCommand(owner, button.command);
        if (checked) ImGui::PopStyleColor();
        if (!enabled) ImGui::EndDisabled();
        // Disabled buttons report the hover too, so their command still reaches hoveredCommand.
        if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
            S().hoveredCommand = button.command;
            const char* prompt = ui.prompt ? ui.prompt(button.command) : nullptr;
            // The tooltip is the part of the prompt after its first line break: "Opens a
            // file\nOpen" shows "Open". A prompt without a break, or with nothing after it, shows
            // none.
            const char* tip = prompt ? std::strchr(prompt, '\n') : nullptr;
            if (tip && tip[1] && S().interactive) ImGui::SetTooltip("%s", tip + 1);
        }
        ImGui::PopID();
    }
    ImGui::PopStyleColor();
    if (!S().interactive) ImGui::EndDisabled();
}

}  // namespace

int DrawToolbar(const ToolbarTemplate& toolbar, Window* owner, int top) {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    const float height = kToolbarHeight;
    ImGui::SetNextWindowPos(ImVec2(viewport->Pos.x, viewport->Pos.y + static_cast<float>(top)));
    ImGui::SetNextWindowSize(ImVec2(viewport->Size.x, height));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(4, 3));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(2, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(4, 4));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0.0f);
    char name[32];
    // The child id keeps several toolbars apart as ImGui windows; the ## would hide the name from
    // any title.
    std::snprintf(name, sizeof name, "##toolbar%d", toolbar.childId);
    PushClearFace();
    bool toolbarOpen = ImGui::Begin(name, nullptr, kBarFlags);
    // Must come before FillBarFace, which reads the real background colour from the style.
    ImGui::PopStyleColor(2);
    if (toolbarOpen) {
        FillBarFace(ImGuiCol_WindowBg);
        ToolbarButtons(toolbar, owner, false);
    }
    // End is due even when Begin returned false, and the four style variables are popped on that
    // path too.
    ImGui::End();
    ImGui::PopStyleVar(4);
    return static_cast<int>(height);
}

namespace {

// In layout units. A button is 16 pixels of picture with 3 on each side, and kGrip is the 6 of the
// grip and the gap after it.
constexpr float kButton = 22, kButtonGap = 2, kPadding = 4, kGrip = 8;

// The length of a toolbar along its buttons, grip included.
float ToolbarLength(const ToolbarTemplate& toolbar) {
    const float count = static_cast<float>(toolbar.count);
    // Five buttons take 4 + 8 + 110 + 8 + 4 = 134. The max keeps an empty toolbar from counting a
    // negative gap, so it takes 16.
    return kPadding + kGrip + count * kButton + std::max(0.0f, count - 1) * kButtonGap + kPadding;
}

// A floating toolbar's caption: its name and a close box.
float CaptionHeight() {
    return FontHeight() + 3;
}
float FloatingWidth(const ToolbarTemplate& toolbar) {
    float text = 0, unused = 0;
    if (toolbar.name) ui_internal::TextSize(toolbar.name, 0, text, unused);
    // Whichever is wider, the buttons or the caption: text with its margins, then a square as wide
    // as the caption is high for the close box.
    return std::max(ToolbarLength(toolbar), 2 * kPadding + text + 4 + CaptionHeight());
}

Rect RectOf(float x, float y, float width, float height) {
    return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(width),
            static_cast<int>(height)};
}

// Where a toolbar let go at `corner` (its top-left corner) with the pointer
// at `pointer` would stand: an edge the pointer is near, else floating.
ToolbarPlace DropPlace(const Rect& area, ImVec2 pointer, ImVec2 corner) {
    // Pointer, corner and area must be in the same units; DrawLaidOutToolbar passes layout units
    // for all three.
    const float edge = kToolbarHeight, x = static_cast<float>(area.x),
                y = static_cast<float>(area.y), right = x + static_cast<float>(area.width),
                bottom = y + static_cast<float>(area.height);
    ToolbarPlace place;
    // Top and bottom are tried before the sides, so they win in the corners. A pointer outside the
    // area also docks, at the edge it passed.
    if (pointer.y < y + edge)
        place.dock = Dock::Top;
    else if (pointer.y > bottom - edge)
        place.dock = Dock::Bottom;
    else if (pointer.x < x + edge)
        place.dock = Dock::Left;
    else if (pointer.x > right - edge)
        place.dock = Dock::Right;
    else
        place = {Dock::Floating, static_cast<int>(corner.x), static_cast<int>(corner.y)};
    return place;
}

// ToolbarRect in the layout's units.
Rect LaidOutToolbarRect(const ToolbarTemplate& toolbar, const ToolbarPlace& place,
                        const Rect& area) {
    const float thick = kToolbarHeight, x = static_cast<float>(area.x),
                y = static_cast<float>(area.y), width = static_cast<float>(area.width),
                height = static_cast<float>(area.height);
    // A docked bar fills its whole edge, and the x and y of its place are ignored.
    switch (place.dock) {
        case Dock::Top:
            return RectOf(x, y, width, thick);
        case Dock::Bottom:
            return RectOf(x, y + height - thick, width, thick);
        case Dock::Left:
            return RectOf(x, y, thick, height);
        case Dock::Right:
            return RectOf(x + width - thick, y, thick, height);
        case Dock::Floating:
            break;
    }
    // Floating: kept inside the area, so it can always be taken again.
    const float length = FloatingWidth(toolbar), tall = thick + CaptionHeight();
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
    // not allow. A bar 134 long in an area 300 wide may start at 0 to 166; in one 100 wide it
    // stays at 0.
    const float left = std::clamp(static_cast<float>(place.x), x, std::max(x, x + width - length));
    const float top = std::clamp(static_cast<float>(place.y), y, std::max(y, y + height - tall));
    return RectOf(left, top, length, tall);
}

Rect Scaled(const Rect& r, float by) {
    // Each value is rounded by itself, so going to layout units and back may not return the same
    // number: at a scale of 1.5, 100 becomes 67 and then 101.
    return {static_cast<int>(std::lround(r.x * by)), static_cast<int>(std::lround(r.y * by)),
            static_cast<int>(std::lround(r.width * by)),
            static_cast<int>(std::lround(r.height * by))};
}

}  // namespace

// The area and the place are in the window's pixels, the bar is laid out in
// the scale's units.
Rect ToolbarRect(const ToolbarTemplate& toolbar, const ToolbarPlace& place, const Rect& area) {
    // Goes through the same layout as the drawing, so the rectangle reported is where
    // DrawDockableToolbar puts a bar given the same place and area.
    const float scale = UiScale();
    ToolbarPlace laidOut = place;
    laidOut.x = static_cast<int>(std::lround(place.x / scale));
    laidOut.y = static_cast<int>(std::lround(place.y / scale));
    return Scaled(LaidOutToolbarRect(toolbar, laidOut, Scaled(area, 1 / scale)), scale);
}

namespace {

bool DrawLaidOutToolbar(const ToolbarTemplate& toolbar, Window* owner, ToolbarPlace& place,
                        const Rect& area) {
    // Taken from the place before any drag is handled, so a bar dropped in this frame is still
    // drawn where it was and moves in the next.
    const Rect at = LaidOutToolbarRect(toolbar, place, area);
    const bool vertical = place.dock == Dock::Left || place.dock == Dock::Right;
    const bool floating = place.dock == Dock::Floating;
    ImGui::SetNextWindowPos(ImVec2(static_cast<float>(at.x), static_cast<float>(at.y)));
    ImGui::SetNextWindowSize(ImVec2(static_cast<float>(at.width), static_cast<float>(at.height)));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(kPadding, 3));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(kButtonGap, kButtonGap));
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(4, 4));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0.0f);
    // Only a floating bar has a border; a docked one sits flush with its edge.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, floating ? 1.0f : 0.0f);
    char name[32];
    std::snprintf(name, sizeof name, "##dockbar%d", toolbar.childId);
    PushClearFace();
    bool open = ImGui::Begin(name, nullptr, kBarFlags);
    ImGui::PopStyleColor(2);
    bool moved = false;
    if (open) {
        FillBarFace(ImGuiCol_WindowBg);
        UiState& s = S();
        if (!s.interactive) ImGui::BeginDisabled();
        const ImVec2 pointer = ImGui::GetIO().MousePos;
        const ImVec2 corner(static_cast<float>(at.x), static_cast<float>(at.y));
        ImDrawList* draw = ImGui::GetWindowDrawList();
        // The last item drawn (the grip, or a floating bar's caption) drags the bar.
        auto dragHandle = [&] {
            // Remembers where in the bar it was taken. Grabbed at 110,55 with its corner at
            // 100,50, the offset is 10,5, and a pointer at 310,205 puts the corner at 300,200. One
            // grab in the shared state serves all bars, as ImGui has one active item at a time.
            if (ImGui::IsItemActivated()) {
                s.toolbarGrab = ImVec2(pointer.x - corner.x, pointer.y - corner.y);
                s.toolbarDragged = false;
            }
            const ImVec2 dropCorner(pointer.x - s.toolbarGrab.x, pointer.y - s.toolbarGrab.y);
            // Below 2 units of movement it is still a click, and toolbarDragged stays false, so
            // letting go changes nothing.
            if (ImGui::IsItemActive() && ImGui::IsMouseDragging(ImGuiMouseButton_Left, 2.0f)) {
                s.toolbarDragged = true;
                // The outline uses the same DropPlace as the drop itself, so it shows where the
                // bar will land. The foreground list keeps it above every window.
                const Rect r =
                    LaidOutToolbarRect(toolbar, DropPlace(area, pointer, dropCorner), area);
                ImGui::GetForegroundDrawList()->AddRect(
                    ImVec2(static_cast<float>(r.x), static_cast<float>(r.y)),
                    ImVec2(static_cast<float>(r.x + r.width), static_cast<float>(r.y + r.height)),
                    IM_COL32(60, 60, 60, 255), 0.0f, 0, 2.0f);
            }
            if (ImGui::IsItemDeactivated() && s.toolbarDragged) {
                s.toolbarDragged = false;
                const ToolbarPlace dropped = DropPlace(area, pointer, dropCorner);
                // Dropped on the edge it already had, a bar has not moved; a floating drop always
                // counts, as its corner may differ. The caller takes the new place only when this
                // is true.
                moved = dropped.dock != place.dock || dropped.dock == Dock::Floating;
                place = dropped;
            }
        };
        if (floating) {
            // A small caption: the bar's name, and a close box that hides
            // the bar as the program's own command does.
            const float caption = CaptionHeight(), width = static_cast<float>(at.width);
            draw->AddRectFilled(corner, ImVec2(corner.x + width, corner.y + caption),
                                IM_COL32(10, 36, 106, 255));
            if (toolbar.name)
                draw->AddText(ImVec2(corner.x + kPadding, corner.y + 1),
                              IM_COL32(255, 255, 255, 255), toolbar.name);
            ImGui::SetCursorScreenPos(corner);
            // Leaves the close box's square free at the right. ImGui asserts on a button of zero
            // width, hence the minimum of 1.
            ImGui::InvisibleButton("##caption", ImVec2(std::max(1.0f, width - caption), caption));
            // Has to follow its button directly, because dragHandle asks about the last item
            // submitted.
            dragHandle();
            const ImVec2 box(corner.x + width - caption + 2, corner.y + 2);
            const float side = caption - 4;
            ImGui::SetCursorScreenPos(box);
            const bool close = ImGui::InvisibleButton("##close", ImVec2(side, side));
            const bool hot = ImGui::IsItemHovered();
            draw->AddRectFilled(box, ImVec2(box.x + side, box.y + side),
                                hot ? IM_COL32(232, 232, 232, 255) : IM_COL32(212, 208, 200, 255));
            const float in = 3;
            draw->AddLine(ImVec2(box.x + in, box.y + in),
                          ImVec2(box.x + side - in, box.y + side - in), IM_COL32(0, 0, 0, 255),
                          1.5f);
            draw->AddLine(ImVec2(box.x + side - in, box.y + in),
                          ImVec2(box.x + in, box.y + side - in), IM_COL32(0, 0, 0, 255), 1.5f);
            // A closeCommand of 0 leaves the box drawn but without effect.
            if (close && toolbar.closeCommand) ChooseCommand(owner, toolbar.closeCommand);
            // The buttons start below the caption; the drawing above moved the cursor for the
            // close box.
            ImGui::SetCursorScreenPos(ImVec2(corner.x + kPadding, corner.y + caption + 3));
        }
        // The grip: two rows of dots across the bar's start.
        const ImVec2 gripSize = vertical ? ImVec2(kButton, kGrip - 2) : ImVec2(kGrip - 2, kButton);
        // Docked bars have no caption, so this is their only handle. A floating bar can be dragged
        // by either.
        ImGui::InvisibleButton("##grip", gripSize);
        const ImVec2 g = ImGui::GetItemRectMin();
        for (int i = 0; i < 7; ++i)
            for (int j = 0; j < 2; ++j) {
                // Seven dots at 2, 5 and so on to 20 fit the button's 22, and the two rows at 1
                // and 4 fit the grip's 6.
                const float along = 3.0f * static_cast<float>(i) + 2, across = 3.0f * j + 1;
                const ImVec2 dot = vertical ? ImVec2(g.x + along, g.y + across)
                                            : ImVec2(g.x + across, g.y + along);
                draw->AddRectFilled(dot, ImVec2(dot.x + 1, dot.y + 1),
                                    IM_COL32(120, 120, 120, 255));
            }
        // The dots are plain drawing and submit no item, so the grip is still the last one.
        dragHandle();
        // Closed here because ToolbarButtons opens a disabled block of its own.
        if (!s.interactive) ImGui::EndDisabled();
        // A standing bar goes on below its grip, a lying one beside it.
        if (!vertical) ImGui::SameLine();
        ToolbarButtons(toolbar, owner, vertical);
    }
    ImGui::End();
    ImGui::PopStyleVar(5);
    return moved;
}

}  // namespace

bool DrawDockableToolbar(const ToolbarTemplate& toolbar, Window* owner, ToolbarPlace& placeShown,
                         const Rect& areaShown) {
    // Given in the window's pixels, laid out in the scale's units.
    const float scale = UiScale();
    // ImGui's positions and pointer are in layout units, so area and place are converted before
    // anything is compared with them.
    const Rect area = Scaled(areaShown, 1 / scale);
    ToolbarPlace place = placeShown;
    place.x = static_cast<int>(std::lround(place.x / scale));
    place.y = static_cast<int>(std::lround(place.y / scale));
    const bool moved = DrawLaidOutToolbar(toolbar, owner, place, area);
    // Written back only after a move. Converting there and back each frame could shift a bar
    // nobody touched by a pixel through rounding.
    if (moved) {
        placeShown = place;
        placeShown.x = static_cast<int>(std::lround(place.x * scale));
        placeShown.y = static_cast<int>(std::lround(place.y * scale));
    }
    return moved;
}

int DrawStatusBar(const StatusBarTemplate& statusBar, const std::vector<std::string>& texts) {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    // The layout height is what ImGui needs here; MeasureBars gives the same bar in the window's
    // pixels.
    const float height = static_cast<float>(LaidOutBars().statusBar);
    ImGui::SetNextWindowPos(ImVec2(viewport->Pos.x, viewport->Pos.y + viewport->Size.y - height));
    ImGui::SetNextWindowSize(ImVec2(viewport->Size.x, height));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    char name[32];
    std::snprintf(name, sizeof name, "##status%d", statusBar.childId);
    PushClearFace();
    bool statusOpen = ImGui::Begin(name, nullptr, kBarFlags);
    ImGui::PopStyleColor(2);
    if (statusOpen) {
        FillBarFace(ImGuiCol_WindowBg);
        ImDrawList* draw = ImGui::GetWindowDrawList();
        ImVec2 origin = ImGui::GetWindowPos();
        float left = 0;
        for (int i = 0; i < statusBar.partCount; ++i) {
            // A negative edge means up to the window's right end, less 18 for the size grip. With
            // edges 200 and -1 in a width of 800, the parts are 0-200 and 200-782.
            float right = statusBar.partRightEdges[i] < 0
                              ? viewport->Size.x - (statusBar.sizeGrip ? 18 : 0)
                              : static_cast<float>(statusBar.partRightEdges[i]);
            draw->AddRect(ImVec2(origin.x + left + 2, origin.y + 2),
                          ImVec2(origin.x + right - 1, origin.y + height - 1),
                          IM_COL32(160, 160, 160, 255));
            // Parts beyond the texts given keep their frame and stay empty.
            if (i < static_cast<int>(texts.size())) {
                // A text too long for its part is cut at the part's edge instead of running into
                // the next one.
                draw->PushClipRect(ImVec2(origin.x + left + 2, origin.y),
                                   ImVec2(origin.x + right - 2, origin.y + height), true);
                draw->AddText(
                    ImVec2(origin.x + left + 6, origin.y + (height - ImGui::GetFontSize()) * 0.5f),
                    ImGui::GetColorU32(ImGuiCol_Text), texts[static_cast<size_t>(i)].c_str());
                draw->PopClipRect();
            }
            left = right;
        }
        if (statusBar.sizeGrip) {
            ImVec2 corner(origin.x + viewport->Size.x - 3, origin.y + height - 3);
            // Three diagonals reaching 4, 8 and 12 units from the corner.
            for (int k = 1; k <= 3; ++k)
                draw->AddLine(ImVec2(corner.x - 4.0f * k, corner.y),
                              ImVec2(corner.x, corner.y - 4.0f * k), IM_COL32(130, 130, 130, 255),
                              1.0f);
            // The lines are drawn either way, but only an interactive interface gets the item that
            // resizes the window. It covers the same 18 units kept free of parts.
            if (S().interactive)
                DragSizeGrip(ImVec2(origin.x + viewport->Size.x - 18, origin.y),
                             ImVec2(18, height));
        }
    }
    ImGui::End();
    ImGui::PopStyleVar();
    return static_cast<int>(height);
}

int ToolbarButtonsLength(const ToolbarTemplate& toolbar) {
    // In the window's pixels, cut down to a whole number, with the grip and the padding counted as
    // well as the buttons.
    return static_cast<int>(ToolbarLength(toolbar) * UiScale());
}

// In the layout's units.
BarHeights LaidOutBars() {
    // The font height and the style need an ImGui context, and this may be called before any frame
    // was drawn.
    EnsureContext();
    // Uses the frame padding in force at the call, so call it while no bar has its own pushed. A
    // font height of 13 and a padding of 3 give a menu bar of 19 and a status bar of 21.
    const float frame = FontHeight() + ImGui::GetStyle().FramePadding.y * 2;
    BarHeights h;
    h.menuBar = static_cast<int>(frame);
    h.toolbar = static_cast<int>(kToolbarHeight);
    h.statusBar = static_cast<int>(frame) + 2;
    return h;
}

BarHeights MeasureBars() {
    BarHeights h = LaidOutBars();
    const float scale = UiScale();
    // Each height is rounded by itself: 19 at a scale of 1.5 is 28.5 and becomes 29.
    h.menuBar = static_cast<int>(std::lround(h.menuBar * scale));
    h.toolbar = static_cast<int>(std::lround(h.toolbar * scale));
    h.statusBar = static_cast<int>(std::lround(h.statusBar * scale));
    return h;
}

}  // namespace platform::ui
