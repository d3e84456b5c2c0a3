/*
 * Compiles a 16 by 16 character picture into display lists, so that a string can be drawn with one
 * glCallLists call; the caller owns the lists and binds the texture again before drawing.
 */
#include "lessons/common/font_sheet.h"

namespace lessons {

GLuint BuildFontSheetLists(GLuint texture, double advance, FontRows rows, float cellSize,
                           float topInset) {
    GLuint base = glGenLists(256);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The cell's bottom edge is at y 0 with rows running up, at its top with rows running down.
    const float bottom = rows == FontRows::YUp ? 0.0f : cellSize, top = cellSize - bottom;
    for (int i = 0; i < 256; ++i) {
        float cx = static_cast<float>(i % 16) / 16.0f;
        // The top edge of the cell, as rows count down from t = 1: index 65 is column 1, row 4, so
        // cx is 0.0625 and cy 0.75.
        float cy = 1.0f - static_cast<float>(i / 16) / 16.0f;
        glNewList(base + static_cast<unsigned>(i), GL_COMPILE);
        glBegin(GL_QUADS);
        glTexCoord2f(cx, cy - 0.0625f);
        glVertex2f(0, bottom);
        glTexCoord2f(cx + 0.0625f, cy - 0.0625f);
        glVertex2f(cellSize, bottom);
        glTexCoord2f(cx + 0.0625f, cy - topInset);
        glVertex2f(cellSize, top);
        glTexCoord2f(cx, cy - topInset);
        glVertex2f(0, top);
        glEnd();
        glTranslated(advance, 0, 0);
        glEndList();
    }
    return base;
}

}  // namespace lessons
