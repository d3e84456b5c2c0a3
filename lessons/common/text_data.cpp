/*
 * Turns the lessons' text files into triangles or points, or into a sentence saying what is wrong.
 * A file is read whole by ReadText, cut into data lines by DataLines, and scanned line by line
 * against the count its first data line announces. The parsers report problems without a file
 * name, and Named adds it on the way out. ParseWorld fills the caller's vector as it goes, while
 * ParsePointSet hands over its points only when all of them have been read.
 */
#include "lessons/common/text_data.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/files/files.h"

namespace lessons {

// Each call resumes at at_ and consumes lines until one holds data. Skipped lines still count in
// lineNumber_, so reports give the line number an editor shows.
bool DataLines::Next(std::string& line) {
    while (at_ < text_.size()) {
        size_t end = text_.find('\n', at_);
        if (end == std::string_view::npos) end = text_.size();
        std::string_view raw = text_.substr(at_, end - at_);
        // For a last line without a line break this lands one past the size, which the loop
        // condition takes as the end.
        at_ = end + 1;
        ++lineNumber_;
        // Dropped before the empty test, so that a blank line ending in CR LF is skipped too.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        if (raw.empty() || raw.front() == '/') continue;
        // A longer line is cut, not refused, and its tail is never returned as a line of its own.
        line.assign(raw.substr(0, kLongestLine));
        return true;
    }
    return false;
}

namespace {

// Reads count finite numbers separated by blanks from the start of line, as
// "%f %f ..." does; what follows them is ignored.
bool ScanFloats(const std::string& line, int count, float* out) {
    const char* at = line.c_str();
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        errno = 0;
        const float value = std::strtof(at, &end);
        // end == at means no number was found. The finite test refuses overflow, which strtof
        // returns as infinity, and the words "inf" and "nan", which it accepts.
        if (end == at || !std::isfinite(value)) return false;
        out[i] = value;
        at = end;
    }
    return true;
}

// "KEYWORD n" (blanks optional after the keyword, as scanf reads it).
bool ScanCount(const std::string& line, const char* keyword, long& count) {
    const size_t length = std::strlen(keyword);
    if (line.compare(0, length, keyword) != 0) return false;
    const char* start = line.c_str() + length;
    char* end = nullptr;
    errno = 0;
    count = std::strtol(start, &end, 10);
    // strtol clamps a number too big for long and sets ERANGE, so that clamped value is refused
    // here and not taken as a count.
    return end != start && errno != ERANGE;
}

std::string Where(const DataLines& lines) {
    return "line " + std::to_string(lines.LineNumber());
}

}  // namespace

ReadReport ParseWorld(std::string_view text, std::vector<WorldTriangle>& triangles) {
    triangles.clear();
    DataLines lines(text);
    std::string line;
    if (!lines.Next(line)) return {"it holds no data lines"};
    long count = 0;
    if (!ScanCount(line, "NUMPOLLIES", count))
        return {"its first data line is not \"NUMPOLLIES <count>\""};
    if (count <= 0) return {};
    if (count > kMaxWorldTriangles)
        return {"it announces " + std::to_string(count) + " triangles, more than the " +
                std::to_string(kMaxWorldTriangles) + " a world may hold"};
    // A triangle is stored only once its three corners have been read. With a count of 2 and four
    // good vertex lines, one triangle is kept, the fourth line is dropped and the report says "it
    // ends after 1 of 2 triangles".
    for (long t = 0; t < count; ++t) {
        WorldTriangle triangle;
        for (WorldVertex& v : triangle.vertex) {
            if (!lines.Next(line))
                return {"it ends after " + std::to_string(t) + " of " + std::to_string(count) +
                        " triangles"};
            float values[5];
            if (!ScanFloats(line, 5, values))
                return {Where(lines) + " is not five numbers \"x y z u v\""};
            v = {values[0], values[1], values[2], values[3], values[4]};
        }
        triangles.push_back(triangle);
    }
    return {};
}

ReadReport ParsePointSet(std::string_view text, int minPoints, int maxPoints,
                         std::vector<Point3>& points) {
    points.clear();
    DataLines lines(text);
    std::string line;
    long count = 0;
    if (!lines.Next(line) || !ScanCount(line, "Vertices:", count))
        return {"its first data line is not \"Vertices: <count>\""};
    // With a minPoints of 0 or more this also stops negative counts, which would turn huge in the
    // size_t conversion below.
    if (count < minPoints)
        return {"it holds " + std::to_string(count) + " points, fewer than the " +
                std::to_string(minPoints) + " every shape needs"};
    if (count > maxPoints)
        return {"it holds " + std::to_string(count) + " points, more than the " +
                std::to_string(maxPoints) + " a shape may have"};
    // Filled apart from points, so that a failure halfway leaves the caller's vector empty.
    std::vector<Point3> read;
    // A point takes a line of at least six bytes: a count the text cannot hold
    // reserves no more than the text could.
    read.reserve(std::min(size_t(count), text.size() / 6 + 1));
    for (long i = 0; i < count; ++i) {
        if (!lines.Next(line))
            return {"it ends after " + std::to_string(i) + " of " + std::to_string(count) +
                    " points"};
        float values[3];
        if (!ScanFloats(line, 3, values)) return {Where(lines) + " is not three numbers \"x y z\""};
        read.push_back({values[0], values[1], values[2]});
    }
    points = std::move(read);
    return {};
}

namespace {

// 16 shifted left by 20 is 16,777,216 bytes. The TooLarge message spells this limit out, so change
// the two together.
constexpr size_t kLargestTextData = size_t(16) << 20;

bool ReadText(const std::string& path, std::string& text, ReadReport& report) {
    switch (platform::ReadWholeFile(path, kLargestTextData, text)) {
        case platform::ReadResult::Ok:
            return true;
        case platform::ReadResult::Missing:
            report.problem = "it cannot be opened";
            break;
        case platform::ReadResult::TooLarge:
            report.problem = "it is larger than 16 MB";
            break;
        case platform::ReadResult::ReadError:
            report.problem = "it cannot be read";
            break;
    }
    return false;
}

// Makes the full sentence for the user, such as "<path>: it cannot be opened."; a report without a
// problem passes through unchanged, so Ok() still holds.
ReadReport Named(const std::string& path, ReadReport report) {
    if (!report.Ok()) report.problem = path + ": " + report.problem + ".";
    return report;
}

}  // namespace

ReadReport ReadWorldFile(const std::string& path, std::vector<WorldTriangle>& triangles) {
    std::string text;
    ReadReport report;
    if (!ReadText(path, text, report)) {
        // The parser, which otherwise empties the vector, is not reached on this path.
        triangles.clear();
        return Named(path, report);
    }
    return Named(path, ParseWorld(text, triangles));
}

ReadReport ReadPointFile(const std::string& path, int minPoints, int maxPoints,
                         std::vector<Point3>& points) {
    std::string text;
    ReadReport report;
    if (!ReadText(path, text, report)) {
        points.clear();
        return Named(path, report);
    }
    return Named(path, ParsePointSet(text, minPoints, maxPoints, points));
}

}  // namespace lessons
