// Korvex's application without a display: keys through the accelerator
// table, the key names, the keys and lesson dialogs, the play poll, the
// exit question, the catalogue and the mends of its framework commands.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "korvex/app/accelerators.h"
#include "korvex/app/hooks.h"
#include "korvex/app/run.h"
#include "korvex/app/state.h"
#include "korvex/scene/figure.h"
#include "korvex/scene/scene.h"
#include "platform/files/files.h"
#include "platform/files/process.h"
#include "platform/input/key_bindings.h"
#include "platform/input/keys.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui.h"
#include "platform/window/clock.h"
#include "resources/korvex_resources.h"
#include "tests/support/host_fixture.h"
#include "tests/support/temp_tree.h"

namespace {

namespace fs = std::filesystem;
namespace res = korvex_resources;
namespace mod = platform::mod;
namespace vk = platform::vk;
using platform::Dialog;
using platform::MessageAnswer;

// One request to start a program, kept so that a test can check what would have run and in which
// folder.
struct Started {
    std::string path, directory;
};
// At file scope because RecordStart is a free function with no fixture to reach. SetUp empties it
// for each test.
std::vector<Started> started;
// Stands in for the real starter. It launches nothing but reports success, so the application goes
// on as it does after a real start.
bool RecordStart(const std::string& path, const std::string& directory) {
    started.push_back({path, directory});
    return true;
}

// The application lives in globals (theApp, theFrame, theView and the play and view variables), so
// SetUp resets them and TearDown takes back what a test installed. Input is posted as messages and
// time moves by hand; both take effect when Pump dispatches on the test's own thread.
class KorvexTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Read before the working directory changes, so that TearDown can return to it.
        home = platform::CurrentDirectory();
        platform::UseBackend(platform::Backend::Headless);
        platform::ChangeDirectory(testing_support::StageDirectory() + "/DemoLessons/lessonX5");
        // With a manual clock a timer falls due when a test calls Advance, not by how fast the
        // machine runs.
        clock.Set(1000);
        platform::SetClock(&clock);
        platform::SetMessagePresenter(&messages);
        platform::SetProgramStarter(RecordStart);
        started.clear();
        korvex::ResetKorvexForTests();
    }
    // The modal driver goes first, since it may hold references to locals of the finished test.
    // The application exits while its windows still stand, and the clock and recorder are unhooked
    // here because they are members that die with the fixture.
    void TearDown() override {
        platform::SetModalDriver(nullptr);
        korvex::theApp.ExitInstance();
        platform::ShutdownWindows();
        platform::Faults() = platform::HeadlessFaults{};
        platform::SetProgramStarter(nullptr);
        platform::SetClock(nullptr);
        platform::SetMessagePresenter(nullptr);
        platform::ChangeDirectory(home);
    }
    // Start-up as the program makes it; the first poll starts the animation.
    void Start() {
        ASSERT_TRUE(korvex::theApp.InitInstance());
        window = korvex::theFrame.window;
        // 15 ms is enough for one poll. Start-up leaves playRequest at 1, and the poll turns that
        // into playing.
        Advance(15);
        ASSERT_EQ(korvex::playing, 1);
    }
    // Dispatches until the queue is empty. A Quit message ends the loop undelivered and leaves
    // whatever is behind it in the queue.
    void Pump() {
        platform::Message m;
        while (platform::PeekMessage(m)) {
            if (m.kind == platform::MessageKind::Quit) break;
            platform::DispatchMessage(m);
        }
    }
    // The clock moves first, so that timers made due by the step are seen by the pump that
    // follows. One long step is not the same as several short ones, which is why tests call this
    // repeatedly to get several polls.
    void Advance(uint64_t ms) {
        clock.Advance(ms);
        Pump();
    }
    // Sends a key going down with no matching release. The modifiers travel inside the message, so
    // no keyboard state needs setting or clearing. Time does not move, so a play request made by a
    // key stays pending until the next Advance.
    void Key(int virtualKey, unsigned modifiers = mod::None) {
        platform::PostMessage(window, platform::MessageKind::KeyDown,
                              static_cast<uint64_t>(virtualKey),
                              platform::KeyMessageParam(modifiers));
        Pump();
    }
    // Gives an empty string both when there is no figure and when the figure has no current
    // action, so callers need no null checks.
    std::string CurrentAction() const {
        return korvex::figure && korvex::figure->currentAction ? korvex::figure->currentAction->name
                                                               : "";
    }

    std::string home;
    platform::ManualClock clock;
    platform::MessageRecorder messages;
    platform::Window* window = nullptr;
};

// --- keys -------------------------------------------------------------------------------

