// Tick counts and sleeps. Everything that measures time (timers, lessons that
// time themselves) reads the current Clock, so tests and fixed-step runs can
// drive time by hand.
#pragma once
#include <cstdint>

namespace platform {

class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start, never going backwards.
    virtual uint64_t NowMs() const = 0;
};

// Follows the machine's steady clock.
class RealClock : public Clock {
  public:
    uint64_t NowMs() const override;
};

// Moves only when told to: for tests and for reproducible runs.
class ManualClock : public Clock {
  public:
    uint64_t NowMs() const override { return now_; }
    void Advance(uint64_t ms) { now_ += ms; }
    void Set(uint64_t ms) { now_ = ms; }

  private:
    uint64_t now_ = 0;
};

Clock& CurrentClock();
// nullptr goes back to the real clock. The clock must outlive its use.
void SetClock(Clock* clock);

uint64_t TickCountMs();           // CurrentClock().NowMs()
uint64_t PerformanceCounter();    // high-resolution count, real time
uint64_t PerformanceFrequency();  // counts per second
void SleepMs(uint32_t ms);        // real sleep, blocks the thread

}  // namespace platform
