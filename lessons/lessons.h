// The operations each compiled-in lesson offers the host, one namespace per
// lesson. Its row in the registry names them.
#pragma once
#include <span>

namespace lessons {
// Gives the lessons a common set of function names, kept apart by namespace, so that one host can
// drive them alike. A lesson declares only the operations it has: Init and Draw are in every
// namespace, Keys comes paired with HandledKeys, and Tick, Mouse and Kill appear where needed.
// LessonValue is only announced here, which is enough to declare Values; code that defines or
// calls Values needs its full definition. Parameter lists must match the lesson's own definitions,
// because a Tick defined without its int would be a separate overload and leave the declared one
// undefined at link time.
struct LessonValue;
}

// clang-format off
namespace lesson01 { int Init(); int Draw(); }
namespace lesson02 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); }
namespace lesson03 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); }
namespace lesson04 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); }
namespace lesson05 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); }
namespace lesson06 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); void Kill(); }
namespace lesson07 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int); void Kill(); }
namespace lesson08 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int); void Kill(); }
namespace lesson09 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int); void Kill(); }
namespace lesson10 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Kill(); }
namespace lesson11 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); void Kill(); }
namespace lesson12 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Kill(); }
namespace lesson13 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); void Kill(); }
namespace lesson14 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); void Kill(); }
namespace lesson15 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); void Kill(); }
namespace lesson16 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int); void Kill(); }
namespace lesson17 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); void Kill(); }
namespace lesson18 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int); void Kill(); }
namespace lesson19 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int); void Kill(); }
namespace lesson20 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int); void Kill(); }
namespace lesson21 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int); void Kill(); }
namespace lesson22 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int); void Kill(); }
namespace lesson23 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int); void Kill(); }
namespace lesson24 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Kill(); }
namespace lesson25 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int); }
namespace lesson26 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int); void Kill(); }
namespace lesson27 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int); void Kill(); }
namespace lesson28 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Kill(); }
namespace lesson29 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); void Kill(); }
namespace lesson30 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int milliseconds); void Kill(); }
namespace lesson31 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); void Kill(); }
namespace lesson32 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int milliseconds); void Mouse(int x, int y); void Kill(); }
namespace lesson33 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); void Kill(); }
namespace lesson34 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); int Keys(); std::span<const int> HandledKeys(); }
namespace lesson35 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int milliseconds); void Kill(); }
namespace lesson36 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); void Tick(int milliseconds); void Kill(); }
namespace lesson37 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int milliseconds); void Kill(); }
namespace lesson38 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); void Tick(int); }
namespace lesson39 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int milliseconds); void Kill(); }
namespace lesson40 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int milliseconds); void Kill(); }
namespace lesson41 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Kill(); }
namespace lesson42 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int milliseconds); void Kill(); }
namespace lesson44 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Kill(); }
namespace lesson45 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); void Tick(int milliseconds); void Kill(); }
namespace lesson46 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); int Keys(); std::span<const int> HandledKeys(); }
namespace lesson48 { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); void Tick(int milliseconds); void Mouse(int x, int y); void Kill(); }
namespace flight { int Init(); std::span<const lessons::LessonValue> Values(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int milliseconds); void Mouse(int x, int y); void Kill(); }
// clang-format on
