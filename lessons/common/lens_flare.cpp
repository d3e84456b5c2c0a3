/*
 * Steers a camera, draws a lens flare for a light in its view and prints text over the scene.
 * ApplyView turns the angles into the modelview matrix and the view direction; ExtractFrustum then
 * reads that matrix, and DrawLensFlare needs the results of both. The flare also reads the depth
 * buffer, so it comes after the objects that may cover the light. For text, the texture and view
 * size are set and the glyph lists built before PrintAt is called.
 */
#include "lessons/common/lens_flare.h"

#include <GL/glu.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "lessons/common/font_sheet.h"

namespace lessons {

glVector glPoint::operator-(const glPoint& other) const {
    glVector v;
    v.i = x - other.x;
    v.j = y - other.y;
    v.k = z - other.z;
    return v;
}

glPoint& glPoint::operator+=(const glPoint& other) {
    x += other.x;
    y += other.y;
    z += other.z;
    return *this;
}

glPoint& glPoint::operator=(const glVector& v) {
    x = v.i;
    y = v.j;
    z = v.k;
    return *this;
}

// Stores the result as well as returning it, because MakeUnit divides by the stored value. Call it
// after changing the components and before MakeUnit.
float glVector::Length() {
    magnitude = std::sqrt(i * i + j * j + k * k);
    return magnitude;
}

void glVector::MakeUnit() {
    // A zero vector stays as it is, so no division by zero occurs.
    if (magnitude == 0) return;
    i /= magnitude;
    j /= magnitude;
    k /= magnitude;
    Length();
}

glVector glVector::operator*(float scale) const {
    glVector v;
    v.i = i * scale;
    v.j = j * scale;
    v.k = k * scale;
    return v;
}

glVector& glVector::operator*=(float scale) {
    i *= scale;
    j *= scale;
    k *= scale;
    return *this;
}

// Elements with onLight set sit on the light itself and ignore f; the others are placed by f along
// the flare line, from 0 at the light to 1 at its far end.
const FlareElement kFlareElements[16] = {
    {FlareTexture::BigGlow, true, 0, 0.6f, 0.6f, 0.8f, 1.0f, 16},
    {FlareTexture::Streaks, true, 0, 0.6f, 0.6f, 0.8f, 1.0f, 16},
    {FlareTexture::HardGlow, true, 0, 0.8f, 0.8f, 1.0f, 0.5f, 3.5f},
    {FlareTexture::HardGlow, false, 0.1f, 0.9f, 0.6f, 0.4f, 0.5f, 0.6f},
    {FlareTexture::Halo, false, 0.15f, 0.8f, 0.5f, 0.6f, 0.5f, 1.7f},
    {FlareTexture::Halo, false, 0.175f, 0.9f, 0.2f, 0.1f, 0.5f, 0.83f},
    {FlareTexture::Halo, false, 0.285f, 0.7f, 0.7f, 0.4f, 0.5f, 1.6f},
    {FlareTexture::HardGlow, false, 0.2755f, 0.9f, 0.9f, 0.2f, 0.5f, 0.8f},
    {FlareTexture::HardGlow, false, 0.4775f, 0.93f, 0.82f, 0.73f, 0.5f, 1.0f},
    {FlareTexture::Halo, false, 0.49f, 0.7f, 0.6f, 0.5f, 0.5f, 1.4f},
    {FlareTexture::HardGlow, false, 0.65f, 0.7f, 0.8f, 0.3f, 0.5f, 1.8f},
    {FlareTexture::HardGlow, false, 0.63f, 0.4f, 0.3f, 0.2f, 0.5f, 1.4f},
    {FlareTexture::Halo, false, 0.8f, 0.7f, 0.5f, 0.5f, 0.5f, 1.4f},
    {FlareTexture::HardGlow, false, 0.7825f, 0.8f, 0.5f, 0.1f, 0.5f, 0.6f},
    {FlareTexture::Halo, false, 1.0f, 0.5f, 0.5f, 0.7f, 0.5f, 1.7f},
    {FlareTexture::HardGlow, false, 0.975f, 0.4f, 0.1f, 0.9f, 0.5f, 2.0f},
};

namespace {

// Takes off a single turn, which is enough while steps are small: 365 becomes 5. Exactly 360
// stays.
void WrapAngle(float& angle) {
    if (angle > 360.0f) angle -= 360.0f;
    if (angle < -360.0f) angle += 360.0f;
}

}  // namespace

void glCamera::TurnPitch(float d) {
    if (std::fabs(m_MaxPitchStep) > std::fabs(d))
        m_PitchAngle += d;
    else
        m_PitchAngle += d < 0 ? -m_MaxPitchStep : m_MaxPitchStep;
    WrapAngle(m_PitchAngle);
}

void glCamera::TurnHeading(float d) {
    // With the camera on its head the heading is reversed, so that a turn still goes the same way
    // on the screen: at pitch 120 a turn of 2 changes the heading by -2.
    const bool upsideDown =
        (m_PitchAngle > 90 && m_PitchAngle < 270) || (m_PitchAngle < -90 && m_PitchAngle > -270);
    if (std::fabs(m_MaxHeadingStep) > std::fabs(d))
        m_HeadingAngle += upsideDown ? -d : d;
    else if (d < 0)
        m_HeadingAngle += upsideDown ? m_MaxHeadingStep : -m_MaxHeadingStep;
    else
        m_HeadingAngle += upsideDown ? -m_MaxHeadingStep : m_MaxHeadingStep;
    WrapAngle(m_HeadingAngle);
}

// Expects an identity modelview matrix on entry, since the direction is read from the product of
// whatever is there and the two rotations.
void glCamera::ApplyView() {
    GLfloat m[16];
    glRotatef(m_HeadingAngle, 0.0f, 1.0f, 0.0f);
    glRotatef(m_PitchAngle, 1.0f, 0.0f, 0.0f);
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // The third column of heading times pitch, with z negated, is the direction the final view
    // looks along: heading 90 and pitch 0 give (1, 0, 0).
    m_DirectionVector.i = m[8];
    m_DirectionVector.j = m[9];
    m_DirectionVector.k = -m[10];
    glLoadIdentity();
    // The view needs the inverse order, pitch before heading, and the move to the camera position
    // last.
    glRotatef(m_PitchAngle, 1.0f, 0.0f, 0.0f);
    glRotatef(m_HeadingAngle, 0.0f, 1.0f, 0.0f);
    glTranslatef(-m_Position.x, -m_Position.y, -m_Position.z);
}

// Multiplies projection and modelview and adds or subtracts the x, y and z rows from the w row,
// giving the right, left, bottom, top, far and near planes in that order. Call it again whenever
// the view or projection changes.
void glCamera::ExtractFrustum() {
    GLfloat p[16], m[16], c[16];
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // A symmetric perspective has only these projection entries.
    for (int r = 0; r < 4; ++r) {
        c[4 * r + 0] = m[4 * r + 0] * p[0];
        c[4 * r + 1] = m[4 * r + 1] * p[5];
        c[4 * r + 2] = m[4 * r + 2] * p[10] + m[4 * r + 3] * p[14];
        c[4 * r + 3] = m[4 * r + 2] * p[11];
    }
    auto column = [&c](int i, float out[4]) {
        for (int r = 0; r < 4; ++r) out[r] = c[4 * r + i];
    };
    float col0[4], col1[4], col2[4], col3[4];
    column(0, col0);
    column(1, col1);
    column(2, col2);
    column(3, col3);
    for (int e = 0; e < 4; ++e) {
        m_FrustumPlanes[0][e] = col3[e] - col0[e];
        m_FrustumPlanes[1][e] = col3[e] + col0[e];
        m_FrustumPlanes[2][e] = col3[e] + col1[e];
        m_FrustumPlanes[3][e] = col3[e] - col1[e];
        m_FrustumPlanes[4][e] = col3[e] - col2[e];
        m_FrustumPlanes[5][e] = col3[e] + col2[e];
    }
    for (float* plane : m_FrustumPlanes) {
        // Dividing by the normal's length makes the plane equation yield a true distance, which
        // SphereVisible compares with a radius.
        float length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
        if (length == 0) continue;  // a degenerate matrix keeps its plane as it is
        for (int e = 0; e < 4; ++e) plane[e] /= length;
    }
}

bool glCamera::SphereVisible(const glPoint& p, float radius) const {
    for (const float* plane : m_FrustumPlanes)
        if (plane[0] * p.x + plane[1] * p.y + plane[2] * p.z + plane[3] <= -radius) return false;
    return true;
}

bool glCamera::LightHidden(const glPoint& p) const {
    GLint viewport[4];
    GLdouble model[16], projection[16];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    GLdouble wx = 0, wy = 0, wz = 0;
    if (gluProject(p.x, p.y, p.z, model, projection, viewport, &wx, &wy, &wz) != GL_TRUE)
        return false;
    const int x = static_cast<int>(wx), y = static_cast<int>(wy);
    // Off the view there is no depth to read: nothing there can hide the light.
    if (x < viewport[0] || y < viewport[1] || x >= viewport[0] + viewport[2] ||
        y >= viewport[1] + viewport[3])
        return false;
    // The farthest depth, so the light counts as uncovered if the read writes nothing.
    GLfloat depth = 1.0f;
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    // Something nearer than the light has been drawn at its pixel.
    return depth < wz;
}

float glCamera::UpdateFlareLine() {
    vLightSourceToCamera = m_Position - m_LightSourcePos;
    float length = vLightSourceToCamera.Length();
    // The point on the view axis as far from the camera as the light is. With the camera at the
    // origin looking along -z and the light at (30, 0, -40), the length is 50 and the point (0, 0,
    // -50); the flares line up between the two.
    ptIntersect = m_DirectionVector * length;
    ptIntersect += m_Position;
    vLightSourceToIntersect = ptIntersect - m_LightSourcePos;
    length = vLightSourceToIntersect.Length();
    vLightSourceToIntersect.MakeUnit();
    return length;
}

glPoint glCamera::FlarePoint(float f, float lineLength) const {
    glPoint p;
    // Relies on the unit vector left by UpdateFlareLine. In the example there, f = 0.5 gives the
    // midpoint (15, 0, -45).
    p = vLightSourceToIntersect * (lineLength * f);
    p += m_LightSourcePos;
    return p;
}

void glCamera::DrawLensFlare() {
    if (!SphereVisible(m_LightSourcePos, 1.0f)) return;
    const float length = UpdateFlareLine();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    // The sprites must lie over the scene whatever their depth; switching the test off does not
    // affect reading the depth buffer in LightHidden.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    if (!LightHidden(m_LightSourcePos)) {
        for (const FlareElement& e : kFlareElements) {
            const GLuint texture = e.texture == FlareTexture::BigGlow    ? m_BigGlowTex
                                   : e.texture == FlareTexture::Streaks  ? m_StreaksTex
                                   : e.texture == FlareTexture::HardGlow ? m_HardGlowTex
                                                                         : m_HaloTex;
            if (e.onLight) {
                DrawFlareSprite(texture, e.r, e.g, e.b, e.a, m_LightSourcePos, e.size);
            } else {
                ptFlare = FlarePoint(e.f, length);
                DrawFlareSprite(texture, e.r, e.g, e.b, e.a, ptFlare, e.size);
            }
        }
    }
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
}

