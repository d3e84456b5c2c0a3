// Lesson 48: arcball rotation. Dragging with the left button maps where the
// drag began and where the mouse is now onto a virtual ball; the arc between
// the two points becomes a quaternion, then a rotation matrix composed with
// the one the drag started from. A torus and a sphere share the result; the
// right button puts them back.
#include "lessons/lesson48.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstring>

#include "lessons/common/lesson_kit.h"
#include "lessons/lessons.h"

namespace lesson48 {

// Turns left-button drags into one 4x4 transform that both shapes are drawn with. Mouse or Tick
// opens a drag by saving the rotation reached so far and the clicked ball point; from then on each
// Tick rebuilds the whole rotation from that saved pair and the current mouse point, so rounding
// does not pile up during a drag. The result goes into state.sceneTransform, which Draw only
// reads. Init must run before Draw, because it creates the quadric the sphere needs, and Kill
// releases it.
State state;

namespace {

constexpr float kIdentity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
constexpr float kTwoPi = 6.2831855f;

// The array parameters are plain pointers, so the sizes go unchecked: both must hold nine floats
// and must not overlap.
void Copy3(const float from[9], float to[9]) {
    std::memcpy(to, from, sizeof(float) * 9);
}

Point2 MouseNow() {
    int x = 0, y = 0;
    lessons::MouseInView(x, y);
    return {float(x), float(y)};
}

// Saves the rotation first, so the new drag continues from where the last one stopped instead of
// jumping back.
void StartDrag(Point2 at) {
    Copy3(state.thisRotation, state.lastRotation);
    state.dragging = 1;
    state.arcBall.Click(at);
}

// One strip winds around the ring 20 times. Along each winding f grows from -0.05 to 0.95, which
// also carries theta one twentieth of a turn onward, so the last vertex pair of winding i lies
// where the first pair of winding i + 1 does and no restart is needed.
void DrawTorus(float minor, float major) {
    glBegin(GL_TRIANGLE_STRIP);
    for (int i = 0; i < 20; ++i) {
        for (int j = -1; j < 20; ++j) {
            const float f = float(j % 20) / 20.0f;  // j = -1 gives -0.05
            const float phi = kTwoPi * f;
            const float r = major + minor * std::cos(phi);
            for (int k = 0; k < 2; ++k) {
                // k picks the two edges of the strip, one twentieth of a turn apart around the
                // ring.
                const float theta = kTwoPi * (f + float(i + k)) / 20.0f;
                // The normal points from the centre of the tube outward and has unit length, so it
                // depends on the angles but on neither radius.
                glNormal3f(std::cos(phi) * std::sin(theta), std::sin(phi),
                           std::cos(phi) * std::cos(theta));
                glVertex3f(r * std::sin(theta), minor * std::sin(phi), r * std::cos(theta));
            }
        }
    }
    glEnd();
}

}  // namespace

// Scales pixels 0 to width - 1 onto 0 to 2. For 640 the factor is 1 / 319.5, so pixel 639 gives 2,
// which MapToSphere shifts to 1. Neither side may be 1, as that divides by zero.
ArcBall::ArcBall(float width, float height)
    : widthFactor(1.0f / ((width - 1.0f) * 0.5f)), heightFactor(1.0f / ((height - 1.0f) * 0.5f)) {}

// Screen y grows downward and ball y upward, hence the flipped sign. On the 640 x 480 area the
// middle (319.5, 239.5) maps to (0, 0, 1), facing the viewer, while the corner (0, 0) gives (-1,
// 1) with l = 2 and is pulled in to about (-0.707, 0.707, 0).
Vector3 ArcBall::MapToSphere(Point2 p) const {
    const float x = p.x * widthFactor - 1.0f, y = 1.0f - p.y * heightFactor;
    const float l = x * x + y * y;
    if (l > 1.0f) {
        const float norm = 1.0f / std::sqrt(l);  // outside the ball: onto its rim
        return {x * norm, y * norm, 0.0f};
    }
    return {x, y, std::sqrt(1.0f - l)};
}

void ArcBall::Click(Point2 p) {
    start = MapToSphere(p);
}

// Needs an earlier Click to have set start. For unit vectors the cross product has the sine of the
// arc as its length and the dot product is its cosine, so used as a quaternion they turn by twice
// the arc: a quarter arc on the ball gives a half turn.
Quaternion ArcBall::Drag(Point2 p) {
    end = MapToSphere(p);
    const Vector3 axis{start.y * end.z - start.z * end.y, start.z * end.x - start.x * end.z,
                       start.x * end.y - start.y * end.x};
    const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    // Too short a cross product gives no usable axis; the zero quaternion returned instead becomes
    // the identity matrix.
    if (length > 1e-5f)
        return {axis.x, axis.y, axis.z, start.x * end.x + start.y * end.y + start.z * end.z};
    return {};
}

void RotationFromQuaternion(const Quaternion& q, Matrix3 m) {
    const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    // Dividing by the squared length lets q have any non-zero length. With q all zero s is 0, each
    // product below vanishes and the matrix is the identity.
    const float s = n > 0.0f ? 2.0f / n : 0.0f;
    const float xs = q.x * s, ys = q.y * s, zs = q.z * s;
    const float wx = q.w * xs, wy = q.w * ys, wz = q.w * zs;
    const float xx = q.x * xs, xy = q.x * ys, xz = q.x * zs;
    const float yy = q.y * ys, yz = q.y * zs, zz = q.z * zs;
    // Each source line here is one column. For q = (0, 0, 1, 0), s is 2 and zz is 2, giving -1,
    // -1, 1 on the diagonal: a half turn about z.
    const float r[9] = {1 - (yy + zz), xy + wz,       xz - wy,  //
                        xy - wz,       1 - (xx + zz), yz + wx,  //
                        xz + wy,       yz - wx,       1 - (xx + yy)};
    Copy3(r, m);
}

void MultiplyInto(const Matrix3 a, Matrix3 b) {
    // b is read until the last element is done, so the product is gathered apart and copied at the
    // end.
    float product[9];
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) {
            float sum = 0;
            for (int k = 0; k < 3; ++k) sum += b[k * 3 + row] * a[column * 3 + k];
            product[column * 3 + row] = sum;
        }
    Copy3(product, b);
}

