/*
 * Turns a text mesh into the edges that outline it as seen from a light. The steps build on each
 * other: ParseShadowObject fills points and triangles, SetConnectivity and CalculatePlanes derive
 * neighbours and planes from them, MarkLitTriangles tests the planes, and ForEachSilhouetteEdge
 * combines neighbours with the lit marks. Neighbours and planes stay valid while the mesh is
 * unchanged, but the marks must be renewed when the light moves relative to it. Point and
 * neighbour numbers start at 1, so a neighbour of 0 can mean none, while the triangles array
 * itself starts at 0.
 */
#include "lessons/common/shadow_object.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace lessons {

namespace {

// Hands out the white-space separated tokens of a text one by one.
class Tokens {
  public:
    explicit Tokens(const std::string& text) : text_(text) {}
    bool Next(std::string& token) {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
        if (at_ >= text_.size()) return false;
        const size_t start = at_;
        while (at_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
        token.assign(text_, start, at_ - start);
        return true;
    }

  private:
    // A reference, not a copy: the text must outlive this object.
    const std::string& text_;
    size_t at_ = 0;
};

// Writes value only on success, and reason only if the caller passed one.
bool ReadCount(Tokens& in, unsigned limit, unsigned& value, const char* what, std::string* reason) {
    std::string token;
    if (!in.Next(token)) {
        if (reason) *reason = std::string("the ") + what + " is missing";
        return false;
    }
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(token.c_str(), &end, 10);
    // The whole token must be a number: "12x" stops at the x. Parsing as signed lets "-1" be
    // refused instead of wrapping to a large unsigned value, and errno catches numbers too long
    // for long long.
    if (*end || errno || v < 0 || v > limit) {
        if (reason)
            *reason = std::string("the ") + what + " \"" + token.substr(0, 20) +
                      "\" is not a number from 0 to " + std::to_string(limit);
        return false;
    }
    value = unsigned(v);
    return true;
}

bool ReadFloat(Tokens& in, float& value, std::string* reason) {
    std::string token;
    if (!in.Next(token)) {
        if (reason) *reason = "the file ends early";
        return false;
    }
    char* end = nullptr;
    const float v = std::strtof(token.c_str(), &end);
    // strtof also accepts "inf" and "nan" and returns infinity on overflow; isfinite refuses all
    // of these.
    if (*end || !std::isfinite(v)) {
        if (reason) *reason = "\"" + token.substr(0, 20) + "\" is not a number";
        return false;
    }
    value = v;
    return true;
}

}  // namespace

bool ParseShadowObject(const std::string& text, ShadowObject& object, std::string* reason) {
    // Both counts stay 0 until the whole text has been read, so after a failure the object counts
    // as empty even though its arrays may be partly overwritten.
    object.planeCount = object.pointCount = 0;
    Tokens in(text);
    unsigned points = 0, triangles = 0;
    if (!ReadCount(in, kShadowMaxPoints, points, "point count", reason)) return false;
    // Starts at 1 so that the numbers used in the file index the array directly.
    for (unsigned i = 1; i <= points; ++i) {
        ShadowPoint& p = object.points[i];
        if (!ReadFloat(in, p.x, reason) || !ReadFloat(in, p.y, reason) ||
            !ReadFloat(in, p.z, reason))
            return false;
    }
    if (!ReadCount(in, kShadowMaxTriangles, triangles, "triangle count", reason)) return false;
    for (unsigned i = 0; i < triangles; ++i) {
        ShadowTriangle& t = object.triangles[i];
        // Clears the neighbours, plane and lit mark that an earlier mesh may have left in this
        // slot.
        t = ShadowTriangle{};
        for (unsigned& number : t.p) {
            // With the point count as the limit, no stored number can lie beyond the points read.
            // 0 passes this check and gets its own message below.
            if (!ReadCount(in, points, number, "point number", reason)) return false;
            if (number == 0) {
                if (reason)
                    *reason = "triangle " + std::to_string(i + 1) +
                              " names point 0 (points count from 1)";
                return false;
            }
        }
        for (ShadowPoint& n : t.normals)
            if (!ReadFloat(in, n.x, reason) || !ReadFloat(in, n.y, reason) ||
                !ReadFloat(in, n.z, reason))
                return false;
    }
    object.pointCount = points;
    object.planeCount = triangles;
    return true;
}

// Compares each pair of triangles edge by edge. The work grows with the square of the triangle
// count, which the array size keeps at 200 or fewer.
void SetConnectivity(ShadowObject& object) {
    const unsigned count = object.planeCount;
    for (unsigned i = 0; i < count; ++i)
        for (unsigned& n : object.triangles[i].neighbours) n = 0;
    for (unsigned a = 0; a + 1 < count; ++a)
        for (unsigned b = a + 1; b < count; ++b)
            for (unsigned ka = 0; ka < 3; ++ka) {
                ShadowTriangle& A = object.triangles[a];
                // An edge that already has a neighbour keeps it.
                if (A.neighbours[ka]) continue;
                const unsigned p1 = A.p[ka], p2 = A.p[(ka + 1) % 3];
                for (unsigned kb = 0; kb < 3; ++kb) {
                    ShadowTriangle& B = object.triangles[b];
                    const unsigned q1 = B.p[kb], q2 = B.p[(kb + 1) % 3];
                    // Two triangles with the same winding run along their shared edge in opposite
                    // directions, 2 to 3 in one and 3 to 2 in the other; the first test also
                    // accepts meshes with mixed winding.
                    if ((p1 == q1 && p2 == q2) || (p1 == q2 && p2 == q1)) {
                        A.neighbours[ka] = b + 1;
                        B.neighbours[kb] = a + 1;
                    }
                }
            }
}

void CalculatePlanes(ShadowObject& object) {
    for (unsigned i = 0; i < object.planeCount; ++i) {
        ShadowTriangle& t = object.triangles[i];
        const ShadowPoint& P = object.points[t.p[0]];
        const ShadowPoint& Q = object.points[t.p[1]];
        const ShadowPoint& R = object.points[t.p[2]];
        // (a, b, c) is the cross product of Q - P and R - P, left unnormalised because only the
        // sign of the plane test matters. Points (0,0,0), (1,0,0), (0,1,0) give (0, 0, 1) and d =
        // 0, so the corner order decides which side is the front.
        t.plane.a = P.y * (Q.z - R.z) + Q.y * (R.z - P.z) + R.y * (P.z - Q.z);
        t.plane.b = P.z * (Q.x - R.x) + Q.z * (R.x - P.x) + R.z * (P.x - Q.x);
        t.plane.c = P.x * (Q.y - R.y) + Q.x * (R.y - P.y) + R.x * (P.y - Q.y);
        t.plane.d = -(P.x * (Q.y * R.z - R.y * Q.z) + Q.x * (R.y * P.z - P.y * R.z) +
                      R.x * (P.y * Q.z - Q.y * P.z));
    }
}

void MarkLitTriangles(ShadowObject& object, const float light[4]) {
    for (unsigned i = 0; i < object.planeCount; ++i) {
        ShadowTriangle& t = object.triangles[i];
        const ShadowPlane& e = t.plane;
        // For the plane z = 0 facing +z, a light at (0, 0, 5, 1) gives 5 and is in front, while
        // one at z = -5 gives -5. A light exactly in the plane gives 0 and leaves the triangle
        // unlit. With w = 0 the light is a direction and d drops out.
        t.visible = e.a * light[0] + e.b * light[1] + e.c * light[2] + e.d * light[3] > 0;
    }
}

void ForEachSilhouetteEdge(
    const ShadowObject& object,
    const std::function<void(const ShadowPoint&, const ShadowPoint&)>& edge) {
    for (unsigned i = 0; i < object.planeCount; ++i) {
        const ShadowTriangle& t = object.triangles[i];
        if (!t.visible) continue;
        for (unsigned k = 0; k < 3; ++k) {
            const unsigned n = t.neighbours[k];
            // Only an edge between two lit triangles is skipped. The range check keeps a neighbour
            // number beyond the current count from being followed; such an edge is treated like an
            // open border.
            if (n != 0 && n <= object.planeCount && object.triangles[n - 1].visible) continue;
            // Corners are passed in the lit triangle's own order, which lets the receiver build
            // faces with consistent winding. After corner 2 the edge closes back to corner 0.
            edge(object.points[t.p[k]], object.points[t.p[(k + 1) % 3]]);
        }
    }
}

}  // namespace lessons
