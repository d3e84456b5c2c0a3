// The 16 x 16-cell font picture as 256 display lists, one textured 16-pixel
// quad per character that moves the pen on by its advance.
#pragma once
#include <GL/gl.h>

namespace lessons {

enum class FontRows { YUp, YDown };  // which way the lesson's pixel rows run

// Returns the base of the 256 lists; the texture is bound while they are made.
// Each character is a square of cellSize units; topInset moves the cell's
// top texture edge down, away from the row above, against bleeding when
// glyphs are stretched.
GLuint BuildFontSheetLists(GLuint texture, double advance, FontRows rows, float cellSize = 16.0f,
                           float topInset = 0.0f);

}  // namespace lessons