TEST_F(KorvexTest, AcceleratorTableMatchesModifiersExactly) {
    // A command of 0 means that the table has no entry for this key with exactly these modifiers.
    struct Case {
        int key;
        unsigned modifiers;
        int command;
    };
    // L shows the rule: with Ctrl it opens the lesson dialog, alone it gives another command, and
    // with Ctrl and Shift it gives none, so an extra modifier is not ignored. The 2 on the number
    // pad and the 2 above the letters are different keys, and one of them is bound. A bound
    // command need not be handled by anything.
    const Case cases[] = {
        {'L', mod::Ctrl, res::kCmdLesson},
        {'O', mod::Ctrl, res::kCmdLesson},
        {'L', mod::None, 32775},
        {'L', mod::Ctrl | mod::Shift, 0},
        {'P', mod::Ctrl, res::kCmdPlay},
        {'P', mod::None, 0},
        {vk::Return, mod::Ctrl, res::kCmdFullScreenKey},
        {vk::Return, mod::None, 32789},
        {vk::F1, mod::None, res::kCmdHelp},
        {vk::F1, mod::Shift, res::kCmdContextHelp},
        {vk::F1, mod::Ctrl, 0},
        {vk::Escape, mod::None, res::kCmdAskExit},
        {vk::Escape, mod::Shift, 0},
        {vk::Up, mod::None, res::kCmdKeyUp},
        {vk::Up, mod::Ctrl, res::kCmdKeyCtrlUp},
        {vk::Down, mod::Ctrl, res::kCmdKeyCtrlDown},
        {'D', mod::None, res::kCmdKeyD},
        {vk::Back, mod::Alt, 57643},
        {vk::Back, mod::None, 0},
        {vk::Insert, mod::Shift, 57637},
        {vk::Add, mod::None, 32790},
        {vk::Numpad0 + 2, mod::None, 32812},
        {'2', mod::None, 0},
        {'N', mod::Ctrl, res::kCmdNew},
        {'S', mod::Ctrl, res::kCmdSave},
        {'S', mod::None, 32806},
    };
    for (const Case& c : cases) {
        // The message has no window: the table is asked directly, so this test needs no start-up.
        platform::Message m{nullptr, platform::MessageKind::KeyDown, static_cast<uint64_t>(c.key),
                            platform::KeyMessageParam(c.modifiers)};
        EXPECT_EQ(korvex::TranslateAccelerator(m), c.command)
            << "key " << c.key << " with modifiers " << int(c.modifiers);
    }
    // A is bound when pressed, so the 0 expected here comes from the kind of message and not from
    // a missing entry.
    platform::Message up{nullptr, platform::MessageKind::KeyUp, 'A', 0};
    EXPECT_EQ(korvex::TranslateAccelerator(up), 0) << "only a key going down is translated";
}

