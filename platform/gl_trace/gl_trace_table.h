// The generated description of every recorded function: parameters, how
// long the data behind a pointer is, and the names of enum values.
#pragma once
#include <cstdint>

#include "platform/gl_trace/gl_trace_record.h"

namespace gltrace {

enum class ParamKind : uint8_t {
    Enum,
    Bits,
    Bool,
    Float,
    Int,
    Uint,
    PnameValue,  // a scalar whose meaning the call's pname gives (an enum for modes)
    PnameFloat,
    GluEnum,
    In,      // data read by the call, copied while recording
    Out,     // memory the call writes
    Object,  // an object of the lesson's (a quadric), kept as it is
};

// How many bytes a pointer parameter reads: elementSize times...
enum class LengthRule : uint8_t {
    None,       // unknown: the pointer is kept, not copied
    Fixed,      // a: a fixed count
    Param,      // a: the count is parameter a
    Pname,      // a: the count follows from the enum in parameter a
    ListNames,  // a, b: count parameter and type parameter of glCallLists
    Image2D,    // a, b, c: format, type, width*16+height parameters
    Image1D,    // a, b, c: format, type, width parameters
};

struct ParamInfo {
    const char* name;
    ParamKind kind;
    int16_t group;  // index into kGroups, or -1
    LengthRule rule;
    uint8_t elementSize;
    uint8_t elementType;  // 0 unsigned, 1 signed, 2 floating point
    uint8_t a, b, c;
};

struct FuncInfo {
    const char* name;
    const ParamInfo* params;
    uint8_t paramCount;
    bool returns;
    bool replayed;  // false for GLU's CPU-only functions and object makers
    bool query;     // has a result or writes memory: runs even while dropping
    bool draws;     // touches the picture (or begins/ends a primitive)
};

struct EnumName {
    uint32_t value;
    const char* name;
};
struct GroupInfo {
    const char* name;
    int first, count;
    bool bitmask;
};

extern const FuncInfo kFuncs[];
extern const int kFuncTableCount;
extern const EnumName kGroupEnums[];
extern const GroupInfo kGroups[];
extern const int kGroupCount;
extern const EnumName kAllEnums[];
extern const int kAllEnumCount;
extern const EnumName kGluEnums[];
extern const int kGluEnumCount;

// Makes call `id` with the recorded arguments; `scratch` takes what it writes.
void ReplayCall(uint16_t id, const Arg* args, void* scratch);

}  // namespace gltrace
