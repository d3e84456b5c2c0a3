/*
 * Shows a recorded frame of GL calls in a modeless dialog: the call list on the left, the chosen
 * call's source and GL state on the right. Opening fills the single state object `in`, where
 * BuildRows makes a row for every call and BuildVisible picks the ones to list. Clicks and keys
 * end in Choose, which stores the call and tells the owner through a hook; the owner passes the
 * matching state to SetInspectorState, and the next Draw shows it. `visible` and `open` refer to
 * rows by index, so new rows need a new BuildVisible.
 */
#include "platform/ui/inspector_window.h"

#include <GL/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/ui/dialog.h"
#include "platform/window/window.h"

namespace platform::ui {

namespace {

constexpr int kWidth = 1000, kHeight = 660;
constexpr int kPageRows = 20;
// Has no controls: Draw paints the whole client area and Key sees the keys first, both through
// kBody.
const DialogTemplate kTemplate = {0, "Inspect Frame", kWidth, kHeight, nullptr, 0};

// One row of the list: a call; a glBegin..glEnd block or a called display
// list standing for its calls; or one of those calls.
struct Row {
    size_t call = 0;     // the call of the frame it belongs to
    size_t chosen = 0;   // the call choosing it shows the picture after
    int depth = 0;       // push/pop nesting
    int vertices = -1;   // a block's vertex count; -1 for anything else
    int listCalls = -1;  // a called list's call count; -1 for anything else
    int block = -1;      // the block or list row a call inside one belongs to
    uint16_t func = 0;
    std::string text;
    // True for a row that stands for others and can be opened. An empty glBegin..glEnd block
    // counts too, with 0 vertices.
    bool Opens() const { return vertices >= 0 || listCalls >= 0; }
};

struct Inspector {
    Dialog* dialog = nullptr;
    // Not owned: the frame must stay in place and unchanged while the window is open, since
    // drawing reads its calls directly.
    const gltrace::Frame* frame = nullptr;
    InspectorHooks hooks;
    std::vector<Row> rows;     // every row, blocks' and lists' calls included
    std::vector<int> visible;  // what the list shows now
    std::vector<bool> open;    // per row: a block or list shown opened
    size_t chosen = 0;
    char filter[64] = "";
    // Differs from the empty filter, so the list counts as out of date until BuildVisible has run.
    std::string appliedFilter = "\x01";
    bool scrollToChoice = true;
    gltrace::StateReport at, before;
    // Set when a new report arrives; DrawState then uploads the thumbnail from inside the
    // inspector's own window.
    bool stateChanged = false;
    GLuint thumbnail = 0;  // in the inspector window's own context
};
Inspector in;

// Flattens the frame into rows. For a push, a glBegin, three vertices, a glEnd and a pop (calls 0
// to 6), the push and pop get depth 0, the block row depth 1, and its four inner rows depth 2 with
// `block` set to 1.
void BuildRows() {
    const gltrace::Frame& f = *in.frame;
    in.rows.clear();
    int depth = 0, block = -1;
    for (size_t i = 0; i < f.calls.size(); ++i) {
        const gltrace::Call& c = f.calls[i];
        // A pop is lowered before its row is made and a push raises the depth after its own, so
        // the two line up. A pop without a push stays at 0.
        if (gltrace::PopsMatrix(c) && depth > 0) --depth;
        Row r;
        r.call = r.chosen = i;
        r.depth = depth;
        r.func = c.func;
        r.text = gltrace::FormatCall(f, c);
        if (gltrace::IsBegin(c) && block < 0) {
            r.vertices = 0;
            r.chosen = f.calls.size() - 1;  // until its glEnd is seen
            // The index this row will have once it is pushed below.
            block = static_cast<int>(in.rows.size());
        } else if (block >= 0) {
            r.block = block;
            r.depth = depth + 1;
            if (gltrace::IsVertex(c)) ++in.rows[static_cast<size_t>(block)].vertices;
            if (gltrace::IsEnd(c)) {
                // Choosing the block shows the picture after its glEnd, when the whole primitive
                // has been drawn.
                in.rows[static_cast<size_t>(block)].chosen = i;
                block = -1;
            }
        }
        const long name = gltrace::CalledList(f, c);
        const gltrace::Frame* list =
            name >= 0 ? gltrace::CompiledList(static_cast<uint32_t>(name)) : nullptr;
        // A list that is unknown, empty or called inside a block stays a plain row.
        if (list && !list->calls.empty() && block < 0)
            r.listCalls = static_cast<int>(list->calls.size());
        // Copied rather than moved, because r is still read below.
        in.rows.push_back(r);
        if (r.listCalls > 0) {
            // The list's own calls, as it was compiled: choosing one shows the list's picture.
            const int owner = static_cast<int>(in.rows.size()) - 1;
            for (size_t k = 0; k < list->calls.size(); ++k) {
                Row inside;
                // The calls in a list share the index of the frame call that ran it. They are
                // added as plain rows, so a list called from within this one is not expanded
                // further.
                inside.call = inside.chosen = i;
                inside.depth = r.depth + 1;
                inside.block = owner;
                inside.func = list->calls[k].func;
                inside.text = gltrace::FormatCall(*list, list->calls[k]) + "    " +
                              gltrace::SourceOf(list->calls[k]);
                in.rows.push_back(std::move(inside));
            }
        }
        if (gltrace::PushesMatrix(c)) ++depth;
    }
    // One flag per row, all closed. This must keep the same length as `rows`.
    in.open.assign(in.rows.size(), false);
}

// Expects the filter already in lower case, and searches the function name, not the arguments.
bool Matches(const Row& r, const std::string& lowered) {
    std::string name = gltrace::FuncName(r.func);
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return name.find(lowered) != std::string::npos;
}

void BuildVisible() {
    in.visible.clear();
    std::string lowered = in.filter;
    for (char& ch : lowered) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (size_t i = 0; i < in.rows.size(); ++i) {
        const Row& r = in.rows[i];
        if (!lowered.empty()) {
            // Filtered: every matching call, blocks' calls too, in one flat list.
            if (Matches(r, lowered)) in.visible.push_back(static_cast<int>(i));
            continue;
        }
        // Rows inside a closed block or list are left out; the row standing for them remains.
        if (r.block >= 0 && !in.open[static_cast<size_t>(r.block)]) continue;
        in.visible.push_back(static_cast<int>(i));
    }
    in.appliedFilter = in.filter;
}

// The visible row that shows the chosen call, or the nearest before it.
int VisibleChoice() {
    // The call's own row first (an opened block shows its glEnd too), then the block standing for
    // it.
    for (size_t v = 0; v < in.visible.size(); ++v)
        if (in.rows[static_cast<size_t>(in.visible[v])].call == in.chosen)
            return static_cast<int>(v);
    // Also the answer for an empty list, so callers check `visible` before using the result as an
    // index.
    int best = 0;
    for (size_t v = 0; v < in.visible.size(); ++v) {
        const Row& r = in.rows[static_cast<size_t>(in.visible[v])];
        // A closed block covering calls 1 to 5 has `chosen` 5, so it is found here when call 5 is
        // the choice.
        if (r.chosen == in.chosen) return static_cast<int>(v);
        // Rows are in call order, so the last one that passes is the nearest before the choice,
        // for instance when the filter hides the chosen call.
        if (r.call <= in.chosen) best = static_cast<int>(v);
    }
    return best;
}

// The index is held to the frame's last call, and an empty frame ignores the choice. The hook runs
// last, so it already finds the new value in InspectorChosenCall.
void Choose(size_t call) {
    if (!in.frame || in.frame->calls.empty()) return;
    call = std::min(call, in.frame->calls.size() - 1);
    in.chosen = call;
    in.scrollToChoice = true;
    if (in.hooks.choose) in.hooks.choose(call);
}

// Counts visible rows, not calls, and stops at both ends. From a push (call 0) above a closed
// block of calls 1 to 5, one step chooses call 5 and the next step call 6.
void Step(int rows) {
    if (in.visible.empty()) return;
    const int v = std::clamp(VisibleChoice() + rows, 0, static_cast<int>(in.visible.size()) - 1);
    Choose(in.rows[static_cast<size_t>(in.visible[static_cast<size_t>(v)])].chosen);
}

// Returning true keeps Dialog::Key from acting on the key as well.
bool Key(Dialog&, NavKey key) {
    switch (key) {
        case NavKey::Up:
            Step(-1);
            return true;
        case NavKey::Down:
            Step(1);
            return true;
        case NavKey::PageUp:
            Step(-kPageRows);
            return true;
        case NavKey::PageDown:
            Step(kPageRows);
            return true;
        case NavKey::Escape:
            if (in.hooks.close) in.hooks.close();
            return true;
        case NavKey::Right:
        case NavKey::Left: {
            // Opens or closes the block the choice is in.
            if (in.visible.empty() || in.filter[0]) return false;
            const Row& r =
                in.rows[static_cast<size_t>(in.visible[static_cast<size_t>(VisibleChoice())])];
            // On a block or list row this is the row itself; on a call inside one, the row that
            // holds it. Any other row gives -1, and the key is not taken.
            const int block =
                r.Opens() ? in.visible[static_cast<size_t>(VisibleChoice())] : r.block;
            if (block < 0) return false;
            in.open[static_cast<size_t>(block)] = key == NavKey::Right;
            // The chosen call's own row may be about to vanish, so the choice moves to the call
            // the closed row stands for.
            if (key == NavKey::Left) Choose(in.rows[static_cast<size_t>(block)].chosen);
            BuildVisible();
            return true;
        }
        default:
            return false;
    }
}

const ImVec4 kChangedColour(1.0f, 0.55f, 0.1f, 1.0f);
const ImVec4 kDimColour(0.45f, 0.45f, 0.45f, 1.0f);

void DrawRows(float width, float height) {
    ImGui::BeginChild("rows", ImVec2(width, height), true, ImGuiWindowFlags_HorizontalScrollbar);
    const float rowHeight = ImGui::GetTextLineHeightWithSpacing();
    // Scrolls once per request, so the user can scroll away afterwards, and only if the row is out
    // of view. With rows 17 high in a pane of 600, row 100 lies at 1700, below the limit of 566,
    // so the pane scrolls to 1400 and the row sits in the middle.
    if (in.scrollToChoice) {
        const float y = static_cast<float>(VisibleChoice()) * rowHeight;
        const float top = ImGui::GetScrollY(),
                    bottom = top + ImGui::GetWindowHeight() - 2 * rowHeight;
        if (y < top || y > bottom)
            ImGui::SetScrollY(std::max(0.0f, y - ImGui::GetWindowHeight() / 2));
        in.scrollToChoice = false;
    }
    const int choiceRow = VisibleChoice();
    ImGuiListClipper clipper;
    // Only the rows in view are drawn, which keeps long frames quick. The clipper works out
    // positions from one height, so each row must stay a single line.
    clipper.Begin(static_cast<int>(in.visible.size()), rowHeight);
    char label[64];
    while (clipper.Step()) {
        for (int v = clipper.DisplayStart; v < clipper.DisplayEnd; ++v) {
            const int index = in.visible[static_cast<size_t>(v)];
            const Row& r = in.rows[static_cast<size_t>(index)];
            // Filtered rows are one flat list, so nesting is not shown by indentation.
            std::string text(static_cast<size_t>(in.filter[0] ? 0 : 2 * r.depth), ' ');
            if (r.Opens()) text += in.open[static_cast<size_t>(index)] ? "- " : "+ ";
            text += r.text;
            if (r.vertices >= 0)
                text += "   " + std::to_string(r.vertices) +
                        (r.vertices == 1 ? " vertex" : " vertices");
            if (r.listCalls >= 0)
                text += "   list of " + std::to_string(r.listCalls) +
                        (r.listCalls == 1 ? " call" : " calls");
            // A list's calls carry no number of the frame's own.
            if (r.block >= 0 && in.rows[static_cast<size_t>(r.block)].listCalls >= 0)
                std::snprintf(label, sizeof label, "%6s  ", "");
            else
                std::snprintf(label, sizeof label, "%6zu  ", r.call + 1);
            const bool chosen = v == choiceRow;
            // ImGui derives a widget's identity from its label. Two equal calls in a list would
            // have the same one, as they carry no number, so the row index tells them apart.
            ImGui::PushID(index);
            if (ImGui::Selectable((label + text).c_str(), chosen)) {
                if (r.Opens() && !in.filter[0]) {
                    // BuildVisible changes `visible` but not `rows`, so r is still valid for the
                    // Choose that follows.
                    in.open[static_cast<size_t>(index)] = !in.open[static_cast<size_t>(index)];
                    BuildVisible();
                }
                Choose(r.chosen);
            }
            ImGui::PopID();
            if (in.visible.empty()) break;
        }
    }
    ImGui::EndChild();
}

void DrawSource(float height) {
    ImGui::BeginChild("source", ImVec2(0, height), true, ImGuiWindowFlags_HorizontalScrollbar);
    if (in.frame->calls.empty()) {
        ImGui::TextUnformatted("The frame made no GL calls.");
        // ImGui wants an EndChild for every BeginChild, so each early return makes its own call.
        ImGui::EndChild();
        return;
    }
    const gltrace::Call& c = in.frame->calls[in.chosen];
    ImGui::Text("%s", gltrace::SourceOf(c).c_str());
    ImGui::Separator();
    const char* text = in.hooks.source ? in.hooks.source(c.file) : nullptr;
    if (!text) {
        ImGui::TextColored(kDimColour, "(this file's source is not compiled in)");
        ImGui::EndChild();
        return;
    }
    constexpr int kAround = 6;
    int line = 1;
    const char* p = text;
    while (*p && line < c.line - kAround) {
        if (*p++ == '\n') ++line;
    }
    const ImVec4 highlight(1.0f, 0.9f, 0.3f, 1.0f);
    while (*p && line <= c.line + kAround) {
        const char* end = std::strchr(p, '\n');
        // The last line may end without a newline, in which case its length runs to the end of the
        // text.
        const size_t n = end ? static_cast<size_t>(end - p) : std::strlen(p);
        const std::string body(p, n);
        if (line == c.line) {
            const ImVec2 at = ImGui::GetCursorScreenPos();
            const float w = std::max(ImGui::GetContentRegionAvail().x, 10.0f);
            // The bar is drawn before the text, so the text lies on top of it.
            ImGui::GetWindowDrawList()->AddRectFilled(
                at, ImVec2(at.x + w, at.y + ImGui::GetTextLineHeight()),
                ImGui::GetColorU32(ImVec4(0.35f, 0.3f, 0.05f, 1.0f)));
            ImGui::TextColored(highlight, "%5d  %s", line, body.c_str());
        } else {
            ImGui::Text("%5d  %s", line, body.c_str());
        }
        p += n;
        if (*p == '\n') ++p;
        ++line;
    }
    ImGui::EndChild();
}

// Needs the inspector window's GL context to be current. The texture is made once and refilled for
// each new report; an empty thumbnail leaves the old picture in it, and DrawState then does not
// show it.
void UploadThumbnail() {
    if (in.at.thumbnail.empty()) return;
    if (!in.thumbnail) glGenTextures(1, &in.thumbnail);
    GLint bound = 0;
    // The previous binding is put back at the end, so the upload does not disturb other drawing in
    // this context.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, in.thumbnail);
    // The default minifying filter expects mipmaps. Only level 0 is supplied, so without this the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, in.at.thumbnailWidth, in.at.thumbnailHeight, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, in.at.thumbnail.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

// Finds the same section and name in the report from before the call. The pointer leads into
// in.before, so it lasts until the next SetInspectorState.
const std::string* Before(const gltrace::StateLine& line) {
    for (const gltrace::StateLine& b : in.before.lines)
        if (std::strcmp(b.section, line.section) == 0 && b.name == line.name) return &b.value;
    return nullptr;
}

void DrawState() {
    ImGui::BeginChild("state", ImVec2(0, 0), true);
    if (in.stateChanged) {
        UploadThumbnail();
        in.stateChanged = false;
    }
    ImGui::TextColored(kChangedColour, "*");
    ImGui::SameLine();
    ImGui::TextUnformatted("changed by this call");
    const char* section = "";
    if (ImGui::BeginTable("values", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingStretchProp)) {
        for (const gltrace::StateLine& line : in.at.lines) {
            // A heading appears whenever the section differs from the line before, so the report
            // must keep the lines of a section together.
            if (std::strcmp(section, line.section) != 0) {
                section = line.section;
                ImGui::TableNextRow();
                ImGui::TableSetColumnIndex(0);
                ImGui::TextColored(ImVec4(0.55f, 0.75f, 1.0f, 1.0f), "%s", section);
                if (std::strcmp(section, "Texture") == 0 && in.thumbnail &&
                    !in.at.thumbnail.empty()) {
                    ImGui::TableSetColumnIndex(1);
                    ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(in.thumbnail)),
                                 ImVec2(static_cast<float>(in.at.thumbnailWidth),
                                        static_cast<float>(in.at.thumbnailHeight)));
                }
            }
            ImGui::TableNextRow();
            ImGui::TableSetColumnIndex(0);
            const std::string* was = Before(line);
            // A value that the earlier report lacks is not marked, since there is nothing to
            // compare it with.
            const bool changed = was && *was != line.value;
            ImGui::Text("  %s", line.name.c_str());
            ImGui::TableSetColumnIndex(1);
            if (changed)
                ImGui::TextColored(kChangedColour, "%s  *", line.value.c_str());
            else
                ImGui::TextUnformatted(line.value.c_str());
        }
        ImGui::EndTable();
    }
    ImGui::EndChild();
}

void Draw(Dialog&) {
    if (!in.frame) return;
    const ImVec2 size = ImGui::GetContentRegionAvail();
    ImGui::SetCursorPos(ImVec2(8, 8));
    ImGui::BeginGroup();
    ImGui::Text("%zu calls", in.frame->calls.size());
    if (in.frame->truncated) {
        ImGui::SameLine();
        ImGui::TextColored(kChangedColour,
                           "  the frame made more calls: only the first %zu calls (%zu MB of data) "
                           "are kept",
                           gltrace::kMaxCallsPerFrame, gltrace::kMaxDataPerFrame >> 20);
    }
    ImGui::SameLine();
    ImGui::SetNextItemWidth(200);
    ImGui::InputTextWithHint("##filter", "filter by name", in.filter, sizeof in.filter);
    // The text box edits in.filter in place, so comparing it with the filter last applied shows
    // when the list has to be rebuilt.
    if (in.appliedFilter != in.filter) {
        BuildVisible();
        in.scrollToChoice = true;
    }
    ImGui::SameLine();
    ImGui::TextColored(kDimColour,
                       "Up/Down, Page Up/Down step; Right/Left open a block; Esc closes");
    // Both sides get half of what is left after the margins: 1024 wide gives 500 each.
    const float listWidth = (size.x - 24) * 0.5f;
    const float height = size.y - ImGui::GetCursorPosY() - 12;
    DrawRows(listWidth, height);
    ImGui::SameLine();
    ImGui::BeginGroup();
    // Sized for the call's location and the 13 source lines DrawSource can show, so a larger
    // kAround needs more height here. The state pane takes the rest.
    DrawSource(ImGui::GetTextLineHeightWithSpacing() * 15.5f);
    DrawState();
    ImGui::EndGroup();
    ImGui::EndGroup();
}

const DialogBody kBody = {Draw, Key};

// Esc is taken by Key before it can get here; this answers a cancel command sent to the dialog
// another way.
int Proc(Dialog&, DialogEvent event, int id, int) {
    if (event == DialogEvent::Command && id == kIdCancel && in.hooks.close) in.hooks.close();
    return 1;
}

}  // namespace

