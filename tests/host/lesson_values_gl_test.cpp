// The lessons' tables of values in a real context: every lesson has one
// whose ranges hold its start values, and a value changed from outside the
// lesson gives the picture the lesson's own key gives.
#include <GL/gl.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/lesson_values.h"
#include "host/registry.h"
#include "host/registry_tables.h"
#include "host/shared_state.h"
#include "host/values_panel.h"
#include "lessons/lesson07.h"
#include "lessons/lesson16.h"
#include "lessons/lesson19.h"
#include "platform/input/keys.h"
#include "tests/support/host_fixture.h"

namespace {

using lessons::LessonValue;
using lessons::ValueKind;

// The tests start a lesson, change its values through the host, and check the lesson's state, GL
// or the picture. A lesson's state is a global that outlives its window, so tests that depend on
// start values assign a fresh state before StartLesson.
class LessonValues : public testing_support::GlHostTest {
  protected:
    // The lesson is killed first, while the window and its GL context still exist for the state it
    // resets.
    void CloseLesson() {
        host::KillCurrentLesson();
        host::CloseMainWindow();
    }
    // The lesson's picture as the next frame draws it.
    std::vector<uint8_t> Frame() {
        DrawOnly();
        std::vector<uint8_t> pixels(size_t(host::viewWidth) * size_t(host::viewHeight) * 3);
        // The vector holds exactly three bytes a pixel. The default alignment of 4 would pad rows,
        // for example 2403 bytes to 2404 at a width of 801, and write past its end.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, host::ViewBottom(), host::viewWidth, host::viewHeight, GL_RGB,
                     GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
};

::testing::AssertionResult InRange(const LessonValue& value, const char* when) {
    // Both bounds belong to the range. A NaN fails both comparisons and so is reported as outside.
    const double v = host::ReadValue(value);
    if (v >= value.min && v <= value.max) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << value.name << " is " << v << " " << when << ", outside " << host::FormatRange(value);
}

TEST_F(LessonValues, EveryLessonButTheFirstHasATableWhoseRangesHoldItsStartValues) {
    for (const host::LessonEntry& row : host::RegistryRows()) {
        if (row.separateProgram) continue;
        const std::span<const LessonValue> values = host::ValuesOf(&row);
        if (std::string(row.id) != "01") {
            EXPECT_FALSE(values.empty()) << row.id << " has no table";
        }
        std::set<std::string> names;
        for (const LessonValue& value : values) {
            SCOPED_TRACE(std::string(row.id) + " " + value.name);
            // insert reports false for a name already in the set. FindValue looks values up by
            // name, so a duplicate would be ambiguous.
            EXPECT_TRUE(names.insert(value.name).second) << "named twice";
            EXPECT_LT(value.min, value.max);
            // The pointer is tested before its first character, so both a null and an empty
            // meaning fail.
            EXPECT_TRUE(value.meaning && *value.meaning);
            if (value.kind == ValueKind::Flag) {
                EXPECT_EQ(value.max - value.min, 1);
            }
            // One option for each whole number in the range: 0..2 needs 2 - 0 + 1 = 3 names. A
            // choice without named options is allowed.
            if (value.kind == ValueKind::Choice && !value.options.empty()) {
                EXPECT_EQ(double(value.options.size()), value.max - value.min + 1);
            }
            // The values are readable before the lesson runs. They are checked again after
            // StartLesson, because init may change them.
            EXPECT_TRUE(InRange(value, "before init"));
        }
        ASSERT_TRUE(StartLesson(row.id)) << row.id;
        for (const LessonValue& value : values) EXPECT_TRUE(InRange(value, "after init")) << row.id;
        CloseLesson();
    }
}

TEST_F(LessonValues, SettingAValueGivesThePictureTheLessonsKeyGives) {
    struct Case {
        const char* lesson;
        const char* name;
        double value;
        int key;
        void (*freshState)();
    };
    // Each value is what one press of the key gives from a fresh state, so the two ways can be
    // compared.
    const Case cases[] = {
        {"07", "lighting", 1, platform::vk::Key('L'), [] { lesson07::state = {}; }},
        {"16", "fogMode", 1, platform::vk::Key('G'), [] { lesson16::state = {}; }},
        {"19", "colourIndex", 1, platform::vk::Space, [] { lesson19::state = {}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lesson) + " " + c.name);
        std::vector<uint8_t> byKey, byValue, untouched;
        // The untouched picture first: the first window of a process may differ in an edge pixel.
        for (int run = 2; run >= 0; --run) {
            c.freshState();
            // The same seed and a fresh state for each run leave the change itself as the only
            // intended difference.
            std::srand(5);
            ASSERT_TRUE(StartLesson(c.lesson));
            // The window's first messages lay out the view, and then it keeps its size.
            PumpMessages();
            host::RelayoutView();
            if (run == 0) {
                KeyDown(c.key);
                // The commands are processed while the key is still down; released first, the
                // press could go unseen.
                host::ProcessFrameCommands();
                KeyUp(c.key);
            } else if (run == 1) {
                const LessonValue* value = host::FindValue(host::CurrentLessonValues(), c.name);
                ASSERT_NE(value, nullptr);
                host::ChangeValue(*value, c.value);
            }
            // The same number of ticks in each run brings the animation to the same point before
            // the picture is taken.
            for (int frame = 0; frame < 20; ++frame) host::TickCurrentLesson();
            (run == 0 ? byKey : run == 1 ? byValue : untouched) = Frame();
            CloseLesson();
        }
        EXPECT_TRUE(byKey == byValue) << "the value set acts as the key does";
        // Without this check the test would also pass if neither the key nor the value did
        // anything.
        EXPECT_FALSE(byKey == untouched) << "the key changes the picture";
    }
}

TEST_F(LessonValues, ResetGivesBackTheStartValues) {
    lesson07::state = {};
    ASSERT_TRUE(StartLesson("07"));
    const std::span<const LessonValue> values = host::CurrentLessonValues();
    // Moves everything to the top of its range, which turns lighting on and puts z at -2.
    for (const LessonValue& value : values) host::ChangeValue(value, value.max);
    EXPECT_TRUE(lesson07::state.lighting);
    // Asking GL as well shows that ChangeValue does more than store the flag.
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_FLOAT_EQ(lesson07::state.z, -2);
    host::ResetValues();
    EXPECT_FALSE(lesson07::state.lighting);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING)) << "through the lesson's own switch";
    EXPECT_FLOAT_EQ(lesson07::state.z, -5);
    // A start value other than zero shows that the reset restores the lesson's start and does not
    // simply clear.
    EXPECT_FLOAT_EQ(lesson07::state.ySpeed, 0.1f);
    CloseLesson();
}

