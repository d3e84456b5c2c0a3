// Small square pictures a program paints itself (icons, dialog bitmaps):
// a colour function over the unit square, sampled 4 x 4 times a pixel for
// smooth edges. The program supplies them; the UI layer only draws them.
#pragma once

namespace platform {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};
struct PicturePoint {
    float x, y;  // 0..1, origin top left
};

struct Picture {
    int size;  // pixels, square
    Rgba (*sample)(PicturePoint point);
};

// Writes size x size RGBA pixels, rows `stride` bytes apart.
void PaintPicture(const Picture& picture, unsigned char* rgba, int stride);

// Helpers for colour functions.
inline Rgba Solid(float r, float g, float b) {
    return {r, g, b, 1};
}
float Cross(PicturePoint a, PicturePoint b, PicturePoint c);
bool InConvex(PicturePoint p, const PicturePoint* polygon, int count);
bool InRoundedSquare(PicturePoint p, float margin, float radius);

}  // namespace platform
