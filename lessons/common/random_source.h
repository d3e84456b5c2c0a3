// Where lessons that play by chance take their random numbers: the C
// library's generator by default, a scripted sequence in tests.
#pragma once
#include <cstdlib>

namespace lessons {

using RandomSource = int (*)();

inline int DefaultRandom() {
    return std::rand();
}

// rand % n as the lessons use it: the non-negative remainder of a fresh number.
inline int RandomBelow(RandomSource source, int n) {
    int value = (source ? source : DefaultRandom)() % n;
    return value < 0 ? value + n : value;
}

}  // namespace lessons
