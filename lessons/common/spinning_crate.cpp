/*
 * Draws a textured cube from a constant table of faces and sets up a light for it.
 * DrawTexturedCube hands all six sides to DrawTexturedCubeSides, which looks each one up and emits
 * it within a single glBegin/glEnd batch. The drawing leaves the matrix, the bound texture and the
 * enables alone, so the caller sets those beforehand.
 */
#include "lessons/common/spinning_crate.h"

namespace lessons {

namespace {

struct CubeVertex {
    float s, t, x, y, z;
};
struct CubeFace {
    float nx, ny, nz;
    CubeVertex corners[4];
};
// Indexed by the value of CubeSide, so the rows must keep that enum's order. Corners run
// counter-clockwise seen from outside, which is GL's default front face.
constexpr CubeFace kCube[] = {
    {0, 0, 1, {{0, 0, -1, -1, 1}, {1, 0, 1, -1, 1}, {1, 1, 1, 1, 1}, {0, 1, -1, 1, 1}}},  // front
    {0,
     0,
     -1,
     {{1, 0, -1, -1, -1}, {1, 1, -1, 1, -1}, {0, 1, 1, 1, -1}, {0, 0, 1, -1, -1}}},       // back
    {0, 1, 0, {{0, 1, -1, 1, -1}, {0, 0, -1, 1, 1}, {1, 0, 1, 1, 1}, {1, 1, 1, 1, -1}}},  // top
    {0,
     -1,
     0,
     {{1, 1, -1, -1, -1}, {0, 1, 1, -1, -1}, {0, 0, 1, -1, 1}, {1, 0, -1, -1, 1}}},       // bottom
    {1, 0, 0, {{1, 0, 1, -1, -1}, {1, 1, 1, 1, -1}, {0, 1, 1, 1, 1}, {0, 0, 1, -1, 1}}},  // right
    {-1,
     0,
     0,
     {{0, 0, -1, -1, -1}, {1, 0, -1, -1, 1}, {1, 1, -1, 1, 1}, {0, 1, -1, 1, -1}}},  // left
};

}  // namespace

void DrawTexturedCube(bool withNormals) {
    constexpr CubeSide kAll[] = {CubeSide::Front,  CubeSide::Back,  CubeSide::Top,
                                 CubeSide::Bottom, CubeSide::Right, CubeSide::Left};
    DrawTexturedCubeSides(kAll, withNormals ? 1.0f : 0.0f);
}

void DrawTexturedCubeSides(std::span<const CubeSide> sides, float normalLength) {
    glBegin(GL_QUADS);
    for (CubeSide side : sides) {
        const CubeFace& face = kCube[static_cast<int>(side)];
        if (normalLength != 0.0f)
            glNormal3f(face.nx * normalLength, face.ny * normalLength, face.nz * normalLength);
        for (const CubeVertex& v : face.corners) {
            glTexCoord2f(v.s, v.t);
            glVertex3f(v.x, v.y, v.z);
        }
    }
    glEnd();
}

void SetUpCubeLight(float grey) {
    const GLfloat ambient[] = {grey, grey, grey, 1.0f};
    const GLfloat diffuse[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat position[] = {0.0f, 0.0f, 2.0f, 1.0f};
    glLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
    // GL transforms the position by the modelview matrix current at this call; under an identity
    // matrix the light stays fixed to the viewer.
    glLightfv(GL_LIGHT1, GL_POSITION, position);
    glEnable(GL_LIGHT1);
}

}  // namespace lessons
