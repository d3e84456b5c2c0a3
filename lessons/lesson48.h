// Lesson 48's state and arcball maths, for tests.
#pragma once
#include <GL/glu.h>

#include <cstdint>

namespace lesson48 {

struct Vector3 {
    float x = 0, y = 0, z = 0;
};
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 0;
};
struct Point2 {
    float x = 0, y = 0;
};

// Mouse positions on a fixed area mapped onto a unit ball.
class ArcBall {
  public:
    ArcBall(float width, float height);
    Vector3 MapToSphere(Point2 p) const;
    void Click(Point2 p);
    // The rotation from the click point to p: (start x end, start . end), or
    // all zero when the two coincide.
    Quaternion Drag(Point2 p);
    Vector3 start, end;
    float widthFactor, heightFactor;
};

using Matrix3 = float[9];   // column order
using Matrix4 = float[16];  // column order

void RotationFromQuaternion(const Quaternion& q, Matrix3 out);
// b = b x a.
void MultiplyInto(const Matrix3 a, Matrix3 b);
// t's rotation part becomes r, keeping t's scale.
void SetRotationKeepScale(Matrix4 t, const Matrix3 r);

struct State {
    float sceneTransform[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float lastRotation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    float thisRotation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    Point2 mousePoint;
    uint8_t dragging = 0;
    ArcBall arcBall{640.0f, 480.0f};
    GLUquadric* quadric = nullptr;
};
extern State state;

}  // namespace lesson48
