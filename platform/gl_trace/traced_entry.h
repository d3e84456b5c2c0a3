// An extension entry point a lesson fetched itself, recorded as the GL
// function it stands for: declare the pointer as
//     gltrace::Entry<PFNGLACTIVETEXTUREARBPROC, gltrace::kId_glActiveTexture> activeTexture;
// and assign and call it as before; each call records the line it is written on.
#pragma once
#include <cstddef>
#include <type_traits>

#include "platform/gl_trace/gl_trace_calls.h"

namespace gltrace {

template <class T>
Arg ArgOf(T v) {
    if constexpr (std::is_pointer_v<T>)
        return Arg::P(v);
    else if constexpr (std::is_floating_point_v<T>)
        return Arg::F(v);
    else if constexpr (std::is_signed_v<T>)
        return Arg::I(v);
    else
        return Arg::U(v);
}

template <class Fn, uint16_t Id>
class Entry;

template <class R, class... A, uint16_t Id>
class Entry<R (*)(A...), Id> {
  public:
    using Pointer = R (*)(A...);
    Entry(Pointer fn = nullptr) : fn_(fn) {}  // NOLINT: as the pointer it stands for
    Entry& operator=(Pointer fn) {
        fn_ = fn;
        return *this;
    }
    explicit operator bool() const { return fn_ != nullptr; }
    bool operator==(std::nullptr_t) const { return fn_ == nullptr; }
    // The caller's file and line (std::source_location is missing from the
    // standard library as clang 14 sees it; these built-ins serve both compilers).
    R operator()(A... a, const char* file = __builtin_FILE(), int line = __builtin_LINE()) const {
        if (__builtin_expect(g_mode != 0, 0)) {
            const Arg args[] = {ArgOf(a)..., Arg::U(0)};
            if (!Enter(Id, file, line, args, sizeof...(A))) return R();
        }
        return fn_(a...);
    }

  private:
    Pointer fn_;
};

}  // namespace gltrace
