/*
 * Tells the time and sleeps: ticks come from whichever clock is set, while the performance counter
 * and sleeps follow real time regardless.
 */
#include "platform/window/clock.h"

#include <chrono>
#include <thread>

namespace platform {

namespace {
RealClock realClock;
// Never null, since SetClock swaps nullptr for realClock; readers need no check.
Clock* activeClock = &realClock;
}  // namespace

uint64_t RealClock::NowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

Clock& CurrentClock() {
    return *activeClock;
}
void SetClock(Clock* clock) {
    activeClock = clock ? clock : &realClock;
}
uint64_t TickCountMs() {
    return activeClock->NowMs();
}

uint64_t PerformanceCounter() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}
uint64_t PerformanceFrequency() {
    // Must match the nanoseconds PerformanceCounter counts in.
    return 1000000000ull;
}
void SleepMs(uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace platform
