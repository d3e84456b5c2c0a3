/*
 * Builds a dialog from the current lesson's value table and keeps it and the values in step both
 * ways. Open makes the template and the dialog, PanelProc passes the user's input to ApplyControl,
 * and UpdateValuesPanel writes the live values back into the controls. All of them share the one
 * Panel returned by P. Its wanted flag, not the dialog's existence, says whether the panel should
 * be open, so a lesson switch can replace the dialog without closing the panel for the user.
 */
#include "host/values_panel.h"

#include <string>
#include <vector>

#include "host/dialogs.h"
#include "host/host.h"
#include "host/lesson_values.h"
#include "host/shared_state.h"

namespace host {

using lessons::ValueKind;
using platform::ControlKind;
using platform::ControlTemplate;
using platform::Dialog;
using platform::DialogEvent;

namespace {

constexpr int kWidth = 520, kRowHeight = 48, kTop = 10;

// The template of the lesson shown: built when it starts, kept while the
// panel lives.
struct Panel {
    // The lesson the controls were built for; once it differs from currentLessonId the panel has
    // to be rebuilt.
    std::string lessonId;
    // Owns the array that dialogTemplate points into, so it has to stay unchanged while the dialog
    // is in use.
    std::vector<ControlTemplate> controls;
    platform::DialogTemplate dialogTemplate{};
    Dialog* dialog = nullptr;
    uint64_t serial = 0;
    bool wanted = false;  // open until Esc or its close box, across lesson switches
};

Panel& P() {
    static Panel panel;
    return panel;
}

// The stored pointer can outlast its dialog, so it is checked together with the serial number
// taken at creation. Test this before using P().dialog.
bool Alive() {
    return platform::DialogAlive(P().dialog, P().serial);
}

ControlKind KindOf(ValueKind kind) {
    switch (kind) {
        case ValueKind::Flag:
            return ControlKind::CheckBox;
        case ValueKind::Choice:
            return ControlKind::ComboBox;
        default:
            return ControlKind::Slider;
    }
}

// Lays out four controls a row, 48 units apart. Row 2 has y = 10 + 2 * 48 = 106, its input
// controls at 104, its meaning at 128, and the IDs 1008 to 1011.
void BuildTemplate(std::span<const LessonValue> values) {
    Panel& p = P();
    p.controls.clear();
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        const LessonValue& v = values[static_cast<size_t>(i)];
        const int y = kTop + i * kRowHeight;
        p.controls.push_back(
            {ControlKind::StaticText, ValueControlId(i, kValueName), v.name, 10, y, 170, 20});
        // A choice tells of every move, by the arrows and letters too.
        const uint32_t flags = v.kind == ValueKind::Choice ? platform::cs::Notify : 0u;
        p.controls.push_back(
            {KindOf(v.kind), ValueControlId(i, kValueControl), "", 190, y - 2, 220, 22, flags});
        p.controls.push_back(
            {ControlKind::TextField, ValueControlId(i, kValueText), "", 420, y - 2, 90, 22});
        p.controls.push_back({ControlKind::StaticText, ValueControlId(i, kValueMeaning), v.meaning,
                              10, y + 22, 500, 20});
    }
    // The buttons hang below the last row: three rows give a bottom of 154, buttons at 158 and a
    // height of 194. With no values the message takes 30, so the bottom is 40 and the height 80.
    int bottom = kTop + static_cast<int>(values.size()) * kRowHeight;
    if (values.empty()) {
        p.controls.push_back({ControlKind::StaticText, -1, "This lesson has no values to change.",
                              10, kTop, 500, 20});
        bottom += 30;
    }
    p.controls.push_back(
        {ControlKind::PushButton, kValuesResetButton, "Reset", 310, bottom + 4, 90, 26});
    p.controls.push_back(
        {ControlKind::PushButton, platform::kIdCancel, "Close", 420, bottom + 4, 90, 26});
    // Taken after the last push_back, since a growing vector moves its elements and would leave
    // this pointer dangling.
    p.dialogTemplate = {kValuesPanelId, "Lesson Values",   kWidth,
                        bottom + 40,    p.controls.data(), static_cast<int>(p.controls.size())};
    p.dialogTemplate.modelessNavigation = true;
    p.dialogTemplate.unrecorded = true;  // ChangeValue records each change
}

// The controls of row i as the value stands now; a text being typed is left alone.
void ShowValue(Dialog& d, int i, const LessonValue& v) {
    const double now = ReadValue(v);
    const int control = ValueControlId(i, kValueControl);
    switch (v.kind) {
        case ValueKind::Flag:
            d.Check(control, now != 0);
            break;
        case ValueKind::Choice:
            // List entries count from 0 while values count from min: with min 2, the value 5 is
            // entry 3. The list is touched only when its selection differs, as this runs on every
            // update.
            if (d.ListSelection(control) != static_cast<int>(now - v.min))
                d.ListSelect(control, static_cast<int>(now - v.min));
            break;
        default:
            d.SetValue(control, now);
            break;
    }
    const int text = ValueControlId(i, kValueText);
    const bool typing = d.FocusedControl() == text && d.Edited(text);
    const std::string shown = FormatValue(v, now);
    // Text is replaced only when it differs and is not being edited, so an update does not wipe
    // out half-typed input.
    if (!typing && d.Text(text) != shown) d.SetText(text, shown);
}

void FillControls(Dialog& d) {
    std::span<const LessonValue> values = CurrentLessonValues();
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        const LessonValue& v = values[static_cast<size_t>(i)];
        const int control = ValueControlId(i, kValueControl);
        if (v.kind == ValueKind::Choice) {
            d.ListReset(control);
            // Adds one entry for each whole step from min to max. A value without a name in
            // options shows as a number: with min 1, max 4 and three names, the fourth entry is
            // the formatted 4.
            for (double option = v.min; option <= v.max; ++option) {
                const size_t at = static_cast<size_t>(option - v.min);
                d.ListAdd(control, at < v.options.size() ? std::string(v.options[at])
                                                         : FormatValue(v, option));
            }
        } else if (v.kind != ValueKind::Flag) {
            // Integers move by 1, other numbers by a hundredth of their range: 0 to 5 gives steps
            // of 0.05.
            d.SetRange(control, v.min, v.max,
                       v.kind == ValueKind::Integer ? 1 : (v.max - v.min) / 100);
        }
        // Comes after the list or range is set up, so that the value has an entry or a range to
        // land in.
        ShowValue(d, i, v);
    }
}

