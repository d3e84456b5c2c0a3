// The toolbar and the status bar, and the heights the bars take.
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/ui.h"
#include "platform/ui_images.h"
#include "platform/ui_state.h"
#include "platform/window.h"
#include "platform/window_internal.h"

namespace platform::ui {

namespace {

// The bars are placed by code on each pass, so ImGui must not let the user move them or save their
// place. NoBringToFrontOnFocus keeps a click on a bar from raising it over other ImGui windows.
constexpr ImGuiWindowFlags kBarFlags =
    ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
    ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoSavedSettings |
    ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoBringToFrontOnFocus;

// One image of a program's toolbar bitmap, a filled square per pixel.
void DrawBitmapImage(const ToolbarBitmap& bitmap, int image, ImVec2 at, bool greyed) {
    // The images stand side by side in the text rows: at size 16, image 2 takes columns 32 to 47.
    // bitmap.rows needs at least size strings.
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const int size = bitmap.size;
    for (int y = 0; y < size; ++y) {
        const char* row = bitmap.rows[y];
        const size_t length = std::strlen(row);
        for (int x = 0; x < size; ++x) {
            size_t column = static_cast<size_t>(image * size + x);
            if (column >= length) break;
            const BitmapColour* colour = nullptr;
            // The loop does not stop at a match, so the last palette entry with the key wins; a
            // character with no entry stays transparent.
            for (int k = 0; k < bitmap.paletteCount; ++k)
                if (bitmap.palette[k].key == row[column]) colour = &bitmap.palette[k];
            if (!colour) continue;
            uint32_t c = colour->rgba;
            // Red is the top byte and alpha the lowest: 0xFF8000FF gives 255, 128, 0 and 255.
            unsigned r = c >> 24, g = (c >> 16) & 255, b = (c >> 8) & 255, a = c & 255;
            // Weighted brightness, halved and lifted into 128 to 255: pure red gives 76, then 38,
            // then 166.
            if (greyed) r = g = b = 128 + (r * 30 + g * 59 + b * 11) / 100 / 2;
            ImVec2 p(at.x + static_cast<float>(x), at.y + static_cast<float>(y));
            draw->AddRectFilled(p, ImVec2(p.x + 1, p.y + 1), IM_COL32(r, g, b, a));
        }
    }
}

}  // namespace

// A bar's face is one flat rectangle, cleared before ImGui draws only the
// border, text and pictures over it. Call right after the bar's Begin.
void FillBarFace(ImGuiCol colour) {
    // Only records the rectangle. RunPass hands S().fills to BarCache::Draw after ImGui::Render
    // and then empties it, so a face lasts one frame.
    ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    S().fills.push_back(
        {pos, ImVec2(pos.x + size.x, pos.y + size.y), ImGui::GetStyle().Colors[colour]});
}

// ImGui's own background would cover the face, so it is made transparent. Two colours are pushed,
// and the callers here pop both right after Begin, which has used them by then.
void PushClearFace() {
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_MenuBarBg, ImVec4(0, 0, 0, 0));
}

