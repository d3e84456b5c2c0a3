// The triangle and square that the first lessons draw, each about its own
// centre, so the lessons that move them share one definition.
#pragma once

namespace lessons {

void DrawTriangle(bool coloured);  // apex (0, 1, 0); red, green, blue corners when coloured
void DrawSquare();                 // corners (+-1, +-1, 0) in the current colour

}  // namespace lessons
