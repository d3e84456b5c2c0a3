// "LastNum.txt" in the start directory remembers the lesson chosen last:
// its display name, whose first piece is the ID.
#pragma once

namespace host {

// The remembered lesson becomes the current one (with its title); a missing
// or unreadable file leaves the start lesson.
void ReadLastLesson();
// The current lesson's title, written whole or not at all.
void WriteLastLesson();

}  // namespace host
