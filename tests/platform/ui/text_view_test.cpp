// The readme's text box: lines centred in a fixed-pitch font, long ones
// wrapped, a table's columns kept in line; a copy leaves the centring out.
#include "platform/ui/text_view.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::ui_internal::LayOutTextView;
using platform::ui_internal::TextViewCopy;

// Lays out text with LayOutTextView and checks each result character for character, then checks
// that TextViewCopy undoes the centring. The left margin is half the free columns, rounded down:
// "three" in 8 columns gets 1 space. A table shares one margin taken from its widest row, so 13
// characters in 20 columns move both rows by 3.
TEST(TextView, CentresLinesWrapsLongOnesAndKeepsATablesColumns) {
    const struct {
        const char* what;
        std::string text;
        int columns;
        bool centred;
        std::string shown;
    } cases[] = {
        {"a short line, centred", "abcd", 10, true, "   abcd"},
        {"line ends of both kinds", "ab\r\ncdef\n", 8, true, "   ab\n  cdef\n"},
        {"left as it is", "ab\ncd", 8, false, "ab\ncd"},
        {"wrapped at a space", "one two three", 8, true, "one two\n three"},
        {"a word longer than the box", "abcdefghij", 4, false, "abcd\nefgh\nij"},
        {"a table moves as one block", "L       light\nPage Up move\nx", 20, true,
         "   L       light\n   Page Up move\n         x"},
        {"a lone double space is a table of one row", "a  b\nlonger line", 12, true,
         "    a  b\nlonger line"},
        {"tabs to columns of eight", "F\tfilter\nSpace\tstop", 16, false,
         "F       filter\nSpace   stop"},
        {"Cyrillic counts by letters", "Кратко", 10, true, "  Кратко"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LayOutTextView(c.text, c.columns, c.centred), c.shown) << c.what;
}

// The margins differ, 12 spaces for "Keys:" and 8 for the table, yet both must go while the spaces
// between the table's columns stay.
TEST(TextView, ACopyLeavesOutTheCentringSpaces) {
    const std::string shown = LayOutTextView("Keys:\nL       light\nF       filter", 30, true);
    EXPECT_EQ(TextViewCopy(shown), "Keys:\nL       light\nF       filter");
}

}  // namespace
