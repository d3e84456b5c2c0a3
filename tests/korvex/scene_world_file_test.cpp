// World files: what each line of a record does, what the reader makes of
// broken files, and that the canonical writer's output reads back the same.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "korvex/scene/world_file.h"
#include "tests/support/host_fixture.h"

namespace {

using korvex::CMyGLObject;
using korvex::ObjectList;

// Gives the tests a directory of their own and one log. The log gathers problems over all loads of
// a test, so a test that checks several texts clears it in between.
class WorldFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() / ("korvex-world-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Binary mode keeps "\r\n" and odd bytes exactly as given. The temporary stream is closed at
    // the end of its statement, so the file is complete when the path is returned. A second call
    // with the same name overwrites the first file.
    std::string Write(const std::string& text, const char* name = "world.txt") {
        std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Expects success even for broken text: the return value only says whether the file could be
    // opened, and what is wrong inside it goes to the log.
    ObjectList Load(const std::string& text) {
        ObjectList objects;
        EXPECT_TRUE(korvex::LoadWorldFile(Write(text), objects, log));
        return objects;
    }
    // One problem of the whole file, as the log says it.
    std::string Named(const std::string& what) const {
        return (dir / "world.txt").string() + ": " + what + "\n";
    }
    std::string LogText() const {
        std::string all;
        for (const auto& p : log.problems) all += p + "\n";
        return all;
    }

    std::filesystem::path dir;
    korvex::ReadLog log;
};

// The values differ within a field, so a component stored in the wrong place shows up. The record
// also holds a blank line and text after the closing tag, neither of which may count as a problem.
TEST_F(WorldFileTest, EachTagSetsItsField) {
    ObjectList objects = Load(
        "<GLObject>\n"
        "<style>CUBE_OBJ\n"
        "<name>  <Left_Hip_Joint> swings the leg \n"
        "   <pos>   1.00    -2.50  3.00\n"
        "   <ang>  10 20 30\n"
        "   <angMin>  -1 -2 -3\n"
        "   <angMax>  4 5 6\n"
        "   <cfnt> 2 1 0.5\n"
        "   <lbh>  0.7 0.8 0.9\n"
        "   <Material>\n"
        "\n"
        "   <ambient>  0.1 0.2 0.3 0.4\n"
        "   <diffuse>  0.5 0.6 0.7 0.8\n"
        "   <specular>  0.9 1 0 0.5\n"
        "   <emission>  0 0 0.25 1\n"
        "   <shininess>  12.5 99\n"
        "   <numChilds>  0\n"
        "</GLObject><Left_Hip_Joint> swings the leg\n");
    ASSERT_EQ(objects.size(), 1u) << LogText();
    const CMyGLObject& o = *objects[0];
    EXPECT_EQ(o.kind, korvex::CUBE_OBJ);
    EXPECT_EQ(o.name, "Left_Hip_Joint");
    // What follows the bracketed name is the comment, trimmed at both ends: the trailing space in
    // the file is gone.
    EXPECT_EQ(o.comment, "swings the leg");
    EXPECT_FLOAT_EQ(o.pos.x, 1);
    EXPECT_FLOAT_EQ(o.pos.y, -2.5f);
    EXPECT_FLOAT_EQ(o.pos.z, 3);
    EXPECT_FLOAT_EQ(o.ang.z, 30);
    EXPECT_FLOAT_EQ(o.angMin.y, -2);
    EXPECT_FLOAT_EQ(o.angMax.z, 6);
    EXPECT_FLOAT_EQ(o.cfnt.x, 2);
    EXPECT_FLOAT_EQ(o.lbh.z, 0.9f);
    EXPECT_FLOAT_EQ(o.material.ambient[3], 0.4f);
    EXPECT_FLOAT_EQ(o.material.diffuse[2], 0.7f);
    EXPECT_FLOAT_EQ(o.material.specular[1], 1);
    EXPECT_FLOAT_EQ(o.material.emission[2], 0.25f);
    // Shininess is a single number, so the 99 after it is ignored without a report.
    EXPECT_FLOAT_EQ(o.material.shininess, 12.5f);
    EXPECT_TRUE(log.problems.empty()) << LogText();
}

// Rows: the record's lines, then what the object must show.
struct FieldCase {
    // The lines are wrapped in one record by the test, and the check receives the first object
    // that was read from it.
    const char* what;
    const char* lines;
    std::function<void(const CMyGLObject&)> check;
};

TEST_F(WorldFileTest, ReaderCasesTable) {
    const FieldCase cases[] = {
        {"one number sets x only", "<pos> 7\n",
         [](const CMyGLObject& o) {
             EXPECT_FLOAT_EQ(o.pos.x, 7);
             EXPECT_FLOAT_EQ(o.pos.y, 0);
         }},
        {"unknown style is a sphere", "<style>sphere_obj\n",
         [](const CMyGLObject& o) { EXPECT_EQ(o.kind, korvex::SPHERE_OBJ); }},
        {"name without brackets is all comment", "<name> just words\n",
         [](const CMyGLObject& o) {
             // Without brackets there is nothing to take as a name, so the name stays empty and
             // the words are kept as the comment.
             EXPECT_EQ(o.name, "");
             EXPECT_EQ(o.comment, "just words");
         }},
        {"CRLF lines", "<name>  <Head> round\r\n<lbh> 0.5 0 0\r\n",
         [](const CMyGLObject& o) {
             EXPECT_EQ(o.name, "Head");
             EXPECT_EQ(o.comment, "round");
             EXPECT_FLOAT_EQ(o.lbh.x, 0.5f);
         }},
        {"numbers stop at text", "<ang> 1 x 3\n",
         [](const CMyGLObject& o) {
             // Reading ends at the first word that is not a number. The 3 behind it is not moved
             // up into y, nor does it reach z.
             EXPECT_FLOAT_EQ(o.ang.x, 1);
             EXPECT_FLOAT_EQ(o.ang.z, 0);
         }},
        {"nan and infinity are not numbers", "<pos> nan inf 2\n",
         [](const CMyGLObject& o) {
             // Although the C number parsers accept both words, here the first one ends the
             // reading, so the 2 behind them is not stored either.
             EXPECT_FLOAT_EQ(o.pos.x, 0);
             EXPECT_FLOAT_EQ(o.pos.y, 0);
         }},
        {"tabs and unknown tags", "\t<pos>\t4\t5\t6\n<wobble> 9\n",
         [](const CMyGLObject& o) { EXPECT_FLOAT_EQ(o.pos.z, 6); }},
        {"negative child count is none", "<numChilds> -3\n",
         [](const CMyGLObject& o) { EXPECT_TRUE(o.children.empty()); }},
        {"non-numeric child count is none", "<numChilds> many\n<GLObject>\n</GLObject>\n",
         [](const CMyGLObject& o) { EXPECT_TRUE(o.children.empty()); }},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.what);
        log = {};
        ObjectList objects = Load(std::string("<GLObject>\n") + c.lines + "</GLObject>\n");
        // At least one, not exactly one: the last row puts a second opening tag inside the record,
        // and only the first object matters here.
        ASSERT_GE(objects.size(), 1u);
        c.check(*objects[0]);
    }
}

// A field with fewer numbers than it has components sets the leading ones and leaves the rest at
// their defaults, silently. Only a field without a single number is reported.
TEST_F(WorldFileTest, PartialFieldsApplyWithoutAProblem) {
    ObjectList objects =
        Load("<GLObject>\n<pos> 7\n<ang> 1 2\n<diffuse> 1 0 0\n<ambient> 0.5\n</GLObject>\n");
    ASSERT_EQ(objects.size(), 1u);
    const CMyGLObject& o = *objects[0];
    EXPECT_FLOAT_EQ(o.pos.x, 7);
    EXPECT_FLOAT_EQ(o.pos.y, 0);
    EXPECT_FLOAT_EQ(o.ang.y, 2);
    EXPECT_FLOAT_EQ(o.ang.z, 0);
    EXPECT_FLOAT_EQ(o.material.diffuse[0], 1);
    EXPECT_FLOAT_EQ(o.material.diffuse[1], 0);
    EXPECT_FLOAT_EQ(o.material.diffuse[3], 1);  // the default alpha stays
    EXPECT_FLOAT_EQ(o.material.ambient[0], 0.5f);
    // 0.25 is the default that the short ambient line left in place.
    EXPECT_FLOAT_EQ(o.material.ambient[1], 0.25f);
    EXPECT_TRUE(log.problems.empty()) << LogText();
    // A field without any number is still worth a word.
    objects = Load("<GLObject>\n<pos> x\n</GLObject>\n");
    EXPECT_NE(LogText().find("world.txt, line 2: <pos> holds no number"), std::string::npos)
        << LogText();
}

TEST_F(WorldFileTest, LongLinesArriveInPiecesOf511) {
    // The tail of a long line is a line of its own; the piece boundary falls
    // inside the padding, so the tag begins the second piece.
    const std::string pad(600, ' ');
    // 600 spaces and the tag make a line of 611 characters: a first piece of 511 spaces, then 89
    // spaces and the tag. The row of 511 x fills a piece exactly, and the angle line after it must
    // still be read as a line of its own.
    ObjectList objects = Load("<GLObject>\n" + pad.substr(0, 511) + pad.substr(511) +
                              "<pos> 5 5 0\n" + std::string(511, 'x') + "\n<ang> 0 0 9\r\n" +
                              std::string(510, ' ') + "<lbh> 4\n</GLObject>\n");
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_FLOAT_EQ(objects[0]->pos.x, 5);
    EXPECT_FLOAT_EQ(objects[0]->pos.y, 5);
    EXPECT_FLOAT_EQ(objects[0]->ang.z, 9);
    // A tag cut by the boundary is lost with its line, as the pieces are read.
    EXPECT_FLOAT_EQ(objects[0]->lbh.x, 3);
}

TEST_F(WorldFileTest, PiecesKeepCharactersWholeAndLineNumbers) {
    // A two-byte character across the boundary goes whole to the second
    // piece; a line of exactly 511 characters is one line, not one and an
    // empty one.
    std::string path =
        Write(std::string(510, 'a') + "\xd0\xaf" + "tail\n" + std::string(511, 'b') + "\r\nlast");
    std::FILE* file = std::fopen(path.c_str(), "r");
    ASSERT_NE(file, nullptr);
    korvex::LineReader reader(file, path);
    std::vector<std::pair<std::string, int>> lines;
    // The number is taken right after each Next, since it belongs to the line just read. Both
    // pieces of the first line report 1, and the last line counts although no newline ends it.
    for (std::string line; reader.Next(line);) lines.push_back({line, reader.LineNumber()});
    // The test opened the file and closes it; the reader only borrows it.
    std::fclose(file);
    const std::vector<std::pair<std::string, int>> expected = {
        {std::string(510, 'a'), 1},
        {"\xd0\xaftail", 1},
        {std::string(511, 'b'), 2},
        {"last", 3},
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(WorldFileTest, EachFileReportsAFewProblemsThenOneMoreLine) {
    std::string text = "<GLObject>\n";
    // Far more bad lines than the log keeps, so a log without a limit would be flooded by this one
    // file.
    for (int i = 0; i < 20000; ++i) text += "<pos> x\n";
    text += "</GLObject>\n";
    ObjectList objects = Load(text);
    // Goes into the same log on purpose: the limit is counted per file, so a flood in the first
    // must not swallow the report of the second.
    korvex::LoadWorldFile(Write("<GLObject>\n<ang> y\n</GLObject>\n", "other.txt"), objects, log);
    // The kept problems of the first file, the line saying that more follow, and the one problem
    // of the second file.
    ASSERT_EQ(log.problems.size(), size_t(korvex::ReadLog::kMostPerFile) + 2) << LogText();
    EXPECT_EQ(log.problems.front().find(dir.string() + "/world.txt, line 2: "), 0u);
    EXPECT_EQ(log.problems[korvex::ReadLog::kMostPerFile],
              (dir / "world.txt").string() + ": more problems follow");
    EXPECT_NE(log.problems.back().find("other.txt, line 2: <ang>"), std::string::npos);
}

// The child count decides how many of the following records belong to the one being read. Parent
// takes First and Second, First takes Grandchild, and the record after Parent's end starts a new
// top-level object.
TEST_F(WorldFileTest, ChildrenNestInFileOrderAndTopLevelRecordsFollow) {
    ObjectList objects = Load(
        "a line outside any record\n"
        "<GLObject>\n<name> <Parent>\n<numChilds> 2\n"
        "  <GLObject>\n  <name> <First>\n  <numChilds> 1\n"
        "     <GLObject>\n     <name> <Grandchild>\n     </GLObject><Grandchild>\n"
        "  </GLObject><First>\n"
        "  <GLObject>\n  <name> <Second>\n  </GLObject><Second>\n"
        "</GLObject><Parent>\n"
        "<GLObject>\n<name> <Next>\n</GLObject><Next>\n");
    ASSERT_EQ(objects.size(), 2u);
    const CMyGLObject& parent = *objects[0];
    ASSERT_EQ(parent.children.size(), 2u);
    EXPECT_EQ(parent.children[0]->name, "First");
    EXPECT_EQ(parent.children[1]->name, "Second");
    EXPECT_EQ(parent.children[0]->parent, &parent);
    ASSERT_EQ(parent.children[0]->children.size(), 1u);
    EXPECT_EQ(parent.children[0]->children[0]->name, "Grandchild");
    EXPECT_EQ(objects[1]->name, "Next");
    // The search goes down through the children, and what it returns is the object in the tree
    // itself, not a copy.
    EXPECT_EQ(korvex::FindObject(objects, "Grandchild"), parent.children[0]->children[0].get());
}

TEST_F(WorldFileTest, FindObjectReturnsTheFirstOfTwoNames) {
    ObjectList objects = Load(
        "<GLObject>\n<name> <A>\n<numChilds> 1\n<GLObject>\n<name> <Twin>\n<pos> 1\n"
        "</GLObject>\n</GLObject>\n"
        "<GLObject>\n<name> <Twin>\n<pos> 2\n</GLObject>\n");
    ASSERT_EQ(objects.size(), 2u);
    CMyGLObject* hit = korvex::FindObject(objects, "Twin");
    ASSERT_NE(hit, nullptr);
    // The nested Twin stands earlier in the file and wins over the later one at the top level, so
    // children are searched before the next top-level object.
    EXPECT_FLOAT_EQ(hit->pos.x, 1);
    EXPECT_EQ(korvex::FindObject(objects, "Nobody"), nullptr);
}

// Covers the two ways a face can be awkward: its indices spread over several lines, and indices
// that name no point. The four points form a unit square in the plane z = 0.
TEST_F(WorldFileTest, PolyhedronFacesMaySpanLinesAndSkipBadIndices) {
    ObjectList objects = Load(
        "<GLObject>\n<style>PLANE_BOX\n<name> <Wedge>\n"
        "<PlaneBox>\n<numPoints> 4\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n<numPlanes> 2\n"
        "<PlaneArea>\n<numPoints> 4\n0  1\n 2  3\n</PlaneArea>\n"
        "<PlaneArea>\n<numPoints> 3\n0 9 -1\n</PlaneArea>\n"
        "</PlaneBox>\n</GLObject>\n");
    ASSERT_EQ(objects.size(), 1u);
    const auto& box = objects[0]->planeBox;
    ASSERT_TRUE(box);
    EXPECT_EQ(box->owner, objects[0].get());
    ASSERT_EQ(box->points.size(), 4u);
    ASSERT_EQ(box->planes.size(), 2u);
    const auto& square = *box->planes[0];
    EXPECT_EQ(square.points.size(), 4u);
    EXPECT_EQ(square.box, box.get());
    // The corners run counter-clockwise seen from +z, so the normal points to +z. The plane passes
    // through the origin, which makes D zero.
    EXPECT_FLOAT_EQ(square.n.z, 1);
    EXPECT_FLOAT_EQ(square.D, 0);
    const auto& broken = *box->planes[1];
    // The indices keep the file's own numbers, while the point list holds only those that resolve:
    // 9 and -1 lie outside the four points. One point spans no plane, so the normal stays zero.
    EXPECT_EQ(broken.indices, (std::vector<int16_t>{0, 9, -1}));
    EXPECT_EQ(broken.points.size(), 1u);
    EXPECT_FLOAT_EQ(broken.n.Length(), 0);
    EXPECT_NE(LogText().find("point index 9 is not a point"), std::string::npos) << LogText();
}

TEST_F(WorldFileTest, SecondPolyhedronReplacesTheFirst) {
    ObjectList objects = Load(
        "<GLObject>\n<style>SPHERE_OBJ\n"
        "<PlaneBox>\n<numPoints> 1\n1 1 1\n</PlaneBox>\n"
        "<PlaneBox>\n<numPoints> 2\n2 2 2\n3 3 3\n</PlaneBox>\n</GLObject>\n");
    ASSERT_EQ(objects.size(), 1u);
    ASSERT_TRUE(objects[0]->planeBox);
    // Two points, not three: the second block does not add to the first. The object's style is a
    // sphere, so the polyhedron is kept whatever the style says.
    EXPECT_EQ(objects[0]->planeBox->points.size(), 2u);
}

TEST_F(WorldFileTest, ComputePlaneOfCollinearPointsIsZero) {
    korvex::CPlaneBox box;
    // The points (0,0,0), (1,1,0) and (2,2,0) lie on one line. The cross product of their edges is
    // zero, and scaling it to unit length would divide by zero.
    for (float x : {0.f, 1.f, 2.f})
        box.points.push_back(std::make_unique<korvex::Vector_3D>(x, x, 0));
    korvex::CPlanePlgn face;
    // The face only points at the box's points, so the changes made to them below reach it without
    // filling the list again.
    for (auto& p : box.points) face.points.push_back(p.get());
    face.ComputePlane();
    EXPECT_FLOAT_EQ(face.n.Length(), 0);
    EXPECT_FLOAT_EQ(face.D, 0);
    // A plane off the origin: z = 2 faces +z with D = 2.
    box.points[0]->z = box.points[1]->z = box.points[2]->z = 2;
    box.points[2]->y = 5;
    face.ComputePlane();
    // Either direction of the normal is accepted. D is the normal times a point of the plane, so
    // at z = 2 it must be 2 * n.z and take the normal's sign.
    EXPECT_NEAR(std::fabs(face.n.z), 1, 1e-6);
    EXPECT_NEAR(face.D, 2 * face.n.z, 1e-6);
}

// Broken files: the reader stops, keeps what it read and says where.
struct BrokenCase {
    const char* what;
    const char* text;
    // How many top-level objects must remain. A record whose own fields were cut short does not
    // count, while one that only lacks some of its children does.
    size_t objects;
    // A part of the expected report, or null when the log must hold nothing but the line saying
    // that no object was read.
    const char* message;
};

TEST_F(WorldFileTest, MalformedFilesTable) {
    const BrokenCase cases[] = {
        // Cut off before its fields were all read: left out, not a default shape.
        {"ends inside a record", "<GLObject>\n<name> <Cut>\n<pos> 1 2", 0,
         "ends early, inside the record of \"Cut\""},
        {"ends inside the children", "<GLObject>\n<numChilds> 3\n<GLObject>\n</GLObject>\n", 1,
         "ends early, inside the children of the record opened on line 1"},
        {"huge child count", "<GLObject>\n<numChilds> 2000000000\n", 1, "is more than"},
        {"huge point count", "<GLObject>\n<PlaneBox>\n<numPoints> 99999999\n1 2 3\n", 0,
         "is more than"},
        {"points cut short", "<GLObject>\n<PlaneBox>\n<numPoints> 5\n1 2 3\n", 0,
         "ends early, inside a polyhedron's points"},
        {"faces cut short",
         "<GLObject>\n<PlaneBox>\n<numPoints> 1\n0 0 0\n<numPlanes> 4\n"
         "<PlaneArea>\n<numPoints> 9\n0\n",
         0, "ends early, inside a face's point"},
        {"index not a number",
         "<GLObject>\n<PlaneBox>\n<numPoints> 1\n0 0 0\n<numPlanes> 1\n"
         "<PlaneArea>\n<numPoints> 2\nzero\n</PlaneArea>\n</PlaneBox>\n"
         "</GLObject>\n",
         1, "not a number"},
        {"no record at all", "just words\n<pos> 1 2 3\n", 0, nullptr},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        log = {};
        ObjectList objects = Load(c.text);
        EXPECT_EQ(objects.size(), c.objects);
        if (c.message) {
            // Looks for a part of the log only, so further reports beside the expected one do not
            // fail the row.
            EXPECT_NE(LogText().find(c.message), std::string::npos) << LogText();
            EXPECT_NE(LogText().find("world.txt, line "), std::string::npos);
        } else {
            EXPECT_EQ(LogText(), Named("no object could be read from the file"));
        }
    }
}

TEST_F(WorldFileTest, FilesWithoutAnObjectSaySoAndTheirProblemNamesNoLine) {
    // Random bytes: nothing in them is a record. An empty file, or one whose
    // only record opens on its last line, holds nothing either.
    std::string noise;
    uint32_t seed = 12345;
    for (int i = 0; i < 200000; ++i) {
        // A linear congruential generator on unsigned 32-bit numbers, whose overflow wraps by
        // definition, so the bytes are the same on every run. The top byte is used because the low
        // bits of such a generator repeat quickly.
        seed = seed * 1103515245u + 12345u;
        noise.push_back(static_cast<char>(seed >> 24));
    }
    for (const std::string& text : {noise, std::string(), std::string("<GLObject>")}) {
        log = {};
        EXPECT_TRUE(Load(text).empty());
        // Compares the whole log, so stray reports about the random bytes would fail here too.
        EXPECT_EQ(LogText(), Named("no object could be read from the file"));
        // The file was there and could be opened, so it must not be taken for a missing one.
        EXPECT_FALSE(log.OnlyMissingFiles());
    }
    // Too large to read: said of the whole file, in megabytes.
    log = {};
    const std::string big = Write("");
    std::filesystem::resize_file(big, korvex::kLargestWorldFile + 1);
    ObjectList objects;
    // Still true: the file exists, and the refusal is told through the log.
    EXPECT_TRUE(korvex::LoadWorldFile(big, objects, log));
    EXPECT_EQ(LogText(), Named("the file is larger than 16 MB and is not read"));
}

TEST_F(WorldFileTest, ACutOffFigureSaysOnceWhereItEndsAndLeavesTheHalfReadLimbOut) {
    // The file ends inside a grandchild's record, three records deep, before
    // that limb's own fields were all read.
    ObjectList objects = Load(
        "<GLObject>\n<style>CUBE_OBJ\n<name>  <BoxMan>\n<lbh> 1 1 1\n<numChilds> 2\n"
        "  <GLObject>\n  <style>CUBE_OBJ\n  <lbh> 2 2 2\n  <numChilds> 1\n"
        "    <GLObject>\n    <style>SPHERE_OBJ\n    <lbh> 0.5 0.5 0.5\n    <numChilds> 0\n"
        "    </GLObject>\n"
        "  </GLObject>\n"
        "  <GLObject>\n  <name>  <Arm>\n  <numChilds> 1\n"
        "    <GLObject>\n    <style>CUBE_OBJ\n    <pos> 1 2\n");
    // Three records are open when the file ends, but only the innermost is reported; the ones
    // around it must not repeat it.
    ASSERT_EQ(log.problems.size(), 1u) << LogText();
    EXPECT_EQ(log.problems[0],
              (dir / "world.txt").string() +
                  ", line 21: the file ends early, inside the record opened on line 19");
    ASSERT_EQ(objects.size(), 1u);
    const CMyGLObject& man = *objects[0];
    EXPECT_EQ(man.name, "BoxMan");
    ASSERT_EQ(man.children.size(), 2u);
    EXPECT_EQ(man.children[0]->children.size(), 1u) << "a whole limb stays";
    EXPECT_EQ(man.children[1]->name, "Arm");
    EXPECT_TRUE(man.children[1]->children.empty()) << "the half-read limb is left out";
}

TEST_F(WorldFileTest, DeepNestingIsCut) {
    std::string text;
    // 200 records, each inside the one before and none of them closed, so the file both nests too
    // deeply and ends early.
    for (int i = 0; i < 200; ++i) text += "<GLObject>\n<numChilds> 1\n";
    ObjectList objects = Load(text);
    ASSERT_EQ(objects.size(), 1u);
    int depth = 0;
    // Follows the first child down and counts the links below the top object, so an object without
    // children has depth 0.
    for (const CMyGLObject* o = objects[0].get(); !o->children.empty(); o = o->children[0].get())
        ++depth;
    EXPECT_LT(depth, korvex::kDeepestNesting);
    EXPECT_NE(LogText().find("nested too deeply"), std::string::npos);
}

TEST_F(WorldFileTest, MissingFileAndDirectoryAreNotOpened) {
    ObjectList objects;
    EXPECT_FALSE(korvex::LoadWorldFile((dir / "absent.txt").string(), objects, log));
    // On Linux a directory can be opened for reading and only the read itself fails, so this case
    // needs its own check beside the absent file.
    EXPECT_FALSE(korvex::LoadWorldFile(dir.string(), objects, log));
    EXPECT_TRUE(objects.empty());
}

// Reads the file back as raw bytes, so the layout checks below see the writer's spaces and line
// ends unchanged.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(WorldFileTest, WriterLayoutAndGeneratedNames) {
    ObjectList objects;
    objects.push_back(std::make_unique<CMyGLObject>());
    CMyGLObject& root = *objects[0];
    root.name = "BoxMan";
    for (int i = 0; i < 3; ++i) root.children.push_back(std::make_unique<CMyGLObject>());
    root.children[0]->name = "Head";
    root.children[0]->comment = "round";
    std::string path = (dir / "out.txt").string();
    std::FILE* file = std::fopen(path.c_str(), "w");
    // The last two arguments are the indent to begin with and the number for an object without a
    // name. The root has a name, so the 7 is not used here.
    korvex::WriteObject(root, file, "", 7);
    std::fclose(file);
    // Writing changes the objects: an unnamed child takes its parent's name and its position,
    // counted from 1 with two digits. The third child becomes "BoxMan.03".
    EXPECT_EQ(root.children[2]->name, "BoxMan.03");
    std::string text = Slurp(path);
    const std::string opening =
        "<GLObject>\n<style>TEA_POT\n<name>  <BoxMan> \n   <pos>    0.00   0.00   0.00\n";
    // An object nobody filled in is written as a teapot at the origin. The name line keeps a space
    // after the bracket even where the comment is empty.
    EXPECT_EQ(text.substr(0, opening.size()), opening);
    EXPECT_NE(text.find("   <cfnt>   1.00   1.00   1.00\n"), std::string::npos);
    EXPECT_NE(text.find("   <shininess>    0.20\n   <numChilds>  3\n      <GLObject>\n"),
              std::string::npos);
    EXPECT_NE(text.find("      <name>  <Head> round\n"), std::string::npos);
    EXPECT_NE(text.find("      </GLObject><Head>round\n"), std::string::npos);
    // "</GLObject><BoxMan>" and its newline are exactly 20 characters, so nothing may follow the
    // root's closing line.
    EXPECT_EQ(text.substr(text.size() - 20), "</GLObject><BoxMan>\n");

    CMyGLObject lone;
    file = std::fopen(path.c_str(), "w");
    korvex::WriteObject(lone, file, "", 7);
    std::fclose(file);
    // Without a parent to name it after, the object takes "Obj" and the number passed in, again
    // with two digits.
    EXPECT_EQ(lone.name, "Obj.07");
}

// Compares two trees record by record. The traces pile up with the recursion, so a failure lists
// the names from the root down to the object that differs.
void ExpectSameTree(const CMyGLObject& a, const CMyGLObject& b) {
    SCOPED_TRACE(a.name);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.comment, b.comment);
    EXPECT_EQ(a.kind, b.kind);
    // The writer prints two decimals, so a value may come back up to 0.005 off: 0.125 returns as
    // 0.12 or 0.13. The small extra covers float rounding.
    auto near = [](float x, float y) { EXPECT_NEAR(x, y, 0.0051f); };
    for (auto [x, y] : {std::pair{a.pos, b.pos},
                        {a.ang, b.ang},
                        {a.angMin, b.angMin},
                        {a.angMax, b.angMax},
                        {a.cfnt, b.cfnt},
                        {a.lbh, b.lbh}})
        near(x.x, y.x), near(x.y, y.y), near(x.z, y.z);
    for (int i = 0; i < 4; ++i) {
        near(a.material.ambient[i], b.material.ambient[i]);
        near(a.material.diffuse[i], b.material.diffuse[i]);
        near(a.material.specular[i], b.material.specular[i]);
        near(a.material.emission[i], b.material.emission[i]);
    }
    near(a.material.shininess, b.material.shininess);
    // These must be assertions: the lines below follow both pointers and index both lists by the
    // first one's size. A failure leaves this call only, and the caller carries on with the next
    // child.
    ASSERT_EQ(bool(a.planeBox), bool(b.planeBox));
    if (a.planeBox) {
        ASSERT_EQ(a.planeBox->points.size(), b.planeBox->points.size());
        ASSERT_EQ(a.planeBox->planes.size(), b.planeBox->planes.size());
        for (size_t i = 0; i < a.planeBox->planes.size(); ++i)
            EXPECT_EQ(a.planeBox->planes[i]->indices, b.planeBox->planes[i]->indices);
    }
    ASSERT_EQ(a.children.size(), b.children.size());
    for (size_t i = 0; i < a.children.size(); ++i) ExpectSameTree(*a.children[i], *b.children[i]);
}

TEST_F(WorldFileTest, ReadWriteReadGivesTheSameTree) {
    const std::string stage = testing_support::StageDirectory() + "/Data/BoxData/";
    // Covers what the shipped files may lack: a polyhedron, a child count placed after it, and a
    // child without a name.
    std::string polyhedron = Write(
        "<GLObject>\n<style>PLANE_BOX\n<name> <Prism> three faces\n<cfnt> 2 1 1\n"
        "<PlaneBox>\n<numPoints> 3\n0 0 0\n1 0 0\n0 1 0\n<numPlanes> 1\n"
        "<PlaneArea>\n<numPoints> 3\n0 1 2\n</PlaneArea>\n</PlaneBox>\n"
        "<numChilds> 1\n<GLObject>\n</GLObject>\n</GLObject>\n",
        "prism.txt");
    for (const std::string& source : {stage + "Ring.txt", stage + "BoxMan.txt", polyhedron}) {
        SCOPED_TRACE(source);
        ObjectList first, second;
        ASSERT_TRUE(korvex::LoadWorldFile(source, first, log));
        ASSERT_FALSE(first.empty());
        std::string copy = (dir / "copy.txt").string();
        // Must come before the comparison. It gives the unnamed objects of the first tree their
        // names, and the copy is read back with the same ones.
        ASSERT_TRUE(korvex::WriteWorldFile(copy, first));  // names the unnamed
        ASSERT_TRUE(korvex::LoadWorldFile(copy, second, log));
        ASSERT_EQ(first.size(), second.size());
        for (size_t i = 0; i < first.size(); ++i) ExpectSameTree(*first[i], *second[i]);
        // The log is not cleared between the sources, so it stays empty only if each original and
        // each copy so far was read without a complaint.
        EXPECT_TRUE(log.problems.empty()) << LogText();
    }
}

TEST(SceneKinds, NamesAndCodesAreExact) {
    // Names match by exact case, so this spelling is as unknown as the empty one below, and
    // unknown names fall back to the sphere.
    EXPECT_EQ(korvex::KindFromName("sphere_obj"), korvex::SPHERE_OBJ);
    EXPECT_EQ(korvex::KindFromName(""), korvex::SPHERE_OBJ);
    EXPECT_EQ(korvex::KindFromName("UFO_OBJ"), korvex::UFO_OBJ);
    EXPECT_STREQ(korvex::KindName(2), "SPHERE_OBJ");
    // Codes past either end of the table give the sphere's name as well, so a bad code still
    // yields a usable string.
    EXPECT_STREQ(korvex::KindName(99), "SPHERE_OBJ");
    EXPECT_STREQ(korvex::KindName(-1), "SPHERE_OBJ");
    EXPECT_STREQ(korvex::KindName(13), "PARTIAL_DISK_OBJ");
}

}  // namespace
