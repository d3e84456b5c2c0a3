// The space flight in a real context: its picture, picking under the mouse
// in a window anywhere on the screen, frame commands run inside its draw,
// and play/stop from its keys.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdlib>

#include "flight/flight.h"
#include "flight/view_dialog.h"
#include "host/host.h"
#include "host/registry.h"
#include "host/shared_state.h"
#include "host/ui.h"
#include "platform/input/keys.h"
#include "platform/media/sound.h"
#include "platform/ui/dialog.h"
#include "tests/support/host_fixture.h"

namespace {

using flight::state;
using lessons::CollisionVector;
using testing_support::GlHostTest;
using V = CollisionVector;

// Drives the space flight through the real host: SetUp starts lesson X4 with a sound recorder in
// place, and the tests then act through keys, posted messages or direct calls into flight and read
// the results back from the global state. Since the lesson shares that state, the fixed camera and
// selection are written after the lesson has started, over whatever its start left there. Key
// tests press, run the host's frame commands and release, because a key takes effect in
// ProcessFrameCommands and not in KeyDown.
class FlightTest : public GlHostTest {
  protected:
    void SetUp() override {
        GlHostTest::SetUp();
        // Installed before the lesson starts, so sounds asked for during the start are recorded
        // too.
        platform::SetSoundPlayer(&sounds);
        ASSERT_TRUE(StartLesson("X4"));
        state.chaseMode = 0;
        state.flightCameraAngle = 0;
        state.flightCameraPosition = V(0, -50, 1000);
        state.flightCameraDirection = V(0, 0, -10);
        state.selectedTarget = 0;
    }
    void TearDown() override {
        // The recorder is a member of the fixture, so the global pointer to it has to go before
        // the fixture does.
        platform::SetSoundPlayer(nullptr);
        GlHostTest::TearDown();
    }
    // Every target far off to the side but one, straight ahead of the camera.
    void LineUp(int target, const V& where) {
        // With ten targets the column at x -480, y 480 runs from z -480 to -210, 30 apart, well
        // clear of the middle of the view.
        for (int i = 0; i < state.targetCount; ++i)
            state.targetPositions[i] = V(-480, 480, -480 + 30 * i);
        state.targetPositions[target] = where;
    }
    // Puts the mouse over a world point, in screen coordinates as the host keeps them.
    void MouseOver(const V& p) {
        // GL rows count from the bottom and client rows from the top, hence the flip: in a view
        // 600 high, GL row 400 is client row 200.
        auto at = Project([] { flight::PlaceFlightCamera(); }, p.x, p.y, p.z);
        int x = at[0], y = host::viewHeight - at[1];
        host::mainWindow->ClientToScreen(x, y);
        host::mouseX = x;
        host::mouseY = y;
    }
    platform::SoundRecorder sounds;
};

TEST_F(FlightTest, InitSetsUpTenTargetsInsideTheBoxAndDrawsSkyAndGround) {
    EXPECT_STREQ(host::currentLessonId, "X4");
    EXPECT_EQ(state.targetCount, 10);
    EXPECT_NE(state.skyTextures[0], 0u);
    EXPECT_NE(state.groundTextures[0], 0u);
    EXPECT_NE(state.sparkTexture, 0u);
    EXPECT_TRUE(messages.entries.empty())
        << (messages.entries.empty() ? "" : messages.entries[0].caption + messages.entries[0].text);
    DrawOnly();
    Rgb sky = PixelAt(400, 560), ground = PixelAt(400, 20);
    // The three channels add up to at most 765; a sum over 60 rules out a ground left black.
    EXPECT_GT(int(ground[0]) + ground[1] + ground[2], 60) << "textured ground at the bottom";
    EXPECT_NE(sky, ground);
}

TEST_F(FlightTest, PickingSelectsTheTargetUnderTheMouseInAMovedWindow) {
    // Away from the screen's corner, screen and client coordinates differ, so a pick that mixed
    // them up would miss.
    host::mainWindow->SetPosition(210, 130);
    PumpMessages();
    LineUp(4, V(60, -20, 400));
    MouseOver(state.targetPositions[4]);
    EXPECT_EQ(flight::PickTarget(), 4);

    // Two on one line of sight: the nearer one wins.
    state.targetPositions[6] = V(60 * 0.5, -35, 700);  // halfway between the camera and target 4
    MouseOver(state.targetPositions[6]);
    // Target 4 still lies under the mouse, about 604 units from the camera, while target 6 is
    // about 302 away.
    EXPECT_EQ(flight::PickTarget(), 6);

    // A click through the window procedure rides along with it.
    auto at = Project([] { flight::PlaceFlightCamera(); }, 30, -35, 700);
    // The message carries client coordinates, x in the low 16 bits and y in the next 16, so
    // ClientToScreen is not applied here.
    platform::PostMessage(host::mainWindow, platform::MessageKind::LeftButtonDown, 0,
                          int64_t(uint32_t(at[0]) | uint32_t(host::viewHeight - at[1]) << 16));
    PumpMessages();
    EXPECT_EQ(state.selectedTarget, 6);
    EXPECT_EQ(state.chaseMode, 1);
    EXPECT_TRUE(state.viewDialogShown);
}

TEST_F(FlightTest, PickingFindsTheTargetWithTheViewBetweenTheBars) {
    host::InstallHostUi();
    host::CloseMainWindow();
    ASSERT_TRUE(StartLesson("X4"));  // again, now with the menu, toolbar and status bar
    // Without bars above and below the view, the rows would need no correction and the test would
    // prove nothing.
    ASSERT_GT(host::ViewTop(), 0);
    ASSERT_GT(host::ViewBottom(), 0);
    LineUp(4, V(60, -20, 400));
    auto at = Project([] { flight::PlaceFlightCamera(); }, 60, -20, 400);
    // Client rows count from the top of the window, GL rows from its bottom.
    int x = at[0], y = host::mainWindow->ClientHeight() - at[1];
    // MouseOver does not fit here: it flips with viewHeight, while these rows span the whole
    // client area, bars included.
    host::mainWindow->ClientToScreen(x, y);
    host::mouseX = x;
    host::mouseY = y;
    EXPECT_EQ(flight::PickTarget(), 4);
}

TEST_F(FlightTest, ClickingEmptySkyChangesNothing) {
    LineUp(2, V(0, 0, 0));
    // Differs from the 0 of SetUp, so a miss that reset the selection would show as well as one
    // that stored -1.
    state.selectedTarget = 1;
    host::mouseX = 5;
    host::mouseY = 5;
    host::mainWindow->ClientToScreen(host::mouseX, host::mouseY);
    EXPECT_EQ(flight::PickTarget(), -1);
    flight::Mouse(host::mouseX, host::mouseY);
    EXPECT_EQ(state.selectedTarget, 1);
    EXPECT_EQ(state.chaseMode, 0);
}

// A lesson switch asked for between two targets completes after the draw.
TEST_F(FlightTest, SwitchAskedForInsideTheDrawHappensAfterItReturns) {
    // Static, so that the hook can use them without capturing; they are cleared again on the next
    // line because statics outlive a run of the test.
    static bool insideDraw = false, switchedInside = false;
    insideDraw = switchedInside = false;
    host::Hooks().selectLesson = [](platform::Window&) {
        if (insideDraw) switchedInside = true;
        // The hook drops the key and Ctrl itself, so the request is used up before the lesson
        // changes.
        host::keyState['L'] = 0;
        host::ctrlHeld = 0;
        host::SwitchLesson("05. Solid shapes");
    };
    host::ctrlHeld = 1;
    host::keyState['L'] = 1;
    platform::Window* before = host::mainWindow;
    insideDraw = true;
    EXPECT_EQ(host::DrawCurrentLesson(), 1);
    insideDraw = false;
    EXPECT_FALSE(switchedInside);
    EXPECT_EQ(host::mainWindow, before) << "the window lives until the draw is over";
    EXPECT_STREQ(host::currentLessonId, "X4");
    // The keys are still held from before the draw, so the pending request is carried out here.
    host::ProcessFrameCommands();
    EXPECT_STREQ(host::currentLessonId, "05");
}

TEST_F(FlightTest, FullScreenToggleInsideATickWaitsForTheTickToEnd) {
    host::ctrlHeld = 1;
    host::keyState[platform::vk::Return] = 1;
    platform::Window* before = host::mainWindow;
    host::TickCurrentLesson();  // steps and draws, running frame commands per target
    EXPECT_EQ(host::mainWindow, before);
    EXPECT_EQ(host::keyState[platform::vk::Return], 1) << "still pending";
    host::ProcessFrameCommands();
    EXPECT_EQ(host::keyState[platform::vk::Return], 0);
    ASSERT_NE(host::mainWindow, nullptr);
    EXPECT_STREQ(host::currentLessonId, "X4");
    // The toggle must leave the lesson usable: its quadric exists and a further draw goes through.
    EXPECT_NE(state.targetQuadric, nullptr);
    DrawOnly();
}

TEST_F(FlightTest, NewLandscapeKeyClearsThePlayFlagAndTheTimerKeepsRunning) {
    // Makes sure the 0 expected below comes from the key and not from the start.
    ASSERT_EQ(host::animationRunning, 1);
    KeyDown('L');
    host::ProcessFrameCommands();
    KeyUp('L');
    EXPECT_EQ(host::animationRunning, 0);
    V before = state.targetPositions[0];
    clock.Advance(200);
    PumpMessages();
    const V after = state.targetPositions[0];
    EXPECT_TRUE(after.x != before.x || after.y != before.y || after.z != before.z)
        << "the timer still ticks: the targets fly on";
    // Hills only raise the flat ground of 150.
    int low = 255;
    // A minimum of exactly 150 means no cell was lowered and at least one stayed flat.
    for (uint8_t b : state.heightMap) low = std::min<int>(low, b);
    EXPECT_EQ(low, 150);
}

TEST_F(FlightTest, PictureIndicesWrapAtEightWhenDrawn) {
    state.groundIndex = 0;
    state.skyIndex = 7;
    for (int i = 0; i < 9; ++i) {
        KeyDown('G');
        host::ProcessFrameCommands();
        KeyUp('G');
    }
    KeyDown('F');
    host::ProcessFrameCommands();
    KeyUp('F');
    // The key handler just counts up; the draw does the wrapping, so 9 becomes 1 and the sky's 7 +
    // 1 = 8 becomes 0.
    EXPECT_EQ(state.groundIndex, 9);
    DrawOnly();
    EXPECT_EQ(state.groundIndex, 1);
    EXPECT_EQ(state.skyIndex, 0);
}

TEST_F(FlightTest, SelectionIsClampedWhenInitResetsTheCount) {
    // Ten targets plus five make 15, so 14 is the last valid index; after the restart it lies
    // beyond the ten that remain.
    for (int i = 0; i < 5; ++i) flight::AddTarget();
    state.selectedTarget = 14;
    host::KillCurrentLesson();
    host::CloseMainWindow();
    ASSERT_TRUE(StartLesson("X4"));
    EXPECT_EQ(state.targetCount, 10);
    EXPECT_EQ(state.selectedTarget, 0);
}

TEST_F(FlightTest, CollisionsStartBurstsAndAskForTheSound) {
    for (int tick = 0; tick < 300; ++tick) flight::StepFlight();
    bool burst = false;
    // An alpha above 0 marks a burst still showing.
    for (const auto& e : state.flightExplosions) burst = burst || e.alpha > 0;
    EXPECT_TRUE(burst);
    state.flightSoundOn = 1;
    // The pair starts 60 apart and closes by 4 a step, so even their centres would meet after 15
    // of the 20 steps.
    state.targetPositions[0] = V(0, 0, 0);
    state.targetVelocities[0] = V(2, 0, 0);
    state.targetPositions[1] = V(60, 0, 0);
    state.targetVelocities[1] = V(-2, 0, 0);
    // Drops earlier requests, so the first entry comes from the steps that follow.
    sounds.entries.clear();
    for (int tick = 0; tick < 20; ++tick) flight::StepFlight();
    ASSERT_FALSE(sounds.entries.empty());
    EXPECT_EQ(sounds.entries[0].path, "Data/Explode.wav");
}

TEST_F(FlightTest, ViewDialogButtonsMoveTheCameraAndF2HidesAndShowsIt) {
    state.selectedTarget = 2;
    state.targetVelocities[2] = V(4, 1, 0);
    KeyDown(113);  // F2: ride along
    host::ProcessFrameCommands();
    KeyUp(113);
    ASSERT_EQ(state.chaseMode, 1);
    platform::Dialog* dialog = flight::ViewDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->Visible());
    state.chaseOffset = V(25, 25, 0);
    dialog->Click(flight::kViewFore);
    dialog->Click(flight::kViewTop);
    // From (25, 25, 0) the two clicks together move the offset by +10 in x and -10 in y.
    EXPECT_NEAR(state.chaseOffset.x, 35, 1e-9);
    EXPECT_NEAR(state.chaseOffset.y, 15, 1e-9);
    KeyDown(113);
    host::ProcessFrameCommands();
    KeyUp(113);
    EXPECT_EQ(state.chaseMode, 0);
    EXPECT_FALSE(dialog->Visible());
    // Gone with the window; made again on the next request.
    host::KillCurrentLesson();
    host::CloseMainWindow();
    // The old dialog pointer is no longer usable from here on, so the checks below ask
    // ViewDialog() again.
    EXPECT_EQ(flight::ViewDialog(), nullptr);
    ASSERT_TRUE(StartLesson("X4"));
    flight::ShowViewDialog();
    ASSERT_NE(flight::ViewDialog(), nullptr);
    EXPECT_TRUE(flight::ViewDialog()->Visible());
}

}  // namespace
