/*
 * Paints small square pictures from formulas, with no stored pixels. Paint walks the grid whose
 * side Size gives, asks Sample for colours at points inside each pixel and averages them. Sample
 * hands the point to one painter per picture, which works in a unit square with y pointing down
 * and starts from clear or a background colour. No state is kept between calls.
 */
#include "platform/ui_images.h"

#include <algorithm>
#include <cmath>

namespace platform::ui_images {

namespace {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

struct P {
    float x, y;
};

// Twice the signed area of triangle abc: the sign tells on which side of the line from a to b the
// point c lies, and zero means on it.
float Cross(P a, P b, P c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Inside means never strictly left of one edge and right of another, so the corners may run either
// way round, but must be in order and convex. A point on an edge counts as inside.
bool InConvex(P p, const P* poly, int n) {
    bool pos = false, neg = false;
    for (int i = 0; i < n; ++i) {
        float c = Cross(poly[i], poly[(i + 1) % n], p);
        pos |= c > 0;
        neg |= c < 0;
    }
    return !(pos && neg);
}

Rgba Solid(float r, float g, float b) {
    return {r, g, b, 1};
}

bool InRoundedSquare(P p, float margin, float radius) {
    float lo = margin + radius, hi = 1 - margin - radius;
    float cx = std::clamp(p.x, lo, hi), cy = std::clamp(p.y, lo, hi);
    float dx = p.x - cx, dy = p.y - cy;
    return dx * dx + dy * dy <= radius * radius;
}

Rgba AppIcon(P p) {
    Rgba c;
    if (InRoundedSquare(p, 0.03f, 0.16f))
        c = Solid(0.12f, 0.22f + 0.25f * (1 - p.y), 0.55f + 0.3f * (1 - p.y));
    const P top{0.5f, 0.16f}, ur{0.82f, 0.34f}, lr{0.82f, 0.7f}, bottom{0.5f, 0.88f},
        ll{0.18f, 0.7f}, ul{0.18f, 0.34f}, mid{0.5f, 0.52f};
    // The three faces share mid and their inner edges; a point on a shared edge goes to the face
    // tested first.
    const P topFace[] = {top, ur, mid, ul};
    const P leftFace[] = {ul, mid, bottom, ll};
    const P rightFace[] = {mid, ur, lr, bottom};
    if (InConvex(p, topFace, 4))
        c = Solid(1.0f, 0.82f, 0.45f);
    else if (InConvex(p, leftFace, 4))
        c = Solid(0.95f, 0.55f, 0.15f);
    else if (InConvex(p, rightFace, 4))
        c = Solid(0.7f, 0.33f, 0.08f);
    return c;
}

Rgba LitSphere(P p) {
    Rgba c = Solid(0.05f, 0.07f + 0.1f * p.y, 0.2f + 0.2f * p.y);
    float dx = (p.x - 0.5f) / 0.38f, dy = (p.y - 0.5f) / 0.38f, d2 = dx * dx + dy * dy;
    if (d2 <= 1) {
        // The surface's height towards the viewer; the test above keeps the root's argument from
        // going negative.
        float nz = std::sqrt(1 - d2);
        // Towards the light: up, left and out of the picture. Its squared length is 0.995, near
        // enough to 1 to go without normalising.
        const float lx = -0.45f, ly = -0.55f, lz = 0.7f;
        float diffuse = std::max(0.0f, dx * lx + dy * ly + nz * lz);
        // Halfway between the light and a viewer straight ahead, hence the 1 added to z; hn brings
        // it to unit length.
        float hz = lz + 1, hn = std::sqrt(lx * lx + ly * ly + hz * hz);
        float specular = std::pow(std::max(0.0f, (dx * lx + dy * ly + nz * hz) / hn), 40.0f);
        float k = 0.15f + 0.85f * diffuse;
        c = Solid(std::min(1.0f, 0.2f * k + specular), std::min(1.0f, 0.65f * k + specular),
                  std::min(1.0f, 0.9f * k + specular));
    }
    return c;
}

Rgba ColourTriangle(P p) {
    Rgba c = Solid(0.13f, 0.13f, 0.15f);
    const P a{0.5f, 0.1f}, b{0.08f, 0.86f}, d{0.92f, 0.86f};
    float area = Cross(a, b, d);
    // Each weight is the share of the triangle opposite its corner, so they sum to 1 inside and
    // serve directly as red, green and blue. Here area is negative, and dividing by it cancels the
    // sign.
    float wa = Cross(b, d, p) / area, wb = Cross(d, a, p) / area, wd = Cross(a, b, p) / area;
    if (wa >= 0 && wb >= 0 && wd >= 0) c = Solid(wa, wb, wd);
    return c;
}

Rgba Folder(P p) {
    Rgba c;
    auto box = [&](float x0, float y0, float x1, float y1) {
        return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
    };
    if (box(0.06f, 0.2f, 0.46f, 0.34f)) c = Solid(0.55f, 0.42f, 0.05f);
    if (box(0.06f, 0.3f, 0.86f, 0.86f)) c = Solid(0.55f, 0.42f, 0.05f);
    // Smaller than the dark box before it by 0.06 a side, which leaves that box showing as an
    // outline.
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
    // atan2 jumps from pi to -pi at the left, so one arc from 0.35 over the top to just past the
    // left takes two tests joined by "or".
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
    // The gap from -2.6 to -0.9 lies at the bottom, a little left of centre.
    bool arc = ar >= 0.1f && ar <= 0.19f && (angle >= -0.9f || angle <= -2.6f);
    bool stem = p.x >= 0.44f && p.x <= 0.56f && p.y >= 0.5f && p.y <= 0.66f;
    float ddx = p.x - 0.5f, ddy = p.y - 0.78f;
    bool dot = ddx * ddx + ddy * ddy <= 0.075f * 0.075f;
    if (arc || stem || dot) c = Solid(1, 1, 1);
    return c;
}

// The ride-along view: a saucer seen from above and behind, with an arrow
// pointing the way it flies.
Rgba ChaseView(P p) {
    Rgba c = Solid(0.06f, 0.08f, 0.16f);
    float hx = (p.x - 0.5f) / 0.42f, hy = (p.y - 0.66f) / 0.16f;
    if (hx * hx + hy * hy <= 1) c = Solid(0.55f + 0.3f * (1 - p.y), 0.58f, 0.62f);
    float dx = (p.x - 0.5f) / 0.18f, dy = (p.y - 0.58f) / 0.16f;
    // The cut at 0.62 gives the dome a flat lower edge, with the hull showing below.
    if (dx * dx + dy * dy <= 1 && p.y <= 0.62f) c = Solid(0.45f, 0.8f, 1.0f);
    const P arrow[] = {{0.5f, 0.06f}, {0.66f, 0.3f}, {0.34f, 0.3f}};
    if (InConvex(p, arrow, 3) || (p.x >= 0.45f && p.x <= 0.55f && p.y >= 0.28f && p.y <= 0.4f))
        c = Solid(0.3f, 0.95f, 0.4f);
    return c;
}

Rgba Sample(Picture picture, P p) {
    switch (picture) {
        case Picture::AppIcon:
            return AppIcon(p);
        case Picture::Bitmap114:
            return LitSphere(p);
        case Picture::Bitmap115:
            return ColourTriangle(p);
        case Picture::Bitmap108:
            return ChaseView(p);
        case Picture::ToolOpen:
            return Folder(p);
        case Picture::ToolRedo:
            return RedoArrow(p);
        case Picture::ToolHelp:
            return HelpMark(p);
        // A picture without a painter comes out fully clear.
        default:
            return {};
    }
}

}  // namespace

int Size(Picture picture) {
    switch (picture) {
        case Picture::AppIcon:
        case Picture::Bitmap108:
            return 32;
        case Picture::Bitmap114:
        case Picture::Bitmap115:
            return 64;
        default:
            return 16;
    }
}

// The caller's buffer needs Size rows of stride bytes, each row holding at least four bytes a
// pixel: 64 for a 16-pixel picture. Alpha is written straight, not multiplied into the colour.
void Paint(Picture picture, unsigned char* rgba, int stride) {
    const int n = Size(picture), ss = 4;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // 4 x 4 samples a pixel: smooth edges at small sizes.
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    P p{(x + (sx + 0.5f) / ss) / n, (y + (sy + 0.5f) / ss) / n};
                    Rgba s = Sample(picture, p);
                    // Weighted by alpha, so clear samples don't darken an edge. With 4 white
                    // samples of 16, r and a are both 4: red comes out 255 and alpha 64.
                    r += s.r * s.a;
                    g += s.g * s.a;
                    b += s.b * s.a;
                    a += s.a;
                }
            unsigned char* out = rgba + y * stride + x * 4;
            // A pixel with only clear samples would otherwise divide by zero.
            float k = a > 0 ? 1.0f / a : 0;
            out[0] = static_cast<unsigned char>(std::lround(std::clamp(r * k, 0.0f, 1.0f) * 255));
            out[1] = static_cast<unsigned char>(std::lround(std::clamp(g * k, 0.0f, 1.0f) * 255));
            out[2] = static_cast<unsigned char>(std::lround(std::clamp(b * k, 0.0f, 1.0f) * 255));
            out[3] = static_cast<unsigned char>(std::lround(a / (ss * ss) * 255));
        }
}

}  // namespace platform::ui_images
