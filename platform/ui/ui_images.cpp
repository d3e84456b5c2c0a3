/*
 * Paints small square icons from formulas instead of stored bitmaps. Each picture pairs a pixel
 * size with a function that gives the colour at one point, with x and y running from 0 to 1 and y
 * pointing down. PaintPicture calls that function 16 times a pixel and averages the answers into
 * RGBA bytes. The lookups at the end hand out entries of constant tables.
 */
#include "platform/ui/ui_images.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Twice the signed area of triangle a, b, c; the sign tells on which side of line a-b the point c
// lies. For (0,0), (1,0), (0,1) it is 1 * 1 - 0 * 0 = 1.
float Cross(PicturePoint a, PicturePoint b, PicturePoint c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// A point is outside once two edges see it on opposite sides, so the corners may run either way
// round but the outline must be convex. Points on the outline count as inside, as does any point
// when count is 0.
bool InConvex(PicturePoint p, const PicturePoint* polygon, int count) {
    bool pos = false, neg = false;
    for (int i = 0; i < count; ++i) {
        float c = Cross(polygon[i], polygon[(i + 1) % count], p);
        pos |= c > 0;
        neg |= c < 0;
    }
    return !(pos && neg);
}

// Measures from the nearest point of an inner square. With margin 0.1 and radius 0.2 that square
// spans 0.3 to 0.7, so (0.1, 0.1) has a squared distance of 0.08, above 0.04, and is outside.
// std::clamp needs lo <= hi, so margin + radius may not pass 0.5.
bool InRoundedSquare(PicturePoint p, float margin, float radius) {
    float lo = margin + radius, hi = 1 - margin - radius;
    float cx = std::clamp(p.x, lo, hi), cy = std::clamp(p.y, lo, hi);
    float dx = p.x - cx, dy = p.y - cy;
    return dx * dx + dy * dy <= radius * radius;
}

// Writes straight, not premultiplied, alpha. `stride` is the bytes from one row to the next, at
// least size * 4 or the rows overlap.
void PaintPicture(const Picture& picture, unsigned char* rgba, int stride) {
    const int n = picture.size, ss = 4;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // 4 x 4 samples a pixel: smooth edges at small sizes.
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    PicturePoint p{(x + (sx + 0.5f) / ss) / n, (y + (sy + 0.5f) / ss) / n};
                    Rgba s = picture.sample(p);
                    // Weighted by alpha so that clear samples do not tint an edge. With 4 of 16
                    // samples opaque at red 0.8 and the rest clear, r = 3.2 and a = 4, giving red
                    // 0.8 (204) and alpha 0.25 (64).
                    r += s.r * s.a;
                    g += s.g * s.a;
                    b += s.b * s.a;
                    a += s.a;
                }
            unsigned char* out = rgba + y * stride + x * 4;
            // A wholly clear pixel would divide by zero; it becomes all zeros instead.
            float k = a > 0 ? 1.0f / a : 0;
            out[0] = static_cast<unsigned char>(std::lround(std::clamp(r * k, 0.0f, 1.0f) * 255));
            out[1] = static_cast<unsigned char>(std::lround(std::clamp(g * k, 0.0f, 1.0f) * 255));
            out[2] = static_cast<unsigned char>(std::lround(std::clamp(b * k, 0.0f, 1.0f) * 255));
            out[3] = static_cast<unsigned char>(std::lround(a / (ss * ss) * 255));
        }
}

}  // namespace platform

