// Dialogs drawn by the UI: their controls, where they open, and the modal
// loop's backdrop.
#include <GL/gl.h>
#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/ui/dialog.h"
#include "platform/ui/text_view.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_gl_guard.h"
#include "platform/ui/ui_internal.h"
#include "platform/ui/ui_state.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"

namespace platform::ui {

// --- the modal backdrop -------------------------------------------------------------

void CaptureBackdrop() {
    UiState& s = S();
    // With no backends, or another context current, the capture is skipped and s.backdrop stays as
    // it was; DrawBackdrop draws nothing while it is zero.
    if (!s.backends || SDL_GL_GetCurrentContext() != s.gl) return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(s.sdlWindow, &w, &h);
    if (w <= 0 || h <= 0) return;
    // Front-buffer contents are not kept by every X server: paint the picture again.
    if (s.backdropPainter) s.backdropPainter();
    // Taken after the painter has run, so only the capture sits between begin and end. An early
    // return added below would leave the pair unbalanced.
    SavedGl saved;
    BeginProtectedGl(saved);
    // The new name overwrites s.backdrop without releasing an old one. BeginModal captures only
    // for the outermost dialog, and EndModal clears the name when that dialog ends.
    glGenTextures(1, &s.backdrop);
    glBindTexture(GL_TEXTURE_2D, s.backdrop);
    // GL's default minifying filter wants mipmaps. Only level 0 is filled here, so without this
    // the texture would be incomplete and the backdrop would not be textured.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The painter's picture has not been swapped yet, so it is read from the back buffer; without
    // a painter, the picture last shown is read from the front one.
    glReadBuffer(s.backdropPainter ? GL_BACK : GL_FRONT);
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, 0, 0, w, h, 0);
    s.backdropWidth = w;
    s.backdropHeight = h;
    EndProtectedGl(saved);
}

