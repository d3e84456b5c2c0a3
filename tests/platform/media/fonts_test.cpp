// Faces behind the names the lessons ask for, and the outline metrics that
// lesson 14 centres its text with.
#include "platform/media/fonts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "lessons/lesson14.h"
#include "platform/ui/message_box.h"

namespace {

using platform::FontRequest;
using platform::kFontWeightBold;

// 0 when two measurements with an empty font configuration fail and say so once.
int MeasureWithoutFonts(const std::string& config) {
    // The variable has to be in place before fontconfig loads its configuration, because
    // fontconfig keeps the loaded one for the life of the process. That is why this function runs
    // in the child process of a death test.
    setenv("FONTCONFIG_FILE", config.c_str(), 1);
    platform::MessageRecorder messages;
    platform::ScopedMessagePresenter presenter(&messages);
    platform::OutlineGlyphMetrics metrics[4];
    const FontRequest request{"Courier New", -24, kFontWeightBold, false};
    // The right side runs when the first call fails, so built stays false after two failed calls.
    // The single recorded message then shows that the second failure was silent.
    const bool built = platform::MeasureOutlineGlyphs(request, 32, 4, metrics) ||
                       platform::MeasureOutlineGlyphs(request, 32, 4, metrics);
    const bool told = messages.entries.size() == 1 &&
                      messages.entries[0].text.find("No font") != std::string::npos;
    // The result becomes the exit code of the child process, where 0 stands for success.
    return !built && told ? 0 : 1;
}

// With this style the child starts the test binary again and runs this test from the top, so it
// writes the configuration file too before it reaches the exit statement.
TEST(FontsDeathTest, WithNoFontAtAllTheLessonIsToldOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: fontconfig not yet read
    const std::string config = ::testing::TempDir() + "no_fonts.conf";
    std::FILE* f = std::fopen(config.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("<?xml version=\"1.0\"?><fontconfig></fontconfig>\n", f);
    std::fclose(f);
    EXPECT_EXIT(std::exit(MeasureWithoutFonts(config)), ::testing::ExitedWithCode(0), "");
}

TEST(FontsTest, NamedFacesMapToInstalledStandIns) {
    struct Case {
        const char* face;
        bool symbol;
        const char* fileContains;
    };
    const Case cases[] = {
        {"Courier New", false, "LiberationMono-Bold"},
        {"Comic Sans MS", false, "ComicNeue-Bold"},
        {"Wingdings", true, "Free"},
    };
    for (const Case& c : cases) {
        // The file name is matched by a part of it, so the folder and the extension may differ
        // between systems. The negative height and the bold weight are the same for the three
        // rows; the symbol flag is set for Wingdings alone.
        std::string file = platform::ResolveFontFile({c.face, -12, kFontWeightBold, c.symbol});
        EXPECT_NE(file.find(c.fileContains), std::string::npos) << c.face << " gave " << file;
    }
}

TEST(FontsTest, AMissingFaceFallsBackToADefault) {
    FontRequest request{"No Such Face At All", -12, kFontWeightBold, false};
    EXPECT_FALSE(platform::ResolveFontFile(request).empty());
    // Measuring starts at code 0, so a character is its own index. 'Z' + 1 is 91 entries, codes 0
    // to 90, which takes in the 'A' read below.
    platform::OutlineGlyphMetrics m['Z' + 1];
    ASSERT_TRUE(platform::MeasureOutlineGlyphs(request, 0, 'Z' + 1, m));
    EXPECT_GT(m['A'].cellIncX, 0.0f);
}

TEST(FontsTest, OutlineMetricsAreInEmUnits) {
    platform::OutlineGlyphMetrics m[256];
    ASSERT_TRUE(
        platform::MeasureOutlineGlyphs({"Comic Sans MS", -12, kFontWeightBold, false}, 0, 255, m));
    for (char c : std::string("Tavo -0123456789.")) {
        // The cast matters where char is signed: a code above 127 would otherwise become a
        // negative index.
        EXPECT_GT(m[static_cast<unsigned char>(c)].cellIncX, 0.1f) << "advance of '" << c << "'";
        EXPECT_LT(m[static_cast<unsigned char>(c)].cellIncX, 1.5f) << "advance of '" << c << "'";
    }
    EXPECT_GT(m['W'].cellIncX, m['i'].cellIncX) << "wider glyphs advance further";
    EXPECT_GT(m['W'].blackBoxX, m['i'].blackBoxX);
    EXPECT_GT(m['T'].blackBoxY, 0.5f) << "a capital is most of an em tall";
    EXPECT_LT(m['T'].blackBoxY, 1.0f);
    // originY is the height of the box's top above the baseline. If it equals the height of the
    // box, the bottom lies at zero: a top at 0.7 with a box 0.7 tall leaves nothing below the
    // line.
    EXPECT_NEAR(m['T'].originY, m['T'].blackBoxY, 0.05f) << "a capital stands on the baseline";
    EXPECT_EQ(m[' '].blackBoxX, 0.0f) << "a space has no ink";
    EXPECT_GT(m[' '].cellIncX, 0.0f) << "but it advances";

    platform::OutlineGlyphMetrics symbol['N' + 1];
    ASSERT_TRUE(platform::MeasureOutlineGlyphs({"Wingdings", -12, kFontWeightBold, true}, 0,
                                               'N' + 1, symbol));
    EXPECT_GT(symbol['N'].blackBoxX, 0.3f) << "the symbol drawn by lesson 15 has a glyph";
    EXPECT_GT(symbol['N'].blackBoxY, 0.3f);
}

TEST(FontsTest, LessonFourteenCentresOnTheSumOfAdvances) {
    // The table is filled in the lesson's own state, since TextWidth takes no metrics argument. It
    // has to be filled before the widths below are asked for.
    ASSERT_TRUE(platform::MeasureOutlineGlyphs({"Comic Sans MS", -12, kFontWeightBold, false}, 0,
                                               255, lesson14::state.glyphs));
    const auto& g = lesson14::state.glyphs;
    float expected = g['T'].cellIncX + g['a'].cellIncX + g['v'].cellIncX + g['o'].cellIncX;
    EXPECT_FLOAT_EQ(lesson14::TextWidth("Tavo"), expected);
    // The two strings differ by one '0', so the longer one is wider by the advance of that digit.
    EXPECT_GT(lesson14::TextWidth("Tavo - 10.00"), lesson14::TextWidth("Tavo - 1.00"))
        << "more digits, wider text, so the offset follows the digits";
    EXPECT_EQ(lesson14::TextWidth(""), 0.0f);
}

}  // namespace