TEST_F(KorvexTest, KeysActThroughTheirCommandsAndUnboundOnesDoNothing) {
    Start();
    Key(vk::Up);
    // The view starts at -30 and Up brings it one step of 0.2 nearer, to -29.8.
    EXPECT_FLOAT_EQ(korvex::viewDistance, -30.0f + 0.2f);
    Key(vk::Prior);
    EXPECT_FLOAT_EQ(korvex::viewOffsetY, 0.2f);
    Key('A');
    EXPECT_EQ(CurrentAction(), "rStraight");
    // The key does no more than file a request. The animation stops at the next poll, so the
    // request is checked before the clock moves and the play state after.
    Key('P', mod::Ctrl);
    EXPECT_EQ(korvex::playRequest, 1);
    Advance(15);
    EXPECT_EQ(korvex::playing, 0);
    // Bound to commands nobody handles, or bound only with another modifier.
    const float distance = korvex::viewDistance, offset = korvex::viewOffsetY;
    // The casts give the braced list a single element type, int, as letters are char.
    for (int key : {int('E'), int('F'), vk::Space, int('G'), vk::Tab, vk::Return, int('P')})
        Key(key);
    Key('A', mod::Shift);
    EXPECT_EQ(korvex::viewDistance, distance);
    EXPECT_EQ(korvex::viewOffsetY, offset);
    // The poll above used up the earlier request, so a 1 here could come only from one of the keys
    // just sent, such as P without Ctrl.
    EXPECT_EQ(korvex::playRequest, 0);
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(KorvexTest, DispatchKeyNameActsOnTheViewsNamesAndPassesTheFiguresOn) {
    Start();
    // The step is the single-precision 0.2 added to a single-precision field.
    auto stepped = [](float start, int sign) {
        // A sign of 0 returns the start value untouched. Adding in single precision gives the same
        // bits as the code under test, so the results are compared exactly: -30 with a positive
        // sign is -30.0f + 0.2f.
        return sign == 0 ? start : sign > 0 ? start + 0.2f : start - 0.2f;
    };
    struct Case {
        const char* name;
        int offsetSign, distanceSign, autoSpin;
    };
    const Case cases[] = {
        {"VK_PRIOR", 1, 0, 0}, {"VK_NEXT", -1, 0, 0}, {"VK_UP", 0, 1, 0}, {"VK_DOWN", 0, -1, 0},
        {"T", 0, 0, 1},        {"VK_SPACE", 0, 0, 0}, {"vk_up", 0, 0, 0}, {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Set afresh for each name, so steps do not add up from case to case. The lower-case and
        // empty names must leave all three as set here.
        korvex::viewOffsetY = 0.0f;
        korvex::viewDistance = -30.0f;
        korvex::autoSpin = 0;
        korvex::DispatchKeyName(c.name);
        EXPECT_EQ(korvex::viewOffsetY, stepped(0.0f, c.offsetSign)) << c.name;
        EXPECT_EQ(korvex::viewDistance, stepped(-30.0f, c.distanceSign)) << c.name;
        EXPECT_EQ(korvex::autoSpin, c.autoSpin) << c.name;
    }
    // Read first because the turn is relative: the left key adds 5 to whatever angle the figure
    // has.
    const float turn = korvex::figure->ang.y;
    korvex::DispatchKeyName("VK_LEFT");
    EXPECT_FLOAT_EQ(korvex::figure->ang.y, turn + 5.0f);
    korvex::DispatchKeyName("D");
    EXPECT_EQ(CurrentAction(), "rKick");
}

// --- play ----------------------------------------------------------------------------------

TEST_F(KorvexTest, ThePlayPollTogglesOncePerPollAndTheTickDrawsOnlyWhilePlaying) {
    // Does not use Start, which returns after the first poll, when the state before it can no
    // longer be seen.
    ASSERT_TRUE(korvex::theApp.InitInstance());
    window = korvex::theFrame.window;
    EXPECT_EQ(korvex::playing, 0);
    EXPECT_EQ(korvex::playRequest, 1) << "start-up asks the first poll to play";
    Advance(15);
    EXPECT_EQ(korvex::playing, 1);
    // Counted after the first poll, so that frames drawn during start-up do not pass for an
    // animation tick.
    uint64_t swaps = window->SwapCount();
    Advance(15);
    EXPECT_GT(window->SwapCount(), swaps) << "each animation tick draws a frame";
    // Two requests between polls: one toggle.
    korvex::playRequest = 1;
    korvex::playRequest = 1;
    // The request is a flag and not a count. Two toggles would have brought playing back to 1; one
    // leaves it at 0.
    Advance(15);
    EXPECT_EQ(korvex::playing, 0);
    EXPECT_EQ(korvex::playRequest, 0);
    // Counted again once stopped, since the step that stopped the animation may itself have drawn.
    swaps = window->SwapCount();
    Advance(15);
    Advance(15);
    EXPECT_EQ(window->SwapCount(), swaps) << "no ticks while stopped";
    Advance(15);
    EXPECT_EQ(korvex::playing, 0) << "no request, no toggle";
}

TEST_F(KorvexTest, AskExitPausesForTheQuestionAndResumesAfterNoOrCancel) {
    Start();
    // Queued ahead of the key, because the question is asked and answered inside the call to Key.
    messages.Answer(MessageAnswer::No);
    bool playingDuringQuestion = true;
    // Notes the play state at the moment the question is shown. The pause is over by the time Key
    // returns, so it cannot be seen from outside. The call is then passed to the recorder, which
    // keeps the entry and supplies the queued answer.
    struct Peek : platform::MessagePresenter {
        platform::MessageRecorder* inner;
        bool* seen;
        MessageAnswer Show(const std::string& t, const std::string& c, platform::MessageIcon i,
                           platform::MessageButtons b) override {
            *seen = korvex::playing != 0;
            return inner->Show(t, c, i, b);
        }
    } peek;
    peek.inner = &messages;
    peek.seen = &playingDuringQuestion;
    platform::SetMessagePresenter(&peek);
    Key(vk::Escape);
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].text, "Completed ?");
    EXPECT_EQ(messages.entries[0].caption, "Sure ?");
    EXPECT_EQ(messages.entries[0].icon, platform::MessageIcon::Question);
    EXPECT_EQ(messages.entries[0].buttons, platform::MessageButtons::YesNoCancel);
    EXPECT_FALSE(playingDuringQuestion);
    // No gives back the state from before the question, which was playing.
    EXPECT_EQ(korvex::playing, 1);
    EXPECT_FALSE(korvex::EndRequested());
    // Stopped first: Cancel leaves it stopped.
    korvex::StopAnimation();
    messages.Answer(MessageAnswer::Cancel);
    Key(vk::Escape);
    EXPECT_EQ(korvex::playing, 0);
    // Yes is the one answer that asks for the end. The check after No shows that the request was
    // not set earlier.
    messages.Answer(MessageAnswer::Yes);
    Key(vk::Escape);
    EXPECT_TRUE(korvex::EndRequested());
}

// --- framework commands -----------------------------------------------------------------------