// Sets fixed-function state directly and does not put it back: viewport, both matrices, the
// disabled tests, the texture environment and the polygon mode all stay changed for whatever draws
// next.
void DrawBackdrop() {
    UiState& s = S();
    if (!s.backdrop) return;
    // The captured size, not the window's present one, so one texel lands on one pixel. After a
    // resize the picture keeps its size and stays in the lower left corner.
    glViewport(0, 0, s.backdropWidth, s.backdropHeight);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A unit square fills the viewport, so each corner's texture coordinate equals its vertex. GL
    // copies from the bottom row up, which is why no flip is needed.
    glOrtho(0, 1, 0, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, s.backdrop);
    // Replacing ignores the current colour, which would otherwise tint the picture.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0), glVertex2f(0, 0);
    glTexCoord2f(1, 0), glVertex2f(1, 0);
    glTexCoord2f(1, 1), glVertex2f(1, 1);
    glTexCoord2f(0, 1), glVertex2f(0, 1);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

namespace {

void FocusFrame(ImVec2 min, ImVec2 max) {
    ImGui::GetWindowDrawList()->AddRect(ImVec2(min.x - 2, min.y - 2), ImVec2(max.x + 2, max.y + 2),
                                        IM_COL32(40, 90, 200, 255), 0, 0, 1.5f);
}

// Splits the text at line feeds and places each line by itself. A centred line that fits is moved
// right by half the slack: 120 wide in 200 starts 40 in. A line as wide as the control or wider is
// wrapped from the left edge, even when centring was asked for.
void DrawCentredLines(const std::string& text, float width, bool centred) {
    // Every line starts at the control's edge (a new line would go back to the window's).
    const float left = ImGui::GetCursorPosX();
    size_t start = 0;
    // The comparison includes the end so that a trailing line feed still yields its blank last
    // line, and an empty text yields one blank line. The break below ends the loop once the last
    // line is drawn.
    while (start <= text.size()) {
        ImGui::SetCursorPosX(left);
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        float w = ImGui::CalcTextSize(line.c_str()).x;
        if (centred && w < width) {
            ImGui::SetCursorPosX(ImGui::GetCursorPosX() + (width - w) * 0.5f);
            ImGui::TextUnformatted(line.c_str());
        } else {
            // The wrap position is counted from the window's left edge, not from the cursor, hence
            // the sum.
            ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
            // The "%s" keeps percent signs in the text from being read as a format.
            ImGui::TextWrapped("%s", line.c_str());
            ImGui::PopTextWrapPos();
        }
        if (end == text.size()) break;
        start = end + 1;
    }
}

// One function a control kind; a click acts later, outside the drawing,
// on the same dialog still.
void DrawListBox(Dialog& d, const Dialog::Control& c, ImVec2 size) {
    // EndListBox belongs only to a BeginListBox that returned true, so this early return must stay
    // ahead of everything else.
    if (!ImGui::BeginListBox("##list", size)) return;
    // The action may run after the dialog is gone. It therefore carries the pointer with the
    // serial, and DialogAlive checks both before the pointer is used. The control is named by id
    // and not by reference, since c may not outlive this pass. The other controls follow the same
    // pattern.
    Dialog* dp = &d;
    const uint64_t serial = d.Serial();
    const int id = c.def->id;
    if (c.def->flags & cs::ScrollTogether) {
        // The list that moved since the last pass leads; the others follow it.
        float& shared = S().sharedScroll[serial];
        float& last = S().listScroll[{serial, id}];
        // Say lists A and B rest at 0 and the user scrolls A to 30. A differs from its last value,
        // so shared becomes 30; B still equals its own last value, so it leaves shared alone and
        // is moved to 30. A list drawn before A catches up in the next pass.
        const float y = ImGui::GetScrollY();
        if (y != last) shared = y;
        if (y != shared) ImGui::SetScrollY(shared);
        // Holds the target rather than y, because SetScrollY takes effect only in the next pass.
        // With y stored, a follower's own move would look like a user's scroll and could pull the
        // leader back.
        last = shared;
    }
    bool scroll = d.ScrollToSelection(id);
    int count = static_cast<int>(c.entries.size());
    ImGuiListClipper clipper;
    clipper.Begin(count);
    // The clipper skips rows out of view, but SetScrollHereY below works only from a row that is
    // really submitted. The selected one is forced through for that, before the first Step; a
    // selection out of range, such as -1, forces nothing.
    if (c.selection >= 0 && c.selection < count)
        clipper.ForceDisplayRangeByIndices(c.selection, c.selection + 1);
    while (clipper.Step())
        for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
            // Every row uses the label "##entry", so the index is what tells them apart.
            ImGui::PushID(i);
            bool selected = i == c.selection;
            // The text is drawn apart: entries may hold "##", which a label would hide.
            ImVec2 at = ImGui::GetCursorScreenPos();
            if (ImGui::Selectable("##entry", selected, ImGuiSelectableFlags_AllowDoubleClick)) {
                // Read now, because the mouse state belongs to this pass and may have changed when
                // the action runs. A double click comes through as a UserSelect from the first
                // click, then a DoubleClickEntry from the second.
                bool twice = ImGui::IsMouseDoubleClicked(0);
                DeferUiAction([dp, serial, id, i, twice] {
                    if (!DialogAlive(dp, serial)) return;
                    if (twice)
                        dp->DoubleClickEntry(id, i);
                    else
                        dp->UserSelect(id, i);
                });
            }
            const std::string& text = c.entries[static_cast<size_t>(i)];
            // Drawing on the list adds no item, so the hover and size questions below still refer
            // to the Selectable.
            ImGui::GetWindowDrawList()->AddText(at, ImGui::GetColorU32(ImGuiCol_Text),
                                                text.c_str());
            // A name wider than the list shows whole beside the pointer.
            if (ImGui::IsItemHovered() &&
                ImGui::CalcTextSize(text.c_str()).x > ImGui::GetItemRectSize().x)
                ImGui::SetTooltip("%s", text.c_str());
            // 0.5 puts the selected row in the middle of the list.
            if (selected && scroll) ImGui::SetScrollHereY(0.5f);
            ImGui::PopID();
        }
    ImGui::EndListBox();
}

void DrawRadioButton(Dialog& d, const Dialog::Control& c) {
    Dialog* dp = &d;
    const uint64_t serial = d.Serial();
    const int id = c.def->id;
    // The mark shows c.checked and ImGui changes nothing itself, so the button looks different
    // only once the dialog has handled the click.
    if (ImGui::RadioButton(c.text.c_str(), c.checked))
        DeferUiAction([dp, serial, id] {
            if (DialogAlive(dp, serial)) dp->Click(id);
        });
}

void DrawPushButton(Dialog& d, const Dialog::Control& c, ImVec2 size) {
    Dialog* dp = &d;
    const uint64_t serial = d.Serial();
    const int id = c.def->id;
    bool isDefault = (c.def->flags & cs::Default) != 0;
    // These two pushes are undone under the same isDefault test below; the two conditions must
    // stay alike or ImGui's style stacks go out of balance.
    if (isDefault) {
        ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 2.0f);
        ImGui::PushStyleColor(ImGuiCol_Border, ImVec4(0.2f, 0.4f, 0.8f, 1));
    }
    if (ImGui::Button(c.text.c_str(), size)) {
        DeferUiAction([dp, serial, id] {
            if (DialogAlive(dp, serial)) dp->Click(id);
        });
        // A modeless dialog's button hands the keyboard back to the picture.
        if (!d.Modal()) ReturnFocusToOwner(d);
    }
    if (isDefault) {
        ImGui::PopStyleColor();
        ImGui::PopStyleVar();
    }
}