// Opens the window on `frame`, replacing one already open. If no dialog can be made it returns
// nullptr, and InspectorWindowOpen then says false even though the rows have been built.
Dialog* OpenInspectorWindow(Window* owner, const std::string& caption, const gltrace::Frame& frame,
                            size_t chosen, const InspectorHooks& hooks) {
    // Must come first: it resets `in`, which would wipe anything filled in before it.
    CloseInspectorWindow();
    in.frame = &frame;
    in.hooks = hooks;
    in.chosen = frame.calls.empty() ? 0 : std::min(chosen, frame.calls.size() - 1);
    in.filter[0] = 0;
    BuildRows();
    BuildVisible();
    in.scrollToChoice = true;
    // The dialog starts hidden, so its body, caption and place are set before it is first shown.
    Dialog* d = CreateModeless(kTemplate, Proc, owner);
    if (!d) return nullptr;
    d->SetBody(&kBody);
    d->SetCaption(caption);
    if (owner) d->PlaceBeside(owner->ClientWidth() / 2, owner->ClientHeight() / 2);
    d->SetVisible(true);
    in.dialog = d;
    return d;
}

void CloseInspectorWindow() {
    // The dialog may already have gone with its owner window, so the stored pointer is checked
    // before use.
    if (in.dialog && DialogAlive(in.dialog)) DestroyModeless(in.dialog);
    // The thumbnail went with the window's context.
    in = Inspector{};
}

bool InspectorWindowOpen() {
    // The pointer alone is not enough, as DestroyDialogsOwnedBy can remove the dialog without
    // clearing it here.
    return in.dialog && DialogAlive(in.dialog);
}

// An index into the frame's calls, counted from 0, while the list shows numbers from 1. It is 0
// after closing.
size_t InspectorChosenCall() {
    return in.chosen;
}

void StepInspector(int rows) {
    Step(rows);
}

void SetInspectorState(const gltrace::StateReport& at, const gltrace::StateReport& before) {
    // Both reports are copied, so the caller need not keep them.
    in.at = at;
    in.before = before;
    in.stateChanged = true;
}

}  // namespace platform::ui
