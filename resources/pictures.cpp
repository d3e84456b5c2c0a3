// The host's own pictures: the program icon "IDI_ICON1" and the readme
// dialog's bitmaps 114 and 115.
#include "resources/pictures.h"

#include <algorithm>
#include <cmath>

namespace resources {

namespace {

using P = platform::PicturePoint;
using platform::Cross;
using platform::InConvex;
using platform::InRoundedSquare;
using platform::Rgba;
using platform::Solid;

// Paints a cube seen from above a corner. Coordinates run from 0 to 1 with y growing downwards, so
// the background is brightest at the top.
Rgba AppIcon(P p) {
    Rgba c;
    if (InRoundedSquare(p, 0.03f, 0.16f))
        c = Solid(0.12f, 0.22f + 0.25f * (1 - p.y), 0.55f + 0.3f * (1 - p.y));
    const P top{0.5f, 0.16f}, ur{0.82f, 0.34f}, lr{0.82f, 0.7f}, bottom{0.5f, 0.88f},
        ll{0.18f, 0.7f}, ul{0.18f, 0.34f}, mid{0.5f, 0.52f};
    // The three faces share the corner mid and each lists its corners in order round the edge, as
    // a convex test needs.
    const P topFace[] = {top, ur, mid, ul};
    const P leftFace[] = {ul, mid, bottom, ll};
    const P rightFace[] = {mid, ur, lr, bottom};
    // The first matching face wins, so a point on a shared edge gets one colour.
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
    // Rescales the point so that the sphere has radius 1; d2 is the squared distance from its
    // centre.
    float dx = (p.x - 0.5f) / 0.38f, dy = (p.y - 0.5f) / 0.38f, d2 = dx * dx + dy * dy;
    if (d2 <= 1) {
        // The surface normal's third component, towards the viewer. The test above keeps the root
        // real.
        float nz = std::sqrt(1 - d2);
        const float lx = -0.45f, ly = -0.55f, lz = 0.7f;
        float diffuse = std::max(0.0f, dx * lx + dy * ly + nz * lz);
        // Adding the view direction (0, 0, 1) to the light gives the halfway vector. Its length hn
        // is divided out below, since the highlight needs a unit vector.
        float hz = lz + 1, hn = std::sqrt(lx * lx + ly * ly + hz * hz);
        float specular = std::pow(std::max(0.0f, (dx * lx + dy * ly + nz * hz) / hn), 40.0f);
        // The 0.15 keeps the side turned from the light visible.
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
    // Each weight is 1 at its own corner and 0 on the opposite edge, and the three add up to 1.
    // Dividing by the signed area makes the test independent of the corners' winding. At the
    // centroid all are 1/3, which gives grey.
    float wa = Cross(b, d, p) / area, wb = Cross(d, a, p) / area, wd = Cross(a, b, p) / area;
    if (wa >= 0 && wb >= 0 && wd >= 0) c = Solid(wa, wb, wd);
    return c;
}

// How far inside an ellipse a point lies: below 1 inside.
float EllipseDistance(P p, P centre, float rx, float ry) {
    // The result is squared: 1.12 means about 1.06 radii.
    const float dx = (p.x - centre.x) / rx, dy = (p.y - centre.y) / ry;
    return dx * dx + dy * dy;
}

// Paints in layers from back to front, so the order of the steps decides what covers what.
Rgba KorvexIcon(P p) {
    Rgba c;
    // The ring: a blue canvas over a dark apron, in the programs' rounded square.
    if (InRoundedSquare(p, 0.03f, 0.16f))
        c = p.y < 0.8f ? Solid(0.2f, 0.42f + 0.2f * (1 - p.y), 0.85f) : Solid(0.16f, 0.16f, 0.38f);
    // A rope across it.
    if (std::fabs(p.y - 0.3f) < 0.025f && InRoundedSquare(p, 0.03f, 0.16f))
        c = Solid(0.92f, 0.92f, 0.95f);
    // The glove: the fist and the thumb, lit from the upper left, over a white cuff.
    const P fist{0.54f, 0.42f}, thumb{0.3f, 0.52f};
    const P cuff[] = {{0.36f, 0.6f}, {0.72f, 0.6f}, {0.7f, 0.88f}, {0.4f, 0.88f}};
    if (InConvex(p, cuff, 4))
        c = std::fabs(p.y - 0.74f) < 0.04f ? Solid(0.8f, 0.08f, 0.08f) : Solid(0.96f, 0.96f, 0.94f);
    const float inFist = EllipseDistance(p, fist, 0.27f, 0.25f);
    const float inThumb = EllipseDistance(p, thumb, 0.11f, 0.15f);
    // Where fist and thumb overlap, the fist wins. Thumb points just outside it, up to 1.12,
    // become the seam.
    if (inFist <= 1 || inThumb <= 1) {
        const bool onFist = inFist <= 1;
        const P centre = onFist ? fist : thumb;
        const float rx = onFist ? 0.27f : 0.11f, ry = onFist ? 0.25f : 0.15f;
        const float nx = (p.x - centre.x) / rx, ny = (p.y - centre.y) / ry;
        // Clamped because rounding at the rim can make the difference slightly negative.
        const float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
        const float light = std::max(0.0f, -0.5f * nx - 0.55f * ny + 0.67f * nz);
        const float shine = std::pow(light, 24.0f);
        c = Solid(std::min(1.0f, 0.35f + 0.6f * light + shine), std::min(1.0f, 0.03f + shine),
                  std::min(1.0f, 0.03f + shine));
        // The seam between the thumb and the fist.
        if (!onFist && inFist < 1.12f) c = Solid(0.45f, 0.02f, 0.02f);
    }
    return c;
}

}  // namespace

// A picture stores its painter function, not finished pixels.
const platform::Picture kAppIcon = {32, AppIcon};
const platform::Picture kKorvexIcon = {32, KorvexIcon};
const platform::Picture kBitmap114 = {64, LitSphere};
const platform::Picture kBitmap115 = {64, ColourTriangle};

}  // namespace resources