void glCamera::DrawFlareSprite(GLuint texture, float r, float g, float b, float a, const glPoint& p,
                               float s) const {
    glPushMatrix();
    glTranslatef(p.x, p.y, p.z);
    // Undoes the view's rotations in reverse order, so the sprite faces the viewer. s is half the
    // side: a size of 16 makes a square of 32 units.
    glRotatef(-m_HeadingAngle, 0.0f, 1.0f, 0.0f);
    glRotatef(-m_PitchAngle, 1.0f, 0.0f, 0.0f);
    glBindTexture(GL_TEXTURE_2D, texture);
    glColor4f(r, g, b, a);
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(-s, -s);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(-s, s);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(s, -s);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(s, s);
    glEnd();
    glPopMatrix();
}

void glCamera::MoveForward() {
    glPoint step;
    // Uses the direction from the last ApplyView, so a turn made since then has no effect on this
    // move yet.
    step = m_DirectionVector * m_Speed;
    m_Position += step;
}

void glCamera::FreeTextures() {
    for (GLuint* name : {&m_StreaksTex, &m_HaloTex, &m_HardGlowTex, &m_BigGlowTex}) {
        if (*name) glDeleteTextures(1, name);
        *name = 0;
    }
}

void glFont::SetTexture(GLuint texture) {
    // A texture name of 0 is ignored and the old one kept. Release later deletes the texture held
    // here.
    if (texture) m_FontTex = texture;
}

