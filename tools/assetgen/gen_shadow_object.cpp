// The shadow caster of the shadow-volume lesson: a ring (torus) of 16 x 6
// quads, tilted so that both the light above and the viewer see through its
// hole. Closed and wound counter-clockwise seen from outside, every edge
// shared by two triangles; 96 points and 192 triangles, within what the
// object record holds.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/assetgen/generators.h"
#include "tools/assetgen/writers.h"

namespace assetgen {

namespace {

struct P3 {
    double x, y, z;
};

P3 Tilt(P3 p) {
    const double a = 0.7853981633974483;  // 45 degrees about x
    return {p.x, p.y * std::cos(a) - p.z * std::sin(a), p.y * std::sin(a) + p.z * std::cos(a)};
}

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", std::fabs(v) < 5e-5 ? 0.0 : v);
    return text;
}

std::string MakeShadowRing() {
    constexpr int kAround = 16, kTube = 6;
    constexpr double kPi = 3.14159265358979323846, kMajor = 1.1, kMinor = 0.38;
    P3 points[kAround * kTube], normals[kAround * kTube];
    for (int i = 0; i < kAround; ++i)
        for (int j = 0; j < kTube; ++j) {
            const double u = 2 * kPi * i / kAround, v = 2 * kPi * j / kTube;
            const P3 n{std::cos(v) * std::cos(u), std::sin(v), std::cos(v) * std::sin(u)};
            points[i * kTube + j] =
                Tilt({(kMajor + kMinor * std::cos(v)) * std::cos(u), kMinor * std::sin(v),
                      (kMajor + kMinor * std::cos(v)) * std::sin(u)});
            normals[i * kTube + j] = Tilt(n);
        }
    std::string text = std::to_string(kAround * kTube) + "\n";
    for (const P3& p : points) text += Number(p.x) + " " + Number(p.y) + " " + Number(p.z) + "\n";
    text += std::to_string(kAround * kTube * 2) + "\n";
    auto triangle = [&](int a, int b, int c) {
        // Counter-clockwise seen from outside: the face normal agrees with the corners' normals.
        const P3 &pa = points[a], &pb = points[b], &pc = points[c];
        const P3 e1{pb.x - pa.x, pb.y - pa.y, pb.z - pa.z},
            e2{pc.x - pa.x, pc.y - pa.y, pc.z - pa.z};
        const P3 f{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
        const P3& n = normals[a];
        if (f.x * n.x + f.y * n.y + f.z * n.z < 0) std::swap(b, c);
        text += std::to_string(a + 1) + " " + std::to_string(b + 1) + " " + std::to_string(c + 1);
        for (int k : {a, b, c})
            text += "  " + Number(normals[k].x) + " " + Number(normals[k].y) + " " +
                    Number(normals[k].z);
        text += "\n";
    };
    for (int i = 0; i < kAround; ++i)
        for (int j = 0; j < kTube; ++j) {
            const int a = i * kTube + j, b = ((i + 1) % kAround) * kTube + j;
            const int c = ((i + 1) % kAround) * kTube + (j + 1) % kTube,
                      d = i * kTube + (j + 1) % kTube;
            triangle(a, b, c);
            triangle(a, c, d);
        }
    return text;
}

}  // namespace

bool GenerateShadowObject(const GenContext& context) {
    return WriteText(context.Path("Data/Object2.txt"), MakeShadowRing());
}

}  // namespace assetgen
