/*
 * Turns tagged text into trees of objects and turns such trees back into text. LoadWorldFile looks
 * for record openings and hands each record to ReadObject, which recurses for children and passes
 * polyhedra to ReadPlaneBox and ReadFace. They all pull lines from one shared LineReader, so each
 * must stop exactly where its caller resumes. Problems go to a ReadLog and reading carries on with
 * whatever was understood. The order of fields matters: points come before the faces that index
 * them, and the child count comes after the object's own fields. WriteObject emits that order.
 */
#include "korvex/scene/world_file.h"

#include <GL/gl.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/files/files.h"

namespace korvex {

// The count goes on rising after the limit, so with a limit of 8 the first eight problems are
// stored in full, the ninth becomes the closing notice and the tenth onwards leave no text.
void ReadLog::Add(const std::string& file, int line, const std::string& what) {
    otherProblems_ = true;
    // One bad file must not bury the others: keep the first few of each.
    const int seen = reported_[file]++;
    if (seen < kMostPerFile)
        problems.push_back(file + (line > 0 ? ", line " + std::to_string(line) : "") + ": " + what);
    else if (seen == kMostPerFile)
        problems.push_back(file + ": more problems follow");
}

// Add always sets otherProblems_, so the earlier value is put back afterwards. Without that,
// OnlyMissingFiles could not tell an absent file from a damaged one.
void ReadLog::AddMissing(const std::string& file, const std::string& what) {
    const bool others = otherProblems_;
    Add(file, 0, what);
    otherProblems_ = others;
}

// ahead_ works as a stack: the byte to be read next is at the back, so a run of bytes has to be
// returned last byte first.
int LineReader::Get() {
    if (ahead_.empty()) return std::fgetc(file_);
    int c = ahead_.back();
    ahead_.pop_back();
    return c;
}

// EOF is not stored, since it is no byte of the file; asking the stream again reports the end once
// more.
void LineReader::Unget(int c) {
    if (c != EOF) ahead_.push_back(c);
}

// Only a CR directly followed by LF is folded. A lone CR is returned as an ordinary character and
// the byte after it goes back.
int LineReader::TextChar() {
    int c = Get();
    if (c != '\r') return c;
    int next = Get();
    if (next == '\n') return next;
    Unget(next);
    return c;
}

// Returns false only when nothing is left to read. An empty line gives true with an empty string,
// and a last line without a line break still counts as a line.
bool LineReader::Next(std::string& line) {
    // Pushed-back text comes first and leaves lineNumber_ alone, so problems found in it are
    // reported on the line it came from.
    if (hasPending_) {
        hasPending_ = false;
        line = std::move(pending_);
        return true;
    }
    line.clear();
    int c = TextChar();
    if (c == EOF) return false;
    // The number rises only when a new line starts; later pieces of a long line keep the number of
    // the first.
    if (!midLine_) ++lineNumber_;
    while (c != EOF && c != '\n') {
        line.push_back(static_cast<char>(c));
        if (line.size() == kLineChars) break;
        c = TextChar();
    }
    midLine_ = false;
    if (c == '\n' || c == EOF) return true;
    // A full piece; a line break right after it ends its line here.
    int next = TextChar();
    // A line of exactly 511 characters has its line break consumed here; otherwise the next call
    // would return an extra empty line.
    if (next == '\n' || next == EOF) return true;
    midLine_ = true;
    Unget(next);
    // A character is never cut in two: its first bytes go to the next piece.
    if ((next & 0xC0) == 0x80) {
        // A next byte of the form 10xxxxxx continues a UTF-8 character, so step back to its lead
        // byte. With 0xC3 as byte 511 and 0xA9 next, start is 510, the piece shrinks to 510 bytes
        // and 0xC3 is read again before 0xA9.
        size_t start = line.size() - 1;
        while (start > 0 && (static_cast<unsigned char>(line[start]) & 0xC0) == 0x80) --start;
        // Requiring start above 0 keeps the piece from becoming empty, so every call makes
        // progress even on a long run of continuation bytes.
        if (start > 0 && static_cast<unsigned char>(line[start]) >= 0xC0) {
            // The byte after the piece is already on the stack, so these go on top of it from last
            // to first. The cast keeps them in the range fgetc returns, so byte 0xFF is not
            // mistaken for EOF.
            for (size_t i = line.size(); i-- > start;) Unget(static_cast<unsigned char>(line[i]));
            line.resize(start);
        }
    }
    return true;
}

// There is a single slot: a second push before the next read would replace the first.
void LineReader::PushBack(std::string rest) {
    pending_ = std::move(rest);
    hasPending_ = true;
}

// Peeks one byte and puts it back, so the check consumes nothing. Text held in pending_ or ahead_
// counts as unread even if the stream itself is finished.
bool LineReader::AtEnd() {
    if (hasPending_ || !ahead_.empty()) return false;
    int c = std::fgetc(file_);
    if (c == EOF) return true;
    std::ungetc(c, file_);
    return false;
}

// Takes the first bracketed word, brackets included. A line such as "<name>  <BoxMan>" therefore
// yields "<name>", and the second pair is left for ReadName.
std::string ExtractTag(const std::string& line) {
    size_t open = line.find('<');
    if (open == std::string::npos) return {};
    size_t close = line.find('>', open);
    if (close == std::string::npos) return {};
    return line.substr(open, close - open + 1);
}

namespace {
// Strips spaces and one final line break; tabs stay. A text holding just a line break becomes
// empty, which is the npos case in the last erase.
std::string TrimSpaces(std::string text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    text.erase(0, first);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    size_t last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}
}  // namespace

std::string ExtractValue(const std::string& line, const std::string& tag) {
    size_t at = line.find(tag);
    if (at == std::string::npos) return {};
    return TrimSpaces(line.substr(at + tag.size()));
}

int ReadFloats(const std::string& text, float* out, int count) {
    const char* p = text.c_str();
    int read = 0;
    while (read < count) {
        char* end = nullptr;
        float value = std::strtof(p, &end);
        // Stops at the first field that is no finite number, leaving it and the later ones
        // untouched: "1.5 2 x" with count 3 writes two values and returns 2.
        if (end == p || !std::isfinite(value)) break;
        out[read++] = value;
        p = end;
    }
    return read;
}

namespace {

// A decimal field as "%d" reads it: 0 when it is not a number.
long ReadInteger(const char*& p, bool& ok) {
    char* end = nullptr;
    // strtol does not clear errno itself, so an old ERANGE would otherwise look like an overflow
    // of this number.
    errno = 0;
    long value = std::strtol(p, &end, 10);
    ok = end != p;
    if (!ok) return 0;
    if (errno == ERANGE) value = value < 0 ? LONG_MIN : LONG_MAX;
    p = end;
    return value;
}

// A count a record declares, kept within what a reader will allocate.
int ReadCount(const std::string& value, int most, const char* what, LineReader& reader,
              ReadLog& log) {
    const char* p = value.c_str();
    bool ok = false;
    long n = ReadInteger(p, ok);
    if (!ok) {
        log.Add(reader.Path(), reader.LineNumber(), std::string(what) + " is not a number");
        return 0;
    }
    if (n < 0) {
        log.Add(reader.Path(), reader.LineNumber(), std::string(what) + " is negative");
        return 0;
    }
    if (n > most) {
        log.Add(
            reader.Path(), reader.LineNumber(),
            std::string(what) + " " + std::to_string(n) + " is more than " + std::to_string(most));
        return most;
    }
    return static_cast<int>(n);
}

// Fewer numbers than the field has are legal (the rest keep their values);
// a field with no number at all is reported.
void ReadVector(const std::string& value, Vector_3D& v, LineReader& reader, ReadLog& log,
                const std::string& tag) {
    // Starting from the present values lets a short field change only its first components: "5"
    // read over 1, 2, 3 gives 5, 2, 3.
    float f[3] = {v.x, v.y, v.z};
    if (ReadFloats(value, f, 3) == 0)
        log.Add(reader.Path(), reader.LineNumber(), tag + " holds no number");
    v = {f[0], f[1], f[2]};
}

void ReadColour(const std::string& value, float* colour, LineReader& reader, ReadLog& log,
                const std::string& tag) {
    if (ReadFloats(value, colour, 4) == 0)
        log.Add(reader.Path(), reader.LineNumber(), tag + " holds no number");
}

// "<BoxMan> the figure" gives the name "BoxMan" and the comment "the figure". Without a complete
// bracket pair the name is emptied and the whole value is kept as the comment.
void ReadName(const std::string& value, CMyGLObject& object) {
    size_t open = value.find('<');
    size_t close = open == std::string::npos ? open : value.find('>', open);
    if (close == std::string::npos) {
        object.name.clear();
        object.comment = value;
        return;
    }
    object.name = value.substr(open + 1, close - open - 1);
    object.comment = TrimSpaces(value.substr(close + 1));
}

// Said once, where the reading stopped: the records around it end there too.
void EndedInside(LineReader& reader, ReadLog& log, const std::string& what) {
    if (reader.endReported) return;
    reader.endReported = true;
    log.Add(reader.Path(), reader.LineNumber(), "the file ends early, inside " + what);
}

std::string RecordName(const CMyGLObject& object, int openedOnLine) {
    if (!object.name.empty()) return "the record of \"" + object.name + "\"";
    return "the record opened on line " + std::to_string(openedOnLine);
}

}  // namespace

// Lines with other tags, the opening "<PlaneArea>" among them, are skipped until the closing tag.
// A repeated count starts the face's lists afresh.
void ReadFace(CPlanePlgn& face, LineReader& reader, ReadLog& log) {
    std::string line;
    for (;;) {
        if (!reader.Next(line)) return EndedInside(reader, log, "a face");
        std::string tag = ExtractTag(line);
        if (tag == "</PlaneArea>") return;
        if (tag != "<numPoints>") continue;
        int wanted = ReadCount(ExtractValue(line, tag), kMostFacePoints, "a face's point count",
                               reader, log);
        face.indices.clear();
        face.points.clear();
        // Indices can be resolved only against points the box already holds, so its point block
        // has to come first in the file.
        const size_t pointCount = face.box ? face.box->points.size() : 0;
        // The indices may be spread over several lines; each pass takes one line and uses it up,
        // or stops when enough have been read.
        while (wanted > 0) {
            if (!reader.Next(line)) {
                EndedInside(reader, log, "a face's point indices");
                break;
            }
            const char* p = line.c_str();
            while (wanted > 0) {
                while (*p == ' ' || *p == '\t') ++p;
                if (!*p) break;
                bool ok = false;
                long index = ReadInteger(p, ok);
                if (!ok) {
                    log.Add(reader.Path(), reader.LineNumber(), "a point index is not a number");
                    // Gives up on the remaining indices but keeps the text. With a count of 3 and
                    // the line "0 1 </PlaneArea>", the closing tag fails as a number, is pushed
                    // back below and then ends the face normally.
                    wanted = 0;
                    break;
                }
                // indices receives an entry for every number read, points only for those that name
                // a point of the box, so the two lists can differ in length. The stored pointers
                // refer to points owned by the box.
                face.indices.push_back(static_cast<int16_t>(index));
                if (index >= 0 && static_cast<size_t>(index) < pointCount)
                    face.points.push_back(face.box->points[index].get());
                else
                    log.Add(reader.Path(), reader.LineNumber(),
                            "point index " + std::to_string(index) + " is not a point");
                --wanted;
            }
            // Text after the last index on its line is read as the next line.
            while (*p == ' ' || *p == '\t') ++p;
            if (*p) reader.PushBack(p);
        }
        // Runs once the list is finished, even if it was cut short, so the plane is worked out
        // from the points that were found.
        face.ComputePlane();
    }
}

void ReadPlaneBox(CPlaneBox& box, LineReader& reader, ReadLog& log) {
    std::string line;
    for (;;) {
        if (!reader.Next(line)) return EndedInside(reader, log, "a polyhedron");
        std::string tag = ExtractTag(line);
        if (tag == "</PlaneBox>") return;
        if (tag == "<numPoints>") {
            int n = ReadCount(ExtractValue(line, tag), kMostPoints, "a point count", reader, log);
            for (int i = 0; i < n; ++i) {
                // The limit applies to the box as a whole, since a second "<numPoints>" block
                // appends to the points of the first.
                if (box.points.size() >= static_cast<size_t>(kMostPoints)) break;
                if (!reader.Next(line)) return EndedInside(reader, log, "a polyhedron's points");
                auto point = std::make_unique<Vector_3D>();
                ReadVector(line, *point, reader, log, "a point");
                box.points.push_back(std::move(point));
            }
        } else if (tag == "<numPlanes>") {
            int m = ReadCount(ExtractValue(line, tag), kMostPlanes, "a face count", reader, log);
            for (int i = 0; i < m; ++i) {
                if (box.planes.size() >= static_cast<size_t>(kMostPlanes)) break;
                // Checked before a face is made, so a file that ends between two faces does not
                // add an empty one.
                if (reader.AtEnd()) return EndedInside(reader, log, "a polyhedron's faces");
                auto face = std::make_unique<CPlanePlgn>();
                face->box = &box;
                // The face gets the material as read so far, so the owner's colour lines must
                // stand before the polyhedron, as WriteObject places them.
                if (box.owner) face->material = box.owner->material;
                ReadFace(*face, reader, log);
                box.planes.push_back(std::move(face));
            }
        }
    }
}

// Unknown tags fall through the chain without effect; this is also how a child's own "<GLObject>"
// line and the "<Material>" heading are passed over.
bool ReadObject(CMyGLObject& object, LineReader& reader, ReadLog& log, int depth) {
    // A top-level record opened on the line just read, a child's on the next.
    const int openedOnLine = reader.LineNumber() + (depth > 0 ? 1 : 0);
    bool fieldsRead = false;  // its children's count reached: its own fields are all there
    std::string line;
    for (;;) {
        if (!reader.Next(line)) {
            EndedInside(reader, log, RecordName(object, openedOnLine));
            // An object cut off among its children is kept with those already read; one cut off
            // earlier is dropped by the caller.
            return fieldsRead;
        }
        const std::string tag = ExtractTag(line);
        if (tag.empty()) continue;
        if (tag == "</GLObject>") return true;
        const std::string value = ExtractValue(line, tag);
        CMaterial& m = object.material;
        if (tag == "<style>")
            object.kind = KindFromName(value);
        else if (tag == "<name>")
            ReadName(value, object);
        else if (tag == "<pos>")
            ReadVector(value, object.pos, reader, log, tag);
        else if (tag == "<ang>")
            ReadVector(value, object.ang, reader, log, tag);
        else if (tag == "<angMin>")
            ReadVector(value, object.angMin, reader, log, tag);
        else if (tag == "<angMax>")
            ReadVector(value, object.angMax, reader, log, tag);
        else if (tag == "<cfnt>")
            ReadVector(value, object.cfnt, reader, log, tag);
        else if (tag == "<lbh>")
            ReadVector(value, object.lbh, reader, log, tag);
        else if (tag == "<ambient>")
            ReadColour(value, m.ambient, reader, log, tag);
        else if (tag == "<diffuse>")
            ReadColour(value, m.diffuse, reader, log, tag);
        else if (tag == "<specular>")
            ReadColour(value, m.specular, reader, log, tag);
        else if (tag == "<emission>")
            ReadColour(value, m.emission, reader, log, tag);
        else if (tag == "<shininess>") {
            if (ReadFloats(value, &m.shininess, 1) < 1)
                log.Add(reader.Path(), reader.LineNumber(), "<shininess> holds no number");
        } else if (tag == "<PlaneBox>") {
            // A second block replaces the first; the old one is released.
            object.planeBox = std::make_unique<CPlaneBox>();
            // The owner must be set before the box is read, because the faces take their material
            // through it.
            object.planeBox->owner = &object;
            ReadPlaneBox(*object.planeBox, reader, log);
        } else if (tag == "<numChilds>") {
            fieldsRead = true;
            int n = ReadCount(value, kMostChildren, "a child count", reader, log);
            // Top-level objects have depth 0, so with a limit of 64 an object at depth 62 may
            // still have children and one at depth 63 may not.
            if (n > 0 && depth + 1 >= kDeepestNesting) {
                log.Add(reader.Path(), reader.LineNumber(), "objects are nested too deeply");
                n = 0;
            }
            for (int i = 0; i < n; ++i) {
                if (reader.AtEnd()) {
                    EndedInside(reader, log,
                                object.name.empty()
                                    ? "the children of " + RecordName(object, openedOnLine)
                                    : "the children of \"" + object.name + "\"");
                    break;
                }
                // One budget covers the whole file, top-level records and children alike. The test
                // sees the value before the decrement, so 65536 objects pass and the next is
                // refused.
                if (reader.objectsLeft-- <= 0) {
                    log.Add(reader.Path(), reader.LineNumber(), "the file holds too many objects");
                    break;
                }
                auto child = std::make_unique<CMyGLObject>();
                child->parent = &object;
                CMyGLObject& placed = *child;
                // The child joins the list before it is read; placed refers to the heap object
                // itself, so it stays valid when the list moves its pointers.
                object.children.push_back(std::move(child));
                // A child cut off before its fields were read would stand in
                // the scene as a default shape: it is left out.
                if (!ReadObject(placed, reader, log, depth + 1)) {
                    object.children.back()->DeleteTree();
                    object.children.pop_back();
                }
            }
        }
    }
}

bool LoadWorldFile(const std::string& path, ObjectList& objects, ReadLog& log) {
    std::FILE* file = platform::OpenFile(path, "r");
    if (!file) return false;
    // The limit is 16 MB, or 16777216 bytes. A larger file still returns true, because false is
    // kept for a file that could not be opened.
    if (platform::FileSize(file) > kLargestWorldFile) {
        log.Add(path, 0,
                "the file is larger than " + std::to_string(kLargestWorldFile >> 20) +
                    " MB and is not read");
        std::fclose(file);
        return true;
    }
    LineReader reader(file, path);
    const size_t before = objects.size();
    std::string line;
    while (reader.Next(line)) {
        // Lines outside a record are ignored. The search accepts the tag anywhere in the line, and
        // a closing "</GLObject>" does not match because of its slash.
        if (line.find("<GLObject>") == std::string::npos) continue;
        if (reader.AtEnd()) break;  // a record opened on the last line holds nothing
        if (reader.objectsLeft-- <= 0) {
            log.Add(path, reader.LineNumber(), "the file holds too many objects");
            break;
        }
        auto object = std::make_unique<CMyGLObject>();
        CMyGLObject& placed = *object;
        objects.push_back(std::move(object));
        if (!ReadObject(placed, reader, log)) {
            objects.back()->DeleteTree();
            objects.pop_back();
        }
    }
    std::fclose(file);
    // A file with no object in it would leave its part of the scene empty
    // without a word.
    if (objects.size() == before && !reader.endReported)
        log.Add(path, 0, "no object could be read from the file");
    return true;
}

namespace {

constexpr const char* kIndentUnit = "   ";

void WritePlaneBox(CPlaneBox& box, std::FILE* file, const std::string& j) {
    const std::string ju = j + kIndentUnit, k = j + kIndentUnit + kIndentUnit;
    std::fprintf(file, "%s<PlaneBox>\n", j.c_str());
    std::fprintf(file, "%s<numPoints> %d\n", j.c_str(), static_cast<int>(box.points.size()));
    for (const auto& p : box.points)
        std::fprintf(file, "%s%6.2f  %6.2f  %6.2f\n", ju.c_str(), p->x, p->y, p->z);
    std::fprintf(file, "%s<numPlanes> %d\n", j.c_str(), static_cast<int>(box.planes.size()));
    for (const auto& face : box.planes) {
        const std::string ku = k + kIndentUnit;
        std::fprintf(file, "%s<PlaneArea>\n", k.c_str());
        // Count and indices both come from the resolved points, so they agree with each other;
        // indices that matched no point when read are not written.
        std::fprintf(file, "%s<numPoints> %d\n", k.c_str(), static_cast<int>(face->points.size()));
        std::fprintf(file, "%s", ku.c_str());
        for (const Vector_3D* p : face->points) std::fprintf(file, "%d  ", box.IndexOf(p));
        std::fprintf(file, "\n%s</PlaneArea>\n", ku.c_str());
    }
    std::fprintf(file, "%s</PlaneBox>\n", j.c_str());
}

// The tag argument brings its own brackets and spacing. The width of 6 is a minimum, and the
// spaces between the fields keep longer numbers apart.
void Write3(std::FILE* file, const std::string& indent, const char* tag, const Vector_3D& v) {
    std::fprintf(file, "%s%s%6.2f %6.2f %6.2f\n", indent.c_str(), tag, v.x, v.y, v.z);
}

void Write4(std::FILE* file, const std::string& indent, const char* tag, const float* c) {
    std::fprintf(file, "%s%s%6.2f %6.2f %6.2f %6.2f\n", indent.c_str(), tag, c[0], c[1], c[2],
                 c[3]);
}

}  // namespace

void WriteObject(CMyGLObject& object, std::FILE* file, const std::string& indent, int index) {
    const std::string iu = indent + kIndentUnit, iuu = iu + kIndentUnit;
    // The name is stored in the object and so outlasts the save. It is set before the children are
    // written because they build on it: an unnamed third top-level object becomes "Obj.03" and its
    // unnamed second child "Obj.03.02".
    if (object.name.empty()) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%02d", index);
        object.name = (object.parent ? object.parent->name : std::string("Obj")) + suffix;
    }
    std::fprintf(file, "%s<GLObject>\n", indent.c_str());
    std::fprintf(file, "%s<style>%s\n", indent.c_str(), KindName(object.kind));
    std::fprintf(file, "%s<name>  <%s> %s\n", indent.c_str(), object.name.c_str(),
                 object.comment.c_str());
    Write3(file, iu, "<pos>  ", object.pos);
    Write3(file, iu, "<ang>  ", object.ang);
    Write3(file, iu, "<angMin>  ", object.angMin);
    Write3(file, iu, "<angMax>  ", object.angMax);
    Write3(file, iu, "<cfnt> ", object.cfnt);
    Write3(file, iu, "<lbh>  ", object.lbh);
    std::fprintf(file, "%s<Material>\n", iu.c_str());
    Write4(file, iu, "<ambient>  ", object.material.ambient);
    Write4(file, iu, "<diffuse>  ", object.material.diffuse);
    Write4(file, iu, "<specular>  ", object.material.specular);
    Write4(file, iu, "<emission>  ", object.material.emission);
    std::fprintf(file, "%s<shininess>  %6.2f\n", iu.c_str(), object.material.shininess);
    // The polyhedron is written only for objects of kind PLANE_BOX; a box held by an object of
    // another kind does not reach the file.
    if (object.kind == PLANE_BOX && object.planeBox) WritePlaneBox(*object.planeBox, file, iuu);
    // Stays after all other fields: ReadObject takes this tag as the sign that the object's own
    // fields are complete and reads the children straight after it.
    std::fprintf(file, "%s<numChilds>  %d\n", iu.c_str(), static_cast<int>(object.children.size()));
    int childIndex = 0;
    for (auto& child : object.children) {
        // Refreshes the link first, since the recursive call reads the parent's name for an
        // unnamed child.
        child->parent = &object;
        WriteObject(*child, file, iuu, ++childIndex);
    }
    // The name after the closing tag is there for human readers; ExtractTag stops at the first
    // bracket pair and still sees "</GLObject>".
    std::fprintf(file, "%s</GLObject><%s>%s\n", indent.c_str(), object.name.c_str(),
                 object.comment.c_str());
}

// Opening with "w" empties an existing file at once. The result is that of fclose, which also
// flushes text still in the buffer.
bool WriteWorldFile(const std::string& path, ObjectList& objects) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    int index = 0;
    for (auto& object : objects) WriteObject(*object, file, "", ++index);
    return std::fclose(file) == 0;
}

}  // namespace korvex
