/*
 * Draws two fixed shapes in immediate mode from constant vertex tables, under whatever matrix and
 * colour are current.
 */
#include "lessons/common/first_shapes.h"

#include <GL/gl.h>

namespace lessons {

namespace {
struct ColouredVertex {
    float r, g, b, x, y, z;
};
constexpr ColouredVertex kTriangle[] = {
    {1, 0, 0, 0, 1, 0}, {0, 1, 0, -1, -1, 0}, {0, 0, 1, 1, -1, 0}};
// Runs clockwise seen from +z, unlike the triangle, so under GL's default front face back-face
// culling would hide it there.
constexpr float kSquare[][3] = {{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}};
}  // namespace

void DrawTriangle(bool coloured) {
    glBegin(GL_TRIANGLES);
    for (const ColouredVertex& v : kTriangle) {
        if (coloured) glColor3f(v.r, v.g, v.b);
        glVertex3f(v.x, v.y, v.z);
    }
    glEnd();
}

void DrawSquare() {
    glBegin(GL_QUADS);
    for (const auto& v : kSquare) glVertex3f(v[0], v[1], v[2]);
    glEnd();
}

}  // namespace lessons
