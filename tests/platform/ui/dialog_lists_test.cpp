// Lists in dialogs: Page Up and Page Down move by what the list shows, and
// typed letters select the next entry they start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/dialog.h"
#include "platform/ui/ui_internal.h"

namespace {

using platform::ControlKind;
using platform::Dialog;
using platform::NavKey;

constexpr int kList = 1000;
constexpr platform::ControlTemplate kControls[] = {
    {ControlKind::ListBox, kList, "", 8, 8, 300, 200, platform::cs::Notify}};
const platform::DialogTemplate kTemplate = {1, "Lists", 316, 216, kControls, 1};

int changes = 0;
int Proc(Dialog&, platform::DialogEvent event, int, int notification) {
    if (event == platform::DialogEvent::Command && notification == platform::kSelChange) ++changes;
    return 1;
}

Dialog MakeList(const std::vector<std::string>& entries, bool modal = true) {
    Dialog d(kTemplate, Proc, nullptr, modal);
    for (const std::string& e : entries) d.ListAdd(kList, e);
    d.ListSelect(kList, 0);
    return d;
}

TEST(DialogLists, PageKeysMoveByTheRowsShownAndStopAtTheEnds) {
    std::vector<std::string> entries;
    for (int i = 0; i < 40; ++i) entries.push_back("Entry " + std::to_string(i));
    Dialog d = MakeList(entries);
    const int page = platform::ui_internal::ListPageRows(200);
    ASSERT_GT(page, 3);
    ASSERT_LT(page, 20);
    changes = 0;
    d.Key(NavKey::PageDown);
    EXPECT_EQ(d.ListSelection(kList), page);
    EXPECT_EQ(changes, 1) << "a selection change is reported";
    d.Key(NavKey::PageDown);
    d.Key(NavKey::PageDown);
    d.Key(NavKey::PageDown);
    EXPECT_EQ(d.ListSelection(kList), std::min(39, 4 * page));
    for (int i = 0; i < 10; ++i) d.Key(NavKey::PageDown);
    EXPECT_EQ(d.ListSelection(kList), 39);
    d.Key(NavKey::PageUp);
    EXPECT_EQ(d.ListSelection(kList), 39 - page);
    for (int i = 0; i < 10; ++i) d.Key(NavKey::PageUp);
    EXPECT_EQ(d.ListSelection(kList), 0);
}

TEST(DialogLists, TypedLettersSelectTheNextEntryTheyStart) {
    const std::vector<std::string> lesson = {
        "01. Empty Scene", "05. Solid Shapes", "12. Display Lists", "13. Bitmap Fonts", "Fog",
        "fountain",        "X4. Space Flight"};
    struct Case {
        const char* typed;
        std::vector<uint64_t> at;  // when each letter comes, in ms
        int expected;
    };
    const Case cases[] = {
        {"1", {0}, 2},         // the first entry after the selection that starts so
        {"13", {0, 100}, 3},   // two letters within a second: a longer prefix
        {"11", {0, 100}, 3},   // the same letter again steps on
        {"1f", {0, 1500}, 4},  // a pause starts over: "f" alone
        {"ff", {0, 100}, 5},   // and again, case aside
        {"x", {0}, 6},         // upper-case entries answer lower-case letters
        {"q", {0}, 0},         // nothing starts so: the selection stays
    };
    for (const Case& c : cases) {
        Dialog d = MakeList(lesson);
        uint64_t base = 10000;
        for (size_t i = 0; c.typed[i]; ++i) d.TypeAhead(c.typed[i], base + c.at[i]);
        EXPECT_EQ(d.ListSelection(kList), c.expected) << c.typed;
    }
    // A modeless dialog leaves letters to the picture.
    Dialog panel = MakeList(lesson, false);
    panel.TypeAhead('1', 0);
    EXPECT_EQ(panel.ListSelection(kList), 0);
}

}  // namespace

// The controls of the values panel: a slider moves by its step and ten steps
// with the Page keys and stops at its ends, a check box flips, a text field
// takes what is typed and sends it on Enter, Tab walks them all.
TEST(DialogValueControls, SlidersCheckBoxesAndTextFieldsAnswerTheKeyboard) {
    constexpr int kSlider = 10, kCheck = 11, kField = 12;
    static constexpr platform::ControlTemplate controls[] = {
        {ControlKind::Slider, kSlider, "", 8, 8, 200, 20},
        {ControlKind::CheckBox, kCheck, "on", 8, 40, 200, 20},
        {ControlKind::TextField, kField, "", 8, 70, 100, 20},
    };
    static platform::DialogTemplate values = {2, "Values", 220, 100, controls, 3};
    values.modelessNavigation = true;
    static std::vector<std::pair<int, int>> heard;
    heard.clear();
    Dialog d(
        values,
        [](Dialog&, platform::DialogEvent event, int id, int notification) {
            if (event == platform::DialogEvent::Command) heard.emplace_back(id, notification);
            return 1;
        },
        nullptr, false);
    d.SetRange(kSlider, -2, 2, 0.5);
    d.SetValue(kSlider, 7);
    EXPECT_EQ(d.Value(kSlider), 2) << "held to the range";
    EXPECT_TRUE(heard.empty()) << "the program's own change is not the user's";
    d.SetValue(kSlider, 0);
    EXPECT_EQ(d.FocusedControl(), kSlider);
    d.Key(NavKey::Right);
    EXPECT_EQ(d.Value(kSlider), 0.5);
    d.Key(NavKey::Left);
    d.Key(NavKey::Down);
    EXPECT_EQ(d.Value(kSlider), -0.5);
    d.Key(NavKey::PageUp);
    EXPECT_EQ(d.Value(kSlider), 2) << "ten steps, stopped at the end";
    const size_t moves = heard.size();
    d.Key(NavKey::PageUp);
    EXPECT_EQ(heard.size(), moves) << "no change at the end, nothing to hear";
    d.Key(NavKey::Home);
    EXPECT_EQ(d.Value(kSlider), -2);
    EXPECT_EQ(heard.back(), std::make_pair(kSlider, int(platform::kValueChange)));

    d.Key(NavKey::Tab);
    EXPECT_EQ(d.FocusedControl(), kCheck);
    d.Key(NavKey::Space);
    EXPECT_TRUE(d.IsChecked(kCheck));
    EXPECT_EQ(heard.back(), std::make_pair(kCheck, int(platform::kClicked)));
    EXPECT_FALSE(d.TypeText('1')) << "no text field has the focus";

    d.Key(NavKey::Tab);
    d.SetText(kField, "0.1");
    for (char c : std::string("0.25x")) d.TypeAhead(c, 0);
    d.Key(NavKey::Backspace);
    EXPECT_EQ(d.Text(kField), "0.25") << "typing replaces the shown value";
    EXPECT_TRUE(d.Edited(kField));
    d.Key(NavKey::Enter);
    EXPECT_EQ(heard.back(), std::make_pair(kField, int(platform::kValueChange)));
    d.Key(NavKey::Tab);
    EXPECT_EQ(d.FocusedControl(), kSlider) << "Tab goes round";
}