void glFont::SetViewSize(double width, double height) {
    m_ViewWidth = width;
    m_ViewHeight = height;
}

void glFont::BuildGlyphLists(float scale) {
    if (!m_FontTex) {
        // Without a texture the names are reserved but left undefined; GL skips such lists, so
        // PrintAt draws nothing.
        m_ListBase = glGenLists(256);
        return;
    }
    // Characters advance by 10 units but are 16 wide, both times scale, so neighbouring cells
    // overlap.
    m_ListBase = BuildFontSheetLists(m_FontTex, 10.0 * scale, FontRows::YUp, 16.0f * scale);
}

void glFont::PrintAt(double x, double y, int set, const char* format, ...) const {
    if (!format) return;
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (set > 1) set = 1;
    if (set < 0) set = 0;

    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    // Black texels leave the background unchanged and white ones replace it, so the font picture
    // needs no alpha.
    glBlendFunc(GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR);
    glBindTexture(GL_TEXTURE_2D, m_FontTex);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    // Both matrices are saved because the text needs a flat projection and each glyph list moves
    // the modelview matrix on.
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, m_ViewWidth, 0, m_ViewHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslated(x, y, 0);
    // List 0 of a set is the space, code 32, and the second set starts 128 lists later: code 65 in
    // set 1 calls list 65 - 32 + 128 = 161.
    glListBase(m_ListBase - 32 + 128 * GLuint(set));
    glCallLists(GLsizei(std::strlen(text)), GL_BYTE, text);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}

void glFont::Release() {
    if (m_ListBase) glDeleteLists(m_ListBase, 256);
    if (m_FontTex) glDeleteTextures(1, &m_FontTex);
    // Clearing the names makes a second call do nothing.
    m_ListBase = 0;
    m_FontTex = 0;
}

}  // namespace lessons
