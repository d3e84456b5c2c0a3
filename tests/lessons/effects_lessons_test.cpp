// The effect lessons' logic without a display: the blur's face normal, the cel model and shade-ramp
// readers against good and malformed files, the texture side rounding of
// the fog lesson, the maze builder, and the arcball maths.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <queue>
#include <string>
#include <vector>

#include "lessons/lesson36.h"
#include "lessons/lesson37.h"
#include "lessons/lesson41.h"
#include "lessons/lesson42.h"
#include "lessons/lesson48.h"
#include "tools/assetgen/writers.h"

namespace {

namespace fs = std::filesystem;

// Exercises lesson code that needs no window. The file tests write bytes or text into a scratch
// directory, pass the path to a reader, then compare the returned status with what landed in the
// output. The directory name joins the run's random seed and the test name, so tests do not see
// each other's files, and it is deleted afterwards. The maze tests share lesson42::state and the
// mazeSeed generator: they set the seed before ResetMaze and put the default random source back at
// the end. The remaining tests compare computed normals, sizes and rotations with values worked
// out by hand.
class ScratchFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("vistrel_effects_" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = (root / name).string();
        EXPECT_TRUE(assetgen::WriteRaw(path, bytes));
        return path;
    }
    fs::path root;
};

// Layout: a 4-byte count, then 72 bytes per triangle, which is 18 floats or three vertices of
// normal followed by position. The declared count is separate from the number of triangles
// written, so a test can make the two disagree. Float f of triangle t holds t * 100 + f, so a
// value read back tells where it came from.
std::vector<uint8_t> ModelBytes(int32_t declared, int triangles) {
    std::vector<uint8_t> bytes(4 + size_t(72) * triangles);
    std::memcpy(bytes.data(), &declared, 4);
    for (int t = 0; t < triangles; ++t)
        for (int f = 0; f < 18; ++f) {
            const float value = float(t * 100 + f);
            std::memcpy(&bytes[4 + size_t(72) * t + 4 * f], &value, 4);
        }
    return bytes;
}

TEST_F(ScratchFiles, CelModelReadsTrianglesOfNormalsAndPositions) {
    std::vector<lesson37::CelTriangle> model;
    ASSERT_EQ(lesson37::ReadCelModel(Write("good", ModelBytes(2, 2)), model),
              lesson37::ModelRead::Loaded);
    ASSERT_EQ(model.size(), 2u);
    EXPECT_EQ(model[0].vertices[0].normal[0], 0.0f);
    EXPECT_EQ(model[0].vertices[0].position[0], 3.0f) << "position after the normal";
    // Vertex 2 starts at float 12 and its position at 15, so position[2] is float 17; triangle 1
    // adds 100, giving 117.
    EXPECT_EQ(model[1].vertices[2].position[2], 117.0f);
    // Bytes beyond the declared triangles are left alone.
    ASSERT_EQ(lesson37::ReadCelModel(Write("longer", ModelBytes(1, 2)), model),
              lesson37::ModelRead::Loaded);
    // The same vector held two triangles before this read, so a size of 1 shows that a read
    // replaces the contents rather than appending.
    EXPECT_EQ(model.size(), 1u);
    ASSERT_EQ(lesson37::ReadCelModel(Write("none", ModelBytes(0, 0)), model),
              lesson37::ModelRead::Loaded);
    EXPECT_TRUE(model.empty());
}

