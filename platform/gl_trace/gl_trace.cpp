/*
 * Records OpenGL calls with copies of their data, formats them as source text and makes them
 * again. Enter appends a call to the display list being compiled, to the running capture, or to
 * both, and tells whether the call is to go on to GL; Result adds a return value to the call just
 * captured. BeginCapture and EndCapture enclose the calls with snapshots of GL state, and Replay
 * starts from the first snapshot and finishes with the second. The capture flags and lists are
 * unlocked globals, and g_mode is derived from them, so a change to the flags must be followed by
 * UpdateMode.
 */
#include "platform/gl_trace/gl_trace.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "platform/gl_trace/gl_trace_calls.h"
#include "platform/gl_trace/gl_trace_table.h"

namespace gltrace {

// Worked out by UpdateMode; change the flags it reads, not this value.
uint8_t g_mode = kOff;

namespace {

// Filled while a capture runs, and moved to captured by EndCapture, so the previous result stays
// readable until the new one is complete.
Frame recording;
Frame captured;
bool capturing = false;
bool dropping = false;
bool lastKept = false;  // whether the call a result belongs to was recorded

constexpr size_t kBlockSize = 64 * 1024;

// Copies bytes into memory the frame owns. Blocks are added and not resized, so earlier pointers
// stay good as the frame grows. Null means the frame's data limit would be passed, and Record then
// marks the frame as truncated.
const uint8_t* CopyData(Frame& f, const void* src, size_t bytes) {
    if (f.dataBytes + bytes > kMaxDataPerFrame) return nullptr;
    uint8_t* dst;
    // Above 16384 bytes the data gets its own block, and the shared block stays current for later
    // small copies.
    if (bytes > kBlockSize / 4) {
        f.blocks.emplace_back(new uint8_t[bytes]);  // a block of its own
        dst = f.blocks.back().get();
    } else {
        if (!f.current || f.blockUsed + bytes > kBlockSize) {
            f.blocks.emplace_back(new uint8_t[kBlockSize]);
            f.current = f.blocks.back().get();
            f.blockUsed = 0;
        }
        dst = f.current + f.blockUsed;
        // Rounding up to 8 keeps the next copy aligned for doubles: 12 bytes move the position by
        // 16, while dataBytes below counts 12.
        f.blockUsed += (bytes + 7) & ~size_t(7);
    }
    std::memcpy(dst, src, bytes);
    f.dataBytes += bytes;
    return dst;
}

// Values a vector setter or getter reads or writes for its pname.
int PnameCount(uint64_t pname) {
    switch (pname) {
        case GL_MODELVIEW_MATRIX:
        case GL_PROJECTION_MATRIX:
        case GL_TEXTURE_MATRIX:
            return 16;
        case GL_AMBIENT:
        case GL_DIFFUSE:
        case GL_SPECULAR:
        case GL_POSITION:
        case GL_EMISSION:
        case GL_AMBIENT_AND_DIFFUSE:
        case GL_FOG_COLOR:
        case GL_LIGHT_MODEL_AMBIENT:
        case GL_TEXTURE_ENV_COLOR:
        case GL_TEXTURE_BORDER_COLOR:
        case GL_OBJECT_PLANE:
        case GL_EYE_PLANE:
        case GL_VIEWPORT:
        case GL_SCISSOR_BOX:
        case GL_COLOR_CLEAR_VALUE:
        case GL_CURRENT_COLOR:
        case GL_CURRENT_TEXTURE_COORDS:
        case GL_CURRENT_RASTER_POSITION:
        case GL_COLOR_WRITEMASK:
            return 4;
        case GL_SPOT_DIRECTION:
        case GL_COLOR_INDEXES:
        case GL_CURRENT_NORMAL:
            return 3;
        case GL_DEPTH_RANGE:
        case GL_POLYGON_MODE:
        case GL_MAX_VIEWPORT_DIMS:
        case GL_POINT_SIZE_RANGE:
        case GL_LINE_WIDTH_RANGE:
            return 2;
        // A pname not listed above counts as a single value, so one that takes a vector needs its
        // own case for Record to copy all of it.
        default:
            return 1;
    }
}

int ComponentsOf(uint64_t format) {
    switch (format) {
        case GL_RGB:
        case GL_BGR:
            return 3;
        case GL_RGBA:
        case GL_BGRA:
            return 4;
        case GL_LUMINANCE_ALPHA:
            return 2;
        // One component covers formats such as GL_ALPHA, GL_LUMINANCE and GL_DEPTH_COMPONENT.
        default:
            return 1;
    }
}

// Serves pixel types and the name types of glCallLists, which is why GL_2_BYTES and GL_3_BYTES
// appear.
int TypeBytes(uint64_t type) {
    switch (type) {
        case GL_UNSIGNED_BYTE:
        case GL_BYTE:
            return 1;
        case GL_UNSIGNED_SHORT:
        case GL_SHORT:
        case GL_2_BYTES:
            return 2;
        case GL_3_BYTES:
            return 3;
        // Bitmap pixels are smaller than a byte, so they have no size here.
        case GL_BITMAP:
            return 0;
        default:
            return 4;
    }
}

// In these types one byte holds a whole pixel, whatever the number of components in the format.
bool PackedType(uint64_t type) {
    switch (type) {
        case GL_UNSIGNED_BYTE_3_3_2:
        case GL_UNSIGNED_BYTE_2_3_3_REV:
            return true;
        default:
            return false;
    }
}

// Bytes an image argument covers under the unpack (or, for reads, pack) state.
size_t ImageBytes(uint64_t format, uint64_t type, int64_t width, int64_t height, bool pack) {
    // Zero stands for an unknown length: Record then keeps the caller's pointer without copying
    // what it leads to.
    if (width <= 0 || height <= 0 || type == GL_BITMAP) return 0;
    GLint alignment = 4, rowLength = 0, skipPixels = 0, skipRows = 0;
    // The state is asked of GL now, so the result is right only while the pixel store settings of
    // the call are in force.
    glGetIntegerv(pack ? GL_PACK_ALIGNMENT : GL_UNPACK_ALIGNMENT, &alignment);
    glGetIntegerv(pack ? GL_PACK_ROW_LENGTH : GL_UNPACK_ROW_LENGTH, &rowLength);
    glGetIntegerv(pack ? GL_PACK_SKIP_PIXELS : GL_UNPACK_SKIP_PIXELS, &skipPixels);
    glGetIntegerv(pack ? GL_PACK_SKIP_ROWS : GL_UNPACK_SKIP_ROWS, &skipRows);
    const size_t pixel = PackedType(type) ? 1
                         : (type == GL_UNSIGNED_SHORT_5_6_5 || type == GL_UNSIGNED_SHORT_4_4_4_4 ||
                            type == GL_UNSIGNED_SHORT_5_5_5_1)
                             ? 2
                         : (type == GL_UNSIGNED_INT_8_8_8_8 || type == GL_UNSIGNED_INT_8_8_8_8_REV)
                             ? 4
                             : size_t(ComponentsOf(format)) * size_t(TypeBytes(type));
    const size_t rowPixels = rowLength > 0 ? size_t(rowLength) : size_t(width);
    size_t row = rowPixels * pixel;
    // Rows start at multiples of the alignment: three GL_RGB pixels of unsigned bytes take 9
    // bytes, rounded up to 12 at alignment 4.
    if (alignment > 1) row = (row + alignment - 1) / alignment * alignment;
    // The last row counts without its padding, as GL does not touch it: an image 3 wide and 2 high
    // needs 12 + 9 = 21 bytes, not 24.
    return size_t(skipRows) * row + size_t(skipPixels) * pixel + size_t(height - 1) * row +
           size_t(width) * pixel;
}

// Bytes behind pointer parameter p of a call with arguments `a`, or 0 when unknown.
size_t PointerBytes(const FuncInfo& fn, const ParamInfo& p, const Arg* a) {
    const size_t element = p.elementSize;
    // For Fixed, p.a is a count of elements; in the other rules a, b and c are positions in the
    // argument list.
    switch (p.rule) {
        case LengthRule::Fixed:
            return element * p.a;
        case LengthRule::Param:
            return a[p.a].i > 0 ? element * size_t(a[p.a].i) : 0;
        case LengthRule::Pname:
            return element * size_t(PnameCount(a[p.a].u));
        case LengthRule::ListNames:
            return a[p.a].i > 0 ? size_t(a[p.a].i) * size_t(TypeBytes(a[p.b].u)) : 0;
        // Two positions are packed into p.c, the width's above the low four bits and the height's
        // in them: 0x34 means argument 3 and argument 4.
        case LengthRule::Image2D:
            return ImageBytes(a[p.a].u, a[p.b].u, a[p.c >> 4].i, a[p.c & 15].i,
                              p.kind == ParamKind::Out);
        case LengthRule::Image1D:
            return ImageBytes(a[p.a].u, a[p.b].u, a[p.c].i, 1, p.kind == ParamKind::Out);
        default:
            (void)fn;
            return 0;
    }
}

}  // namespace

namespace {

// Appends the call to f, its data copied; false when f is full.
bool Record(Frame& f, uint16_t id, const char* file, int line, const Arg* args, int count) {
    // Once one call has been refused nothing more is added, so a truncated frame is an unbroken
    // run of calls from its start.
    if (f.truncated) return false;
    if (f.calls.size() >= kMaxCallsPerFrame) {
        f.truncated = true;
        return false;
    }
    Call c;
    c.func = id;
    c.argCount = static_cast<uint8_t>(count);
    // An index, not a pointer, because args may move in memory as it grows.
    c.firstArg = static_cast<uint32_t>(f.args.size());
    c.file = file;
    c.line = line;
    const FuncInfo& fn = kFuncs[id];
    for (int i = 0; i < count; ++i) {
        Arg a = args[i];
        const ParamInfo& p = fn.params[i];
        // Input data is copied because the caller may change or free it after the call. Output
        // pointers are kept as they are.
        if (p.kind == ParamKind::In && a.p) {
            // The caller's full args array is passed, since a length may depend on an argument
            // that has not been appended yet.
            const size_t bytes = PointerBytes(fn, p, args);
            if (bytes > 0) {
                const uint8_t* copy = CopyData(f, a.p, bytes);
                if (!copy) {
                    // Takes back the arguments already appended for this call, so that args holds
                    // none without a call.
                    f.args.resize(c.firstArg);
                    f.truncated = true;
                    return false;
                }
                a.p = copy;
            }
        }
        f.args.push_back(a);
    }
    f.calls.push_back(c);
    return true;
}

// Display lists as they were compiled, by name, and the one being compiled.
std::map<uint32_t, Frame>& Lists() {
    // A map does not move its elements when others are added or erased, and compilingList relies
    // on that.
    static std::map<uint32_t, Frame> lists;
    return lists;
}
// Points into Lists(); null when no list is open or when the open one is not being kept.
Frame* compilingList = nullptr;
bool listOpen = false;  // between glNewList and glEndList, kept or not
size_t listCalls = 0;   // calls kept in all lists, against the same bound as a frame

void UpdateMode() {
    // Recording comes before dropping, so a list compiled while dropping is still recorded.
    g_mode = capturing || compilingList ? kRecord : dropping ? kDrop : kOff;
}

}  // namespace

void ListHook(uint16_t id, const Arg* args) {
    if (id == kId_glNewList) {
        Frame& list = Lists()[static_cast<uint32_t>(args[0].u)];
        // Compiling a name again replaces its list, so the old calls leave the total first. The
        // min keeps the unsigned total from wrapping below zero.
        listCalls -= std::min(listCalls, list.calls.size());
        list = Frame{};
        // With the budget used up, the name gets an empty frame and its calls are not kept, but
        // listOpen still lets them through to GL.
        compilingList = listCalls < kMaxCallsPerFrame ? &list : nullptr;
        listOpen = true;
    } else if (id == kId_glEndList) {
        // A list that filled up was already counted in Enter, which also cleared the pointer, so
        // it is not counted twice.
        if (compilingList) listCalls += compilingList->calls.size();
        compilingList = nullptr;
        listOpen = false;
    } else if (id == kId_glDeleteLists) {
        const uint64_t first = args[0].u;
        const int64_t range = args[1].i;
        // Walks only names that exist, so a huge range costs nothing extra. First 5 with range 3
        // removes 5, 6 and 7; the sum is made in 64 bits and does not wrap at the 32-bit limit.
        for (auto it = Lists().lower_bound(static_cast<uint32_t>(first));
             it != Lists().end() && range > 0 &&
             it->first < first + static_cast<uint64_t>(range);) {
            // The pointer must go before the erase frees the frame it points to.
            if (&it->second == compilingList) compilingList = nullptr;
            listCalls -= std::min(listCalls, it->second.calls.size());
            it = Lists().erase(it);
        }
    }
    UpdateMode();
}

// Null for a name that has not been compiled. The pointer lasts until that list is deleted;
// compiling the name again changes the frame it points to.
const Frame* CompiledList(uint32_t name) {
    auto it = Lists().find(name);
    return it == Lists().end() ? nullptr : &it->second;
}

// One call may be recorded twice, in the open list and in the capture. The result is true unless
// calls are being dropped with no capture running and no list open; then only functions marked as
// queries pass.
bool Enter(uint16_t id, const char* file, int line, const Arg* args, int count) {
    // A list being compiled is kept whole, and compiled even while dropping.
    if (compilingList && id != kId_glNewList) {
        Record(*compilingList, id, file, line, args, count);
        // A list that reaches its limit keeps what it has, adds that to the total and takes no
        // more calls.
        if (compilingList->truncated) {
            listCalls += compilingList->calls.size();
            compilingList = nullptr;
        }
    }
    // Set anew for each call, so that Result cannot attach a value to an earlier call when this
    // one was not kept.
    lastKept = capturing && Record(recording, id, file, line, args, count);
    // glEndList passes even when listOpen is already false, so that GL can close the list it has
    // open.
    if (dropping && !capturing && !listOpen && id != kId_glEndList) return kFuncs[id].query;
    return true;
}

// Must follow the Enter of the same call directly, because the value goes to the last call in the
// recording.
void Result(Arg value) {
    if (!capturing || !lastKept) return;
    recording.calls.back().hasResult = true;
    recording.calls.back().result = value;
}

Snapshot TakeSnapshot() {
    Snapshot s;
    // GL refuses these queries between glBegin and glEnd, so a capture has to start and end
    // outside such a pair.
    glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
    glGetFloatv(GL_MODELVIEW_MATRIX, s.modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, s.projection);
    glGetFloatv(GL_TEXTURE_MATRIX, s.texture);
    glGetFloatv(GL_CURRENT_COLOR, s.color);
    glGetFloatv(GL_CURRENT_NORMAL, s.normal);
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, s.texCoord);
    return s;
}

