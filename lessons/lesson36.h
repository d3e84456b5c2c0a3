// Lesson 36's state and drawing steps, for tests.
#pragma once
#include <GL/gl.h>

namespace lesson36 {

struct State {
    GLuint blurTexture = 0;
    float helixAngle = 0.0f;
};
extern State state;

constexpr int kBlurSide = 128;

struct Vec3 {
    float x, y, z;
};
// The unit normal of the triangle p, q, r; zero for three points on a line.
Vec3 FaceNormal(const Vec3& p, const Vec3& q, const Vec3& r);

void DrawHelix();
// The helix drawn small in the view's corner and copied into blurTexture.
void RenderToBlurTexture();
// The texture stretched over the view times times, each copy zoomed by step.
void DrawBlur(int times, float step);

}  // namespace lesson36