void DrawGroupBox(const Dialog::Control& c, ImVec2 size) {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    ImVec2 origin = ImGui::GetCursorScreenPos();
    float half = ImGui::GetTextLineHeight() * 0.5f;
    ImVec2 textSize = ImGui::CalcTextSize(c.text.c_str());
    draw->AddRect(ImVec2(origin.x, origin.y + half), ImVec2(origin.x + size.x, origin.y + size.y),
                  IM_COL32(150, 150, 150, 255));
    ImVec2 textPos(origin.x + 8, origin.y);
    draw->AddRectFilled(ImVec2(textPos.x - 3, textPos.y),
                        ImVec2(textPos.x + textSize.x + 3, textPos.y + textSize.y),
                        ImGui::GetColorU32(ImGuiCol_WindowBg));
    draw->AddText(textPos, ImGui::GetColorU32(ImGuiCol_Text), c.text.c_str());
}

// Read only, with a caret: selected with the mouse or Ctrl+A, copied with
// Ctrl+C, scrolled with the keys and the wheel.
void DrawEditBox(const Dialog& d, const Dialog::Control& c, ImVec2 size) {
    // Pushed before any measuring, since GetFont below must return the font the box is drawn in.
    // Without a fixed font the current one is used, and nothing is popped.
    ImFont* fixed = FixedPitchFont();
    if (fixed) ImGui::PushFont(fixed);
    const ImGuiStyle& style = ImGui::GetStyle();
    // Unrounded: a line of the box is many advances long.
    const float advance = std::max(1.0f, ImGui::GetFont()->GetCharAdvance('M'));
    // Whole characters that fit beside the padding and the scroll bar. A box 300 wide with padding
    // 4, a scroll bar of 14 and an advance of 7.5 has 274 left, or 36 columns.
    const int columns =
        static_cast<int>((size.x - 2 * style.FramePadding.x - style.ScrollbarSize - 4) / advance);
    const bool centred = (c.def->flags & cs::Centered) != 0;
    // The laid-out text is kept per dialog and control, and laid out again only when the text, the
    // column count or the centring differs from what it was made for.
    UiState::TextView& view = S().textViews[{d.Serial(), c.def->id}];
    if (view.source != c.text || view.columns != columns || view.centred != centred)
        view = {c.text, ui_internal::LayOutTextView(c.text, columns, centred), columns, centred};
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, (c.def->flags & cs::Border) ? 1.0f : 0);
    // The box keeps the keyboard while nothing else holds it.
    if (!ImGui::IsAnyItemActive()) ImGui::SetKeyboardFocusHere();
    // ImGui wants the buffer's size with its terminating zero, which std::string keeps just past
    // size(). The read-only flag means it does not write edits into the string.
    ImGui::InputTextMultiline("##edit", view.shown.data(), view.shown.size() + 1, size,
                              ImGuiInputTextFlags_ReadOnly);
    ImGui::PopStyleVar();
    if (fixed) ImGui::PopFont();
}

