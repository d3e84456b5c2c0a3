// The host's spine without a display: dispatch through the registry, the key
// convention, host key combinations, window creation and its failures,
// timers, mouse coordinates and the search for the Data directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/command_line.h"
#include "host/host.h"
#include "host/last_lesson.h"
#include "host/lesson_names.h"
#include "host/registry.h"
#include "host/shared_state.h"
#include "lessons/common/lesson_kit.h"
#include "platform/files/files.h"
#include "platform/input/keys.h"
#include "tests/support/host_fixture.h"

namespace {

namespace vk = platform::vk;
using platform::MessageKind;
using testing_support::HeadlessHostTest;

// A lesson that records what the host asks of it.
struct Calls {
    int init = 0, draw = 0, keys = 0, tick = 0, mouse = 0, kill = 0;
    // Starts at -1, so a tick that never came cannot be taken for one that was told some real
    // length.
    int lastTickLength = -1, mouseX = 0, mouseY = 0;
    // TestInit and TestDraw hand these back to the host; 1 stands for success, so a fresh record
    // describes a lesson that works.
    int initResult = 1, drawResult = 1;
    // Init, draw, tick, kill and the two key actions append here, and tests compare the whole
    // sequence. Mouse calls and key checks only raise their counters, so they never show up in an
    // expected order.
    std::vector<std::string> order;
};
// The registry rows hold plain functions with no object to pass along, so the record has to live
// outside them. SetUp replaces it before each test.
Calls calls;

int TestInit() {
    ++calls.init;
    calls.order.push_back("init");
    lessons::ClaimLessonId("T1");
    return calls.initResult;
}
int TestDraw() {
    ++calls.draw;
    calls.order.push_back("draw");
    return calls.drawResult;
}
// The actions log their own letter, which lets a test see which row of the key table acted and in
// what order.
void ToggleA() {
    calls.order.push_back("A");
}
void ToggleB() {
    calls.order.push_back("B");
}
// The order of the rows matters: with both flags set, the row for A is found first and B does not
// act.
constexpr lessons::KeyAction kTestKeys[] = {{'A', ToggleA}, {'B', ToggleB}};
// Counts the visit even when no key matches, so a test can tell "the lesson was asked" from "a key
// acted". The result is 1 when a row acted and 0 otherwise.
int TestKeys() {
    ++calls.keys;
    return lessons::HandleKeys(kTestKeys);
}
void TestTick(int length) {
    ++calls.tick;
    calls.lastTickLength = length;
    calls.order.push_back("tick");
}
void TestMouse(int x, int y) {
    ++calls.mouse;
    calls.mouseX = x;
    calls.mouseY = y;
}
void TestKill() {
    ++calls.kill;
    calls.order.push_back("kill");
}
// Logs a name of its own and leaves calls.init alone, so a switch to T2 cannot be confused with T1
// being initialised again.
int OtherInit() {
    lessons::ClaimLessonId("T2");
    calls.order.push_back("init T2");
    return 1;
}

// T1 fills every slot and T2 leaves keys, tick, mouse and kill empty, to cover both sides of the
// dispatch. The values are positional, so a new field in the middle of the entry type would shift
// them. The flag after the tick function is the step mark, set for T1 alone.
constexpr host::LessonEntry kTestLessons[] = {
    {"T1", TestInit, TestDraw, TestKeys, TestTick, true, TestMouse, TestKill},
    {"T2", OtherInit, TestDraw, nullptr, nullptr, 0, nullptr, nullptr},
};

class HostSpine : public HeadlessHostTest {
  protected:
    // The base fixture is set up first; then the record is emptied and the test registry
    // installed, so nothing carries over from the test before.
    void SetUp() override {
        HeadlessHostTest::SetUp();
        calls = Calls{};
        host::SetRegistry(kTestLessons);
    }
    // Clears the log but not the counters: calls.init is already 1 when a test body begins, which
    // is why one re-creation of the window gives 2. A failed ASSERT here leaves only this helper,
    // and the test body still runs on.
    void StartTestLesson() {
        ASSERT_TRUE(StartLesson("T1"));
        calls.order.clear();
    }
};

// --- registry and dispatch ----------------------------------------------------

TEST_F(HostSpine, DispatchReachesTheCurrentLessonsSlots) {
    StartTestLesson();
    host::TickCurrentLesson();
    EXPECT_EQ(calls.lastTickLength, 15) << "lessons marked with the step are told 15";
    host::MouseCurrentLesson(7, 9);
    EXPECT_EQ(calls.mouse, 1);
    host::KillCurrentLesson();
    EXPECT_EQ(calls.kill, 1);
}

TEST_F(HostSpine, EmptySlotsAndUnknownIdsDoNothing) {
    StartTestLesson();
    // Writing the id directly changes the current lesson without a switch: no kill, no init and
    // the same window. The dispatch calls look the id up when they are made, so the next call
    // already goes to T2.
    std::strcpy(host::currentLessonId, "T2");  // no keys, tick, mouse or kill
    EXPECT_EQ(host::KeysCurrentLesson(), 0);
    host::TickCurrentLesson();
    host::MouseCurrentLesson(1, 1);
    host::KillCurrentLesson();
    // The counters only ever go up, so a sum of 0 proves that all four are 0.
    EXPECT_EQ(calls.tick + calls.mouse + calls.kill + calls.keys, 0);

    std::strcpy(host::currentLessonId, "99");
    EXPECT_EQ(host::InitCurrentLesson(), 0);
    EXPECT_EQ(host::DrawCurrentLesson(), 0);
    EXPECT_EQ(host::KeysCurrentLesson(), 0);
    std::strcpy(host::currentLessonId, "T");  // a prefix is not a match
    EXPECT_EQ(host::DrawCurrentLesson(), 0);
    EXPECT_EQ(calls.draw, 0);
}

TEST_F(HostSpine, SingleLessonRegistryIgnoresTheId) {
    // The span leaves out T2, and the single row then answers for "01", an id that it does not
    // carry.
    host::SetRegistry(std::span(kTestLessons, 1), host::RegistryMatch::AnyId);
    std::strcpy(host::currentLessonId, "01");
    EXPECT_EQ(host::DrawCurrentLesson(), 1);
    EXPECT_EQ(calls.draw, 1);
}

// The id has no registry row, so the init dispatch returns 0, which window creation treats the
// same way as a lesson whose own init failed.
TEST_F(HostSpine, UnknownLessonFailsWindowCreationWithItsMessage) {
    EXPECT_FALSE(StartLesson("99"));
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].text, "Initialization Failed.");
    EXPECT_EQ(messages.entries[0].caption, "ERROR");
    EXPECT_EQ(host::mainWindow, nullptr) << "the half-made window was released first";
}