TEST_F(KorvexTest, SaveWritesNoFileAndNewKeepsOneSceneAndThePlayState) {
    Start();
    // Saved from an empty folder of the test's own: nothing may appear in it.
    const std::string running = platform::CurrentDirectory();
    // A folder that starts empty makes the check simple: a file of whatever name written by Save
    // would show.
    const TempTree empty{"korvex_app"};
    ASSERT_TRUE(platform::ChangeDirectory(empty.Path()));
    Key('S', mod::Ctrl);
    EXPECT_TRUE(fs::is_empty(empty.Path())) << "Save writes no file";
    ASSERT_TRUE(platform::ChangeDirectory(running));
    EXPECT_TRUE(messages.entries.empty());
    // Taken before New so that the rebuilt scene and the caption can be compared with what was
    // there.
    const size_t objects = korvex::sceneObjects.size();
    const std::string title = window->Title();
    Key('N', mod::Ctrl);
    // Two polls, so that a play request left behind by New would have had its effect before the
    // state is checked.
    Advance(15);
    Advance(15);
    EXPECT_EQ(korvex::sceneObjects.size(), objects) << "the scene is built again, not doubled";
    ASSERT_TRUE(korvex::HasFigure());
    // The global figure pointer must be the very object that the new list holds under this name.
    // One still pointing into the old scene would fail here.
    EXPECT_EQ(korvex::FindObject(korvex::sceneObjects, "BoxMan"), korvex::figure);
    EXPECT_EQ(korvex::playing, 1) << "the animation plays on";
    EXPECT_EQ(window->Title(), title);
    // The first half covers New while playing; this covers it while stopped, so a New that simply
    // started or stopped the animation would fail one of them.
    korvex::StopAnimation();
    Key('N', mod::Ctrl);
    Advance(15);
    EXPECT_EQ(korvex::playing, 0) << "and stays stopped";
}

TEST_F(KorvexTest, AFailedContextEndsTheStartWithItsMessageAndReleasesOnce) {
    // Set before start-up, since the fault has to be in place when the context is made current.
    platform::Faults().makeCurrent = true;
    EXPECT_FALSE(korvex::theApp.InitInstance());
    ASSERT_EQ(messages.entries.size(), 1u) << "no release message: each handle went once";
    EXPECT_EQ(messages.entries[0].text, "Can't Activate The GL Rendering Context.");
    EXPECT_EQ(messages.entries[0].caption, "ERROR");
    // With the handle already null, the second ExitInstance has nothing left to release and the
    // message count stays at 1. TearDown calls it once more, so it has to bear repeating.
    EXPECT_EQ(korvex::theView.renderingContext, nullptr);
    korvex::theApp.ExitInstance();
    EXPECT_EQ(messages.entries.size(), 1u);
    // Replaces the whole set, which clears makeCurrent, so the second start fails for
    // createContext alone.
    platform::Faults() = platform::HeadlessFaults{};
    platform::Faults().createContext = true;
    // A failed start becomes the exit code 1. The earlier message is still recorded, which is why
    // the next check reads the last entry.
    EXPECT_EQ(korvex::RunKorvex({}), 1);
    EXPECT_EQ(messages.entries.back().text, "Can't Create A GL Rendering Context.");
}

TEST_F(KorvexTest, TitleComesFromTheCatalogueAndFollowsTheLanguage) {
    Start();
    EXPECT_EQ(korvex::lessonTitle, "X5. Boxing Figure");
    EXPECT_EQ(window->Title(), "X5. Boxing Figure - Korvex");
    // Posted as a command message, so the language changes by way of the window's command handling
    // and not by a direct call.
    platform::PostMessage(window, platform::MessageKind::Command, res::kCmdRussian);
    Pump();
    EXPECT_EQ(korvex::russianNamesShown, 1);
    // The Russian name is not written out here. It is enough that it differs from the English one
    // and that the caption is made from it by the same rule.
    EXPECT_EQ(window->Title(), korvex::lessonTitle + " - Korvex");
    EXPECT_NE(korvex::lessonTitle, "X5. Boxing Figure");
    platform::PostMessage(window, platform::MessageKind::Command, res::kCmdEnglish);
    Pump();
    EXPECT_EQ(window->Title(), "X5. Boxing Figure - Korvex");
}

TEST_F(KorvexTest, TheLanguageChosenInTheLessonDialogIsTheCaptionsAlsoAfterCancel) {
    Start();
    platform::PostMessage(window, platform::MessageKind::Command, res::kCmdRussian);
    Pump();
    // Kept to compare with the caption after the way through English and back.
    const std::string russianTitle = window->Title();
    // English in the dialog, then Cancel: the caption follows, so the menu's
    // check (English) is the language shown and Russian can be chosen again.
    platform::SetModalDriver([](Dialog& modal) {
        modal.Click(res::kEnglishRadio);
        modal.Click(platform::kIdCancel);
    });
    // The driver runs inside this call: Ctrl + L opens the modal dialog, the driver switches to
    // English and cancels, and Key returns with the dialog closed.
    Key('L', mod::Ctrl);
    EXPECT_EQ(korvex::russianNamesShown, 0);
    EXPECT_EQ(window->Title(), "X5. Boxing Figure - Korvex");
    EXPECT_EQ(korvex::lessonTitle, "X5. Boxing Figure");
    // Has an effect only if the language really went back to English. Had the caption and the flag
    // disagreed, this choice could have been taken for no change.
    platform::PostMessage(window, platform::MessageKind::Command, res::kCmdRussian);
    Pump();
    EXPECT_EQ(window->Title(), russianTitle);
}

// --- keys dialog -------------------------------------------------------------------------------