void DrawSlider(Dialog& d, const Dialog::Control& c, ImVec2 size) {
    Dialog* dp = &d;
    const uint64_t serial = d.Serial();
    const int id = c.def->id;
    // The slider moves this copy; the dialog's own value changes only through UserSetValue.
    float v = static_cast<float>(c.value);
    ImGui::SetNextItemWidth(size.x);
    // ImGui also rounds the dragged value to the display format, so with a step of 1 a drag to 3.7
    // arrives as 4. The step itself is not applied here: with a step of 5, a 7 can still be passed
    // on.
    const bool whole = c.step >= 1;
    if (ImGui::SliderFloat("##slider", &v, static_cast<float>(c.minimum),
                           static_cast<float>(c.maximum), whole ? "%.0f" : "%.3g",
                           ImGuiSliderFlags_NoInput)) {
        const double to = v;
        DeferUiAction([dp, serial, id, to] {
            if (DialogAlive(dp, serial)) dp->UserSetValue(id, to);
        });
    }
}

void DrawCheckBox(Dialog& d, const Dialog::Control& c) {
    Dialog* dp = &d;
    const uint64_t serial = d.Serial();
    const int id = c.def->id;
    // Checkbox flips this copy, which is then dropped; the deferred Click leaves the change to the
    // dialog.
    bool checked = c.checked;
    if (ImGui::Checkbox(c.text.c_str(), &checked))
        DeferUiAction([dp, serial, id] {
            if (DialogAlive(dp, serial)) dp->Click(id);
        });
}

void DrawComboBox(Dialog& d, const Dialog::Control& c, ImVec2 size) {
    Dialog* dp = &d;
    const uint64_t serial = d.Serial();
    const int id = c.def->id;
    const int count = static_cast<int>(c.entries.size());
    // A selection out of range shows an empty box instead of reading past the entries.
    const char* shown = c.selection >= 0 && c.selection < count
                            ? c.entries[static_cast<size_t>(c.selection)].c_str()
                            : "";
    ImGui::SetNextItemWidth(size.x);
    // False while the list is closed; EndCombo must then not be called.
    if (!ImGui::BeginCombo("##combo", shown)) return;
    for (int i = 0; i < count; ++i) {
        // Keeps entries with the same text apart.
        ImGui::PushID(i);
        if (ImGui::Selectable(c.entries[static_cast<size_t>(i)].c_str(), i == c.selection))
            DeferUiAction([dp, serial, id, i] {
                if (DialogAlive(dp, serial)) dp->UserSelect(id, i);
            });
        ImGui::PopID();
    }
    ImGui::EndCombo();
}

// Typed through the dialog's own keys: a click gives it the focus.
void DrawTextField(Dialog& d, const Dialog::Control& c, ImVec2 size, bool focused) {
    Dialog* dp = &d;
    const uint64_t serial = d.Serial();
    const int id = c.def->id;
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 at = ImGui::GetCursorScreenPos();
    draw->AddRectFilled(at, ImVec2(at.x + size.x, at.y + size.y), IM_COL32(255, 255, 255, 255));
    draw->AddRect(at, ImVec2(at.x + size.x, at.y + size.y), IM_COL32(150, 150, 150, 255));
    // A copy, so the caret mark never enters the control's text. The mark stands at the end of the
    // text, and only while the field is both focused and edited.
    std::string shown = c.text;
    if (focused && c.edited) shown += "|";
    // Centres the line in the field: a height of 24 and a line of 14 put it 5 down.
    const float textY = at.y + (size.y - ImGui::GetTextLineHeight()) * 0.5f;
    draw->AddText(ImVec2(at.x + 4, textY), ImGui::GetColorU32(ImGuiCol_Text), shown.c_str());
    // The cursor has not moved since the field was drawn, so the button covers exactly the painted
    // box. ImGui asserts if either side of its size is zero.
    if (ImGui::InvisibleButton("##field", size))
        DeferUiAction([dp, serial, id] {
            if (DialogAlive(dp, serial)) dp->FocusControl(id);
        });
}

