// Records the GL and GLU calls a lesson makes, with the source line that made
// each one, and plays a recorded frame back.
//  - lesson sources are compiled with platform/gl_trace/traced_gl.h included
//    first: every GL 1.0-1.3 and GLU call written there goes through an inline
//    wrapper that tests one flag and otherwise calls straight through
//  - BeginCapture/EndCapture around a draw keep its calls in a Frame (with
//    the data behind pointers copied, up to a bound)
//  - Replay draws a frame again up to one call, from the state it started in
//  - SetDropping(true) turns every call that only changes GL into nothing
//    while queries still run, so a draw's CPU work goes on without its GL work
//    (wrap a draw in SetDropping(true) ... SetDropping(false))
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl_trace/gl_trace_record.h"

namespace gltrace {

// What a frame keeps at most; past it the frame is marked truncated.
constexpr size_t kMaxCallsPerFrame = 200000;
constexpr size_t kMaxDataPerFrame = size_t(64) << 20;

struct Call {
    uint16_t func = 0;
    uint8_t argCount = 0;
    bool hasResult = false;
    uint32_t firstArg = 0;
    const char* file = "";  // as written by the compiler: relative to the repository
    int line = 0;
    Arg result{};
};

// The state a replay starts from and is put back to after it.
struct Snapshot {
    int matrixMode = 0;
    float modelview[16] = {}, projection[16] = {}, texture[16] = {};
    float color[4] = {}, normal[3] = {}, texCoord[4] = {};
};
Snapshot TakeSnapshot();
void ApplySnapshot(const Snapshot& s);

struct Frame {
    std::vector<Call> calls;
    std::vector<Arg> args;
    std::vector<std::unique_ptr<uint8_t[]>> blocks;  // data copied behind pointer arguments
    uint8_t* current = nullptr;                      // the block small copies go into
    size_t blockUsed = 0, dataBytes = 0;
    bool truncated = false;
    Snapshot start, end;
    const Arg* ArgsOf(const Call& c) const { return args.data() + c.firstArg; }
};

// Starts recording into a new frame (the state now is its start); EndCapture
// stops and keeps the frame, which Captured() returns until the next capture.
void BeginCapture();
void EndCapture();
bool Capturing();
const Frame& Captured();
// Gives the captured frame away (the recorder keeps an empty one).
Frame TakeCaptured();

void SetDropping(bool on);

const char* FuncName(uint16_t func);
// The call as a C programmer writes it: glTranslatef(-1.5, 0, -6).
std::string FormatCall(const Frame& frame, const Call& call);
// file:line of the call.
std::string SourceOf(const Call& call);
bool IsBegin(const Call& c);
bool IsEnd(const Call& c);
bool IsVertex(const Call& c);
bool DrawsPicture(const Call& c);
bool PushesMatrix(const Call& c);  // glPushMatrix, glPushAttrib, glPushClientAttrib
bool PopsMatrix(const Call& c);
// The calls compiled into display list `name` by the lesson's own code
// (as far as one frame's bound), or nullptr.
const Frame* CompiledList(uint32_t name);
// The list name glCallList calls, or -1.
long CalledList(const Frame& frame, const Call& c);

// The frame's calls 0..last (all of them when last >= size) drawn again
// from its start state, with the picture-changing calls after `last` left
// out and every stack and primitive kept balanced; the state calls after it
// still run, so the context ends as the frame left it. With `outline`, what
// call `last` drew is drawn once more in yellow lines over the picture.
// The view rectangle (in window pixels from the lower left) is cleared first,
// so calls before the frame's own clear start from black.
struct ViewRect {
    int x = 0, y = 0, width = 0, height = 0;
};
// `atLast` runs right after call `last` (its primitive ended), before the
// outline: the state then is the state at that call.
void Replay(const Frame& frame, size_t last, bool outline, ViewRect view,
            const std::function<void()>& atLast = {});

}  // namespace gltrace