TEST_F(LessonValues, ThePanelFollowsTheLessonsKeysAndActsAsTheyDo) {
    using host::ValueControlId;
    lesson07::state = {};
    ASSERT_TRUE(StartLesson("07"));
    PumpMessages();
    host::ShowValuesPanel();
    platform::Dialog* d = host::ValuesPanel();
    ASSERT_NE(d, nullptr);
    // Rows as the table lists them: xSpeed, ySpeed, z, filter, lighting.
    const int xSpeed = ValueControlId(0, host::kValueControl);
    const int xSpeedText = ValueControlId(0, host::kValueText);
    const int z = ValueControlId(2, host::kValueControl);
    const int filter = ValueControlId(3, host::kValueControl);
    const int lighting = ValueControlId(4, host::kValueControl);
    for (int press = 0; press < 5; ++press) {
        KeyDown(platform::vk::Up);
        host::ProcessFrameCommands();
        KeyUp(platform::vk::Up);
    }
    // The panel takes over values changed by keys when it is updated. In the other direction, the
    // changes made through its controls below reach the lesson at once.
    host::UpdateValuesPanel();
    EXPECT_NEAR(d->Value(xSpeed), -0.05, 1e-6) << "five of the key's steps";
    EXPECT_EQ(d->Text(xSpeedText), "-0.05");

    d->UserSetValue(z, -10);
    EXPECT_FLOAT_EQ(lesson07::state.z, -10);
    d->UserSelect(filter, 2);
    EXPECT_EQ(lesson07::state.filter, 2u);
    // Keys go to the focused control. The filter stands at 2, so Up takes it to 1.
    d->FocusControl(filter);
    d->Key(platform::NavKey::Up);
    EXPECT_EQ(lesson07::state.filter, 1u) << "the arrows step through a choice";
    d->Click(lighting);
    EXPECT_TRUE(lesson07::state.lighting);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << "through the lesson's own switch";

    d->FocusControl(xSpeedText);
    for (char c : std::string("1.5")) d->TypeText(c);
    d->Key(platform::NavKey::Enter);
    EXPECT_FLOAT_EQ(lesson07::state.xSpeed, 1.5f);
    // 9 is outside a range that refuses even 2.5, so the state keeps the last accepted value and
    // the field shows it again.
    for (char c : std::string("9")) d->TypeText(c);
    d->Key(platform::NavKey::Enter);
    EXPECT_FLOAT_EQ(lesson07::state.xSpeed, 1.5f) << "out of range: refused";
    EXPECT_EQ(d->Text(xSpeedText), "1.5") << "the refused text gives way to the value";

    d->Click(host::kValuesResetButton);
    EXPECT_FLOAT_EQ(lesson07::state.xSpeed, 0);
    EXPECT_FLOAT_EQ(lesson07::state.z, -5);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));

    // A lesson switch shows the new lesson's values.
    CloseLesson();
    lesson16::state = {};
    ASSERT_TRUE(StartLesson("16"));
    host::UpdateValuesPanel();
    platform::RunDeferredUiActions();
    // The panel is fetched again after the deferred actions have run, since the one for the new
    // lesson may be another object than d pointed to.
    d = host::ValuesPanel();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Text(ValueControlId(5, host::kValueName)), "fogMode");
    d->Key(platform::NavKey::Escape);
    EXPECT_EQ(host::ValuesPanel(), nullptr) << "Esc closes the panel";
    // A further update must not open again what the user closed.
    host::UpdateValuesPanel();
    platform::RunDeferredUiActions();
    EXPECT_EQ(host::ValuesPanel(), nullptr) << "and it stays closed";
    CloseLesson();
}