void ApplyControl(Dialog& d, int row, int part) {
    std::span<const LessonValue> values = CurrentLessonValues();
    // The row comes from a control ID, so it is checked against the table as it is now before it
    // is used as an index.
    if (row < 0 || row >= static_cast<int>(values.size())) return;
    const LessonValue& v = values[static_cast<size_t>(row)];
    const int id = ValueControlId(row, part);
    if (part == kValueText) {
        double typed = 0;
        // A refused text gives way to the value as it stands.
        if (!ParseValue(v, d.Text(id), typed)) ChangeValue(v, typed);
        d.SetText(id, FormatValue(v, ReadValue(v)));
        return;
    }
    if (part != kValueControl) return;
    switch (v.kind) {
        case ValueKind::Flag:
            ChangeValue(v, d.IsChecked(id) ? 1 : 0);
            break;
        case ValueKind::Choice:
            // A negative selection means that no entry is chosen, and the value then stays as it
            // is.
            if (d.ListSelection(id) >= 0) ChangeValue(v, v.min + d.ListSelection(id));
            break;
        default:
            ChangeValue(v, d.Value(id));
            break;
    }
}

int PanelProc(Dialog& d, DialogEvent event, int id, int notification) {
    if (event == DialogEvent::Init) {
        FillControls(d);
        return 1;
    }
    if (id == platform::kIdCancel) {
        // Closing only hides the dialog. With wanted cleared, UpdateValuesPanel leaves it alone,
        // and ShowValuesPanel can show it again for the same lesson.
        P().wanted = false;
        d.SetVisible(false);
    } else if (id == kValuesResetButton) {
        // The controls are not touched here; the next UpdateValuesPanel shows the restored values.
        ResetValues();
    } else if (id >= ValueControlId(0, 0)) {
        // Undoes ValueControlId: ID 1006 is 6 past the base, so it is part 2, the text field, of
        // row 1.
        const int part = (id - ValueControlId(0, 0)) % 4;
        if (part == kValueText && notification != platform::kValueChange) return 1;
        ApplyControl(d, (id - ValueControlId(0, 0)) / 4, part);
    }
    return 1;
}

void Open() {
    Panel& p = P();
    // The old dialog goes before BuildTemplate clears the array its template points into.
    if (Alive()) platform::DestroyModeless(p.dialog);
    p.dialog = nullptr;
    if (!mainWindow) return;
    p.lessonId = currentLessonId;
    BuildTemplate(CurrentLessonValues());
    p.dialog = platform::CreateModeless(p.dialogTemplate, PanelProc, mainWindow);
    if (!p.dialog) return;
    p.serial = p.dialog->Serial();
    p.dialog->SetCaption("Lesson Values: " + lessonTitle);
    PlaceBesideView(*p.dialog);  // as the key help opens
    p.dialog->SetVisible(true);
    p.dialog->RequestFocus();
}

}  // namespace

void ShowValuesPanel() {
    Panel& p = P();
    p.wanted = true;
    // A living panel for the same lesson is only shown again and focused, which keeps its
    // controls; otherwise Open builds a new one.
    if (Alive() && p.lessonId == currentLessonId) {
        p.dialog->SetVisible(true);
        p.dialog->RequestFocus();
        return;
    }
    Open();
}

void CloseValuesPanel() {
    Panel& p = P();
    p.wanted = false;
    if (Alive()) platform::DestroyModeless(p.dialog);
    p.dialog = nullptr;
}

void UpdateValuesPanel() {
    Panel& p = P();
    if (!p.wanted) return;
    if (!Alive() || p.lessonId != currentLessonId) {
        // Made outside the interface's pass, as a click's action is.
        platform::DeferUiAction([] {
            // Everything is tested again because the panel may have been closed, or already
            // rebuilt by an earlier queued action, before this one runs.
            if (P().wanted && (!Alive() || P().lessonId != currentLessonId)) Open();
        });
        return;
    }
    std::span<const LessonValue> values = CurrentLessonValues();
    for (int i = 0; i < static_cast<int>(values.size()); ++i)
        ShowValue(*p.dialog, i, values[static_cast<size_t>(i)]);
}

// A panel closed by the user may still exist but hidden, so being alive is not enough to be
// returned.
Dialog* ValuesPanel() {
    return Alive() && P().dialog->Visible() ? P().dialog : nullptr;
}

}  // namespace host