// --- the key convention ---------------------------------------------------------

TEST_F(HostSpine, KeyConventionActsOnTheFirstKeyOnceAndClearsAll) {
    // One row gives the flags set beforehand, the expected return value, the actions expected in
    // the log and whether the flags must all be 0 afterwards.
    struct Case {
        std::vector<int> down;
        int result;
        std::vector<std::string> acted;
        bool cleared;
    };
    const Case cases[] = {
        {{}, 0, {}, false},
        {{'Z'}, 0, {}, false},  // not its key: untouched
        {{'B'}, 1, {"B"}, true},
        {{'B', 'A'}, 1, {"A"}, true},  // table order decides, not press order
        {{'A', 'Z'}, 1, {"A"}, true},  // unrelated flags are cleared too
    };
    for (const Case& c : cases) {
        // Needed for each case: the unhandled Z of the second case stays set and would otherwise
        // leak into the third.
        host::ClearKeyState();
        calls.order.clear();
        for (int key : c.down) host::keyState[key] = 1;
        EXPECT_EQ(TestKeys(), c.result);
        EXPECT_EQ(calls.order, c.acted);
        bool anySet = false;
        for (uint8_t flag : host::keyState) anySet |= flag != 0;
        // A flag may survive only if one was set and no row acted. For Z alone this expects true;
        // for no keys at all, and for B, it expects false.
        EXPECT_EQ(anySet, !c.cleared && !c.down.empty());
    }
}

// --- input messages ---------------------------------------------------------------

TEST_F(HostSpine, CtrlIsKeptApartAndAnyKeyUpCancelsIt) {
    StartTestLesson();
    // Ctrl has its own flag and its slot in the key table stays 0, so a lesson's key check never
    // sees it.
    KeyDown(vk::Control);
    EXPECT_EQ(host::ctrlHeld, 1);
    EXPECT_EQ(host::keyState[vk::Control], 0);
    KeyDown('Q');
    // This pass lets the host see Q while it is down, so the release that follows belongs to a key
    // already handled.
    IdlePass();
    KeyUp('Q');  // an unrelated key-up
    EXPECT_EQ(host::ctrlHeld, 0);
    KeyDown(vk::Return);
    IdlePass();
    EXPECT_FALSE(host::fullScreenMode) << "Enter alone after the cancelled Ctrl";
}

