// The lens-flare lesson's small classes: a point, a direction with its cached
// length, a flying camera that knows its frustum, tests whether the light is
// hidden by reading back depth, and draws the flare; and a textured font.
#pragma once
#include <GL/gl.h>

namespace lessons {

class glVector;

class glPoint {
  public:
    virtual ~glPoint() = default;
    glVector operator-(const glPoint& other) const;
    glPoint& operator+=(const glPoint& other);
    glPoint& operator=(const glVector& v);
    glPoint& operator=(const glPoint&) = default;
    glPoint() = default;
    glPoint(const glPoint&) = default;

    float z = 0, y = 0, x = 0;  // stored back to front, as the overlay does not show
};

class glVector {
  public:
    virtual ~glVector() = default;
    float Length();                         // stores the length in magnitude too
    void MakeUnit();                        // divides by the stored magnitude; nothing when it is 0
    glVector operator*(float scale) const;  // magnitude 0 in the result
    glVector& operator*=(float scale);      // magnitude left as it was

    float magnitude = 0;
    float k = 0, j = 0, i = 0;  // along z, y, x
};

// One flare element: which picture, where along the line from the light
// (f = 0) to the point straight ahead (f = 1), its colour and half size.
enum class FlareTexture { BigGlow, Streaks, HardGlow, Halo };
struct FlareElement {
    FlareTexture texture;
    bool onLight;  // at the light itself; f is then unused
    float f;
    float r, g, b, a;
    float size;
};
extern const FlareElement kFlareElements[16];

class glCamera {
  public:
    // The textures go in FreeTextures, while their context is current: the
    // objects outlive every context.
    virtual ~glCamera() = default;

    void TurnPitch(float degrees);
    void TurnHeading(float degrees);
    void ApplyView();
    void ExtractFrustum();
    bool SphereVisible(const glPoint& p, float radius) const;
    bool LightHidden(const glPoint& p) const;
    // The line the flare lies on: refreshes the two vectors and ptIntersect,
    // returns the distance from the light to ptIntersect.
    float UpdateFlareLine();
    glPoint FlarePoint(float f, float lineLength) const;
    void DrawLensFlare();
    void DrawFlareSprite(GLuint texture, float r, float g, float b, float a, const glPoint& p,
                         float size) const;
    void MoveForward();
    void FreeTextures();

    glVector vLightSourceToCamera;
    glVector vLightSourceToIntersect;
    glPoint ptIntersect;
    glPoint ptFlare;
    GLuint m_StreaksTex = 0, m_HaloTex = 0, m_HardGlowTex = 0, m_BigGlowTex = 0;
    float m_FrustumPlanes[6][4] = {};  // right, left, bottom, top, far, near
    glPoint m_LightSourcePos;
    float m_MaxPitchStep = 0;
    float m_MaxHeadingStep = 0;
    float m_HeadingAngle = 0;
    float m_PitchAngle = 0;
    float m_Speed = 0.1f;
    glPoint m_Position;
    glVector m_DirectionVector;
};

class glFont {
  public:
    virtual ~glFont() = default;  // see Release
    void SetTexture(GLuint texture);
    void SetViewSize(double width, double height);
    void BuildGlyphLists(float scale);
    void PrintAt(double x, double y, int set, const char* format, ...) const;
    // Deletes the lists and the texture (the context that made them is current).
    void Release();

    double m_ViewWidth = 0, m_ViewHeight = 0;
    GLuint m_ListBase = 0;
    GLuint m_FontTex = 0;
};

}  // namespace lessons
