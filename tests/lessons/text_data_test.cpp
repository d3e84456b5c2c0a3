// The readers of the world file and the point files, on tables of good and
// malformed texts; and the lens-flare camera's turning and flare line.
#include "lessons/common/text_data.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "lessons/common/lens_flare.h"

namespace {

using lessons::ParsePointSet;
using lessons::ParseWorld;

// Each line holds the five numbers of one vertex, such as "2 0.5 -1 0.25 1". Three lines make a
// triangle, so a count that 3 does not divide leaves an unfinished one.
std::string Vertices(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += std::to_string(i) + " 0.5 -1 0.25 1\n";
    return text;
}

// Each text must parse without a report and give the stated number of triangles. The cases vary
// what surrounds the data, while the data lines themselves stay well formed.
TEST(WorldReader, ReadsTrianglesWhateverStandsBetweenTheLines) {
    struct Case {
        const char* name;
        std::string text;
        size_t triangles;
    };
    // A single slash starts a comment as well as two, and a comment or an empty line may split a
    // triangle. With a count of 0 or less the vertex lines that follow are left unread, as is the
    // junk after the last announced triangle.
    const Case cases[] = {
        {"plain", "NUMPOLLIES 2\n" + Vertices(6), 2},
        {"comments and empty lines anywhere",
         "// rooms\n\nNUMPOLLIES 2\n/ one\n0 0 0 0 0\n\n1 0 0 1 0\n// middle of a triangle\n"
         "1 1 0 1 1\n" +
             Vertices(3) + "\n// the end\n",
         2},
        {"CRLF line ends", "NUMPOLLIES 1\r\n0 0 0 0 0\r\n1 0 0 1 0\r\n1 1 0 1 1\r\n", 1},
        {"no line break at the end", "NUMPOLLIES 1\n0 0 0 0 0\n1 0 0 1 0\n1 1 0 1 1", 1},
        {"count 0 is an empty world", "NUMPOLLIES 0\n" + Vertices(3), 0},
        {"negative count is an empty world", "NUMPOLLIES -5\n", 0},
        {"lines after the last triangle are not read", "NUMPOLLIES 1\n" + Vertices(3) + "junk\n",
         1},
    };
    for (const Case& c : cases) {
        std::vector<lessons::WorldTriangle> triangles;
        lessons::ReadReport report = ParseWorld(c.text, triangles);
        EXPECT_TRUE(report.Ok()) << c.name << ": " << report.problem;
        EXPECT_EQ(triangles.size(), c.triangles) << c.name;
    }
    // The numbers are distinct, so a swapped field or a comment counted as a vertex would show.
    // The third data line becomes vertex[2], with x, y, z, u and v in that order.
    std::vector<lessons::WorldTriangle> triangles;
    ASSERT_TRUE(
        ParseWorld("NUMPOLLIES 1\n// c\n1 2 3 4 5\n6 7 8 9 10\n-1 -2 -3 0.5 0.25\n", triangles)
            .Ok());
    const lessons::WorldVertex& v = triangles[0].vertex[2];
    EXPECT_FLOAT_EQ(v.x, -1);
    EXPECT_FLOAT_EQ(v.z, -3);
    EXPECT_FLOAT_EQ(v.u, 0.5f);
    EXPECT_FLOAT_EQ(v.v, 0.25f);
    // 7 is the second number on the second data line.
    EXPECT_FLOAT_EQ(triangles[0].vertex[1].y, 7);
}

// A bad file is reported, yet whole triangles read before the fault stay in the list. A caller
// that wants all or nothing must therefore look at the report, not at the size of the list.
TEST(WorldReader, ReportsBadFilesAndKeepsTheTrianglesReadSoFar) {
    struct Case {
        const char* name;
        std::string text;
        const char* problem;  // part of the report
        // For example, seven vertex lines under a count of 3 give two whole triangles, and the
        // seventh line is dropped.
        size_t kept;
    };
    const Case cases[] = {
        {"empty file", "", "no data lines", 0},
        {"only comments", "// nothing\n\n", "no data lines", 0},
        {"no count line", "0 0 0 0 0\n", "NUMPOLLIES", 0},
        {"count not a number", "NUMPOLLIES many\n", "NUMPOLLIES", 0},
        {"indented count line", " NUMPOLLIES 1\n" + Vertices(3), "NUMPOLLIES", 0},
        {"short file", "NUMPOLLIES 3\n" + Vertices(7), "ends after 2 of 3 triangles", 2},
        {"huge count", "NUMPOLLIES 2000000000\n" + Vertices(3), "more than the 100000", 0},
        {"count beyond a long", "NUMPOLLIES 99999999999999999999999\n", "NUMPOLLIES", 0},
        {"four numbers on a line", "NUMPOLLIES 1\n0 0 0 0 0\n1 0 0 1\n1 1 0 1 1\n",
         "line 3 is not five numbers", 0},
        {"letters for numbers", "NUMPOLLIES 1\nx y z u v\n", "line 2", 0},
        {"not a finite number", "NUMPOLLIES 1\n0 0 nan 0 0\n" + Vertices(2), "line 2", 0},
    };
    for (const Case& c : cases) {
        // The list starts with five entries, so the sizes below also prove that the reader throws
        // out what it held before.
        std::vector<lessons::WorldTriangle> triangles(5);
        lessons::ReadReport report = ParseWorld(c.text, triangles);
        // An empty report would not contain the expected text either, so a bad file that is
        // accepted fails here too.
        EXPECT_NE(report.problem.find(c.problem), std::string::npos)
            << c.name << ": " << report.problem;
        EXPECT_EQ(triangles.size(), c.kept) << c.name;
    }
}

TEST(WorldReader, LongLinesAreCutAt254Characters) {
    // The numbers stand in the first 254 characters; the rest of the line is dropped.
    std::string padded = "0 0 0 0 0" + std::string(400, ' ') + "garbage\n";
    // Each padded line has 9 characters of numbers and 400 spaces, which puts "garbage" well past
    // the cut. If the tail came back as a line of its own, it would be read as a broken vertex and
    // the parse would fail.
    std::vector<lessons::WorldTriangle> triangles;
    EXPECT_TRUE(ParseWorld("NUMPOLLIES 1\n" + padded + padded + padded, triangles).Ok());
    EXPECT_EQ(triangles.size(), 1u);
    // A comment of any length is one line.
    EXPECT_TRUE(ParseWorld("/" + std::string(1000, 'x') + "\nNUMPOLLIES 0\n", triangles).Ok());
}

// The announced count and the number of lines agree here; tests that need a mismatch replace the
// first line. Points(0) is a count line with nothing after it.
std::string Points(int count) {
    std::string text = "Vertices: " + std::to_string(count) + "\n";
    for (int i = 0; i < count; ++i) text += std::to_string(i * 0.5) + " -1 2.5\n";
    return text;
}

// The two numbers passed to ParsePointSet are the least and the greatest count allowed, and both
// ends are included: 486 points pass with a cap of 486.
TEST(PointReader, ReadsAsManyPointsAsAnnounced) {
    struct Case {
        const char* name;
        std::string text;
        size_t points;
    };
    const Case cases[] = {
        {"plain", Points(4), 4},
        {"comments between points", "// ring\nVertices: 2\n/ a\n1 2 3\n\n// b\n4 5 6\n", 2},
        {"CRLF", "Vertices: 2\r\n1 2 3\r\n4 5 6\r\n", 2},
        {"as many as the capacity", Points(486), 486},
    };
    for (const Case& c : cases) {
        std::vector<lessons::Point3> points;
        lessons::ReadReport report = ParsePointSet(c.text, 1, 486, points);
        EXPECT_TRUE(report.Ok()) << c.name << ": " << report.problem;
        EXPECT_EQ(points.size(), c.points) << c.name;
    }
    // One point is enough to satisfy the minimum of 1, and its three different values show the
    // order x, y, z.
    std::vector<lessons::Point3> points;
    ASSERT_TRUE(ParsePointSet("Vertices: 1\n-1.5 2 3.25\n", 1, 486, points).Ok());
    EXPECT_FLOAT_EQ(points[0].x, -1.5f);
    EXPECT_FLOAT_EQ(points[0].y, 2.0f);
    EXPECT_FLOAT_EQ(points[0].z, 3.25f);
}

// Here the minimum is 10, so counts of 0, 9 and -3 fail below the range and 487 fails above it.
// The count is judged before the points, as the case with a huge count and a single point shows.
TEST(PointReader, RefusesWhatWouldBeDrawnOutOfBounds) {
    struct Case {
        const char* name;
        std::string text;
        const char* problem;
    };
    // In the short file, substr(12) cuts "Vertices: 11" off the text and keeps its line break. The
    // new count line is thus followed by an empty line, which is skipped, and then by 11 points
    // where 12 were announced.
    const Case cases[] = {
        {"empty file", "", "Vertices:"},
        {"no count line", "1 2 3\n", "Vertices:"},
        {"count 0", Points(0), "fewer than the 10"},
        {"fewer points than the sphere", Points(9), "fewer than the 10"},
        {"more than the capacity", Points(487), "more than the 486"},
        {"huge count", "Vertices: 2147483647\n1 2 3\n", "more than the 486"},
        {"negative count", "Vertices: -3\n", "fewer than the 10"},
        {"short file", "Vertices: 12\n" + Points(11).substr(12), "ends after 11 of 12 points"},
        {"two numbers on a line", "Vertices: 10\n1 2\n", "line 2 is not three numbers"},
    };
    for (const Case& c : cases) {
        // The three entries put in beforehand must be gone after a refusal. This differs from
        // ParseWorld, which hands over the triangles it had read.
        std::vector<lessons::Point3> points(3);
        lessons::ReadReport report = ParsePointSet(c.text, 10, 486, points);
        EXPECT_NE(report.problem.find(c.problem), std::string::npos)
            << c.name << ": " << report.problem;
        EXPECT_TRUE(points.empty()) << c.name << ": a refused file leaves no points";
    }
    // Without a cap a huge count is refused when its lines run out, having
    // reserved no more than the text could hold.
    std::vector<lessons::Point3> points;
    // INT_MAX is 2147483647, the very count announced, so the cap lets it through and the refusal
    // has to come from the missing lines.
    const lessons::ReadReport report =
        ParsePointSet("Vertices: 2147483647\n1 2 3\n", 1, INT_MAX, points);
    EXPECT_NE(report.problem.find("ends after 1 of 2147483647"), std::string::npos)
        << report.problem;
}

// The whole text is compared, because the path in front of the reason is what tells the user which
// file to look for.
TEST(PointReader, NamesTheFileThatIsMissing) {
    std::vector<lessons::Point3> points;
    lessons::ReadReport report =
        lessons::ReadPointFile("/nonexistent/data/torus.txt", 1, 486, points);
    EXPECT_EQ(report.problem, "/nonexistent/data/torus.txt: it cannot be opened.");
}

// The angles start at 0 and every check builds on the value left by the one before, so the order
// of the calls matters.
TEST(LensFlareCamera, PitchAndHeadingStepsAndWraps) {
    lessons::glCamera camera;
    camera.m_MaxPitchStep = 1.0f;
    camera.m_MaxHeadingStep = 0.01f;
    camera.TurnPitch(-0.2f);
    EXPECT_FLOAT_EQ(camera.m_PitchAngle, -0.2f);
    // The request of 5 is cut to the step of 1, and -0.2 + 1 = 0.8.
    camera.TurnPitch(5.0f);
    EXPECT_FLOAT_EQ(camera.m_PitchAngle, 0.8f) << "a large request moves by the step";
    camera.TurnHeading(0.2f);
    EXPECT_FLOAT_EQ(camera.m_HeadingAngle, 0.01f);
    camera.TurnHeading(-0.2f);
    EXPECT_FLOAT_EQ(camera.m_HeadingAngle, 0.0f);

    // The turn of 0.2 is first cut to the step of 0.01 and then subtracted, which takes the
    // heading from 0 to -0.01.
    camera.m_PitchAngle = 120;  // upside down: heading keys turn the other way
    camera.TurnHeading(0.2f);
    EXPECT_FLOAT_EQ(camera.m_HeadingAngle, -0.01f);
    // With the larger step the whole 0.5 goes through, still subtracted: -0.01 - 0.5 = -0.51.
    camera.m_MaxHeadingStep = 1.0f;
    camera.TurnHeading(0.5f);
    EXPECT_FLOAT_EQ(camera.m_HeadingAngle, -0.51f);

    // An angle wraps once it has gone beyond 360, not on reaching it: 359.5 + 0.5 stays 360, and
    // the next half degree gives 360.5 - 360 = 0.5. The negative side mirrors this.
    camera.m_PitchAngle = 359.5f;
    camera.TurnPitch(0.5f);
    EXPECT_FLOAT_EQ(camera.m_PitchAngle, 360.0f) << "360 itself stays";
    camera.TurnPitch(0.5f);
    EXPECT_FLOAT_EQ(camera.m_PitchAngle, 0.5f);
    camera.m_PitchAngle = -360.0f;
    camera.TurnPitch(-0.5f);
    EXPECT_FLOAT_EQ(camera.m_PitchAngle, -0.5f);
}

// MakeUnit divides by the stored magnitude, and Length is what measures and stores it. After
// changing the components, call Length before MakeUnit, or the vector is scaled by an outdated
// length.
TEST(LensFlareCamera, VectorsKeepTheirLengthUntilAskedAgain) {
    lessons::glVector v;
    v.MakeUnit();
    EXPECT_EQ(v.i, 0.0f) << "a vector of magnitude 0 is left alone";
    v.i = 3;
    v.k = 4;
    v.MakeUnit();
    EXPECT_EQ(v.i, 3.0f) << "the stored magnitude, still 0, is used";
    // Length now stores 5, so the next MakeUnit gives 3 / 5 = 0.6 and 4 / 5 = 0.8.
    EXPECT_FLOAT_EQ(v.Length(), 5.0f);
    v.MakeUnit();
    EXPECT_FLOAT_EQ(v.i, 0.6f);
    EXPECT_FLOAT_EQ(v.k, 0.8f);
    EXPECT_FLOAT_EQ(v.magnitude, 1.0f);
    // The product is a new vector whose magnitude is still 0, so it needs a call of Length before
    // it can be made a unit vector.
    lessons::glVector scaled = v * 10;
    EXPECT_FLOAT_EQ(scaled.k, 8.0f);
    EXPECT_EQ(scaled.magnitude, 0.0f);
    v *= 2;
    EXPECT_FLOAT_EQ(v.magnitude, 1.0f) << "scaling in place keeps the old length";
}

TEST(LensFlareCamera, FlareLiesOnTheLineFromTheLightToThePointAhead) {
    // Camera at (0, 0, 10) looking down -z; the light 40 ahead and 30 up.
    lessons::glCamera camera;
    camera.m_Position.z = 10;
    camera.m_DirectionVector.k = -1;
    camera.m_LightSourcePos.y = 30;
    camera.m_LightSourcePos.z = -30;
    // The light is at (0, 30, -30) and the camera at (0, 0, 10), so they are sqrt(30 * 30 + 40 *
    // 40) = 50 apart. Going 50 along the view direction from z 10 gives the far end of the line, z
    // -40.
    const float length = camera.UpdateFlareLine();
    EXPECT_FLOAT_EQ(camera.vLightSourceToCamera.magnitude, 50.0f);
    EXPECT_FLOAT_EQ(camera.ptIntersect.x, 0.0f);
    EXPECT_FLOAT_EQ(camera.ptIntersect.z, -40.0f) << "as far ahead as the light is away";
    // From the light to that end it is 30 down and 10 further away, about 31.62.
    EXPECT_NEAR(length, std::hypot(30.0f, 10.0f), 1e-4);
    // The vector is already a unit vector when UpdateFlareLine returns, so the length survives
    // only in the return value and has to be handed to FlarePoint.
    EXPECT_NEAR(camera.vLightSourceToIntersect.magnitude, 1.0f, 1e-6);
    const lessons::glPoint atLight = camera.FlarePoint(0, length);
    // FlarePoint goes the given share of the length from the light: half way between (0, 30, -30)
    // and (0, 0, -40) is (0, 15, -35).
    const lessons::glPoint half = camera.FlarePoint(0.5f, length);
    const lessons::glPoint end = camera.FlarePoint(1.0f, length);
    EXPECT_FLOAT_EQ(atLight.y, 30.0f);
    EXPECT_NEAR(half.y, 15.0f, 1e-4);
    EXPECT_NEAR(half.z, -35.0f, 1e-4);
    EXPECT_NEAR(end.y, 0.0f, 1e-4);
    EXPECT_NEAR(end.z, -40.0f, 1e-4);
    // The elements: three on the light, the rest strung between 0.1 and 1.
    int onLight = 0;
    for (const lessons::FlareElement& e : lessons::kFlareElements) {
        if (e.onLight)
            ++onLight;
        else
            EXPECT_TRUE(e.f >= 0.1f && e.f <= 1.0f);
    }
    EXPECT_EQ(onLight, 3);
}

}  // namespace
