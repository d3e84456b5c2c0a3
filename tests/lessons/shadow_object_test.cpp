// The shadow object's reader at its bounds and on malformed text, and its
// silhouette finder on a cube and an open triangle.
#include "lessons/common/shadow_object.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {

using lessons::ShadowObject;

// A unit cube, wound counter-clockwise seen from outside.
const char* const kCube =
    "8\n"
    "-1 -1 1\n1 -1 1\n1 1 1\n-1 1 1\n-1 -1 -1\n1 -1 -1\n1 1 -1\n-1 1 -1\n"
    "12\n"
    "1 2 3  0 0 1 0 0 1 0 0 1\n1 3 4  0 0 1 0 0 1 0 0 1\n"
    "6 5 8  0 0 -1 0 0 -1 0 0 -1\n6 8 7  0 0 -1 0 0 -1 0 0 -1\n"
    "2 6 7  1 0 0 1 0 0 1 0 0\n2 7 3  1 0 0 1 0 0 1 0 0\n"
    "5 1 4  -1 0 0 -1 0 0 -1 0 0\n5 4 8  -1 0 0 -1 0 0 -1 0 0\n"
    "4 3 7  0 1 0 0 1 0 0 1 0\n4 7 8  0 1 0 0 1 0 0 1 0\n"
    "5 6 2  0 -1 0 0 -1 0 0 -1 0\n5 2 1  0 -1 0 0 -1 0 0 -1 0\n";

// Returns one static object shared by the callers, but parses the text into it again on each call,
// so triangles marked lit by an earlier test do not carry over. The text has to be read first,
// since connectivity and planes are worked out from the parsed points and triangles.
ShadowObject& Cube() {
    static ShadowObject object;
    std::string reason;
    EXPECT_TRUE(lessons::ParseShadowObject(kCube, object, &reason)) << reason;
    lessons::SetConnectivity(object);
    lessons::CalculatePlanes(object);
    return object;
}

using Edge = std::pair<int, int>;  // point indices into the cube text, from 1

// Marks the triangles lit from a point light (w is 1), then collects the edges the finder reports.
// The pairs are directed, so {1, 2} and {2, 1} are different edges, and an edge reported twice
// counts once in the set.
std::set<Edge> Silhouette(ShadowObject& object, float x, float y, float z) {
    const float light[4] = {x, y, z, 1};
    lessons::MarkLitTriangles(object, light);
    std::set<Edge> edges;
    lessons::ForEachSilhouetteEdge(
        object, [&](const lessons::ShadowPoint& s, const lessons::ShadowPoint& t) {
            // The callback gets points, not their numbers, so the number is found again by exact
            // coordinates. That works because no two points of the test shapes coincide; 0 means
            // no match.
            auto number = [&](const lessons::ShadowPoint& p) {
                // Points are numbered from 1 as in the text, so the loop includes pointCount and
                // leaves out entry 0.
                for (unsigned i = 1; i <= object.pointCount; ++i)
                    if (object.points[i].x == p.x && object.points[i].y == p.y &&
                        object.points[i].z == p.z)
                        return int(i);
                return 0;
            };
            edges.insert({number(s), number(t)});
        });
    return edges;
}

TEST(ShadowObject, EveryCubeEdgeHasItsNeighbourAndPlanesFaceOutwards) {
    ShadowObject& cube = Cube();
    ASSERT_EQ(cube.planeCount, 12u);
    for (unsigned i = 0; i < cube.planeCount; ++i)
        for (unsigned k = 0; k < 3; ++k) {
            // Neighbours hold triangle numbers from 1 while i counts from 0, so triangle i would
            // name itself as i + 1. A value of 0 would be an edge without a neighbour, which a
            // closed cube must not have.
            const unsigned n = cube.triangles[i].neighbours[k];
            ASSERT_GE(n, 1u);
            ASSERT_LE(n, 12u);
            EXPECT_NE(n, i + 1);
        }
    EXPECT_EQ(cube.triangles[0].neighbours[2], 2u) << "edge 3-1 of the front is shared with 1 3 4";
    // The front face's plane: z = 1 with its normal towards +z.
    const lessons::ShadowPlane& front = cube.triangles[0].plane;
    EXPECT_GT(front.c, 0);
    EXPECT_FLOAT_EQ(front.a, 0);
    // On the front face a and b vanish, so the plane equation at z = 1 reduces to c + d = 0.
    EXPECT_FLOAT_EQ(front.c + front.d, 0) << "passes through z = 1";
}