TEST_F(KorvexTest, KeysDialogListsEveryKeyTheFigureAndTheViewTake) {
    Start();
    Key(vk::F1);
    // F1 opens the dialog without blocking, so it can be read here after Key has returned and
    // needs no modal driver.
    Dialog* d = korvex::KeysDialog();
    ASSERT_NE(d, nullptr);
    std::vector<std::string> rows;
    for (int i = 0; i < d->ListCount(res::kKeyList); ++i)
        rows.push_back(d->ListText(res::kKeyList, i));
    // Checks presence, not position; the order of the first rows has its own test.
    for (const char* key :
         {"Up Arrow", "Down Arrow", "Left Arrow", "Right Arrow", "Page Up", "Page Down", "A", "B",
          "C", "D", "T", "Ctrl + Up Arrow", "Ctrl + Down Arrow", "Esc", "Shift + F1"})
        EXPECT_NE(std::find(rows.begin(), rows.end(), key), rows.end()) << key;
}

TEST_F(KorvexTest, EveryRowOfTheKeysDialogIsPerformedAndEveryKeyAnsweredIsListed) {
    Start();
    Key(vk::F1);
    Dialog* d = korvex::KeysDialog();
    ASSERT_NE(d, nullptr);
    std::vector<std::string> rows;
    for (int i = 0; i < d->ListCount(res::kKeyList); ++i)
        rows.push_back(d->ListText(res::kKeyList, i));
    // The row each key of the program is listed under.
    struct Listed {
        int key;
        unsigned modifiers;
        const char* row;
    };
    // Written by hand as a second source beside the accelerator table. A key added to the table
    // with a handler fails the test until it has an entry here and a row in the dialog.
    const Listed listed[] = {
        {'L', mod::Ctrl, "Ctrl + L"},
        {'O', mod::Ctrl, "Ctrl + O"},
        {'P', mod::Ctrl, "Ctrl + P"},
        {vk::Return, mod::Ctrl, "Ctrl + Enter"},
        {vk::F1, mod::None, "F1"},
        {vk::F1, mod::Shift, "Shift + F1"},
        {vk::Escape, mod::None, "Esc"},
        {'A', mod::None, "A"},
        {'B', mod::None, "B"},
        {'C', mod::None, "C"},
        {'D', mod::None, "D"},
        {'T', mod::None, "T"},
        {vk::Left, mod::None, "Left Arrow"},
        {vk::Right, mod::None, "Right Arrow"},
        {vk::Up, mod::None, "Up Arrow"},
        {vk::Down, mod::None, "Down Arrow"},
        {vk::Prior, mod::None, "Page Up"},
        {vk::Next, mod::None, "Page Down"},
        {vk::Up, mod::Ctrl, "Ctrl + Up Arrow"},
        {vk::Down, mod::Ctrl, "Ctrl + Down Arrow"},
        {'N', mod::Ctrl, "Ctrl + N"},
        {'S', mod::Ctrl, "Ctrl + S"},
    };
    // Some commands below open a modal dialog. Cancelling it at once lets the loops go on.
    platform::SetModalDriver([](Dialog& modal) { modal.Click(platform::kIdCancel); });
    // Answers for the exit questions that Esc raises along the way. A Yes would ask for the end of
    // the program in the middle of the loop.
    for (int i = 0; i < 4; ++i) messages.Answer(MessageAnswer::No);
    // Every key whose command something handles has its row in the dialog.
    for (const platform::KeyBinding& b : res::AcceleratorTable()) {
        // This runs the command and does not merely ask about it. View, frame and application are
        // tried in that order, and the first to handle it ends the chain.
        const bool handled = korvex::theView.OnCommand(b.command) ||
                             korvex::theFrame.OnCommand(b.command) ||
                             korvex::theApp.OnCommand(b.command);
        // Shift + F1 puts the program into context help. It is left after each command so that the
        // mode does not affect the next one.
        platform::ui::LeaveContextHelp();
        // A binding with no handler needs no row, since pressing it does nothing.
        if (!handled) continue;
        const Listed* row = nullptr;
        for (const Listed& l : listed)
            if (l.key == b.key && l.modifiers == b.modifiers) row = &l;
        ASSERT_NE(row, nullptr) << "key " << b.key << " with modifiers " << b.modifiers
                                << " does something and has no row";
        EXPECT_NE(std::find(rows.begin(), rows.end(), row->row), rows.end()) << row->row;
    }
    // Every row listed does something when performed.
    for (const std::string& row : rows) {
        // The other direction: a row with no action behind it returns false here. Context help is
        // left after each row for the same reason as above.
        EXPECT_TRUE(korvex::PerformKeyRow(row)) << row;
        platform::ui::LeaveContextHelp();
    }
    // The rows that were left out before act as their keys do.
    korvex::autoSpin = 0;
    korvex::PerformKeyRow("T");
    EXPECT_EQ(korvex::autoSpin, 1);
    // Puts the figure into another action first, so that rKick can only come from the row
    // performed next.
    korvex::SetAction(korvex::figure, "Step", -1);
    korvex::PerformKeyRow("Ctrl + Down Arrow");
    EXPECT_EQ(CurrentAction(), "rKick");
    korvex::PerformKeyRow("Shift + F1");
    EXPECT_TRUE(platform::ui::InContextHelp());
    platform::ui::LeaveContextHelp();
    // The loops above have already recorded messages, so the new one is counted from here.
    const size_t asked = messages.entries.size();
    korvex::PerformKeyRow("Esc");
    ASSERT_EQ(messages.entries.size(), asked + 1);
    EXPECT_EQ(messages.entries.back().text, "Completed ?");
}

