// A read-only text box's lines as it shows them in a fixed-pitch font.
#pragma once
#include <string>

namespace platform::ui_internal {

// The text laid out `columns` characters wide (counted in UTF-8 code
// points): long lines wrapped at spaces, and, when `centred`, each line
// centred with spaces before it. Lines that are rows of a table (a run of
// two spaces or a tab inside them) keep their columns: a block of such rows
// moves as one, so the columns still line up.
std::string LayOutTextView(const std::string& text, int columns, bool centred);
// What a copy from the laid-out text holds: the spaces put before its lines
// are left out.
std::string TextViewCopy(const std::string& laidOut);

}  // namespace platform::ui_internal