TEST(LessonValueText, ValuesAreTakenByKindAndRange) {
    std::span<const LessonValue> values;
    // No lesson is started and no window is needed: parsing works from the table in the registry
    // alone.
    for (const host::LessonEntry& row : host::VistrelLessons())
        if (std::string(row.id) == "07") values = host::ValuesOf(&row);
    struct Case {
        const char* name;
        const char* text;
        bool accepted;
        double value;
    };
    // The refused texts cover an empty field, words, a NaN, a number too large for a double, a
    // fraction for a choice, and numbers past the range. Choices also take an option's name and
    // flags take on or off.
    const Case cases[] = {
        {"xSpeed", "0.05", true, 0.05}, {"xSpeed", "-2", true, -2},
        {"xSpeed", "2.5", false, 0},    {"xSpeed", "fast", false, 0},
        {"xSpeed", "", false, 0},       {"xSpeed", "nan", false, 0},
        {"xSpeed", "1e999", false, 0},  {"filter", "2", true, 2},
        {"filter", "linear", true, 1},  {"filter", "1.5", false, 0},
        {"filter", "3", false, 0},      {"lighting", "1", true, 1},
        {"lighting", "on", true, 1},    {"lighting", "off", true, 0},
        {"lighting", "2", false, 0},    {"lighting", "yes please", false, 0},
    };
    for (const Case& c : cases) {
        const LessonValue* value = host::FindValue(values, c.name);
        ASSERT_NE(value, nullptr) << c.name;
        // No accepted case expects -99, so a parse that reports success without writing a value is
        // caught.
        double out = -99;
        // A null result means the text was accepted; otherwise it is the reason for refusing. The
        // output is checked only for accepted text.
        const char* why = host::ParseValue(*value, c.text, out);
        EXPECT_EQ(why == nullptr, c.accepted) << c.name << "=" << c.text;
        if (c.accepted) {
            EXPECT_DOUBLE_EQ(out, c.value) << c.name << "=" << c.text;
        }
    }
    // The names follow the numbers in order from 0, which is why "linear" parses as 1 above.
    EXPECT_EQ(host::FormatRange(*host::FindValue(values, "filter")),
              "0..2: nearest, linear, mipmapped");
}

}  // namespace
