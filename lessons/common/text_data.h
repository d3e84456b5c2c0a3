// Readers of the lessons' text data: the world of triangles the walk-through
// lesson shows and the point sets the morphing lesson flows between. Both
// read data lines of at most 254 characters; a line that starts with "/" is
// a comment and empty lines are skipped, anywhere in the file.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace lessons {

// Splits text into its data lines (a CR before the line break is dropped).
class DataLines {
  public:
    static constexpr size_t kLongestLine = 254;
    explicit DataLines(std::string_view text) : text_(text) {}
    bool Next(std::string& line);  // false at the end of the text
    int LineNumber() const { return lineNumber_; }

  private:
    std::string_view text_;
    size_t at_ = 0;
    int lineNumber_ = 0;
};

struct WorldVertex {
    float x, y, z, u, v;
};
struct WorldTriangle {
    WorldVertex vertex[3];
};

// What a reader found wrong, in words for the user; empty when all was well.
struct ReadReport {
    std::string problem;
    bool Ok() const { return problem.empty(); }
};

constexpr int kMaxWorldTriangles = 100000;
// "NUMPOLLIES n", then three lines "x y z u v" per triangle. The triangles read
// before a problem are kept; a count of 0 or less is an empty world.
ReadReport ParseWorld(std::string_view text, std::vector<WorldTriangle>& triangles);

struct Point3 {
    float x, y, z;
};
// "Vertices: n", then one line "x y z" per point. Refused (points left empty)
// when n is below minPoints or above maxPoints, or the lines run out or do
// not scan.
ReadReport ParsePointSet(std::string_view text, int minPoints, int maxPoints,
                         std::vector<Point3>& points);

// The same from a file under Data/; missing, unreadable and oversized files
// are reported too. The name is used in the report.
ReadReport ReadWorldFile(const std::string& path, std::vector<WorldTriangle>& triangles);
ReadReport ReadPointFile(const std::string& path, int minPoints, int maxPoints,
                         std::vector<Point3>& points);

}  // namespace lessons