void ApplySnapshot(const Snapshot& s) {
    glMatrixMode(GL_TEXTURE);
    glLoadMatrixf(s.texture);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(s.projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(s.modelview);
    // The mode comes after the matrices, since loading them switches it. A zero mode is skipped
    // and leaves GL_MODELVIEW selected.
    if (s.matrixMode) glMatrixMode(static_cast<GLenum>(s.matrixMode));
    glColor4fv(s.color);
    glNormal3fv(s.normal);
    glTexCoord4fv(s.texCoord);
}

void BeginCapture() {
    // Beginning again while a capture runs throws away what it had recorded.
    recording = Frame{};
    recording.calls.reserve(1024);
    recording.args.reserve(4096);
    // Taken before capturing is set, so it describes the state ahead of the first recorded call.
    recording.start = TakeSnapshot();
    capturing = true;
    UpdateMode();
}

void EndCapture() {
    // Without a running capture the previous result is left alone.
    if (!capturing) return;
    capturing = false;
    UpdateMode();
    recording.end = TakeSnapshot();
    captured = std::move(recording);
    // A moved-from frame is not sure to be empty, so a fresh one takes its place.
    recording = Frame{};
}

bool Capturing() {
    return capturing;
}

// The reference stays valid, but its contents change with the next EndCapture or TakeCaptured.
const Frame& Captured() {
    return captured;
}

// Gives the frame and its copied data to the caller and leaves an empty frame for Captured.
Frame TakeCaptured() {
    Frame f = std::move(captured);
    captured = Frame{};
    return f;
}

void SetDropping(bool on) {
    dropping = on;
    UpdateMode();
}

const char* FuncName(uint16_t func) {
    return func < kFuncTableCount ? kFuncs[func].name : "?";
}

namespace {

const char* FindName(const EnumName* table, int count, uint64_t value) {
    for (int i = 0; i < count; ++i)
        if (table[i].value == value) return table[i].name;
    return nullptr;
}

// The binary search needs kAllEnums sorted by value. Where several names share a value, the first
// in the table is returned.
const char* GlobalName(uint64_t value) {
    const EnumName* end = kAllEnums + kAllEnumCount;
    const EnumName* it = std::lower_bound(
        kAllEnums, end, value, [](const EnumName& e, uint64_t v) { return e.value < v; });
    return it != end && it->value == value ? it->name : nullptr;
}

std::string Hex(uint64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "0x%llX", static_cast<unsigned long long>(v));
    return buf;
}

std::string EnumText(int group, uint64_t value) {
    // The parameter's own group is asked first, because GL reuses small values: 1 is GL_LINES for
    // glBegin but GL_ONE for a blend factor.
    if (group >= 0) {
        const GroupInfo& g = kGroups[group];
        if (const char* n = FindName(kGroupEnums + g.first, g.count, value)) return n;
    }
    if (const char* n = GlobalName(value)) return n;
    return Hex(value);
}

std::string BitsText(int group, uint64_t value) {
    if (value == 0) return "0";
    if (group >= 0) {
        const GroupInfo& g = kGroups[group];
        // A name for the whole value wins over a list of single bits.
        if (const char* n = FindName(kGroupEnums + g.first, g.count, value)) return n;
        std::string out;
        uint64_t left = value;
        // Takes single bits from the highest down. 0x4100 becomes GL_COLOR_BUFFER_BIT |
        // GL_DEPTH_BUFFER_BIT when the group names both; bits without a name stay in left and
        // follow as one hex number.
        for (int bit = 31; bit >= 0; --bit) {
            const uint64_t m = uint64_t(1) << bit;
            if (!(left & m)) continue;
            const char* n = FindName(kGroupEnums + g.first, g.count, m);
            if (!n) continue;
            if (!out.empty()) out += " | ";
            out += n;
            left &= ~m;
        }
        if (left) {
            if (!out.empty()) out += " | ";
            out += Hex(left);
        }
        return out;
    }
    return Hex(value);
}

std::string Number(double v) {
    if (v == 0) return "0";  // no "-0"
    char buf[32];
    // Six digits hide the noise of a float widened to double, so 0.1f prints as 0.1.
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

std::string Int(int64_t v) {
    return std::to_string(v);
}

// A short array is shown whole, as an initializer; a long one by its size.
std::string DataText(const ParamInfo& p, const Arg* a, const FuncInfo& fn, const void* data) {
    // Sizes that need the GL (images) are not asked again here.
    if (p.rule == LengthRule::Image1D || p.rule == LengthRule::Image2D)
        return data ? "<pixels>" : "nullptr";
    if (!data) return "nullptr";
    const size_t bytes = PointerBytes(fn, p, a);
    // A zero element size would otherwise divide by zero below.
    const size_t element = p.elementSize ? p.elementSize : 1;
    const size_t count = bytes / element;
    // Up to 16 elements are written out, enough for a 4 by 4 matrix. Output parameters are not
    // read, as their contents were not recorded.
    if (count == 0 || count > 16 || p.kind != ParamKind::In) {
        if (bytes > 0) return "<" + std::to_string(bytes) + " bytes>";
        return "<pointer>";
    }
    std::string out = "{";
    for (size_t i = 0; i < count; ++i) {
        if (i) out += ", ";
        const uint8_t* at = static_cast<const uint8_t*>(data) + i * element;
        // elementType 2 means floating point and 1 signed; other values print as unsigned. memcpy
        // reads the elements without asking for alignment.
        if (p.elementType == 2 && element == 8) {
            double d;
            std::memcpy(&d, at, 8);
            out += Number(d);
        } else if (p.elementType == 2) {
            float fl;
            std::memcpy(&fl, at, 4);
            out += Number(fl);
        } else if (element == 4) {
            int32_t iv;
            std::memcpy(&iv, at, 4);
            out += p.elementType == 1 ? Int(iv) : Int(uint32_t(iv));
        } else if (element == 2) {
            int16_t sv;
            std::memcpy(&sv, at, 2);
            out += p.elementType == 1 ? Int(sv) : Int(uint16_t(sv));
        } else {
            out += p.elementType == 1 ? Int(int8_t(*at)) : Int(*at);
        }
    }
    return out + "}";
}

// Names a pname-dependent scalar as an enum where the pname takes one.
bool PnameTakesEnum(uint64_t pname) {
    const char* n = GlobalName(pname);
    if (!n) return false;
    // Judged by words in the pname's own name: GL_TEXTURE_MIN_FILTER contains FILTER, so its value
    // is looked up as an enum.
    static const char* kWords[] = {"MODE",    "FILTER", "WRAP",    "FUNC",
                                   "COMBINE", "SOURCE", "OPERAND", "SRC"};
    for (const char* w : kWords)
        if (std::strstr(n, w)) return true;
    return false;
}

}  // namespace

std::string FormatCall(const Frame& frame, const Call& call) {
    const FuncInfo& fn = kFuncs[call.func];
    const Arg* a = frame.ArgsOf(call);
    std::string out = fn.name;
    out += '(';
    int pnameIndex = -1;
    // Finds the parameter that gives a PnameValue or PnameFloat its meaning; -1 leaves such values
    // as plain numbers.
    for (int i = 0; i < fn.paramCount; ++i)
        if (std::strcmp(fn.params[i].name, "pname") == 0) pnameIndex = i;
    for (int i = 0; i < call.argCount; ++i) {
        if (i) out += ", ";
        const ParamInfo& p = fn.params[i];
        switch (p.kind) {
            case ParamKind::Enum:
                out += EnumText(p.group, a[i].u);
                break;
            case ParamKind::GluEnum:
                // GLU names have their own table and are tried before the GL ones.
                if (const char* n = FindName(kGluEnums, kGluEnumCount, a[i].u))
                    out += n;
                else
                    out += EnumText(p.group, a[i].u);
                break;
            case ParamKind::Bits:
                out += BitsText(p.group, a[i].u);
                break;
            case ParamKind::Bool:
                out += a[i].u ? "GL_TRUE" : "GL_FALSE";
                break;
            case ParamKind::Float:
                out += Number(a[i].d);
                break;
            case ParamKind::Int:
                out += Int(a[i].i);
                break;
            case ParamKind::Uint:
                out += Int(static_cast<int64_t>(a[i].u));
                break;
            case ParamKind::PnameValue:
            case ParamKind::PnameFloat: {
                const bool isFloat = p.kind == ParamKind::PnameFloat;
                const double v = isFloat ? a[i].d : static_cast<double>(a[i].i);
                // Values below 0x100 stay numbers, because many names share them. With
                // GL_TEXTURE_MIN_FILTER, 9729 is 0x2601 and prints as GL_LINEAR, while 1 prints as
                // 1.
                if (pnameIndex >= 0 && PnameTakesEnum(a[pnameIndex].u) && v >= 0x100 &&
                    v == std::floor(v) && GlobalName(static_cast<uint64_t>(v)))
                    out += GlobalName(static_cast<uint64_t>(v));
                else
                    out += isFloat ? Number(v) : Int(a[i].i);
                break;
            }
            case ParamKind::In:
                out += DataText(p, a, fn, a[i].p);
                break;
            case ParamKind::Out:
                out += "<out>";
                break;
            case ParamKind::Object:
                out += "quadric";
                break;
        }
    }
    out += ')';
    if (call.hasResult) {
        // Results that are pointers are shown by a word instead of an address.
        if (fn.name[2] == 'G' && std::strcmp(fn.name, "glGetString") == 0)
            out += " = <string>";
        else if (std::strcmp(fn.name, "glIsEnabled") == 0)
            out += call.result.u ? " = GL_TRUE" : " = GL_FALSE";
        else if (std::strcmp(fn.name, "gluNewQuadric") == 0)
            out += " = quadric";
        else
            out += " = " + Int(static_cast<int64_t>(call.result.u));
    }
    return out;
}

std::string SourceOf(const Call& call) {
    return std::string(call.file) + ":" + std::to_string(call.line);
}

bool IsBegin(const Call& c) {
    return c.func == kId_glBegin;
}
bool IsEnd(const Call& c) {
    return c.func == kId_glEnd;
}
bool IsVertex(const Call& c) {
    return std::strncmp(kFuncs[c.func].name, "glVertex", 8) == 0;
}
bool DrawsPicture(const Call& c) {
    return kFuncs[c.func].draws;
}
// Despite the name, pushes of attributes and client attributes count too, and PopsMatrix matches
// them.
bool PushesMatrix(const Call& c) {
    return c.func == kId_glPushMatrix || c.func == kId_glPushAttrib ||
           c.func == kId_glPushClientAttrib;
}
bool PopsMatrix(const Call& c) {
    return c.func == kId_glPopMatrix || c.func == kId_glPopAttrib ||
           c.func == kId_glPopClientAttrib;
}
// Only glCallList gives a name; glCallLists, like other calls, gives -1.
long CalledList(const Frame& frame, const Call& c) {
    if (c.func != kId_glCallList) return -1;
    return static_cast<long>(frame.ArgsOf(c)[0].u);
}

namespace {

// Memory the replayed calls write into: never moved, as GL may keep it
// (a selection buffer is written when the mode changes back).
constexpr size_t kScratchBytes = size_t(32) << 20;
// Allocated on first use, kept until the program ends and shared by the replayed calls, so its
// contents last only until another call writes there.
uint8_t* Scratch() {
    static std::unique_ptr<uint8_t[]> scratch(new uint8_t[kScratchBytes]);
    return scratch.get();
}

// Whether call c can be made again: outputs must fit the scratch memory.
bool Replayable(const Frame& frame, const Call& c) {
    const FuncInfo& fn = kFuncs[c.func];
    if (!fn.replayed) return false;
    const Arg* a = frame.ArgsOf(c);
    for (int i = 0; i < fn.paramCount; ++i) {
        const ParamInfo& p = fn.params[i];
        if (p.kind != ParamKind::Out) continue;
        size_t bytes = p.rule == LengthRule::None ? 0 : PointerBytes(fn, p, a);
        // Counted as 16 elements, the most PnameCount gives, whatever the pname.
        if (p.rule == LengthRule::Pname) bytes = 16 * size_t(p.elementSize);
        // An output of unknown size is not replayed, because nothing shows that it would fit.
        if (bytes == 0 || bytes > kScratchBytes) return false;
    }
    return true;
}

// Replay and DrawOutline make their recorded calls through here, and a call that cannot be
// repeated is passed over silently. Copied input data belongs to the frame, so the frame must
// outlive the call.
void Make(const Frame& frame, const Call& c) {
    if (!Replayable(frame, c)) return;
    const Arg* a = frame.ArgsOf(c);
    // The lesson's own selection and feedback buffers: GL writes them later.
    if (c.func == kId_glSelectBuffer) {
        ::glSelectBuffer(static_cast<GLsizei>(a[0].i),
                         const_cast<GLuint*>(static_cast<const GLuint*>(a[1].p)));
        return;
    }
    if (c.func == kId_glFeedbackBuffer) {
        ::glFeedbackBuffer(static_cast<GLsizei>(a[0].i), static_cast<GLenum>(a[1].u),
                           const_cast<GLfloat*>(static_cast<const GLfloat*>(a[2].p)));
        return;
    }
    ReplayCall(c.func, a, Scratch());
}

// What call `last` drew, again, in yellow lines: linear fog that covers
// everything paints every fragment in its colour, whatever the call's own
// colours, lights and textures.
void DrawOutline(const Frame& frame, size_t first, size_t last) {
    // Has to run outside glBegin and glEnd, where GL refuses glPushAttrib; Replay closes a cut
    // primitive first. The matching pop brings back the settings changed here.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    // The linear fog factor is (end - z) / (end - start). At distance 5 that is (-1 - 5) / 1 = -6,
    // clamped to 0, which leaves only the fog colour.
    glFogf(GL_FOG_START, -2.0f);
    glFogf(GL_FOG_END, -1.0f);
    const GLfloat yellow[4] = {1.0f, 0.9f, 0.1f, 1.0f};
    glFogfv(GL_FOG_COLOR, yellow);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glLineWidth(2.0f);
    glPointSize(4.0f);
    bool open = false;
    for (size_t i = first; i <= last; ++i) {
        const Call& c = frame.calls[i];
        if (IsBegin(c)) open = true;
        if (IsEnd(c)) open = false;
        Make(frame, c);
    }
    // The range may stop at a vertex, before the glEnd that was recorded for its block.
    if (open) glEnd();
    glPopAttrib();
}

// The pushes a replay has made and not yet popped, to undo at its end.
struct OpenPushes {
    // These small values share the vector with matrix modes such as GL_MODELVIEW (0x1700) and
    // cannot be mistaken for one.
    enum Kind : GLenum { kAttrib = 1, kClientAttrib = 2 };
    GLenum mode = GL_MODELVIEW;
    std::vector<GLenum> open;  // a matrix mode, or kAttrib / kClientAttrib
    void Note(const Frame& frame, const Call& c) {
        if (c.func == kId_glMatrixMode) mode = static_cast<GLenum>(frame.ArgsOf(c)[0].u);
        if (c.func == kId_glPushMatrix) open.push_back(mode);
        if (c.func == kId_glPushAttrib) open.push_back(kAttrib);
        if (c.func == kId_glPushClientAttrib) open.push_back(kClientAttrib);
        // GL pops the stack of the current matrix mode, so only a push made in that mode is
        // forgotten.
        if (c.func == kId_glPopMatrix) Forget(mode);
        if (c.func == kId_glPopAttrib) Forget(kAttrib);
        if (c.func == kId_glPopClientAttrib) Forget(kClientAttrib);
    }
    // Removes the newest entry of one kind, which need not be the last entry, since each kind has
    // its own stack in GL. A pop without a noted push changes nothing.
    void Forget(GLenum kind) {
        for (size_t i = open.size(); i-- > 0;)
            if (open[i] == kind) {
                open.erase(open.begin() + static_cast<long>(i));
                return;
            }
    }
    void Unwind() {
        for (size_t i = open.size(); i-- > 0;) {
            if (open[i] == kAttrib) {
                glPopAttrib();
            } else if (open[i] == kClientAttrib) {
                glPopClientAttrib();
            } else {
                // The mode must be selected first, or the pop would hit another stack. The mode
                // left behind is put right by the end snapshot in Replay.
                glMatrixMode(open[i]);
                glPopMatrix();
            }
        }
        open.clear();
    }
};

}  // namespace

// Makes the frame's calls in order with the picture as it stood after call `last`. The calls after
// it are still gone through, but drawing ones are left out, so that matrices, lists and other
// state reach the end of the frame as they did when recorded.
void Replay(const Frame& frame, size_t last, bool outline, ViewRect view,
            const std::function<void()>& atLast) {
    if (view.width > 0 && view.height > 0) {
        // Saves the clear values, masks and scissor that are about to change. The scissor limits
        // the clear to the view; a view without area skips the clear.
        glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT |
                     GL_SCISSOR_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(view.x, view.y, view.width, view.height);
        glClearColor(0, 0, 0, 0);
        glClearDepth(1);
        glClearStencil(0);
        // glClear obeys the write masks, so all of them are opened first.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glStencilMask(~0u);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glPopAttrib();
    }
    // An empty frame leaves only the cleared view, and atLast is not run.
    if (frame.calls.empty()) return;
    // An index past the end means the whole frame.
    if (last >= frame.calls.size()) last = frame.calls.size() - 1;
    ApplySnapshot(frame.start);
    bool inBegin = false, compiling = false;
    size_t blockStart = 0;
    OpenPushes stacks;
    // A push may come before the first glMatrixMode in the frame, so tracking starts from the
    // snapshot's mode.
    stacks.mode =
        frame.start.matrixMode ? static_cast<GLenum>(frame.start.matrixMode) : GL_MODELVIEW;
    for (size_t i = 0; i < frame.calls.size(); ++i) {
        const Call& c = frame.calls[i];
        const bool after = i > last;
        if (c.func == kId_glNewList) compiling = true;
        if (c.func == kId_glEndList) compiling = false;
        if (IsBegin(c)) {
            blockStart = i;
            if (!after) inBegin = true;
        }
        // Drawing calls inside a list being compiled are still made; skipping them would leave
        // holes in the list.
        if (after && !compiling && DrawsPicture(c)) continue;
        if (IsEnd(c)) inBegin = false;
        Make(frame, c);
        stacks.Note(frame, c);
        if (i == last) {
            // A primitive cut short still ends here.
            if (inBegin) {
                glEnd();
                inBegin = false;
            }
            // Runs when the picture holds everything up to `last` and before the outline is drawn
            // over it.
            if (atLast) atLast();
            // A clear has no shape to outline, and a call that is only being compiled has drawn
            // nothing yet.
            if (outline && !compiling && DrawsPicture(c) && c.func != kId_glClear) {
                // A call inside a primitive is outlined from its glBegin, because one vertex alone
                // draws nothing; another drawing call is outlined by itself.
                bool block = IsEnd(c) || IsVertex(c) || IsBegin(c);
                DrawOutline(frame, block ? blockStart : i, i);
            }
        }
    }
    // A frame cut short by its bound can end with pushes or a list left open.
    if (compiling) glEndList();
    // The pops come before the end snapshot, which loads only the top matrix of each stack and
    // must reach the level that remains.
    stacks.Unwind();
    ApplySnapshot(frame.end);
}

}  // namespace gltrace
