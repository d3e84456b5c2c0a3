// Fixtures that bring the host up the way the programs do: HeadlessHostTest
// without a display (windows and contexts are records, faults on request),
// GlHostTest with a real window and rendering context.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui/message_box.h"
#include "platform/window/clock.h"
#include "platform/window/window.h"

namespace testing_support {

class HostTestBase : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Makes id current and opens the main window (which runs its init).
    bool StartLesson(const char* id);
    // Delivers every waiting message to its window (timers included, when due).
    void PumpMessages();
    // Posts a key down (and up) to the main window and pumps it.
    void KeyDown(int virtualKey);
    void KeyUp(int virtualKey);
    void PressKey(int virtualKey) {
        KeyDown(virtualKey);
        KeyUp(virtualKey);
    }
    // One idle pass as the main loop makes it: draw, swap, frame commands.
    void IdlePass();
    // Where the host's start directory is during a test.
    std::string ScratchDirectory() const;

    platform::ManualClock clock;
    platform::MessageRecorder messages;
    std::string startDirectory;
};

class HeadlessHostTest : public HostTestBase {
  protected:
    void SetUp() override;
};

class GlHostTest : public HostTestBase {
  protected:
    using Rgb = std::array<uint8_t, 3>;
    // Runs the lesson's draw without swapping, so the back buffer can be read.
    void DrawOnly();
    Rgb PixelAt(int x, int y);  // window coordinates, origin bottom-left
    // Where (x, y, z) lands after placing it with transform (applied to a
    // fresh identity modelview), through the current projection and viewport.
    std::array<int, 2> Project(const std::function<void()>& transform, double x, double y,
                               double z);
    Rgb PixelAtObject(const std::function<void()>& transform, double x, double y, double z);
    // Colours equal within tolerance per channel (drivers round 0.5 either way).
    static ::testing::AssertionResult ColourNear(Rgb actual, Rgb expected, int tolerance = 2);
};

// The staged tree (build/stage), where Data/ and HelpText/ are.
std::string StageDirectory();

}  // namespace testing_support