void DrawControl(Dialog& d, const Dialog::Control& c, int index, float top, bool focused) {
    const ControlTemplate& def = *c.def;
    // Labels such as "##list" and "##slider", and buttons with equal text, repeat within one
    // dialog; the control's index keeps their ImGui ids distinct.
    ImGui::PushID(index);
    ImVec2 pos(static_cast<float>(def.x), static_cast<float>(def.y) + top);
    ImVec2 size(static_cast<float>(def.width), static_cast<float>(def.height));
    ImGui::SetCursorPos(pos);
    bool disabled = !c.enabled;
    if (disabled) ImGui::BeginDisabled();
    switch (def.kind) {
        case ControlKind::ListBox:
            DrawListBox(d, c, size);
            break;
        case ControlKind::RadioButton:
            DrawRadioButton(d, c);
            break;
        case ControlKind::PushButton:
            DrawPushButton(d, c, size);
            break;
        case ControlKind::StaticText:
            DrawCentredLines(c.text, size.x, (def.flags & cs::Centered) != 0);
            break;
        case ControlKind::GroupBox:
            DrawGroupBox(c, size);
            break;
        case ControlKind::EditBox:
            DrawEditBox(d, c, size);
            break;
        case ControlKind::Picture:
        case ControlKind::Icon:
            DrawPicture(def.image, size);
            break;
        case ControlKind::Slider:
            DrawSlider(d, c, size);
            break;
        case ControlKind::CheckBox:
            DrawCheckBox(d, c);
            break;
        case ControlKind::ComboBox:
            DrawComboBox(d, c, size);
            break;
        case ControlKind::TextField:
            DrawTextField(d, c, size, focused);
            break;
    }
    if (disabled) ImGui::EndDisabled();
    // The frame goes around the last item submitted, so this has to follow the drawing above. In a
    // modeless dialog it appears only if the template asks for keyboard navigation.
    if (focused && (d.Modal() || d.Template().modelessNavigation))
        FocusFrame(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    ImGui::PopID();
}

}  // namespace

void DrawDialog(Dialog& d, bool interactive) {
    // The dialog fills its own window; the caption is the window's title.
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->Pos);
    ImGui::SetNextWindowSize(viewport->Size);
    // Begin reads both values, and they are popped right after it so that windows opened by the
    // controls do not inherit them.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    const bool visible = ImGui::Begin(
        "##dialog", nullptr,
        ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
            ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
            ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
            ImGuiWindowFlags_NoBringToFrontOnFocus);
    ImGui::PopStyleVar(2);
    // A dialog with a body draws itself, and its control list is not walked here.
    if (visible && d.Body()) {
        if (!interactive) ImGui::BeginDisabled();
        d.Body()->draw(d);
        if (!interactive) ImGui::EndDisabled();
    } else if (visible) {
        if (!interactive) ImGui::BeginDisabled();
        const auto& controls = d.Controls();
        int focusedId = d.FocusedControl();
        for (int i = 0; i < static_cast<int>(controls.size()); ++i) {
            // A hidden control still uses up its index, so the ids of those after it do not shift
            // when it comes or goes.
            if (!controls[static_cast<size_t>(i)].shown) continue;
            const Dialog::Control& c = controls[static_cast<size_t>(i)];
            // Controls with id -1 are never marked as focused, even if FocusedControl itself
            // returns -1.
            DrawControl(d, c, i, 0, c.def->id == focusedId && c.def->id != -1);
        }
        if (!interactive) ImGui::EndDisabled();
    }
    // Called whatever Begin returned, as ImGui requires.
    ImGui::End();
}

}  // namespace platform::ui