TEST(ShadowObject, SilhouetteOfACubeIsTheOutlineSeenFromTheLight) {
    ShadowObject& cube = Cube();
    // Straight in front: only the front face is lit, its four sides are the outline.
    EXPECT_EQ(Silhouette(cube, 0, 0, 10), (std::set<Edge>{{1, 2}, {2, 3}, {3, 4}, {4, 1}}));
    // From a corner direction three faces are lit; the outline is a hexagon.
    const std::set<Edge> corner = Silhouette(cube, 10, 10, 10);
    // The three lit faces have 12 sides; the three edges meeting at point 3 are shared by two lit
    // faces and drop out twice over, leaving 12 - 6 = 6. Face diagonals separate triangles that
    // are lit alike, so they do not count either.
    EXPECT_EQ(corner.size(), 6u);
    for (const Edge& e : corner)
        EXPECT_TRUE(e.first != 3 && e.second != 3) << "the nearest corner is inside";
    // A light inside lights no face from the front: no shadow at all.
    EXPECT_TRUE(Silhouette(cube, 0, 0, 0).empty());
}

TEST(ShadowObject, AnOpenEdgeIsAlwaysPartOfTheSilhouette) {
    ShadowObject object;
    ASSERT_TRUE(lessons::ParseShadowObject("3\n0 0 0\n1 0 0\n0 1 0\n1\n1 2 3 0 0 1 0 0 1 0 0 1\n",
                                           object, nullptr));
    lessons::SetConnectivity(object);
    lessons::CalculatePlanes(object);
    // The triangle lies in z = 0 facing +z. With the light in front, its three sides have no
    // neighbour and so are all outline.
    EXPECT_EQ(Silhouette(object, 0.2f, 0.2f, 5).size(), 3u);
    EXPECT_TRUE(Silhouette(object, 0.2f, 0.2f, -5).empty()) << "lit from behind: not visible";
}

std::string Object(int points, int triangles, int badPoint = 0) {
    std::string text = std::to_string(points) + "\n";
    for (int i = 0; i < points; ++i) text += std::to_string(i) + " 0.5 -1\n";
    text += std::to_string(triangles) + "\n";
    for (int i = 0; i < triangles; ++i) {
        // Only the last triangle gets the bad number, so the reader has to check beyond the first
        // one. Since badPoint 0 means none, the case of point number 0 is written out by hand in
        // the table below.
        const int a = badPoint && i == triangles - 1 ? badPoint : 1;
        text += std::to_string(a) + " 2 3  0 0 1 0 0 1 0 0 1\n";
    }
    return text;
}

TEST(ShadowObject, ReaderTakesItsLimitsAndRefusesWhatTheRecordCannotHold) {
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
        const char* reason;
    };
    const Case cases[] = {
        {"99 points, 200 triangles", Object(99, 200), true, ""},
        {"100 points", Object(100, 1), false, "point count"},
        {"201 triangles", Object(3, 201), false, "triangle count"},
        {"point number 0", "3\n0 0 0 1 0 0 0 1 0\n1\n0 2 3 0 0 1 0 0 1 0 0 1\n", false,
         "names point 0"},
        {"point number past the count", Object(3, 2, 4), false, "point number"},
        {"negative count", "-1\n", false, "point count"},
        {"no triangle count", "3\n0 0 0 1 0 0 0 1 0\n", false, "triangle count is missing"},
        {"file ends in a triangle", "3\n0 0 0 1 0 0 0 1 0\n1\n1 2 3 0 0 1\n", false, "ends early"},
        {"a word for a number", "3\n0 zero 0 1 0 0 0 1 0\n0\n", false, "is not a number"},
        {"not finite", "1\n0 nan 0\n0\n", false, "is not a number"},
        {"empty file", "", false, "point count is missing"},
        {"counts in exponent form", "3e0\n", false, "point count"},
    };
    for (const Case& c : cases) {
        ShadowObject object;
        std::string reason;
        EXPECT_EQ(lessons::ParseShadowObject(c.text, object, &reason), c.accepted) << c.name;
        // The expected reason is only a part of the message, so the rest of the wording may
        // change.
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
        if (!c.accepted) {
            // A refused text must leave no triangles behind, even when its count was valid and the
            // failure came later, as in the file that ends inside a triangle.
            EXPECT_EQ(object.planeCount, 0u) << c.name;
        }
    }
}

}  // namespace