void SetRotationKeepScale(Matrix4 t, const Matrix3 r) {
    float sum = 0;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) sum += t[column * 4 + row] * t[column * 4 + row];
    // The three columns of a uniformly scaled rotation each have the scale as their length, so a
    // third of the summed squares is its square: scale 2 gives 12 / 3 = 4, root 2. Elements 12 to
    // 14, the translation, are left alone.
    const float scale = std::sqrt(sum / 3.0f);
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) t[column * 4 + row] = r[column * 3 + row] * scale;
}

int Init() {
    lessons::ClaimLessonId("48");
    // Only the drag is dropped here; the rotation reached so far survives another Init.
    state.dragging = 0;
    lessons::StandardSceneState();
    glShadeModel(GL_FLAT);
    // A full-screen toggle runs init again without kill: never keep two quadrics.
    if (state.quadric) gluDeleteQuadric(state.quadric);
    state.quadric = gluNewQuadric();
    gluQuadricNormals(state.quadric, GLU_SMOOTH);
    gluQuadricTexture(state.quadric, GL_TRUE);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    // Lets the glColor3f calls in Draw tint the lit shapes.
    glEnable(GL_COLOR_MATERIAL);
    return 1;
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(-1.5f, 0, -6);
    glPushMatrix();
    // Multiplied in after the translation, so each shape turns about its own centre and not about
    // the eye.
    glMultMatrixf(state.sceneTransform);
    glColor3f(0.75f, 0.75f, 1.0f);
    DrawTorus(0.3f, 1.0f);
    glPopMatrix();
    glLoadIdentity();
    glTranslatef(1.5f, 0, -6);
    glPushMatrix();
    glMultMatrixf(state.sceneTransform);
    glColor3f(1.0f, 0.75f, 0.75f);
    gluSphere(state.quadric, 1.3, 20, 20);
    glPopMatrix();
    glFlush();
    return 1;
}

// The elapsed time is ignored, since the rotation follows the mouse position alone.
void Tick(int) {
    state.mousePoint = MouseNow();
    // Runs before the drag step. If the left button is still dragging, the arc from the original
    // click is applied again below, now on top of the identity.
    if (lessons::RightButtonDown()) {
        Copy3(kIdentity3, state.lastRotation);
        Copy3(kIdentity3, state.thisRotation);
        SetRotationKeepScale(state.sceneTransform, state.thisRotation);
    }
    if (state.dragging) {
        if (lessons::LeftButtonDown()) {
            const Quaternion q = state.arcBall.Drag(state.mousePoint);
            RotationFromQuaternion(q, state.thisRotation);
            // The order matters: the saved rotation acts first and the new arc after it, so the
            // drag turns the shapes about the screen's axes, not their own.
            MultiplyInto(state.lastRotation, state.thisRotation);
            SetRotationKeepScale(state.sceneTransform, state.thisRotation);
        } else {
            state.dragging = 0;
        }
    } else if (lessons::LeftButtonDown()) {
        StartDrag(state.mousePoint);
    }
}

// The press point starts the drag, so a quick press between two ticks still
// begins where the button went down.
void Mouse(int, int) {
    // A drag already running keeps its start point. The position comes from MouseNow, as in Tick,
    // so both ends of the arc are measured the same way.
    if (!state.dragging) StartDrag(MouseNow());
}

void Kill() {
    if (state.quadric) gluDeleteQuadric(state.quadric);
    // Cleared so that a later Init or Kill does not delete the same quadric twice.
    state.quadric = nullptr;
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
// These are the translation elements, which SetRotationKeepScale never writes, so a value set here
// outlasts drags and resets.
constexpr lessons::LessonValue kValues[] = {
    {"sceneTransform[12]", &state.sceneTransform[12], Number, -2, 2, "the shapes moved across"},
    {"sceneTransform[13]", &state.sceneTransform[13], Number, -2, 2, "the shapes moved up"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson48