namespace platform::ui_internal {

bool CanRunModal(Window* owner) {
    ui::UiState& s = ui::S();
    // A window made since the last pass has no UI yet: attach to the owner now.
    if (!(s.backends && s.window) && owner) ui::EnsureAttached(owner);
    // Tested again because EnsureAttached may not have succeeded; s is a reference, so it shows
    // what that call changed.
    if (s.backends && s.window) return true;
    // No program window to draw with (before the first, between two): the
    // dialog's own window is enough, so every box looks the same.
    return s.installed && DesktopWindowsAvailable();
}

bool CanShowModeless() {
    return true;
}

// Each call needs its EndModal. Only the outermost dialog captures, so nested ones keep the same
// backdrop, and the depth is counted even when the capture did nothing.
void BeginModal() {
    ui::UiState& s = ui::S();
    if (s.modalDepth++ == 0) ui::CaptureBackdrop();
}

// One turn of the modal loop. With a program window, a whole pass is run and then swapped;
// otherwise only the dialogs' own windows are drawn.
void ModalIdle() {
    ui::UiState& s = ui::S();
    Window* window = s.window;
    if (window && s.backends) {
        ui::RunPass(window);
        SwapBuffers(window);
    } else {
        ui::DrawDialogWindows();
    }
    SDL_Delay(10);  // a person's pace; timers still arrive on time
}

// Returns false without touching the results when there is no window to ask about and desktop
// windows are not available.
bool DialogRoom(int& width, int& height) {
    ui::UiState& s = ui::S();
    if ((!s.backends || !s.sdlWindow) && !DesktopWindowsAvailable()) return false;
    SDL_Rect bounds{0, 0, 0, 0};
    // SDL gives a negative index on failure; the first display is used then.
    const int display =
        s.backends && s.sdlWindow ? std::max(0, SDL_GetWindowDisplayIndex(s.sdlWindow)) : 0;
    // Falls back to the full display. If that fails too, the bounds stay zero, the sizes come out
    // negative and the function returns false.
    if (SDL_GetDisplayUsableBounds(display, &bounds) != 0) SDL_GetDisplayBounds(display, &bounds);
    // Room for a window manager's frame around it.
    // In the templates' units.
    const float scale = ui::UiScale();
    // At a scale of 1.5, a usable area of 1920 by 1080 gives 1904 / 1.5 = 1269 by 1032 / 1.5 =
    // 688, rounded down.
    width = static_cast<int>((bounds.w - 16) / scale);
    height = static_cast<int>((bounds.h - 48) / scale);
    return width > 0 && height > 0;
}

void TextSize(const char* text, float wrapWidth, float& width, float& height) {
    ui::EnsureContext();
    ImFont* font = ImGui::GetIO().Fonts->Fonts.empty() ? nullptr : ImGui::GetIO().Fonts->Fonts[0];
    if (!font) {
        width = height = 0;
        return;
    }
    // Asks the font directly, so no ImGui frame or window has to be open. A wrapWidth of zero or
    // less means no wrapping, and FLT_MAX sets no limit on the width.
    const ImVec2 size = font->CalcTextSizeA(font->FontSize * ImGui::GetIO().FontGlobalScale,
                                            FLT_MAX, wrapWidth, text);
    width = size.x;
    height = size.y;
}

float ListScrolled(const Dialog& dialog, int listId) {
    const auto& scrolls = ui::S().listScroll;
    // find rather than [], so that asking about a list does not create an entry for it.
    // DrawListBox records positions only for lists with ScrollTogether.
    const auto it = scrolls.find({dialog.Serial(), listId});
    return it == scrolls.end() ? 0.0f : it->second;
}

int ListPageRows(int height) {
    ui::EnsureContext();
    const ImGuiStyle& style = ImGui::GetStyle();
    const float row = ui::FontHeight() + style.ItemSpacing.y;
    // With a height of 200, padding 3, a font of 13 and spacing 4, 194 / 17 gives 11 whole rows.
    // At least 1 is returned, so paging in a very low list still moves.
    return std::max(1, static_cast<int>((height - 2 * style.FramePadding.y) / row));
}

void EndModal() {
    ui::UiState& s = ui::S();
    // The ended dialog's window goes now, handing the keyboard back.
    ui::CloseDialogWindows(nullptr);
    // The order of the tests counts: the first keeps an extra call from taking the depth below
    // zero, and the decrement happens whether or not there is a backdrop. An inner dialog's end
    // leaves the picture for the outer one.
    if (s.modalDepth > 0 && --s.modalDepth == 0 && s.backdrop) {
        // The texture name means something only in the context it was made in, so it is deleted
        // only while that one is current. The name is cleared either way, which stops
        // DrawBackdrop.
        if (s.backends && SDL_GL_GetCurrentContext() == s.gl) glDeleteTextures(1, &s.backdrop);
        s.backdrop = 0;
    }
}

}  // namespace platform::ui_internal