TEST_F(KorvexTest, KeysDialogListsTheKeysWithCtrlLSelectedAndIsMadeOnce) {
    Start();
    Key(vk::F1);
    Dialog* d = korvex::KeysDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->Visible());
    EXPECT_EQ(d->Caption(), "X5. Boxing Figure");
    EXPECT_EQ(d->Text(res::kLessonTitleText), "X5. Boxing Figure");
    // Stops the test if there are too few rows, because row 5 is read, selected and performed
    // below.
    ASSERT_GT(d->ListCount(res::kKeyList), 5);
    EXPECT_EQ(d->ListText(res::kKeyList, 0), "Ctrl + Enter");
    EXPECT_EQ(d->ListText(res::kMeaningList, 0), "Full Screen/Normal Screen");
    EXPECT_EQ(d->ListText(res::kKeyList, 5), "Up Arrow") << "the help file's rows follow";
    // The two lists are read side by side, a key and its meaning at the same index, so their
    // lengths and selections have to agree.
    EXPECT_EQ(d->ListCount(res::kKeyList), d->ListCount(res::kMeaningList));
    EXPECT_EQ(d->ListText(res::kKeyList, d->ListSelection(res::kKeyList)), "Ctrl + L");
    EXPECT_EQ(d->ListSelection(res::kMeaningList), d->ListSelection(res::kKeyList));
    EXPECT_TRUE(d->IsEnabled(platform::kIdOk));
    const int rows = d->ListCount(res::kKeyList);
    // Cancel hides the dialog and does not destroy it, so the pointer stays good and the next
    // opening shows the same object.
    d->Command(platform::kIdCancel);
    EXPECT_FALSE(d->Visible());
    // The About command leads to the same dialog as F1, here its second opening.
    platform::PostMessage(window, platform::MessageKind::Command, res::kCmdAbout);
    Pump();
    EXPECT_EQ(korvex::KeysDialog(), d);
    EXPECT_TRUE(d->Visible());
    EXPECT_EQ(d->ListCount(res::kKeyList), rows) << "not filled twice";
    // Ok performs the selected row: the lesson dialog, which pauses the animation.
    bool lessonDialogShown = false;
    // Captures by reference, which works because the dialog opens and closes inside the click
    // below, while the flag is still in scope.
    platform::SetModalDriver([&](Dialog& modal) {
        lessonDialogShown = modal.Template().resourceId == 131;
        modal.Click(platform::kIdCancel);
    });
    d->Click(platform::kIdOk);
    EXPECT_TRUE(lessonDialogShown);
    EXPECT_TRUE(d->Visible()) << "the keys dialog stays open";
    // Selecting a meaning selects its key; a double-click performs it.
    d->UserSelect(res::kMeaningList, 5);
    EXPECT_EQ(d->ListSelection(res::kKeyList), 5);
    // Row 5 is Up Arrow, so one performance moves the view from -30 to -29.8. The selection made
    // just before must not have moved it already.
    d->DoubleClickEntry(res::kKeyList, 5);
    EXPECT_FLOAT_EQ(korvex::viewDistance, -30.0f + 0.2f);
}