TEST_F(ScratchFiles, CelModelRefusesCountsTheFileCannotHold) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> halfTriangle = ModelBytes(1, 1);
    // 4 bytes of count plus 36 of the 72 bytes that the one declared triangle needs.
    halfTriangle.resize(40);
    // "truncated" declares 3 triangles, 220 bytes with the count, but has only 148. The huge count
    // times 72 does not fit in 32 bits, so a size check done in 32-bit arithmetic would wrap to a
    // negative number and could let it through.
    const Case cases[] = {
        {"empty", {}},
        {"short count", {1, 0}},
        {"truncated", ModelBytes(3, 2)},
        {"half a triangle", halfTriangle},
        {"huge count", ModelBytes(0x7FFFFFFF, 1)},
        {"negative count", ModelBytes(-5, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with three triangles so that the empty check below proves a refused read also
        // clears what the caller had.
        std::vector<lesson37::CelTriangle> model(3);
        std::string reason;
        EXPECT_EQ(lesson37::ReadCelModel(Write("bad", c.bytes), model, &reason),
                  lesson37::ModelRead::Malformed);
        EXPECT_TRUE(model.empty()) << "nothing half-read is kept";
        EXPECT_FALSE(reason.empty());
    }
    std::vector<lesson37::CelTriangle> model;
    EXPECT_EQ(lesson37::ReadCelModel((root / "absent").string(), model),
              lesson37::ModelRead::Missing);
    EXPECT_EQ(lesson37::ReadCelModel(root.string(), model), lesson37::ModelRead::Missing)
        << "a directory is not a model";
}

// Sparse files: a count that matches the size, just under and just over the
// 8 MB a model may take.
TEST_F(ScratchFiles, CelModelOverEightMegabytesIsRefusedUnread) {
    // 116508 triangles make 8388580 bytes, 28 under the limit of 8388608; one more makes 8388652,
    // 44 over it.
    for (const int32_t triangles : {116508, 116509}) {
        const std::string path = (root / "large").string();
        ASSERT_TRUE(assetgen::WriteRaw(path, ModelBytes(triangles, 0)));
        // Only the count was written; growing the file supplies the triangles as zero bytes. The
        // count then agrees with the size in both cases, which leaves the size limit as the only
        // ground for refusal.
        fs::resize_file(path, 4 + uintmax_t(72) * uintmax_t(triangles));
        const bool fits = fs::file_size(path) <= (uintmax_t(8) << 20);
        std::vector<lesson37::CelTriangle> model;
        std::string reason;
        EXPECT_EQ(lesson37::ReadCelModel(path, model, &reason),
                  fits ? lesson37::ModelRead::Loaded : lesson37::ModelRead::Malformed)
            << fs::file_size(path) << " bytes";
        EXPECT_EQ(model.size(), fits ? size_t(triangles) : 0u);
        if (!fits) {
            EXPECT_NE(reason.find("larger than the 8 MB"), std::string::npos) << reason;
        }
    }
}

TEST_F(ScratchFiles, ShadeRampTakesOneValuePerLineUpToThirtyTwo) {
    float ramp[lesson37::kRampSize][3];
    // Every float starts as a huge non-zero number, so the zeros expected below must have been
    // written by the reader.
    std::memset(ramp, 0x7F, sizeof ramp);
    const std::string shortFile = (root / "short.txt").string();
    ASSERT_TRUE(assetgen::WriteText(shortFile, "0.25\r\nbanana\n1\n"));
    ASSERT_TRUE(lesson37::ReadShadeRamp(shortFile, ramp));
    EXPECT_EQ(ramp[0][0], 0.25f);
    EXPECT_EQ(ramp[0][2], 0.25f) << "grey: the same value in every channel";
    EXPECT_EQ(ramp[1][1], 0.0f) << "text that is not a number gives 0";
    EXPECT_EQ(ramp[2][0], 1.0f);
    EXPECT_EQ(ramp[3][0], 0.0f) << "entries past the end of the file stay 0";
    EXPECT_EQ(ramp[31][0], 0.0f);

    // 300 nines are far beyond the range of a float. The check below therefore asks only for more
    // than 1e30, which a cut number or infinity both meet. With the 40 lines that follow, the file
    // offers 41 entries, more than the ramp takes.
    std::string many(300, '9');
    many += "\n";
    for (int i = 0; i < 40; ++i) many += "0.5\n";
    const std::string longFile = (root / "long.txt").string();
    ASSERT_TRUE(assetgen::WriteText(longFile, many));
    ASSERT_TRUE(lesson37::ReadShadeRamp(longFile, ramp));
    EXPECT_GT(ramp[0][0], 1e30f) << "an over-long line is one (cut) entry";
    EXPECT_EQ(ramp[1][0], 0.5f) << "the rest of the long line is not another entry";
    EXPECT_EQ(ramp[31][0], 0.5f);
    EXPECT_FALSE(lesson37::ReadShadeRamp((root / "absent.txt").string(), ramp));
}

TEST(Lesson36Normal, ThreePointsOnALineGiveZero) {
    // The cross product of two parallel edges has length 0, and dividing by that would give NaN,
    // which fails these exact comparisons.
    const lesson36::Vec3 n = lesson36::FaceNormal({0, 0, 0}, {1, 1, 1}, {2, 2, 2});
    EXPECT_EQ(n.x, 0);
    EXPECT_EQ(n.y, 0);
    EXPECT_EQ(n.z, 0);
    // The edges are 2 long, so the raw cross product has a z of 4 in size; 1 shows that the result
    // is normalised, and its sign fixes the winding.
    const lesson36::Vec3 up = lesson36::FaceNormal({0, 0, 0}, {2, 0, 0}, {2, 2, 0});
    EXPECT_FLOAT_EQ(up.z, 1.0f);
}

TEST(FogLessonTextureSide, RoundsToTheNearestPowerOfTwoWithinTheDriverLimit) {
    struct Case {
        int size, maxSize, expected;
    };
    // Nearest is judged by ratio, not by difference: the switch from 128 to 256 lies at 128 times
    // the square root of 2, about 181.02, so 181 goes down and 182 goes up although 182 is closer
    // to 128. The limit caps the result, as with 1500 giving 1024, and sizes of zero or less give
    // 1.
    const Case cases[] = {
        {300, 2048, 256},  {200, 2048, 256}, {3000, 2048, 2048}, {2048, 2048, 2048},
        {181, 2048, 128},  {182, 2048, 256}, {3, 2048, 4},       {2, 2048, 2},
        {1, 2048, 1},      {0, 2048, 1},     {-7, 2048, 1},      {1500, 1024, 1024},
        {900, 1024, 1024}, {320, 4096, 256}, {240, 4096, 256},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lesson41::TextureSide(c.size, c.maxSize), c.expected)
            << c.size << " with a limit of " << c.maxSize;
}

// A fixed pseudo-random sequence, so the builder's run is the same every time.
uint32_t mazeSeed = 1;
// Each call advances mazeSeed by xorshift. A seed of 0 would stay 0 for ever, so tests must set a
// non-zero one. Dropping the lowest bit keeps the result within a non-negative int.
int MazeRandom() {
    mazeSeed ^= mazeSeed << 13;
    mazeSeed ^= mazeSeed >> 17;
    mazeSeed ^= mazeSeed << 5;
    return int(mazeSeed >> 1);
}

// Cells reachable from (x, y) through white passages.
int ReachableCells(int x, int y) {
    // Breadth-first search over pixels, in which only cells, two pixels apart, are queued and
    // counted.
    std::vector<bool> seen(size_t(lesson42::kMazeSide) * lesson42::kMazeSide);
    std::queue<std::pair<int, int>> open;
    open.push({x, y});
    seen[size_t(y) * lesson42::kMazeSide + x] = true;
    int cells = 0;
    while (!open.empty()) {
        auto [cx, cy] = open.front();
        open.pop();
        ++cells;
        const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
        for (int d = 0; d < 4; ++d) {
            // The pixel one step away is the passage and the pixel two steps away is the
            // neighbouring cell: going right from (64, 64), the passage is (65, 64) and the cell
            // (66, 64).
            const int px = cx + dx[d], py = cy + dy[d], nx = cx + 2 * dx[d], ny = cy + 2 * dy[d];
            if (nx < 0 || ny < 0 || nx >= lesson42::kMazeSide || ny >= lesson42::kMazeSide)
                continue;
            if (!lesson42::PixelIsWhite(px, py) || seen[size_t(ny) * lesson42::kMazeSide + nx])
                continue;
            // Marked when queued, not when taken out, so a cell reachable by two ways is not
            // queued and counted twice.
            seen[size_t(ny) * lesson42::kMazeSide + nx] = true;
            open.push({nx, ny});
        }
    }
    return cells;
}

TEST(MazeBuilder, EndsWithEveryCellJoinedToTheOthers) {
    lesson42::State& s = lesson42::state;
    s.seedFromClock = false;
    s.random = MazeRandom;
    for (uint32_t seed : {1u, 77u, 4242u}) {
        SCOPED_TRACE(seed);
        mazeSeed = seed;
        lesson42::ResetMaze();
        for (int i = 0; i < 4; ++i) {
            EXPECT_GE(s.tintRed[i], 128);
            EXPECT_GE(s.tintBlue[i], 128);
        }
        // Cells sit on even coordinates and passages between them, so an odd start would put the
        // walker on a passage.
        EXPECT_EQ(s.builderX % 2, 0);
        EXPECT_EQ(s.builderY % 2, 0);
        // Saved now because BuildStep moves the builder.
        const int startX = s.builderX, startY = s.builderY;
        long steps = 0;
        const long kLimit = 5'000'000;  // far beyond any real run
        while (!lesson42::MazeComplete() && steps < kLimit) {
            lesson42::BuildStep();
            ++steps;
        }
        ASSERT_LT(steps, kLimit) << "the builder always finishes";
        // Joining n cells takes at least n - 1 passages, and a step opens no more than one; steps
        // spent walking back come on top.
        EXPECT_GE(steps, lesson42::kMazeCells * lesson42::kMazeCells - 1);
        EXPECT_EQ(ReachableCells(startX, startY), lesson42::kMazeCells * lesson42::kMazeCells)
            << "every cell can be reached from the start";
    }
    // The state is global and outlives this test, so the settings are put back for whatever runs
    // next.
    s.random = lessons::DefaultRandom;
    s.seedFromClock = true;
}

TEST(MazeBuilder, FirstStepLeavesTheStartCellBlack) {
    lesson42::State& s = lesson42::state;
    s.seedFromClock = false;
    s.random = MazeRandom;
    mazeSeed = 99;
    lesson42::ResetMaze();
    s.builderX = s.builderY = 64;  // every direction open
    lesson42::BuildStep();
    EXPECT_FALSE(lesson42::PixelIsWhite(64, 64)) << "marked only when the walker comes back";
    EXPECT_TRUE(lesson42::PixelIsWhite(s.builderX, s.builderY));
    // A step moves one whole cell, for example from (64, 64) to (66, 64).
    EXPECT_EQ(std::abs(s.builderX - 64) + std::abs(s.builderY - 64), 2);
    s.random = lessons::DefaultRandom;
    s.seedFromClock = true;
}

using lesson48::ArcBall;
using lesson48::Point2;

TEST(ArcBallMaths, AClickWithoutMotionGivesTheIdentity) {
    ArcBall ball(640, 480);
    // The middle, a point inside the area and one outside it, since a click may land in any of
    // them.
    for (Point2 p : {Point2{319.5f, 239.5f}, Point2{100, 50}, Point2{900, -40}}) {
        ball.Click(p);
        const lesson48::Quaternion q = ball.Drag(p);
        EXPECT_EQ(q.x, 0);
        // The usual identity quaternion has w = 1, but a drag without motion gives all zeros.
        // RotationFromQuaternion has to turn that into the identity matrix without dividing by its
        // zero length.
        EXPECT_EQ(q.w, 0);
        float m[9];
        lesson48::RotationFromQuaternion(q, m);
        const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        for (int i = 0; i < 9; ++i) EXPECT_EQ(m[i], identity[i]);
    }
}

TEST(ArcBallMaths, AQuarterArcTurnsHalfWayRound) {
    ArcBall ball(640, 480);
    ball.Click({319.5f, 239.5f});  // the middle: the top of the ball
    EXPECT_NEAR(ball.start.z, 1.0f, 1e-6f);
    // The ball's top (0, 0, 1) crossed with the rim (1, 0, 0) gives (0, 1, 0), and their dot
    // product, 0, becomes w. As w is the cosine of half the angle, a 90 degree arc turns the scene
    // by 180 degrees.
    const lesson48::Quaternion q = ball.Drag({639, 239.5f});  // the right-hand rim
    EXPECT_NEAR(q.x, 0, 1e-5f);
    EXPECT_NEAR(q.y, 1, 1e-5f);
    EXPECT_NEAR(q.z, 0, 1e-5f);
    EXPECT_NEAR(q.w, 0, 1e-5f);
    float m[9];
    lesson48::RotationFromQuaternion(q, m);
    const float halfTurnAboutY[9] = {-1, 0, 0, 0, 1, 0, 0, 0, -1};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(m[i], halfTurnAboutY[i], 1e-5f) << i;
}

TEST(ArcBallMaths, PointsOutsideTheAreaLieOnTheRim) {
    ArcBall ball(640, 480);
    // The corner (0, 0) is inside the window but maps to a point about 1.41 from the centre, so it
    // is pulled back to the rim like the others.
    for (Point2 p : {Point2{-200, 240}, Point2{2000, 1000}, Point2{0, 0}}) {
        const lesson48::Vector3 v = ball.MapToSphere(p);
        EXPECT_EQ(v.z, 0.0f);
        EXPECT_NEAR(v.x * v.x + v.y * v.y, 1.0f, 1e-5f);
    }
}

TEST(ArcBallMaths, ComposingKeepsTheSceneScale) {
    // An eighth of a turn about z, twice, is a quarter turn.
    const float c = std::cos(0.785398f), s = std::sin(0.785398f);
    const float eighth[9] = {c, s, 0, -s, c, 0, 0, 0, 1};
    float total[9] = {c, s, 0, -s, c, 0, 0, 0, 1};
    // The product replaces total: its first entry is c * c - s * s = 0 and its second 2 * c * s =
    // 1.
    lesson48::MultiplyInto(eighth, total);
    EXPECT_NEAR(total[0], 0, 1e-5f);
    EXPECT_NEAR(total[1], 1, 1e-5f);
    EXPECT_NEAR(total[3], -1, 1e-5f);
    float transform[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 5, 6, 7, 1};
    lesson48::SetRotationKeepScale(transform, total);
    // Entry 1 of the rotation, 1, times the scale of 2. Entry 3 of the 3 x 3 matrix lands in entry
    // 4 of the 4 x 4 one, where it gives -2.
    EXPECT_NEAR(transform[1], 2, 1e-5f) << "rotation times the old scale";
    EXPECT_NEAR(transform[4], -2, 1e-5f);
    EXPECT_EQ(transform[12], 5) << "the translation stays";
    EXPECT_EQ(transform[15], 1);
}

}  // namespace