// Keys typed faster than a frame: a key released after Ctrl went down
// cancels it for the keys pressed after that release, in the same pass too.
TEST_F(HostSpine, AKeyReleasedInsideOneFrameCancelsCtrlForTheKeysAfterIt) {
    // A lambda without captures can still reach a static local. It is set back to 0 because a
    // static keeps its value if the test runs again in the same process.
    static int lists = 0;
    lists = 0;
    host::Hooks().selectLesson = [](platform::Window&) { ++lists; };
    StartTestLesson();
    const struct {
        const char* what;
        std::vector<std::pair<int, bool>> keys;  // key, down
    } cases[] = {
        {"X tapped, then Enter",
         {{vk::Control, true}, {'X', true}, {'X', false}, {vk::Return, true}}},
        {"X tapped, then L", {{vk::Control, true}, {'X', true}, {'X', false}, {'L', true}}},
        {"Ctrl tapped, then Enter",
         {{vk::Control, true}, {vk::Control, false}, {vk::Return, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole sequence is fed in before the single pass below, so the host must respect the
        // order of presses and releases and not just the final state of the flags.
        for (const auto& [key, down] : c.keys) down ? KeyDown(key) : KeyUp(key);
        IdlePass();
        EXPECT_FALSE(host::fullScreenMode);
        EXPECT_EQ(lists, 0);
        EXPECT_EQ(host::ctrlHeld, 0);
        // Each case ends with Enter or L still down. These releases and one more pass bring the
        // flags back to rest before the next case.
        KeyUp(vk::Return);
        KeyUp('L');
        KeyUp(vk::Control);
        IdlePass();
    }
}

TEST_F(HostSpine, KeysTappedBetweenTwoPassesReachThatPass) {
    static int helpShown = 0;
    helpShown = 0;
    host::Hooks().showHelp = [](platform::Window&) { ++helpShown; };
    StartTestLesson();
    // Stopped on purpose: the Ctrl+P further down must turn this 0 into 1 to show that it acted.
    host::animationRunning = 0;
    for (int tap = 0; tap < 6; ++tap) {
        PressKey('A');  // down and up before the pass
        IdlePass();
    }
    int acted = 0;
    // The comparison adds 1 for each "A" in the log and skips the draws and ticks between them, so
    // six taps must give exactly 6.
    for (const std::string& step : calls.order) acted += step == "A";
    EXPECT_EQ(acted, 6) << "every tap reaches the lesson";
    EXPECT_EQ(host::keyState['A'], 0);

    PressKey(vk::F1);
    IdlePass();
    EXPECT_EQ(helpShown, 1) << "a tapped F1 opens the help";

    KeyDown(vk::Control);
    PressKey('P');
    // Ctrl is already up again when the pass runs, yet the combination must still count, because P
    // went down while Ctrl was held.
    KeyUp(vk::Control);
    IdlePass();
    EXPECT_EQ(host::animationRunning, 1) << "a tapped Ctrl+P plays";
    EXPECT_EQ(host::ctrlHeld, 0) << "the tap's release still cancels Ctrl after the pass";

    // A key no lesson acts on is down for one pass, then up.
    PressKey('Z');
    // The key has been released by now, but its flag stays 1 until a pass has had the chance to
    // see it.
    EXPECT_EQ(host::keyState['Z'], 1);
    IdlePass();
    EXPECT_EQ(host::keyState['Z'], 0);
    // A held key is released at once, as before.
    KeyDown('Z');
    IdlePass();
    EXPECT_EQ(host::keyState['Z'], 1);
    // A pass has already seen this key, so its release is not held back: the flag drops to 0
    // without another pass.
    KeyUp('Z');
    EXPECT_EQ(host::keyState['Z'], 0);
}

TEST_F(HostSpine, SystemKeysAreNotRecordedButAltF4Closes) {
    StartTestLesson();
    // Bit 29 of the last argument marks Alt as held, as in the Windows key messages. F10 arrives
    // as a system key without Alt, so the next line leaves it out.
    platform::PostMessage(host::mainWindow, MessageKind::SysKeyDown, 'X', int64_t(1) << 29);
    platform::PostMessage(host::mainWindow, MessageKind::SysKeyDown, vk::F10);
    PumpMessages();
    EXPECT_EQ(host::keyState['X'], 0);
    EXPECT_EQ(host::keyState[vk::F10], 0);
    platform::PostMessage(host::mainWindow, MessageKind::SysKeyDown, vk::F4, int64_t(1) << 29);
    platform::Message m;
    bool quit = false;
    // The queue is drained by hand so that the quit message itself can be examined. Dispatching
    // Alt+F4 is what leads to it, so messages must be dispatched and not merely read. Its wParam
    // carries the exit code, here 0.
    while (platform::PeekMessage(m)) {
        if (m.kind == MessageKind::Quit) {
            quit = true;
            EXPECT_EQ(m.wParam, 0u);
            break;
        }
        platform::DispatchMessage(m);
    }
    EXPECT_TRUE(quit) << "Alt+F4 closes the window, which ends the program";
}

TEST_F(HostSpine, MouseReachesTheLessonInScreenCoordinates) {
    StartTestLesson();
    // Moves the client origin away from 0,0 so that client and screen positions differ: client
    // 10,20 becomes screen 110,70.
    host::mainWindow->SetPosition(100, 50);
    platform::PostMessage(host::mainWindow, MessageKind::MouseMove, platform::kMouseRightBit,
                          platform::MakeParam(10, 20));
    PumpMessages();
    EXPECT_EQ(host::mouseX, 110);
    EXPECT_EQ(host::mouseY, 70);
    EXPECT_EQ(host::rightButtonDown, 1);
    EXPECT_EQ(host::leftButtonDown, 0);
    // With the window at 100,50 this is screen 95,53. The negative x checks that the packed halves
    // are read back as signed numbers.
    platform::PostMessage(host::mainWindow, MessageKind::LeftButtonDown, platform::kMouseLeftBit,
                          platform::MakeParam(-5, 3));
    PumpMessages();
    // Still 1 after two messages: the move with the right button held updated the host's position
    // but did not call the lesson, while the left press did.
    EXPECT_EQ(calls.mouse, 1);
    EXPECT_EQ(calls.mouseX, 95) << "negative client x survives the packing";
    EXPECT_EQ(calls.mouseY, 53);
    EXPECT_EQ(host::leftButtonDown, 1);
    platform::PostMessage(host::mainWindow, MessageKind::LeftButtonUp);
    platform::PostMessage(host::mainWindow, MessageKind::RightButtonDown);
    PumpMessages();
    EXPECT_EQ(host::leftButtonDown, 0);
    EXPECT_EQ(host::rightButtonDown, 1);
}

TEST_F(HostSpine, MinimisingStopsDrawingButNotTheLoop) {
    StartTestLesson();
    // The low half of the parameter is the activation state and the high half the minimised state.
    // 0 with 1 means minimised, and 1 with 0 below means active and restored.
    platform::PostMessage(host::mainWindow, MessageKind::Activate, platform::MakeParam(0, 1));
    PumpMessages();
    EXPECT_EQ(host::windowActive, 0);
    platform::PostMessage(host::mainWindow, MessageKind::Activate, platform::MakeParam(1, 0));
    PumpMessages();
    EXPECT_EQ(host::windowActive, 1);
}

TEST_F(HostSpine, ScreenSaverRequestsAreSwallowed) {
    StartTestLesson();
    // Sent and not posted, because the return value is what counts: 0 says that the request was
    // handled here and goes no further.
    EXPECT_EQ(platform::SendMessage(host::mainWindow, MessageKind::SysCommand,
                                    platform::kSysCommandScreenSave),
              0);
    EXPECT_EQ(platform::SendMessage(host::mainWindow, MessageKind::SysCommand,
                                    platform::kSysCommandMonitorPower),
              0);
}

// --- frame commands ------------------------------------------------------------------

TEST_F(HostSpine, CtrlEnterRecreatesTheWindowWithoutKillingTheLesson) {
    StartTestLesson();
    platform::Window* before = host::mainWindow;
    (void)before;
    KeyDown(vk::Control);
    KeyDown(vk::Return);
    IdlePass();
    EXPECT_TRUE(host::fullScreenMode);
    ASSERT_NE(host::mainWindow, nullptr);
    EXPECT_TRUE(host::mainWindow->IsFullScreen());
    EXPECT_EQ(calls.kill, 0);
    // One init comes from StartTestLesson and one from the new window. The kill count of 0 above
    // shows that the lesson's own state is kept across the change.
    EXPECT_EQ(calls.init, 2) << "init runs again in the new context";
    EXPECT_EQ(host::keyState[vk::Return], 0);
    EXPECT_EQ(host::ctrlHeld, 0);
    // And back again.
    KeyDown(vk::Control);
    // Both keys can be pressed again without a release, since the host cleared their flags when it
    // acted on the combination.
    KeyDown(vk::Return);
    IdlePass();
    EXPECT_FALSE(host::fullScreenMode);
    EXPECT_FALSE(host::mainWindow->IsFullScreen());
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(HostSpine, UnsupportedFullScreenModeAsksAndYesStaysWindowed) {
    StartTestLesson();
    platform::Faults().displayMode = true;
    // The answer has to be queued before the pass, because the box opens and is answered inside
    // it.
    messages.Answer(platform::MessageAnswer::Yes);
    KeyDown(vk::Control);
    KeyDown(vk::Return);
    IdlePass();
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(
        messages.entries[0].text,
        "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode "
        "Instead?");
    EXPECT_EQ(messages.entries[0].caption, "Tavo GL");
    EXPECT_EQ(messages.entries[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_FALSE(host::fullScreenMode);
    ASSERT_NE(host::mainWindow, nullptr);
    EXPECT_FALSE(host::mainWindow->IsFullScreen());
}

TEST_F(HostSpine, UnsupportedFullScreenModeAndNoClosesTheProgram) {
    StartTestLesson();
    platform::Faults().displayMode = true;
    messages.Answer(platform::MessageAnswer::No);
    KeyDown(vk::Control);
    KeyDown(vk::Return);
    IdlePass();
    // Two boxes: the question, answered with No, and then the notice that the program closes.
    ASSERT_EQ(messages.entries.size(), 2u);
    EXPECT_EQ(messages.entries[1].text, "Program Will Now Close.");
    EXPECT_EQ(messages.entries[1].caption, "ERROR");
    EXPECT_EQ(host::mainWindow, nullptr);
    // The loop ends and closes as always: the class was given up once, no third box.
    host::CloseMainWindow();
    EXPECT_EQ(messages.entries.size(), 2u);
    // A real failure to give it up is still reported.
    ASSERT_TRUE(host::OpenMainWindow("GL Window", 800, 600, 32, false));
    // A second window of the same class keeps that class in use, so the host cannot unregister it
    // when it closes its own window. This window must be destroyed by the test itself at the end.
    platform::Window* other = platform::CreateAppWindow("OpenGL", "other", false, 0, 0, 10, 10, {});
    host::CloseMainWindow();
    ASSERT_EQ(messages.entries.size(), 3u);
    EXPECT_EQ(messages.entries[2].text, "Could Not Unregister Class.");
    EXPECT_EQ(messages.entries[2].caption, "SHUTDOWN ERROR");
    platform::DestroyAppWindow(other);
}

TEST_F(HostSpine, CtrlPTogglesPlayAndTheTimer) {
    StartTestLesson();
    KeyDown(vk::Control);
    KeyDown('P');
    IdlePass();
    EXPECT_EQ(host::animationRunning, 0);
    EXPECT_EQ(host::keyState['P'], 0);
    // 100 ms covers six full periods of 15 ms, so a timer left running would have ticked here.
    clock.Advance(100);
    PumpMessages();
    EXPECT_EQ(calls.tick, 0) << "no timer while stopped";
    KeyUp('P');
    // Ctrl must go down again, because the release of P just before would have cancelled it.
    KeyDown(vk::Control);
    KeyDown('P');
    IdlePass();
    EXPECT_EQ(host::animationRunning, 1);
    clock.Advance(15);
    PumpMessages();
    EXPECT_EQ(calls.tick, 1) << "the timer runs again";
}

TEST_F(HostSpine, LWithoutCtrlReachesTheLessonAndCtrlLOpensTheSelection) {
    static int opened = 0;
    opened = 0;
    // The stub clears L and Ctrl itself, so neither is left set once the hook returns.
    host::Hooks().selectLesson = [](platform::Window&) {
        ++opened;
        host::keyState['L'] = 0;
        host::ctrlHeld = 0;
    };
    StartTestLesson();
    KeyDown('L');
    IdlePass();
    EXPECT_EQ(opened, 0);
    // L is not in the test lesson's key table, so the proof is the count of key checks and not an
    // action in the log.
    EXPECT_EQ(calls.keys, 1) << "plain L goes to the lesson";
    KeyDown(vk::Control);
    KeyDown('L');
    IdlePass();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(calls.keys, 1) << "the combination is the host's";
}

TEST_F(HostSpine, F1ShowsTheHelpAndIsCleared) {
    static int shown = 0;
    shown = 0;
    host::Hooks().showHelp = [](platform::Window&) { ++shown; };
    StartTestLesson();
    KeyDown(vk::F1);
    IdlePass();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(host::keyState[vk::F1], 0);
    // No release was sent for F1, so a flag left set would open the help a second time here.
    IdlePass();
    EXPECT_EQ(shown, 1);
}

TEST_F(HostSpine, AKeyWhilePausedActsOnceAndTicksOnce) {
    StartTestLesson();
    host::animationRunning = 0;
    KeyDown('A');
    IdlePass();
    // An idle pass draws first and then looks at the keys. While paused, a key that acted is
    // followed by one tick, so that its effect can advance the scene.
    EXPECT_EQ(calls.order, (std::vector<std::string>{"draw", "A", "tick"}));
    calls.order.clear();
    IdlePass();  // the flag was cleared: nothing more
    EXPECT_EQ(calls.order, (std::vector<std::string>{"draw"}));
    host::animationRunning = 1;
    KeyDown('B');
    IdlePass();
    // The first "draw" is left from the pass before, as the log was not cleared in between; this
    // pass added the draw and B.
    EXPECT_EQ(calls.order, (std::vector<std::string>{"draw", "draw", "B"}))
        << "while playing, no extra tick";
}

// --- window creation -------------------------------------------------------------------

TEST_F(HostSpine, EachCreationFailureIsReportedWithItsText) {
    struct Case {
        // A pointer to member names the one switch to turn on, so a single loop can drive all the
        // failures.
        bool platform::HeadlessFaults::*fault;
        const char* text;
    };
    // The rows follow the steps of creation, so each case gets one step further than the last and
    // has more to release when it fails.
    const Case cases[] = {
        {&platform::HeadlessFaults::registerClass, "Failed To Register The Window Class."},
        {&platform::HeadlessFaults::createWindow, "Window Creation Error."},
        {&platform::HeadlessFaults::choosePixelFormat, "Can't Find A Suitable PixelFormat."},
        {&platform::HeadlessFaults::setPixelFormat, "Can't Set The PixelFormat."},
        {&platform::HeadlessFaults::createContext, "Can't Create A GL Rendering Context."},
        {&platform::HeadlessFaults::makeCurrent, "Can't Activate The GL Rendering Context."},
    };
    for (const Case& c : cases) {
        // Clears the fault of the previous case; otherwise the earlier step would go on failing
        // and hide the one under test.
        platform::Faults() = platform::HeadlessFaults{};
        platform::Faults().*c.fault = true;
        messages.entries.clear();
        EXPECT_FALSE(StartLesson("T1")) << c.text;
        ASSERT_FALSE(messages.entries.empty()) << c.text;
        EXPECT_EQ(messages.entries.back().text, c.text);
        EXPECT_EQ(messages.entries.back().caption, "ERROR");
        EXPECT_EQ(messages.entries.back().icon, platform::MessageIcon::Warning);
        EXPECT_EQ(host::mainWindow, nullptr);
        EXPECT_EQ(host::renderingContext, nullptr);
    }
    platform::Faults() = platform::HeadlessFaults{};
    messages.entries.clear();
    EXPECT_TRUE(StartLesson("T1")) << "nothing was left registered by the failures";
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(HostSpine, AFailedTimerIsReportedAndIgnored) {
    platform::Faults().setTimer = true;
    // The window still opens: a lesson without a timer can be drawn, so this failure gives a
    // message and not a refusal.
    EXPECT_TRUE(StartLesson("T1"));
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].text, "Could not SetTimer()!");
    EXPECT_EQ(messages.entries[0].caption, "Error");
}

TEST_F(HostSpine, ANewWindowKeepsTheRequestedSize) {
    host::viewWidth = 800;
    host::viewHeight = 600;
    StartTestLesson();
    EXPECT_EQ(host::viewWidth, 800);
    EXPECT_EQ(host::viewHeight, 600);
    // The parameter packs a width of 640 and a height of 0, to reach the lower limit of the
    // height.
    platform::PostMessage(host::mainWindow, MessageKind::Size, 0, platform::MakeParam(640, 0));
    PumpMessages();
    EXPECT_EQ(host::viewWidth, 640);
    EXPECT_EQ(host::viewHeight, 1) << "a zero height is taken as 1";
}

TEST_F(HostSpine, SwitchRunsKillResetAndTheNewInit) {
    StartTestLesson();
    host::SwitchLesson("T2. Other");
    // The old lesson is killed before the new one is initialised, and the id is taken from the
    // front of the full name, "T2" from "T2. Other".
    EXPECT_EQ(calls.order, (std::vector<std::string>{"kill", "init T2"}));
    EXPECT_STREQ(host::currentLessonId, "T2");
    EXPECT_FLOAT_EQ(host::projectionNear, 0.1f) << "the reset gives the lessons' near plane";
}

TEST_F(HostSpine, ASwitchIsRememberedForTheNextStart) {
    StartTestLesson();
    host::SwitchLesson("T2. Other");
    std::FILE* f = std::fopen((host::startDirectory + "/LastNum.txt").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char text[64] = {};
    size_t n = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    // The id and the name are written with nothing between them and no line end, so the reader
    // depends on the id being exactly two characters.
    EXPECT_EQ(std::string(text, n), "T2Unknown Lesson") << "no catalogue: the unknown-lesson name";
    // Set to something else first, so that "T2" afterwards can only have come from the file.
    std::strcpy(host::currentLessonId, "01");
    host::ReadLastLesson();
    EXPECT_STREQ(host::currentLessonId, "T2") << "the first two characters name the lesson";
    std::remove((host::startDirectory + "/LastNum.txt").c_str());
    std::strcpy(host::currentLessonId, "05");
    host::ReadLastLesson();
    EXPECT_STREQ(host::currentLessonId, "05") << "no file: unchanged";
}

TEST_F(HostSpine, FailedSwitchRestoresTheOldLesson) {
    StartTestLesson();
    host::SwitchLesson("99. Nothing");
    ASSERT_GE(messages.entries.size(), 2u);
    EXPECT_EQ(messages.entries[0].text, "Initialization Failed.");
    EXPECT_EQ(messages.entries[1].text, "Lesson not Available at the Moment");
    EXPECT_EQ(messages.entries[1].caption, "Sorry:");
    EXPECT_STREQ(host::currentLessonId, "T1");
    EXPECT_NE(host::mainWindow, nullptr);
    // One init from the start and one from bringing T1 back. The id 99 has no row, so its failed
    // attempt adds nothing to the count.
    EXPECT_EQ(calls.init, 2);
}

// --- timers -------------------------------------------------------------------------------

TEST_F(HostSpine, TimerWaitsForAnEmptyQueueAndNeverPilesUp) {
    StartTestLesson();
    // 150 ms is ten periods of 15 ms, yet the queue below yields one timer message, and only after
    // the three key messages.
    clock.Advance(15 * 10);  // ten periods pass while the program is busy
    for (int i = 0; i < 3; ++i) platform::PostMessage(host::mainWindow, MessageKind::KeyUp, 'Z');
    std::vector<MessageKind> kinds;
    platform::Message m;
    while (platform::PeekMessage(m)) kinds.push_back(m.kind);
    EXPECT_EQ(kinds, (std::vector<MessageKind>{MessageKind::KeyUp, MessageKind::KeyUp,
                                               MessageKind::KeyUp, MessageKind::Timer}));
    // The period counts from the delivery of the last timer message and not from a fixed grid: 14
    // ms later there is nothing, and 1 ms more brings the next.
    clock.Advance(14);
    EXPECT_FALSE(platform::PeekMessage(m)) << "the next one is a full period later";
    clock.Advance(1);
    ASSERT_TRUE(platform::PeekMessage(m));
    EXPECT_EQ(m.kind, MessageKind::Timer);
    EXPECT_EQ(m.wParam, host::kLessonTimerId);
}

TEST_F(HostSpine, ATimerSlowerThanItsPeriodStillLetsTheIdlePassRun) {
    StartTestLesson();
    platform::Message m;
    for (int round = 0; round < 3; ++round) {
        clock.Advance(40);  // the tick and its draw took longer than the period
        ASSERT_TRUE(platform::PeekMessage(m));
        EXPECT_EQ(m.kind, MessageKind::Timer);
        // Another 40 ms is well over the 15 ms period, so the timer is due again. The queue must
        // still report empty once between two timer messages, or the idle work would never run.
        clock.Advance(40);
        EXPECT_FALSE(platform::PeekMessage(m)) << "the idle pass gets its turn, round " << round;
    }
}

// A scene whose tick and draw each take longer than the timer's period.
namespace slow {
// The lesson functions take no context, so the fixture's clock is reached through this pointer,
// which the test must set before the loop starts.
platform::ManualClock* clock = nullptr;
int ticks = 0, draws = 0;
int Init() {
    lessons::ClaimLessonId("T3");
    platform::SleepMs(20);  // init time belongs to no frame
    return 1;
}
int Draw() {
    ++draws;
    clock->Advance(40);
    platform::SleepMs(1);
    return 1;
}
void Tick(int) {
    // A way out for a failing run: without it, a loop that handles nothing but timers would never
    // return. The code 99 lets the test recognise this end.
    if (++ticks > 200) host::EndMainLoop(99);  // the idle pass never came
    // Moves the manual clock past the 15 ms period, so the next tick is already due when this one
    // returns.
    clock->Advance(40);
}
constexpr host::LessonEntry kRows[] = {{.id = "T3", .init = Init, .draw = Draw, .tick = Tick}};
}  // namespace slow

TEST_F(HostSpine, ABenchRunOfASlowSceneEndsAndItsSplitAddsUp) {
    host::SetRegistry(slow::kRows);
    slow::clock = &clock;
    slow::ticks = slow::draws = 0;
    std::strcpy(host::currentLessonId, "T3");
    // The options are shared by the whole process, so they are reset both before and after the
    // run; a frame limit left behind would reach later tests.
    host::Options() = host::RunOptions{};
    host::Options().benchFrames = 3;
    int code = host::RunMainLoop();
    host::Options() = host::RunOptions{};
    EXPECT_NE(code, 99) << "timers starved the idle pass";
    const host::FrameReport& r = host::LastFrameReport();
    EXPECT_EQ(r.frames, 3);
    EXPECT_LE(r.lessonMs, r.frameMs);
    EXPECT_NEAR(r.lessonMs + r.hostMs, r.frameMs, 1e-9);
    // The limit lies below the 20 ms of the init and below the 40 ms that each draw adds to the
    // manual clock, so neither may be part of the lesson's time.
    EXPECT_LT(r.lessonMs, 15.0) << "the init's 20 ms are booked to no frame";
    EXPECT_EQ(r.windowWidth, 800) << "the window it was measured on";
}

TEST_F(HostSpine, TimerMessageTicksThenDraws) {
    StartTestLesson();
    clock.Advance(15);
    PumpMessages();
    EXPECT_EQ(calls.order, (std::vector<std::string>{"tick", "draw"}));
}

// --- the Data directory -------------------------------------------------------------------

class DataDirectory : public HostSpine {
  protected:
    void SetUp() override {
        HostSpine::SetUp();
        root =
            std::filesystem::temp_directory_path() / ("vistrel-data-" + std::to_string(::getpid()));
        // Removes what a stopped earlier run with the same process id may have left behind.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Data");
        // None of these three levels has a Data directory, so a search from the deepest one must
        // climb to the root of the tree.
        std::filesystem::create_directories(root / "a" / "b" / "c");
    }
    void TearDown() override {
        HostSpine::TearDown();
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
};

TEST_F(DataDirectory, WalksUpToTheNearestDataDirectory) {
    platform::ChangeDirectory((root / "a" / "b" / "c").string());
    host::FindDataDirectory();
    EXPECT_EQ(platform::CurrentDirectory(), root.string());
    EXPECT_TRUE(messages.entries.empty());
    host::FindDataDirectory();  // already there: stays
    EXPECT_EQ(platform::CurrentDirectory(), root.string());
}

TEST_F(DataDirectory, AFileNamedDataDoesNotCountAndTheSearchStopsAtTheRoot) {
    // With the directory gone, the plain file made below in "a" is the nearest thing of that name
    // above the starting point.
    std::filesystem::remove_all(root / "Data");
    {
        std::FILE* f = std::fopen((root / "a" / "Data").c_str(), "w");
        std::fclose(f);
    }
    platform::ChangeDirectory((root / "a" / "b").string());
    host::FindDataDirectory();
    // The climb can reach the top of the file system, and a machine that really has /Data would
    // end it there with success, so the failure is expected only without one.
    bool dataAtRoot = std::filesystem::is_directory("/Data");
    if (!dataAtRoot) {
        EXPECT_EQ(platform::CurrentDirectory(), (root / "a" / "b").string())
            << "a failed search goes back where it started";
        ASSERT_EQ(messages.entries.size(), 1u);
        EXPECT_EQ(messages.entries[0].text, "No 'Data' Dir Exist\n");
        EXPECT_EQ(messages.entries[0].caption, "Error:");
    }
}

}  // namespace
