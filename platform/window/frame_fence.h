// Unattended runs wait for the driver: each presented frame waits for the GL
// work of the frame before it, so the driver's queue cannot grow however
// busy the machine is, and a timed frame is one whose drawing has finished
// (with or without a display, where a swap alone waits for nothing).
#pragma once
#include <cstdint>

namespace platform {

// Off by default: a person's run keeps the driver's own pace.
void SetSwapWaitsForDrawing(bool on);
// Called right after a swap: waits for the fence of the previous frame and
// sets one behind this frame's work (glFinish where the driver has no
// fences). Does nothing while waiting is off.
void FencePresentedFrame();
// How many swaps have waited for the frame before them (or for their own).
uint64_t FramesWaitedFor();
// The context `context` (an SDL context) is going away: its fence with it.
void ForgetFrameFence(void* context);

}  // namespace platform
