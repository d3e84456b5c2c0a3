// What the generated wrappers need of the recorder: the mode flag read on
// every wrapped call, the argument cell, and the two entry points taken only
// while the mode is not Off.
#pragma once
#include <cstdint>

namespace gltrace {

// One argument or result as recorded: integers, floating point (floats are
// kept as double), or a pointer (copied data while recording).
union Arg {
    int64_t i;
    uint64_t u;
    double d;
    const void* p;
    template <class T>
    static Arg I(T v) {
        Arg a;
        a.i = static_cast<int64_t>(v);
        return a;
    }
    template <class T>
    static Arg U(T v) {
        Arg a;
        a.u = static_cast<uint64_t>(v);
        return a;
    }
    template <class T>
    static Arg F(T v) {
        Arg a;
        a.d = static_cast<double>(v);
        return a;
    }
    static Arg P(const void* v) {
        Arg a;
        a.p = v;
        return a;
    }
};

enum Mode : uint8_t {
    kOff = 0,     // every call goes straight through
    kRecord = 1,  // calls are recorded, then made
    kDrop = 2,    // calls that only change GL are skipped; queries still run
};
extern uint8_t g_mode;

// Records one call (in kRecord); false when the call is to be skipped.
bool Enter(uint16_t id, const char* file, int line, const Arg* args, int count);
// The value the call just made returned.
void Result(Arg value);
// glNewList, glEndList and glDeleteLists, whatever the mode: the calls
// compiled into a list are kept with it, so it can be shown where it is called.
void ListHook(uint16_t id, const Arg* args);

}  // namespace gltrace
