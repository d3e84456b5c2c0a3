// Lesson 36: radial blur. A lit helix is first drawn small into a corner of
// the colour buffer and copied into a texture; after the real helix is
// drawn, that texture is laid over the view many times, each copy a little
// larger and fainter, added on top: light seems to stream out of the shape.
#include "lessons/lesson36.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <vector>

#include "lessons/common/lesson_kit.h"
#include "lessons/lessons.h"

namespace lesson36 {

// Builds the glowing helix in three steps that Draw must run in order: a small render copied into
// state.blurTexture, the full-size helix, then the texture blended over it. The first step ends by
// clearing the whole buffer, so nothing drawn earlier survives it. Init creates the texture and
// the light, Tick advances state.helixAngle, from which both renders take their pose, and Kill
// frees the texture.
State state;

namespace {

// The view the host gave the lesson; the small render borrows its corner.
struct ViewRect {
    GLint x = 0, y = 0, width = 1, height = 1;
};
ViewRect CurrentView() {
    GLint v[4];
    glGetIntegerv(GL_VIEWPORT, v);
    return {v[0], v[1], v[2], v[3]};
}
GLuint MakeBlankTexture() {
    std::vector<unsigned char> zeros(size_t(kBlurSide) * kBlurSide * 4, 0);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, kBlurSide, kBlurSide, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 zeros.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return name;
}

Vec3 UnitOrOne(Vec3 v) {
    float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length == 0.0f) length = 1.0f;
    return {v.x / length, v.y / length, v.z / length};
}

// A point on a tube of radius 1.5 wound at radius 3 around the z axis; theta runs along the coil
// and phi around the tube, both in degrees. Each turn climbs 1.5 * 6.284 = 9.426. Theta 0 and phi
// 0 give (4.5, 0, -9.426).
Vec3 HelixPoint(float theta, float phi) {
    const float u = theta / 180.0f * 3.142f, v = phi / 180.0f * 3.142f;
    return {1.5f * std::cos(u) * (2.0f + std::cos(v)), 1.5f * std::sin(u) * (2.0f + std::cos(v)),
            1.5f * (u - 6.284f + std::sin(v))};
}

}  // namespace

Vec3 FaceNormal(const Vec3& p, const Vec3& q, const Vec3& r) {
    const Vec3 a{p.x - q.x, p.y - q.y, p.z - q.z}, b{q.x - r.x, q.y - r.y, q.z - r.z};
    return UnitOrOne({a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x});
}

void DrawHelix() {
    glLoadIdentity();
    gluLookAt(0, 5, 50, 0, 0, 0, 0, 1, 0);
    glPushMatrix();
    glTranslatef(0, 0, -50);
    // The two divisors make the pose repeat after 2160 degrees of helixAngle, three turns about x
    // and two about y, so wrapping the angle at 360 would make the helix jump.
    glRotatef(state.helixAngle / 2.0f, 1, 0, 0);
    glRotatef(state.helixAngle / 3.0f, 0, 1, 0);
    const GLfloat colour[] = {0.4f, 0.2f, 0.8f, 1.0f}, specular[] = {1, 1, 1, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, colour);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glBegin(GL_QUADS);
    for (int phi = 0; phi <= 360; phi += 20) {
        for (int theta = 0; theta <= 1800; theta += 20) {
            const Vec3 corners[4] = {HelixPoint(float(theta), float(phi)),
                                     HelixPoint(float(theta + 20), float(phi)),
                                     HelixPoint(float(theta + 20), float(phi + 20)),
                                     HelixPoint(float(theta), float(phi + 20))};
            const Vec3 n = FaceNormal(corners[0], corners[1], corners[2]);
            glNormal3f(n.x, n.y, n.z);
            for (const Vec3& c : corners) glVertex3f(c.x, c.y, c.z);
        }
    }
    glEnd();
    glPopMatrix();
}

void RenderToBlurTexture() {
    const ViewRect view = CurrentView();
    // The projection stays as it is, so the helix is squeezed into a square here and stretched
    // back to the view's shape by DrawBlur.
    glViewport(view.x, view.y, kBlurSide, kBlurSide);
    DrawHelix();
    glBindTexture(GL_TEXTURE_2D, state.blurTexture);
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, view.x, view.y, kBlurSide, kBlurSide, 0);
    // The corner is cleared straight away, so the frame's background is this dark blue.
    glClearColor(0.0f, 0.0f, 0.5f, 0.5f);
    // glClear ignores the viewport. Without the depth bit, the small helix's depths could hide
    // parts of the full-size one.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(view.x, view.y, view.width, view.height);
}

void DrawBlur(int times, float step) {
    const ViewRect view = CurrentView();
    const float w = float(view.width), h = float(view.height);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, state.blurTexture);
    // Both matrices are saved because the perspective is set up in Init, not per frame; losing it
    // would spoil the next DrawHelix.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, w, h, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    float alpha = 0.2f, o = 0.0f;
    glBegin(GL_QUADS);
    // Each pass trims o off all four sides of the texture and so magnifies the rest. With step
    // 0.02 the 25th pass has o = 0.48 and stretches the middle 0.04 over the view. (times - 1) *
    // step must stay below 0.5, or the picture collapses and then flips.
    for (int i = 0; i < times; ++i) {
        glColor4f(1, 1, 1, alpha);
        glTexCoord2f(o, 1 - o);
        glVertex2f(0, 0);
        glTexCoord2f(o, o);
        glVertex2f(0, h);
        glTexCoord2f(1 - o, o);
        glVertex2f(w, h);
        glTexCoord2f(1 - o, 1 - o);
        glVertex2f(w, 0);
        o += step;
        alpha -= 0.2f / float(times);
    }
    glEnd();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
}

int Init() {
    state.helixAngle = 0.0f;
    lessons::SetPerspective(50.0f, 5.0f, 2000.0f);
    // A full-screen toggle runs init again without kill: keep one texture.
    if (state.blurTexture) glDeleteTextures(1, &state.blurTexture);
    state.blurTexture = MakeBlankTexture();
    lessons::ApplyProjection();
    glEnable(GL_DEPTH_TEST);
    const GLfloat globalAmbient[] = {0.2f, 0.2f, 0.2f, 1.0f};
    const GLfloat position[] = {0, 5, 10, 1}, ambient[] = {0.2f, 0.2f, 0.2f, 1},
                  diffuse[] = {0.3f, 0.3f, 0.3f, 1}, specular[] = {0.8f, 0.8f, 0.8f, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, globalAmbient);
    // GL transforms the position by the model-view matrix current at this call, so the later
    // camera and helix turns do not move the light.
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glShadeModel(GL_SMOOTH);
    glMateriali(GL_FRONT, GL_SHININESS, 128);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    return 1;
}

int Draw() {
    // Black has to be set again each frame, since RenderToBlurTexture leaves dark blue as the
    // clear colour. A black surround in the texture adds nothing when DrawBlur blends it.
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    RenderToBlurTexture();
    DrawHelix();
    DrawBlur(25, 0.02f);
    glFlush();
    return 1;
}

void Tick(int milliseconds) {
    // 1000 ms add 200 degrees, which DrawHelix turns into 100 about x and 66.7 about y.
    state.helixAngle += float(milliseconds) / 5.0f;
}

void Kill() {
    if (state.blurTexture) glDeleteTextures(1, &state.blurTexture);
    // Zero tells a later Init that there is no texture to delete.
    state.blurTexture = 0;
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr lessons::LessonValue kValues[] = {
    {"helixAngle", &state.helixAngle, Number, 0, 360, "the helix's turn, degrees"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson36