TEST_F(KorvexTest, PerformKeyRowMatchesWholeTextsOnly) {
    Start();
    // The offset and distance are changes from the reset values, and an empty action means that
    // the current one has to stay.
    struct Case {
        const char* row;
        float offset, distance;
        int playRequest;
        const char* action;
    };
    // Near misses such as a trailing space, lower case or an added word must do nothing, so the
    // row is not matched by its beginning or without regard to case. T has zeros because the spin
    // it switches is not among the values compared here.
    const Case cases[] = {
        {"Space", 0, 0, 0, ""},
        {"Page Up", 0.2f, 0, 0, ""},
        {"Page Down", -0.2f, 0, 0, ""},
        {"Up Arrow", 0, 0.2f, 0, ""},
        {"Down Arrow", 0, -0.2f, 0, ""},
        {"Ctrl + P", 0, 0, 1, ""},
        {"Ctrl + P ", 0, 0, 0, ""},
        {"ctrl + p", 0, 0, 0, ""},
        {"Up Arrow Key", 0, 0, 0, ""},
        {"T", 0, 0, 0, ""},
        {"A", 0, 0, 0, "rStraight"},
        {"B", 0, 0, 0, "lStraight"},
        {"Ctrl + Left Arrow", 0, 0, 0, ""},
        {"+", 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        // Everything compared is reset for each row. Otherwise Page Down after Page Up would end
        // at 0 instead of -0.2, and one Ctrl + P would show in all later rows.
        korvex::viewOffsetY = 0.0f;
        korvex::viewDistance = -30.0f;
        korvex::playRequest = 0;
        korvex::SetAction(korvex::figure, "Step", -1);
        const std::string before = CurrentAction();
        korvex::PerformKeyRow(c.row);
        EXPECT_FLOAT_EQ(korvex::viewOffsetY, c.offset) << c.row;
        EXPECT_FLOAT_EQ(korvex::viewDistance, -30.0f + c.distance) << c.row;
        EXPECT_EQ(korvex::playRequest, c.playRequest) << c.row;
        // An empty action text selects the action read before the row was performed.
        EXPECT_EQ(CurrentAction(), *c.action ? std::string(c.action) : before) << c.row;
    }
    EXPECT_FALSE(korvex::frameFullScreen);
    // These two rows stand outside the table because they change the frame and the end request,
    // which the table does not compare.
    korvex::PerformKeyRow("Ctrl + Enter");
    EXPECT_TRUE(korvex::frameFullScreen);
    korvex::PerformKeyRow("Alt + F4");
    EXPECT_TRUE(korvex::EndRequested());
}

// --- lesson dialog ------------------------------------------------------------------------------

TEST_F(KorvexTest, LessonDialogPausesAndGivesBackThePlayStateHoweverFastItCloses) {
    Start();
    // Starts at -1, which is neither stopped nor playing, so a driver that never ran fails the
    // check for 0.
    int playingInside = -1;
    platform::SetModalDriver([&](Dialog& d) {
        playingInside = korvex::playing;
        d.Click(platform::kIdCancel);  // before any poll could run
    });
    korvex::OpenLessonDialog();
    EXPECT_EQ(playingInside, 0) << "paused while the dialog is open";
    // Checked before the clock moves: the play state is given back directly on closing, not by a
    // request that waits for a poll.
    EXPECT_EQ(korvex::playing, 1);
    Advance(15);
    Advance(15);
    EXPECT_EQ(korvex::playing, 1) << "and no late request stops it";
    // The same steps from the stopped state. A dialog that always resumed would pass the first
    // half and fail here.
    korvex::StopAnimation();
    korvex::OpenLessonDialog();
    Advance(15);
    EXPECT_EQ(korvex::playing, 0) << "stopped before, stopped after";
}

TEST_F(KorvexTest, LessonDialogSelectsX5AndStartsAnotherLessonThenEnds) {
    Start();
    // A failed ASSERT inside the driver leaves just the driver. This flag, set near its end, tells
    // the test whether all the steps before it were reached.
    bool checked = false;
    platform::SetModalDriver([&](Dialog& d) {
        EXPECT_EQ(d.Caption(), "Dialog");
        EXPECT_TRUE(d.IsChecked(res::kEnglishRadio));
        EXPECT_FALSE(d.IsChecked(res::kRussianRadio));
        int x5 = d.ListSelection(res::kLessonList);
        ASSERT_GE(x5, 0);
        EXPECT_EQ(d.ListText(res::kLessonList, x5), "X5. Boxing Figure");
        // Ok is off while the running lesson is selected. The double-click that follows must obey
        // the same rule, as it does not go through the button.
        EXPECT_FALSE(d.IsEnabled(platform::kIdOk));
        d.DoubleClickEntry(res::kLessonList, x5);
        EXPECT_FALSE(d.Ended()) << "the running lesson is not started again";
        // The checked button changes nothing; the other one switches the names.
        d.Click(res::kEnglishRadio);
        EXPECT_EQ(korvex::russianNamesShown, 0);
        EXPECT_TRUE(d.IsChecked(res::kEnglishRadio));
        d.Click(res::kRussianRadio);
        EXPECT_EQ(korvex::russianNamesShown, 1);
        EXPECT_TRUE(d.IsChecked(res::kRussianRadio));
        EXPECT_FALSE(d.IsChecked(res::kEnglishRadio));
        // Back to English before the first row is chosen, so the rest of the driver runs with the
        // names the dialog opened with.
        d.Click(res::kEnglishRadio);
        d.UserSelect(res::kLessonList, 0);
        EXPECT_EQ(d.ListText(res::kLessonList, 0).substr(0, 3), "01.");
        EXPECT_TRUE(d.IsEnabled(platform::kIdOk));
        // While this dialog is open the keys dialog starts nothing and leaves play alone.
        korvex::PerformKeyRow("Ctrl + L");
        // The dialog has already paused the animation, so a request filed now would toggle the
        // state at a later poll. It has to be dropped, not put off.
        korvex::PerformKeyRow("Ctrl + P");
        EXPECT_EQ(korvex::playRequest, 0);
        checked = true;
        // Last, because it closes the dialog and starts the selected lesson.
        d.Click(platform::kIdOk);
    });
    korvex::OpenLessonDialog();
    EXPECT_TRUE(checked);
    // The staged tree has a launcher for every compiled-in lesson: it starts, Korvex ends.
    ASSERT_EQ(started.size(), 1u);
    // The directory is recorded in resolved form, so the expected path is resolved too; otherwise
    // a symbolic link in the stage path would make equal folders compare as different.
    EXPECT_EQ(started[0].directory,
              fs::canonical(testing_support::StageDirectory() + "/DemoLessons/lesson01").string());
    EXPECT_TRUE(korvex::EndRequested());
    EXPECT_EQ(korvex::playing, 0) << "not resumed after a start";
    EXPECT_TRUE(messages.entries.empty());

    // A tree without a program for lesson 01: the launcher says so and starts nothing.
    started.clear();
    // Holds a program for lesson 02 but none for 01, so the failure concerns the chosen lesson and
    // not an empty tree.
    TempTree tree{"korvex_app"};
    tree.Write("DemoLessons/lesson02/lesson02", "#!/bin/sh\n", true);
    tree.Write("DemoLessons/lessonX5/korvex", "", true);
    // The start directory and the program directory are both pointed into the tree, so that the
    // launcher does not find the staged lesson 01 again.
    korvex::startDirectory = tree.Path("DemoLessons/lessonX5");
    platform::SetProgramDirectory(korvex::startDirectory);
    platform::SetModalDriver([&](Dialog& d) {
        // Row 0 is still lesson 01, since the catalogue has not been built again for this tree.
        d.UserSelect(res::kLessonList, 0);
        d.Click(platform::kIdOk);
    });
    korvex::OpenLessonDialog();
    platform::SetProgramDirectory("");
    EXPECT_TRUE(started.empty());
    // The first half ended with no messages, so this one comes from the second start.
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].text, "No Path Exist:\nlesson01");
}

