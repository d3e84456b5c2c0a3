// Object picking with the selection buffer: the scene's named objects drawn
// again through a one-pixel pick matrix under the mouse, and the nearest
// hit taken from the hit records.
#pragma once
#include <GL/gl.h>

#include <functional>

namespace lessons {

// -1 for no hit; else the last name of the record with the smallest minimum
// depth (unsigned; the first record wins ties). Records that run past the
// buffer, and a negative hit count (the buffer overflowed), give no more hits.
int ResolvePick(const GLuint* buffer, int hits, int bufferSize);

// Draws drawNamed (which loads its own names and modelview) in selection mode
// through a 1 x 1 pick matrix at the mouse, with this perspective and the
// viewport's aspect. Returns the picked name or -1; the projection and the
// render mode are as before, the matrix mode is the modelview.
int PickUnderMouse(double fovY, double zNear, double zFar, const std::function<void()>& drawNamed);

}  // namespace lessons
