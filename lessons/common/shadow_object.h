// A small closed mesh that casts a shadow volume: read from a text file of
// points and triangles, it knows which triangles share edges, each
// triangle's plane, and which triangles face a light, so that its
// silhouette as seen from the light can be found.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace lessons {

constexpr unsigned kShadowMaxPoints = 99;  // numbered from 1
constexpr unsigned kShadowMaxTriangles = 200;

struct ShadowPoint {
    float x = 0, y = 0, z = 0;
};

struct ShadowPlane {
    float a = 0, b = 0, c = 0, d = 0;
};

struct ShadowTriangle {
    unsigned p[3] = {};      // point numbers, from 1
    ShadowPoint normals[3];  // one per corner
    unsigned neighbours[3] =
        {};  // edge k joins corner k and k + 1: triangle number from 1, 0 for none
    ShadowPlane plane;
    bool visible = false;
};

struct ShadowObject {
    unsigned planeCount = 0;  // triangles
    unsigned pointCount = 0;
    ShadowPoint points[kShadowMaxPoints + 1];  // entry 0 holds nothing
    ShadowTriangle triangles[kShadowMaxTriangles];
};

// Reads the object file's text (numbers separated by white space). False,
// with the reason, when a number is missing or malformed, a count is over
// the object's capacity, or a triangle names a point that does not exist.
bool ParseShadowObject(const std::string& text, ShadowObject& object, std::string* reason);
// Which triangles share which edges (in either direction).
void SetConnectivity(ShadowObject& object);
// Every triangle's plane equation through its three points.
void CalculatePlanes(ShadowObject& object);
// Marks the triangles the light (x, y, z, w in object space) shines on.
void MarkLitTriangles(ShadowObject& object, const float light[4]);
// Each edge of a lit triangle whose neighbour is missing or unlit, as its
// first and second point.
void ForEachSilhouetteEdge(const ShadowObject& object,
                           const std::function<void(const ShadowPoint&, const ShadowPoint&)>& edge);

}  // namespace lessons
