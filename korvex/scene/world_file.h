// World files: tagged text lines, one "<GLObject>" ... "</GLObject>" record
// per object with its children nested inside. The reader is lenient (it acts
// on known tags only) and bounded (counts, nesting and file size are capped,
// and it stops at the end of the file); the writer fixes the layout.
#pragma once
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "korvex/scene/objects.h"

namespace korvex {

// What went wrong while reading data files: "file, line N: what" texts, or
// "file: what" (line 0) for the whole file. Each file reports its first few
// problems, then one "more problems follow".
struct ReadLog {
    static constexpr int kMostPerFile = 8;
    std::vector<std::string> problems;
    void Add(const std::string& file, int line, const std::string& what);
    // A file that is not there at all.
    void AddMissing(const std::string& file, const std::string& what);
    // Every problem so far is a missing file.
    bool OnlyMissingFiles() const { return !problems.empty() && !otherProblems_; }

  private:
    std::map<std::string, int> reported_;  // problems seen per file
    bool otherProblems_ = false;
};

// Lines of a text file, CR before LF dropped. A line longer than 511
// characters arrives in pieces of at most 511, each read as a line of its
// own (with the same line number). Pushing back a line makes it the next
// one read.
class LineReader {
  public:
    LineReader(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
    bool Next(std::string& line);
    void PushBack(std::string rest);
    bool AtEnd();
    int LineNumber() const { return lineNumber_; }
    const std::string& Path() const { return path_; }
    int objectsLeft = 65536;   // a file makes no more objects than this
    bool endReported = false;  // the early end has been said once

  private:
    int Get();
    void Unget(int c);
    int TextChar();  // CR LF read as LF

    std::FILE* file_;
    std::string path_;
    int lineNumber_ = 0;
    bool hasPending_ = false;
    bool midLine_ = false;  // the last piece did not end its line
    std::string pending_;
    std::vector<int> ahead_;  // bytes read past a piece, next first at the back
};

constexpr size_t kLineChars = 511;
constexpr long kLargestWorldFile = 16L << 20;
constexpr int kMostChildren = 4096;
constexpr int kMostPoints = 65536;
constexpr int kMostPlanes = 65536;
constexpr int kMostFacePoints = 1024;
constexpr int kDeepestNesting = 64;

std::string ExtractTag(const std::string& line);
std::string ExtractValue(const std::string& line, const std::string& tag);
// Up to count C-style floating-point fields; fields not read (or not finite)
// keep their values. Returns how many were read.
int ReadFloats(const std::string& text, float* out, int count);

// Appends every top-level object of the file to objects; false when the
// file could not be opened. Problems go to log.
bool LoadWorldFile(const std::string& path, ObjectList& objects, ReadLog& log);
// False when the file ended before the object's own fields were read (before
// its children's count): such an object is left out of the scene.
bool ReadObject(CMyGLObject& object, LineReader& reader, ReadLog& log, int depth = 0);
void ReadPlaneBox(CPlaneBox& box, LineReader& reader, ReadLog& log);
void ReadFace(CPlanePlgn& face, LineReader& reader, ReadLog& log);

// The canonical layout; index counts children from 1. Unnamed objects get
// a name (parent's name or "Obj", then ".%02d" of index).
void WriteObject(CMyGLObject& object, std::FILE* file, const std::string& indent, int index);
// A whole scene: top-level objects without indent, numbered from 1.
bool WriteWorldFile(const std::string& path, ObjectList& objects);

}  // namespace korvex