// Builds the buttons anew on each pass and runs no command itself: a click posts a Command message
// to the owner. The height is returned even when Begin reports the window as not visible.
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
    std::snprintf(name, sizeof name, "##toolbar%d", toolbar.childId);
    PushClearFace();
    bool toolbarOpen = ImGui::Begin(name, nullptr, kBarFlags);
    ImGui::PopStyleColor(2);
    if (toolbarOpen) {
        FillBarFace(ImGuiCol_WindowBg);
        if (!S().interactive) ImGui::BeginDisabled();
        ImGuiIO& io = ImGui::GetIO();
        ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0, 0, 0, 0));
        const CommandUi& ui = S().commandUi;
        for (int i = 0; i < toolbar.count; ++i) {
            const ToolbarButton& button = toolbar.buttons[i];
            const auto pressed = ui.buttonChecked ? ui.buttonChecked : ui.checked;
            const bool checked = pressed && pressed(button.command);
            const bool enabled = !ui.enabled || ui.enabled(button.command);
            if (i > 0) ImGui::SameLine();
            // The bitmap buttons share one label and the image buttons share the atlas texture, so
            // the index is what keeps their IDs apart.
            ImGui::PushID(i);
            if (!enabled) ImGui::BeginDisabled();
            if (checked)
                ImGui::PushStyleColor(ImGuiCol_Button,
                                      ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
            bool clicked;
            if (toolbar.bitmap && button.bitmapImage >= 0 &&
                button.bitmapImage < toolbar.bitmap->count) {
                const float side = static_cast<float>(toolbar.bitmap->size);
                // Three pixels on each side: a 16-pixel image gets a 22-pixel button and is drawn
                // 3 in from its corner, matching the padding of 3 given to ImageButton below.
                clicked = ImGui::Button("##bitmap", ImVec2(side + 6, side + 6));
                DrawBitmapImage(
                    *toolbar.bitmap, button.bitmapImage,
                    ImVec2(ImGui::GetItemRectMin().x + 3, ImGui::GetItemRectMin().y + 3),
                    !enabled || !S().interactive);
            } else {
                const ImFontAtlasCustomRect* rect =
                    PictureRect(&ui_images::StockPicture(button.image));
                ImVec2 uv0, uv1;
                if (rect) io.Fonts->CalcCustomRectUV(rect, &uv0, &uv1);
                clicked = ImGui::ImageButton(io.Fonts->TexID, ImVec2(16, 16), uv0, uv1, 3);
            }
            if (clicked)
                PostMessage(owner, MessageKind::Command, static_cast<uint64_t>(button.command));
            if (checked) ImGui::PopStyleColor();
            if (!enabled) ImGui::EndDisabled();
            // A disabled button still reports its command, so a status bar can show its prompt.
            // DrawBitmapImage adds no ImGui item, so the last item is still the button.
            if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
                S().hoveredCommand = button.command;
                const char* prompt = ui.prompt ? ui.prompt(button.command) : nullptr;
                // The tool tip is what follows the newline: "Open a file\nOpen" shows Open. With
                // no newline, or nothing after it, there is no tip.
                const char* tip = prompt ? std::strchr(prompt, '\n') : nullptr;
                if (tip && tip[1] && S().interactive) ImGui::SetTooltip("%s", tip + 1);
            }
            ImGui::PopID();
        }
        ImGui::PopStyleColor();
        if (!S().interactive) ImGui::EndDisabled();
    }
    ImGui::End();
    ImGui::PopStyleVar(4);
    return static_cast<int>(height);
}

// Takes its height from MeasureBars, so the drawn bar and the measured one agree.
int DrawStatusBar(const StatusBarTemplate& statusBar, const std::vector<std::string>& texts) {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    const float height = static_cast<float>(MeasureBars().statusBar);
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
            // A negative edge means up to the window's right side, less 18 for the grip. In an
            // 800-pixel window with a grip, edges 200 and -1 give parts 0 to 200 and 200 to 782.
            float right = statusBar.partRightEdges[i] < 0
                              ? viewport->Size.x - (statusBar.sizeGrip ? 18 : 0)
                              : static_cast<float>(statusBar.partRightEdges[i]);
            draw->AddRect(ImVec2(origin.x + left + 2, origin.y + 2),
                          ImVec2(origin.x + right - 1, origin.y + height - 1),
                          IM_COL32(160, 160, 160, 255));
            // Parts without a text are drawn empty, and texts beyond partCount are ignored. The
            // clip rectangle cuts a long text at its own part's edge.
            if (i < static_cast<int>(texts.size())) {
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
            for (int k = 1; k <= 3; ++k)
                draw->AddLine(ImVec2(corner.x - 4.0f * k, corner.y),
                              ImVec2(corner.x, corner.y - 4.0f * k), IM_COL32(130, 130, 130, 255),
                              1.0f);
        }
    }
    ImGui::End();
    ImGui::PopStyleVar();
    return static_cast<int>(height);
}

// Needs no open window, but the style is read from ImGui's context, hence EnsureContext first. A
// font height of 13 with padding 3 gives 19 for the menu bar and 21 for the status bar.
BarHeights MeasureBars() {
    EnsureContext();
    const float frame = FontHeight() + ImGui::GetStyle().FramePadding.y * 2;
    BarHeights h;
    h.menuBar = static_cast<int>(frame);
    h.toolbar = static_cast<int>(kToolbarHeight);
    h.statusBar = static_cast<int>(frame) + 2;
    return h;
}

}  // namespace platform::ui