namespace platform::ui_images {

namespace {

using P = PicturePoint;

// Later shapes paint over earlier ones, so the order of the tests matters. A point in no shape
// keeps the default Rgba.
Rgba Folder(P p) {
    Rgba c;
    auto box = [&](float x0, float y0, float x1, float y1) {
        return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
    };
    if (box(0.06f, 0.2f, 0.46f, 0.34f)) c = Solid(0.55f, 0.42f, 0.05f);
    if (box(0.06f, 0.3f, 0.86f, 0.86f)) c = Solid(0.55f, 0.42f, 0.05f);
    if (box(0.12f, 0.36f, 0.8f, 0.8f)) c = Solid(0.98f, 0.82f, 0.3f);
    const P flap[] = {{0.3f, 0.48f}, {0.98f, 0.48f}, {0.84f, 0.86f}, {0.08f, 0.86f}};
    if (InConvex(p, flap, 4)) c = Solid(1.0f, 0.9f, 0.5f);
    return c;
}

Rgba RedoArrow(P p) {
    Rgba c;
    const float cx = 0.46f, cy = 0.6f;
    float dx = p.x - cx, dy = p.y - cy, r = std::sqrt(dx * dx + dy * dy);
    float angle = std::atan2(-dy, dx);  // counter-clockwise from the right, y up
    // The kept angles cross the jump from pi to -pi on the left, hence the "or" between them.
    // Straight up is 1.57 and is drawn; straight down is -1.57 and falls in the gap.
    if (r >= 0.2f && r <= 0.34f && (angle >= 0.35f || angle <= -2.6f)) c = Solid(0.1f, 0.35f, 0.8f);
    const P head[] = {{0.98f, 0.52f}, {0.58f, 0.52f}, {0.78f, 0.22f}};
    if (InConvex(p, head, 3) && p.x > 0.6f) c = Solid(0.1f, 0.35f, 0.8f);
    return c;
}

Rgba HelpMark(P p) {
    Rgba c;
    float dx = p.x - 0.5f, dy = p.y - 0.5f;
    if (dx * dx + dy * dy <= 0.46f * 0.46f) c = Solid(0.15f, 0.4f, 0.85f);
    // The question mark: an arc, a stem and a dot.
    float ax = p.x - 0.5f, ay = p.y - 0.38f, ar = std::sqrt(ax * ax + ay * ay);
    float angle = std::atan2(-ay, ax);
    bool arc = ar >= 0.1f && ar <= 0.19f && (angle >= -0.9f || angle <= -2.6f);
    bool stem = p.x >= 0.44f && p.x <= 0.56f && p.y >= 0.5f && p.y <= 0.66f;
    float ddx = p.x - 0.5f, ddy = p.y - 0.78f;
    bool dot = ddx * ddx + ddy * ddy <= 0.075f * 0.075f;
    if (arc || stem || dot) c = Solid(1, 1, 1);
    return c;
}

bool InDisc(P p, float cx, float cy, float r) {
    const float dx = p.x - cx, dy = p.y - cy;
    return dx * dx + dy * dy <= r * r;
}

// A white cross on a red disc.
Rgba ErrorMark(P p) {
    Rgba c;
    if (InDisc(p, 0.5f, 0.5f, 0.46f)) c = Solid(0.8f, 0.12f, 0.1f);
    const float u = p.x - 0.5f, v = p.y - 0.5f;
    const bool inside = std::fabs(u) <= 0.22f && std::fabs(v) <= 0.22f;
    // u - v and u + v are near 0 along the two diagonals, and the square cuts the arms off at
    // 0.22. At u = 0.2, v = 0 both are 0.2, so the point misses.
    if (inside && (std::fabs(u - v) <= 0.09f || std::fabs(u + v) <= 0.09f)) c = Solid(1, 1, 1);
    return c;
}

// A black exclamation mark on a yellow triangle.
Rgba WarningMark(P p) {
    Rgba c;
    const P outline[] = {{0.5f, 0.04f}, {0.97f, 0.92f}, {0.03f, 0.92f}};
    const P face[] = {{0.5f, 0.12f}, {0.9f, 0.87f}, {0.1f, 0.87f}};
    if (InConvex(p, outline, 3)) c = Solid(0.45f, 0.35f, 0.0f);
    if (InConvex(p, face, 3)) c = Solid(1.0f, 0.82f, 0.1f);
    const bool stem = p.x >= 0.45f && p.x <= 0.55f && p.y >= 0.34f && p.y <= 0.64f;
    if (stem || InDisc(p, 0.5f, 0.75f, 0.06f)) c = Solid(0.05f, 0.05f, 0.05f);
    return c;
}

// A white "i" on a blue disc.
Rgba InformationMark(P p) {
    Rgba c;
    if (InDisc(p, 0.5f, 0.5f, 0.46f)) c = Solid(0.15f, 0.4f, 0.85f);
    const bool stem = p.x >= 0.44f && p.x <= 0.56f && p.y >= 0.42f && p.y <= 0.76f;
    if (stem || InDisc(p, 0.5f, 0.28f, 0.07f)) c = Solid(1, 1, 1);
    return c;
}

// StockPicture indexes this by the enum's value, so the order must follow StockImage and the value
// must be 0 to 2.
const Picture kStock[] = {{16, Folder}, {16, RedoArrow}, {16, HelpMark}};
const Picture kMessageIcons[] = {
    {32, InformationMark}, {32, WarningMark}, {32, ErrorMark}, {32, HelpMark}};

}  // namespace

const Picture* MessageIconPicture(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return &kMessageIcons[0];
        case MessageIcon::Warning:
            return &kMessageIcons[1];
        case MessageIcon::Error:
            return &kMessageIcons[2];
        case MessageIcon::Question:
            return &kMessageIcons[3];
        case MessageIcon::None:
            break;
    }
    return nullptr;
}

const Picture& StockPicture(StockImage image) {
    return kStock[static_cast<int>(image)];
}

}  // namespace platform::ui_images