// --- catalogue and names -----------------------------------------------------------------------

TEST_F(KorvexTest, CatalogueHasNoLimitAndEmptyNameLinesAddNothing) {
    TempTree tree{"korvex_app"};
    tree.Write("Data/keep", "");
    // Makes files 000 to 119, each with an English line and then a Russian one. The longest path
    // has 23 characters and fits the 32-byte buffer with its terminator.
    for (int i = 0; i < 120; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "HelpText/%03d_GLhelp.txt", i);
        tree.Write(name,
                   "L" + std::to_string(i) + ". English\nL" + std::to_string(i) + ". Russian\n");
    }
    // X5 has an empty second line, and X50 begins with the same two characters, which tests both
    // the skipped name and the match on a whole token.
    tree.Write("HelpText/X5_GLhelp.txt", "X5_Boxing\n\n");
    tree.Write("HelpText/X50_GLhelp.txt", "X50. Not this one\nX50. Nor this\n");
    fs::create_directories(tree.Path("work/deeper"));
    // Starts two folders below the root of the tree, so the help folder has to be looked for
    // upwards.
    platform::ChangeDirectory(tree.Path("work/deeper"));
    korvex::BuildKorvexCatalogue();
    EXPECT_EQ(platform::CurrentDirectory(), tree.Path("work/deeper")) << "back where it was";
    EXPECT_TRUE(messages.entries.empty());
    // The last of the 120 files, which a fixed limit below that number would have lost.
    EXPECT_EQ(korvex::LessonDisplayName("L119"), "L119. English");
    EXPECT_EQ(korvex::LessonDisplayName("X5"), "X5_Boxing");
    EXPECT_EQ(korvex::LessonDisplayName("X50"), "X50. Not this one");
    // L1 is also the beginning of L10 to L19 and L100 to L119, so a match by prefix could return
    // one of those.
    EXPECT_EQ(korvex::LessonDisplayName("L1"), "L1. English") << "the whole first token";
    // There is a file numbered 042, but its name line begins with L42. Lookup goes by the text in
    // the file, not by the file name.
    EXPECT_EQ(korvex::LessonDisplayName("42"), "");
    korvex::russianNamesShown = 1;
    EXPECT_EQ(korvex::LessonDisplayName("L7"), "L7. Russian");
    EXPECT_EQ(korvex::LessonDisplayName("X5"), "") << "its empty Russian line added nothing";
    // A language without a name for the lesson keeps the title it had.
    korvex::russianNamesShown = 0;
    korvex::lessonTitle = "X5_Boxing";
    // Switches to Russian, where X5 has no name. The lookup gives an empty string, and that must
    // not replace the title.
    korvex::SetLanguage(true);
    EXPECT_EQ(korvex::lessonTitle, "X5_Boxing");
    EXPECT_EQ(korvex::theDocument.GetTitle(), "");
}

TEST_F(KorvexTest, WithoutHelpFilesTheDialogIsEmptyAndTheTitleToo) {
    TempTree tree{"korvex_app"};
    tree.Write("Data/keep", "");
    // The folder exists but is empty, so the search succeeds and it is the listing that finds
    // nothing.
    fs::create_directories(tree.Path("HelpText"));
    platform::ChangeDirectory(tree.Path());
    korvex::BuildKorvexCatalogue();
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].caption, "List Lessons Failed:\n");
    // With no rows there is nothing to select, so Ok stays off and Cancel is the way out. The
    // dialog must open in this state without a selection to show.
    platform::SetModalDriver([&](Dialog& d) {
        EXPECT_EQ(d.ListCount(res::kLessonList), 0);
        EXPECT_FALSE(d.IsEnabled(platform::kIdOk));
        d.Click(platform::kIdCancel);
    });
    // Opened without Start, so the dialog has to work before the main window exists.
    korvex::OpenLessonDialog();
    EXPECT_EQ(korvex::LessonDisplayName("X5"), "");
}

}  // namespace
