// Recorded input: the text format read back as written, bad recordings
// refused with the line that is wrong, and a recorded run played back at
// its frames (headless windows, dialogs and message boxes answered from it).
#include "platform/recording/recording.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/input/key_bindings.h"
#include "platform/input/keys.h"
#include "platform/recording/record_replay.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"
#include "platform/window/window.h"

namespace platform {
namespace {

// Checks recorded input from two sides. The format tests build text by hand or through the Format
// functions and hand it to ParseRecording, whose result or error message they compare. The
// RecordReplayTest cases run a small message loop on a headless window: messages posted there end
// up in a recording, or a replay feeds them in, and LogProc notes what reaches the window in the
// shared list seen. Both directions depend on frame numbers, so BeginFrame, the fixture's frames
// counter and FinishInputSession must keep their order: a session is started, frames are run, and
// only then is it finished and judged.
const char* kHeader =
    "vistrel-recording 1\nprogram vistrel\nlesson 07\nfixed-step 15\nwindow 800 600\n";

// Builds an expected event in one expression. Fields left out stay zero, so a comparison with a
// parsed event also checks that the parser left unused fields at zero. The name, number, lists and
// checks fields are not set here; tests that need them fill them in afterwards.
RecordedEvent Event(int64_t frame, RecordedKind kind, int a = 0, int b = 0, int c = 0,
                    unsigned bits = 0) {
    RecordedEvent e;
    e.frame = frame;
    e.kind = kind;
    e.a = a;
    e.b = b;
    e.c = c;
    e.bits = bits;
    return e;
}

// Binary mode keeps line ends exactly as they are on disk.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The process ID in the name keeps test processes running at the same time from sharing a file.
std::string ScratchPath(const char* name) {
    return ::testing::TempDir() + "/" + std::to_string(getpid()) + "_" + name;
}

// Writes header, events and end line with the Format functions, parses the text and compares whole
// structures, so a field that is lost on either side fails the test. Extreme and negative values
// are mixed in on purpose: -5 and 32767 for a mouse position, -1 for a list selection.
TEST(RecordingFormat, EveryEventReadsBackAsWritten) {
    RecordingHeader header{
        .program = "korvex", .lesson = "X5", .fixedStepMs = 20, .width = 640, .height = 480};
    std::vector<RecordedEvent> events = {
        Event(0, RecordedKind::KeyDown, vk::Prior, 0, 0, 0),
        Event(0, RecordedKind::KeyUp, 'L', 0, 0, recorded::Ctrl | recorded::Shift),
        Event(3, RecordedKind::SysKeyDown, vk::F4, 0, 0, recorded::Alt),
        Event(3, RecordedKind::SysKeyUp, vk::OemComma, 0, 0, 0),
        Event(4, RecordedKind::MouseMove, -5, 32767, 0, recorded::LeftButton),
        Event(4, RecordedKind::LeftDown, 10, 20, 0, recorded::LeftButton | recorded::RightButton),
        Event(5, RecordedKind::LeftUp, 10, 20),
        Event(5, RecordedKind::RightDown, 0, 0, 0, recorded::RightButton),
        Event(6, RecordedKind::RightUp, 1, 2),
        Event(7, RecordedKind::Size, 1024, 700),
        Event(8, RecordedKind::Command, 32772),
        Event(9, RecordedKind::Answer, recorded::Cancel),
        Event(9, RecordedKind::Close),
    };
    // Lists and checks hold pairs of control ID and state, so one dialog event carries the state
    // of several controls along with the notification.
    RecordedEvent dialog = Event(9, RecordedKind::Dialog, 103, 1004, recorded::DoubleClick);
    dialog.lists = {{1004, 7}, {1005, -1}};
    dialog.checks = {{1001, 1}, {1002, 0}};
    events.push_back(dialog);
    RecordedEvent value = Event(10, RecordedKind::Value);
    value.name = "lightPosition[0]";
    value.number = -4.8200000000000003;  // a float's double, exactly as it was
    events.push_back(value);
    value.name = "butterflies[0].fallStep";
    value.number = 1e-7;
    events.push_back(value);
    std::string text = FormatRecordingHeader(header);
    for (const RecordedEvent& e : events) text += FormatRecordedEvent(e);
    text += FormatRecordingEnd(12);

    Recording back;
    std::string error;
    ASSERT_TRUE(ParseRecording(text, back, error)) << error << "\n" << text;
    EXPECT_EQ(back.header, header);
    EXPECT_EQ(back.events, events);
    EXPECT_EQ(back.endFrame, 12);
    EXPECT_EQ(back.lines.front(), 6);  // the first line after the header
}

TEST(RecordingFormat, EveryKeyHasANameThatReadsBack) {
    // Key 0 is left out because RecordedKeyFromName returns 0 for a name it does not know, as the
    // "Jump" check below shows. A key that had no name of its own would fail here.
    for (int key = 1; key < 256; ++key)
        EXPECT_EQ(RecordedKeyFromName(RecordedKeyName(key)), key) << RecordedKeyName(key);
    EXPECT_EQ(RecordedKeyName(vk::Prior), "PageUp");
    EXPECT_EQ(RecordedKeyFromName("Jump"), 0);
}

TEST(RecordingFormat, NotesBlankLinesAndWindowsLineEndsAreTakenAsTheyCome) {
    std::string text =
        std::string(kHeader) + "# hold Page Up\r\n\r\n5 key-down PageUp -\r\nend 9\r\n";
    Recording r;
    std::string error;
    ASSERT_TRUE(ParseRecording(text, r, error)) << error;
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.lines[0], 8);
}

TEST(RecordingFormat, BadRecordingsNameTheLineAndWhy) {
    struct Case {
        std::string text, error;
    };
    const std::string h = kHeader;
    // The case with a control character passes its length, 37, to std::string: 20 characters for
    // the first line and 17 for the second. Without it the text would stop at the NUL inside the
    // name and the case would test something else.
    const Case cases[] = {
        {"", "line 1: empty"},
        {"some-other-file 1\n", "line 1: not a recording"},
        {"vistrel-recording 2\n", "line 1: format version 2, this program reads 1"},
        {"vistrel-recording\n", "line 1: missing version"},
        {h + "5 jump\nend 9\n", "line 6: unknown event \"jump\""},
        {h + "jump 5\nend 9\n", "line 6: unknown setting or event \"jump\""},
        {h + "5 key-down A -\n3 key-up A -\nend 9\n", "line 7: frame 3 comes before frame 5"},
        {h + "5 key-down A -", "line 6: truncated"},
        {h + "5 key-down A -\n", "line 6: the recording stops without its end line"},
        {h + "5 key-down\nend 9\n", "line 6: missing key"},
        {h + "5 key-down A\nend 9\n", "line 6: missing modifiers"},
        {h + "5 key-down A meta\nend 9\n", "line 6: modifiers \"meta\""},
        {h + "5 key-down Banana -\nend 9\n", "line 6: unknown key \"Banana\""},
        {h + "99999999999999999999 close\nend 9\n",
         "line 6: frame 99999999999999999999 is out of range"},
        {h + "5 mouse-move 1 99999 -\nend 9\n", "line 6: y 99999 is out of range"},
        {h + "5 mouse-move 1 2x -\nend 9\n", "line 6: y \"2x\" is not a number"},
        {h + "5 size 0 10\nend 9\n", "line 6: width 0 is out of range"},
        {h + "5 command 70000\nend 9\n", "line 6: command 70000 is out of range"},
        {h + "5 answer maybe\nend 9\n", "line 6: answer \"maybe\""},
        {h + "5 dialog 103 1004 wave\nend 9\n", "line 6: notification \"wave\""},
        {h + "5 dialog 103 1 clicked list 1004\nend 9\n", "line 6: missing selection"},
        {h + "5 dialog 103 1 clicked colour 3 4\nend 9\n", "line 6: unexpected \"colour\""},
        {h + "5 close now\nend 9\n", "line 6: unexpected \"now\" at the end"},
        {h + "5 value xSpeed\nend 9\n", "line 6: missing number"},
        {h + "5 value x;rm 1\nend 9\n", "line 6: value name \"x;rm\" is not a name"},
        {h + "5 value xSpeed fast\nend 9\n", "line 6: value \"fast\" is not a number"},
        {h + "5 value xSpeed nan\nend 9\n", "line 6: value \"nan\" is not a number"},
        {h + "5 value xSpeed 1e999\nend 9\n", "line 6: value \"1e999\" is not a number"},
        {h + "5 value xSpeed 1 2\nend 9\n", "line 6: unexpected \"2\" at the end"},
        {h + "12 close\nend 9\n",
         "line 7: the run ends at frame 9, before the last event's frame 12"},
        {h + "end 9\n5 close\n", "line 7: text after the end line"},
        {h + "end -1\n", "line 6: frame count -1 is out of range"},
        {"vistrel-recording 1\nprogram vistrel\n5 close\nend 9\n",
         "line 3: an event before the program, lesson, fixed-step and window lines"},
        {"vistrel-recording 1\nlesson 7\n", "line 2: lesson \"7\" is not a two-character ID"},
        {std::string("vistrel-recording 1\nprogram vis\0trel\n", 37),
         "line 2: a control character"},
        {"vistrel-recording 1\nfixed-step 0\n", "line 2: fixed step 0 is out of range"},
    };
    for (const Case& c : cases) {
        Recording r;
        std::string error;
        EXPECT_FALSE(ParseRecording(c.text, r, error)) << c.text;
        // rfind with position 0 matches only at the start, so a message may go on after the
        // expected words but must open with the right line number.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error << "\nfor:\n" << c.text;
        // A message has to stay on one line even when it quotes text from the file.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// --- a run recorded and played back, on headless windows ----------------------------------

struct Seen {
    // Frames begun when the message was dispatched. LogProc cannot see the fixture's counter and
    // writes -1; RunFrames puts the real number in afterwards.
    long long frame;
    MessageKind kind;
    uint64_t wParam;
    int64_t lParam;
};
// A global because LogProc is a plain function. SetUp empties it, so no test sees messages of the
// one before.
std::vector<Seen> seen;

int64_t LogProc(Window& window, const Message& m) {
    // Create and Timer messages are left out so that the tests can count entries exactly.
    if (m.kind != MessageKind::Create && m.kind != MessageKind::Timer)
        seen.push_back({-1, m.kind, m.wParam, m.lParam});
    return DefaultWindowProc(window, m);
}

class RecordReplayTest : public ::testing::Test {
  protected:
    // The backend is chosen before the window is made, so no real window opens. seen is cleared a
    // second time to drop whatever making the window sent to LogProc.
    void SetUp() override {
        UseBackend(Backend::Headless);
        seen.clear();
        ASSERT_TRUE(RegisterWindowClass("RecordReplayTest", LogProc));
        window = CreateAppWindow("RecordReplayTest", "test", false, 0, 0, 320, 240, {});
        ASSERT_NE(window, nullptr);
        seen.clear();
    }
    // Runs even when an ASSERT has left the test early, so a recording or replay still open is
    // closed here and cannot leak into the next test. Its result is ignored; tests that care have
    // already checked it.
    void TearDown() override {
        FinishInputSession();
        SetMessagePresenter(nullptr);
        ShutdownWindows();
        UseBackend(Backend::Sdl);
    }
    // The program's loop: every waiting message, then a frame begun and shown.
    void RunFrames(int count, const std::function<void(long long frame)>& during = nullptr) {
        // A message dispatched before the first BeginFrame gets frame 0, one dispatched between
        // the first and the second gets 1, and so on.
        for (int i = 0; i < count; ++i) {
            Message m;
            while (PeekMessage(m)) {
                // One dispatch may log no entry or several, so everything added since before is
                // stamped, not just the last entry.
                size_t before = seen.size();
                DispatchMessage(m);
                for (size_t j = before; j < seen.size(); ++j) seen[j].frame = frames;
            }
            BeginFrame();
            ++frames;
            // frames has already been raised, so the callback gets the index of the frame just
            // begun. What it posts is taken at the top of the next round and numbered one higher:
            // a key posted in frame 0 is recorded at frame 1.
            if (during) during(frames - 1);
            FrameShown();
        }
    }
    // Made anew for each test by SetUp; gtest builds a fresh fixture object every time, so frames
    // also starts from 0.
    Window* window = nullptr;
    long long frames = 0;
};

TEST_F(RecordReplayTest, RecordedInputIsNumberedByTheFramesBegunBeforeIt) {
    const std::string path = ScratchPath("recorded.txt");
    std::string error;
    ASSERT_TRUE(StartRecording(path, {.program = "vistrel", .lesson = "07"}, error)) << error;
    RunFrames(2, [&](long long frame) {
        if (frame == 0) PostMessage(window, MessageKind::KeyDown, 'L', KeyMessageParam(mod::Ctrl));
        if (frame == 1) {
            PostMessage(window, MessageKind::MouseMove, kMouseLeftBit, MakeParam(-3, 40));
            PostMessage(window, MessageKind::Paint);  // the program's own: not input
            PostMessage(window, MessageKind::Command, 32772);
        }
    });
    // Stands in for the person at the message box and has the answer No ready before the box is
    // shown.
    MessageRecorder person;
    person.Answer(MessageAnswer::No);
    {
        // Only the box inside this block is answered by person; the presenter must not outlive the
        // object it points to.
        ScopedMessagePresenter answering(&person);
        EXPECT_EQ(
            ShowMessage("Completed ?", "Sure ?", MessageIcon::Question, MessageButtons::YesNo),
            MessageAnswer::No);
    }
    RunFrames(1);
    // The session must be finished before the file is read, since a text without its end line is
    // refused by ParseRecording.
    ASSERT_TRUE(FinishInputSession());

    Recording r;
    ASSERT_TRUE(ParseRecording(ReadFile(path), r, error)) << error;
    SCOPED_TRACE(ReadFile(path));
    EXPECT_EQ(r.header.program, "vistrel");
    EXPECT_EQ(r.header.lesson, "07");
    // Four events from five things that happened: the key, the answer, the mouse move and the
    // command. The Paint message is missing by design.
    ASSERT_EQ(r.events.size(), 4u) << ReadFile(path);
    EXPECT_EQ(r.events[0], Event(1, RecordedKind::KeyDown, 'L', 0, 0, recorded::Ctrl));
    // The box came before the messages posted in frame 1 were taken.
    EXPECT_EQ(r.events[1], Event(2, RecordedKind::Answer, recorded::No));
    EXPECT_EQ(r.events[2], Event(2, RecordedKind::MouseMove, -3, 40, 0, recorded::LeftButton));
    EXPECT_EQ(r.events[3], Event(2, RecordedKind::Command, 32772));
    // Two frames from the first run and one from the second.
    EXPECT_EQ(r.endFrame, 3);
    std::remove(path.c_str());
}

TEST_F(RecordReplayTest, ReplayFeedsEachEventBeforeItsFrameAndIgnoresTheDesktop) {
    Recording r;
    std::string error;
    ASSERT_TRUE(ParseRecording(std::string(kHeader) +
                                   "0 key-down PageUp -\n2 key-up PageUp shift\n2 size 400 300\n"
                                   "3 left-down 5 6 left\nend 5\n",
                               r, error))
        << error;
    // From here the recording supplies the input. The end line says 5 and RunFrames(5) runs
    // exactly that many, which is why the session can finish with true.
    StartReplay(r, "test.txt");
    PostMessage(window, MessageKind::Paint);  // the program's own messages still come
    RunFrames(5);
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].kind, MessageKind::Paint);
    EXPECT_EQ(seen[1].kind, MessageKind::KeyDown);
    EXPECT_EQ(seen[1].frame, 0);
    EXPECT_EQ(seen[1].wParam, static_cast<uint64_t>(vk::Prior));
    EXPECT_EQ(seen[2].kind, MessageKind::KeyUp);
    EXPECT_EQ(seen[2].frame, 2);
    // The modifiers are packed into the message's parameters, so the message is put together again
    // from the logged values before they are read.
    EXPECT_EQ(MessageModifiers({window, seen[2].kind, seen[2].wParam, seen[2].lParam}), mod::Shift);
    EXPECT_EQ(seen[3].kind, MessageKind::Size);
    // The size event has to resize the window itself, not merely deliver a message about it.
    EXPECT_EQ(window->ClientWidth(), 400);
    EXPECT_EQ(window->ClientHeight(), 300);
    EXPECT_EQ(seen[4].kind, MessageKind::LeftButtonDown);
    EXPECT_EQ(seen[4].frame, 3);
    EXPECT_EQ(SignedHighWord(seen[4].lParam), 6);
    EXPECT_TRUE(FinishInputSession());
}

// Two of ten frames are run, so the key at frame 8 is never delivered, and a message box appears
// that the recording has no answer for. The single false at the end covers both, so it does not
// tell which of them was noticed.
TEST_F(RecordReplayTest, AReplayThatEndsEarlyOrMissesAnAnswerIsReportedNotSilent) {
    Recording r;
    std::string error;
    ASSERT_TRUE(
        ParseRecording(std::string(kHeader) + "1 close\n8 key-down A -\nend 10\n", r, error));
    StartReplay(r, "test.txt");
    RunFrames(2);
    // A box the recording does not answer takes its first button and marks the replay astray.
    EXPECT_EQ(
        ShowMessage("Program Will Now Close.", "ERROR", MessageIcon::Error, MessageButtons::YesNo),
        MessageAnswer::Yes);
    EXPECT_FALSE(FinishInputSession());
}

// A dialog with a list and two radio buttons, whose procedure keeps what it read.
constexpr ControlTemplate kControls[] = {
    {ControlKind::ListBox, 10, "", 0, 0, 100, 100, cs::Notify},
    {ControlKind::RadioButton, 11, "one", 0, 0, 10, 10},
    {ControlKind::RadioButton, 12, "two", 0, 0, 10, 10},
    {ControlKind::PushButton, kIdOk, "OK", 0, 0, 10, 10, cs::Default},
};
constexpr DialogTemplate kDialog = {77, "Pick", 200, 200, kControls, 4};
// Starts outside the entries 0 to 2, so a stale value cannot pass for a selection read when OK was
// pressed.
int pickedEntry = -2;
bool secondChecked = false;

// The list is filled on Init, before any selection can be made, and the controls are read before
// End closes the dialog.
int PickProc(Dialog& d, DialogEvent event, int id, int) {
    if (event == DialogEvent::Init)
        for (const char* entry : {"a", "b", "c"}) d.ListAdd(10, entry);
    if (event == DialogEvent::Command && id == kIdOk) {
        pickedEntry = d.ListSelection(10);
        secondChecked = d.IsChecked(12);
        d.End(kIdOk);
    }
    return 1;
}

TEST_F(RecordReplayTest, ADialogOpenedInAReplayIsAnsweredFromTheRecording) {
    // Recorded as a person's clicks would give it: a selection, a radio button, OK.
    const std::string path = ScratchPath("dialog.txt");
    std::string error;
    ASSERT_TRUE(StartRecording(path, {.program = "vistrel", .lesson = "07"}, error)) << error;
    // Plays the person while recording: selects entry 2, clicks the second radio button and
    // presses Enter, which reaches OK as the default button.
    SetModalDriver([](Dialog& d) {
        d.UserSelect(10, 2);
        d.Click(12);
        d.Key(NavKey::Enter);
    });
    RunFrames(2, [](long long frame) {
        if (frame == 1) {
            EXPECT_EQ(RunModal(kDialog, PickProc, nullptr), kIdOk);
        }
    });
    // With the driver gone, the dialog opened during the replay can be closed only by the recorded
    // events.
    SetModalDriver(nullptr);
    ASSERT_TRUE(FinishInputSession());
    EXPECT_EQ(pickedEntry, 2);

    Recording r;
    ASSERT_TRUE(LoadRecording(path, r, error)) << error;
    // Both results are reset, otherwise the values left by the recording pass would satisfy the
    // checks after the replay.
    pickedEntry = -2;
    secondChecked = false;
    StartReplay(r, path);
    // The counter still stands at 2 from the first pass. Without the reset the callback would see
    // frames 2 and 3 and never open the dialog.
    frames = 0;
    RunFrames(2, [](long long frame) {
        if (frame == 1) {
            EXPECT_EQ(RunModal(kDialog, PickProc, nullptr), kIdOk);
        }
    });
    EXPECT_EQ(pickedEntry, 2);
    EXPECT_TRUE(secondChecked);
    EXPECT_TRUE(FinishInputSession());
    std::remove(path.c_str());
}

TEST_F(RecordReplayTest, ARecordingIsWrittenOnlyToANewPathOrARegularFile) {
    std::string error;
    EXPECT_FALSE(StartRecording(::testing::TempDir(), {}, error));
    EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
    const std::string fifo = ScratchPath("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(StartRecording(fifo, {}, error));  // and it does not wait for a reader
    EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
    std::remove(fifo.c_str());
    EXPECT_FALSE(StartRecording(ScratchPath("no/such/dir/file.txt"), {}, error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    // None of the refused paths may leave a session half open.
    EXPECT_FALSE(RecordingInput());
}

TEST(RecordingFormat, OnlyARegularFileIsReadAsARecordingAndNothingElseBlocks) {
    const std::string fifo = ScratchPath("replay-fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path, error;
    };
    // Messages are compared whole here, path and reason included, unlike the prefix match used for
    // faults in the text.
    const Case cases[] = {
        {fifo, "cannot read " + fifo + ": not a regular file"},  // no writer: must not wait
        {"/dev/zero", "cannot read /dev/zero: not a regular file"},
        {::testing::TempDir(), "cannot read " + ::testing::TempDir() + ": not a regular file"},
        {ScratchPath("none.txt"),
         "cannot read " + ScratchPath("none.txt") + ": No such file or directory"},
    };
    for (const Case& c : cases) {
        Recording r;
        std::string error;
        EXPECT_FALSE(LoadRecording(c.path, r, error)) << c.path;
        EXPECT_EQ(error, c.error);
    }
    std::remove(fifo.c_str());
}

}  // namespace
}  // namespace platform
