// The operations each compiled-in lesson offers the host, one namespace per
// lesson. Its row in the registry names them.
#pragma once
#include <span>

// clang-format off
namespace lesson01 { int Init(); int Draw(); }
namespace lesson02 { int Init(); int Draw(); }
namespace lesson03 { int Init(); int Draw(); }
namespace lesson04 { int Init(); int Draw(); }
namespace lesson05 { int Init(); int Draw(); }
namespace lesson06 { int Init(); int Draw(); void Kill(); }
namespace lesson07 { int Init(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int); void Kill(); }
namespace lesson08 { int Init(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int); void Kill(); }
namespace lesson09 { int Init(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int); void Kill(); }
namespace lesson10 { int Init(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Kill(); }
namespace lesson11 { int Init(); int Draw(); void Kill(); }
namespace lesson12 { int Init(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Kill(); }
namespace lesson13 { int Init(); int Draw(); void Kill(); }
namespace lesson14 { int Init(); int Draw(); void Kill(); }
namespace lesson15 { int Init(); int Draw(); void Kill(); }
namespace lesson16 { int Init(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int); void Kill(); }
namespace lesson17 { int Init(); int Draw(); void Kill(); }
namespace lesson18 { int Init(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int); void Kill(); }
namespace lesson19 { int Init(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int); void Kill(); }
namespace lesson20 { int Init(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int); void Kill(); }
namespace lesson21 { int Init(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int); void Kill(); }
namespace lesson22 { int Init(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int); void Kill(); }
namespace lesson23 { int Init(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int); void Kill(); }
namespace lesson24 { int Init(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Kill(); }
namespace lesson25 { int Init(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int); }
namespace lesson26 { int Init(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int); void Kill(); }
namespace lesson27 { int Init(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int); void Kill(); }
namespace lesson28 { int Init(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Kill(); }
namespace lesson29 { int Init(); int Draw(); void Kill(); }
namespace lesson30 { int Init(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int milliseconds); void Kill(); }
namespace lesson31 { int Init(); int Draw(); void Kill(); }
namespace lesson32 { int Init(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int milliseconds); void Mouse(int x, int y); void Kill(); }
namespace lesson33 { int Init(); int Draw(); void Kill(); }
namespace lesson34 { int Init(); int Draw(); int Keys(); std::span<const int> HandledKeys(); }
namespace lesson35 { int Init(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int milliseconds); void Kill(); }
namespace lesson36 { int Init(); int Draw(); void Tick(int milliseconds); void Kill(); }
namespace lesson37 { int Init(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int milliseconds); void Kill(); }
namespace lesson38 { int Init(); int Draw(); void Tick(int); }
namespace lesson39 { int Init(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int milliseconds); void Kill(); }
namespace lesson40 { int Init(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int milliseconds); void Kill(); }
namespace lesson41 { int Init(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Kill(); }
namespace lesson42 { int Init(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int milliseconds); void Kill(); }
namespace lesson44 { int Init(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Kill(); }
namespace lesson45 { int Init(); int Draw(); void Tick(int milliseconds); void Kill(); }
namespace lesson46 { int Init(); int Draw(); int Keys(); std::span<const int> HandledKeys(); }
namespace lesson48 { int Init(); int Draw(); void Tick(int milliseconds); void Mouse(int x, int y); void Kill(); }
namespace flight { int Init(); int Draw(); int Keys(); std::span<const int> HandledKeys(); void Tick(int milliseconds); void Mouse(int x, int y); void Kill(); }
// clang-format on
