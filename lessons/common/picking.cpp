/*
 * Finds the object under the mouse by redrawing the scene in GL selection mode and choosing the
 * nearest hit record. The drawing callback must replace the top of the name stack for each object,
 * and the records are read only after selection mode has ended.
 */
#include "lessons/common/picking.h"

#include <GL/glu.h>

#include "lessons/common/lesson_kit.h"

namespace lessons {

int ResolvePick(const GLuint* buffer, int hits, int bufferSize) {
    if (!buffer || hits <= 0) return -1;
    // Each record: name count, minimum depth, maximum depth, the names.
    int best = -1;
    GLuint bestDepth = 0;
    int offset = 0;
    for (int h = 0; h < hits; ++h) {
        if (offset + 3 > bufferSize) break;
        const GLuint names = buffer[offset];
        const GLuint minDepth = buffer[offset + 1];
        // Testing the unsigned count first keeps a huge value from turning negative in the cast. A
        // record with one name takes 4 entries.
        if (names == 0 || names > GLuint(bufferSize) || offset + 3 + int(names) > bufferSize) break;
        const int name = int(buffer[offset + 3 + names - 1]);
        if (best < 0 || minDepth < bestDepth) {
            best = name;
            bestDepth = minDepth;
        }
        offset += 3 + int(names);
    }
    return best;
}

int PickUnderMouse(double fovY, double zNear, double zFar, const std::function<void()>& drawNamed) {
    constexpr int kBufferSize = 512;
    static GLuint buffer[kBufferSize];
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glSelectBuffer(kBufferSize, buffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    // glLoadName needs a non-empty stack, so this gives it an entry to replace.
    glPushName(0);

    // The mouse is relative to the view's top-left corner, GL rows run up
    // from the viewport's bottom.
    int x = 0, y = 0;
    MouseInView(x, y);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // In a viewport 480 high starting at 0, a mouse y of 100 becomes GL row 380.
    gluPickMatrix(viewport[0] + x, viewport[1] + viewport[3] - y, 1.0, 1.0, viewport);
    gluPerspective(fovY, double(viewport[2]) / double(viewport[3] ? viewport[3] : 1), zNear, zFar);
    glMatrixMode(GL_MODELVIEW);
    drawNamed();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    // Leaving selection mode is what returns the hit count, negative on overflow.
    const int hits = glRenderMode(GL_RENDER);
    return ResolvePick(buffer, hits, kBufferSize);
}

}  // namespace lessons
