/*
 * Records a run's input as lines of text and plays it back at the same frame numbers. One static
 * session holds the mode and the state of both; Attach gives the message queue, the dialogs and
 * the message boxes hooks that ask it. While recording, the hooks build events, WriteEvent stamps
 * them with the current frame and Write sends them to the file. While replaying, NextReplayStep
 * takes the events whose frame has come, as messages to dispatch or as effects carried out at
 * once. BeginFrame moves the frame number on, and FinishInputSession ends either mode and tells
 * whether it went well.
 */
#include "platform/recording/record_replay.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "platform/files/files.h"
#include "platform/input/keys.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"
#include "platform/window/clock.h"
#include "platform/window/display_lost.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"

namespace platform {

namespace {

using ReplayStep = RecordedInput::Step;
// Replay: the next recorded event due by now. A message is given back for
// the queue (addressed to mainWindow); a dialog command is carried out.
ReplayStep NextReplayStep(Window* mainWindow, Message& out);
// Declared early because StartRecording and StartReplay call it, while the hook classes it
// installs are defined further down.
void Attach();

enum class Mode { Off, Record, Replay };

// Everything one recording or replay knows. Assigning a fresh Session ends the old one and clears
// it all, but closes nothing: file is a plain pointer, so it has to be closed first.
struct Session {
    Mode mode = Mode::Off;
    long long frames = 0;  // begun: the number every event gets
    // Counted by FrameShown. It can be behind frames, since a frame may be begun and never shown.
    long long shown = 0;
    // Lets the end line reach the last event even when that event's frame was never shown.
    long long lastEventFrame = 0;
    // Recording.
    std::FILE* file = nullptr;
    std::string path;
    // Once this is set, Write drops all later lines, so nothing is added behind a failed one.
    std::string writeError;  // the first failed write
    int stepMs = 15;
    // The earliest time the next frame may begin, on the scale of PerformanceCounter. 0 lets the
    // first frame begin at once.
    uint64_t nextFrameNs = 0;
    // Message boxes open now, nested ones included. While it is above 0, dialog commands and value
    // changes are not recorded.
    int boxDepth = 0;
    // Replay.
    Recording recording;
    // Index of the first event not yet taken. NextReplayStep and ReplayedAnswer both move it on.
    size_t next = 0;
    // Set by Astray and kept until the session is replaced; it makes FinishInputSession return
    // false.
    bool astray = false;
};

// Outlives the sessions: the program sets it once.
ValueReplayer valueReplayer = nullptr;

// Sessions are replaced by assignment to this one object, so a reference taken from here stays
// valid and shows the session of the moment.
Session& S() {
    static Session session;
    return session;
}

// Recorded runs are big only in frames; a file far past any session is not one.
constexpr std::streamoff kMaxRecordingBytes = 64 << 20;

void Write(const std::string& line) {
    Session& s = S();
    if (!s.file || !s.writeError.empty()) return;
    // Cleared first, so that a failure that sets no errno is reported as EIO and not as some older
    // error.
    errno = 0;
    // Flushed line by line, so a run that dies still leaves its events so far in the file.
    if (std::fwrite(line.data(), 1, line.size(), s.file) != line.size() || std::fflush(s.file) != 0)
        s.writeError = std::strerror(errno ? errno : EIO);
}

// The frame is set here for all kinds, so callers leave it alone. Frame numbers only grow within a
// session, which gives the rising order that ParseRecording demands.
void WriteEvent(RecordedEvent event) {
    event.frame = S().frames;
    S().lastEventFrame = event.frame;
    Write(FormatRecordedEvent(event));
}

// The file has modifier bits of its own, apart from the program's. HeldModifiers is the way back,
// and held bits other than these three are dropped.
unsigned RecordedModifiers(unsigned held) {
    unsigned bits = 0;
    if (held & mod::Ctrl) bits |= recorded::Ctrl;
    if (held & mod::Shift) bits |= recorded::Shift;
    if (held & mod::Alt) bits |= recorded::Alt;
    return bits;
}

unsigned HeldModifiers(unsigned bits) {
    unsigned held = mod::None;
    if (bits & recorded::Ctrl) held |= mod::Ctrl;
    if (bits & recorded::Shift) held |= mod::Shift;
    if (bits & recorded::Alt) held |= mod::Alt;
    return held;
}

// An index past the last event gives 0, for which Astray leaves the line number out.
int LineOf(size_t index) {
    const Recording& r = S().recording;
    return index < r.lines.size() ? r.lines[index] : 0;
}

// Reports and remembers the trouble but does not stop the replay, so one run can report several.
void Astray(int line, const std::string& what) {
    Session& s = S();
    s.astray = true;
    if (line > 0)
        std::fprintf(stderr, "replay %s: line %d: %s\n", s.path.c_str(), line, what.c_str());
    else
        std::fprintf(stderr, "replay %s: %s\n", s.path.c_str(), what.c_str());
}

// The way back from NoteTakenMessage. It is false for dialog commands, answers and values, which
// have no window message; NextReplayStep deals with those before it calls this.
bool ToMessage(const RecordedEvent& e, Window* window, Message& m) {
    m = Message{window};
    auto mouse = [&](MessageKind kind) {
        m.kind = kind;
        m.wParam = ((e.bits & recorded::LeftButton) ? kMouseLeftBit : 0) |
                   ((e.bits & recorded::RightButton) ? kMouseRightBit : 0);
        m.lParam = MakeParam(e.a, e.b);
    };
    auto key = [&](MessageKind kind) {
        m.kind = kind;
        m.wParam = static_cast<uint64_t>(e.a);
        m.lParam = KeyMessageParam(HeldModifiers(e.bits));
    };
    switch (e.kind) {
        case RecordedKind::KeyDown:
            key(MessageKind::KeyDown);
            return true;
        case RecordedKind::KeyUp:
            key(MessageKind::KeyUp);
            return true;
        case RecordedKind::SysKeyDown:
            key(MessageKind::SysKeyDown);
            return true;
        case RecordedKind::SysKeyUp:
            key(MessageKind::SysKeyUp);
            return true;
        case RecordedKind::MouseMove:
            mouse(MessageKind::MouseMove);
            return true;
        case RecordedKind::LeftDown:
            mouse(MessageKind::LeftButtonDown);
            return true;
        case RecordedKind::LeftUp:
            mouse(MessageKind::LeftButtonUp);
            return true;
        case RecordedKind::RightDown:
            mouse(MessageKind::RightButtonDown);
            return true;
        case RecordedKind::RightUp:
            mouse(MessageKind::RightButtonUp);
            return true;
        case RecordedKind::Size:
            m.kind = MessageKind::Size;
            m.lParam = MakeParam(e.a, e.b);
            return true;
        case RecordedKind::Close:
            m.kind = MessageKind::Close;
            return true;
        case RecordedKind::Command:
            m.kind = MessageKind::Command;
            m.wParam = static_cast<uint64_t>(e.a);
            return true;
        default:
            return false;
    }
}

// The open dialog made from this template: the modal one on top, else a shown modeless one.
Dialog* OpenDialogMadeFrom(int resourceId) {
    std::vector<Dialog*> open = OpenDialogs();
    // Searched from the back, so of two open dialogs made from one template the later in the list
    // is taken.
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if ((*it)->Template().resourceId == resourceId) return *it;
    return nullptr;
}

void ApplyDialogCommand(const RecordedEvent& e, int line) {
    Dialog* d = OpenDialogMadeFrom(e.a);
    if (!d) {
        Astray(line, "dialog " + std::to_string(e.a) + " is not open");
        return;
    }
    // The controls as they stood when the command went out.
    for (const auto& [id, selection] : e.lists) d->ListSelect(id, selection);
    for (const auto& [id, checked] : e.checks) d->Check(id, checked != 0);
    const int notification = e.c == recorded::SelChange     ? kSelChange
                             : e.c == recorded::DoubleClick ? kDoubleClick
                                                            : kClicked;
    // Sent only after the lists and checks are set, because the dialog's procedure may read them
    // when it gets the command.
    d->Command(e.b, notification);
}

// An event stays due once its frame has been reached: with 12 frames begun, events of frames 10
// and 12 are due and one of frame 13 is not. Past the last event nothing is due.
bool Due(size_t index) {
    const Session& s = S();
    if (index >= s.recording.events.size()) return false;
    return s.recording.events[index].frame <= s.frames;
}

// Runs what the recording did while a modal dialog was open, until it ends.
void ReplayModal(Dialog& dialog) {
    while (!dialog.Ended()) {
        Message m;
        ReplayStep step = NextReplayStep(FirstWindow(), m);
        if (step == ReplayStep::Message) DispatchMessage(m);
        // This loop begins no frames, so when nothing is due now, waiting would not bring
        // anything. After an applied step the loop test looks again, as the command may have ended
        // the dialog.
        if (step == ReplayStep::Nothing) {
            Astray(LineOf(S().next), "the recording leaves dialog \"" + dialog.Caption() +
                                         "\" open at frame " + std::to_string(S().frames) +
                                         "; it is cancelled");
            return;
        }
    }
}

}  // namespace

bool StartRecording(const std::string& path, const RecordingHeader& header, std::string& error) {
    Session& s = S();
    // A failed stat is no error here: a missing file is created by the open below, and the open
    // gives the reason for other failures.
    struct stat st {};
    // A new file, or a regular one to overwrite: never a device, a pipe or a directory.
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = path + " is not a regular file";
        return false;
    }
    // O_NONBLOCK keeps the open from hanging on a FIFO, and O_NOCTTY keeps a terminal from
    // becoming the controlling one, should the path name such a thing by now.
    int fd =
        open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // Asked again of the open descriptor, because the path may have come to name something else
    // since the first look.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        error = path + " is not a regular file";
        return false;
    }
    // Done only once the path has been accepted, so a refused one leaves the current session as it
    // was.
    s = Session{};
    s.file = fdopen(fd, "w");
    if (!s.file) {
        close(fd);
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    s.mode = Mode::Record;
    // A display that goes away still leaves a recording with its end line.
    static FinishIfDisplayLost finish([] {
        // The handler is static and outlives the recording it was made for, so it has to look at
        // the mode before it finishes anything.
        if (S().mode == Mode::Record) FinishInputSession();
    });
    Attach();
    s.path = path;
    s.stepMs = header.fixedStepMs;
    Write(FormatRecordingHeader(header));
    // The header is the first write, so a file that takes no data fails the start here and not in
    // the middle of a run.
    if (!s.writeError.empty()) {
        error = "cannot write " + path + ": " + s.writeError;
        std::fclose(s.file);
        s = Session{};
        return false;
    }
    return true;
}

// Leaves the session alone, so a file can be read and checked before StartReplay is called.
bool LoadRecording(const std::string& path, Recording& out, std::string& error) {
    // As every other input: a FIFO or a device named by mistake answers at
    // once instead of holding the open or the read.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = "cannot read " + path + ": not a regular file";
        return false;
    }
    std::string text;
    switch (ReadWholeFile(path, kMaxRecordingBytes, text)) {
        case ReadResult::Ok:
            break;
        case ReadResult::Missing:
            error = "cannot read " + path + ": " + std::strerror(ENOENT);
            return false;
        case ReadResult::TooLarge:
            error = path + ": not a recording (larger than 64 MiB)";
            return false;
        case ReadResult::ReadError:
            error = "cannot read " + path + (errno ? ": " + std::string(std::strerror(errno)) : "");
            return false;
    }
    if (!ParseRecording(text, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

void StartReplay(const Recording& recording, const std::string& path) {
    Session& s = S();
    s = Session{};
    s.mode = Mode::Replay;
    // A copy, so the caller's recording need not outlive the call.
    s.recording = recording;
    s.path = path;
    Attach();
    // FinishInputSession takes this off again. Left in place without a replay, ReplayModal would
    // find nothing due and give up on every dialog.
    SetModalDriver(ReplayModal);
}

// The mode decides, so ask this after StartRecording or StartReplay; before them it still gives
// the real time.
uint64_t SessionClockStart() {
    return S().mode == Mode::Off ? RealClock().NowMs() : 1000000;
}

bool RecordingInput() {
    return S().mode == Mode::Record;
}
bool ReplayingInput() {
    return S().mode == Mode::Replay;
}
void FrameShown() {
    ++S().shown;
}

void BeginFrame() {
    Session& s = S();
    // Counted in all modes and before any wait. Events taken before the first frame get number 0.
    ++s.frames;
    if (s.mode != Mode::Record) return;
    // At most one frame a step of real time: the person recording sees the
    // animation at its own pace, and the recorded clock is the replay's.
    uint64_t now = PerformanceCounter();
    if (now < s.nextFrameNs) {
        // Sleeps whole milliseconds only, then goes on from the planned time so that the rounding
        // does not add up. With a step of 15 ms, a frame planned for 100 ms and a clock at 90.4
        // ms, it sleeps 9 ms and plans the next frame for 115 ms.
        SleepMs(static_cast<uint32_t>((s.nextFrameNs - now) / 1000000));
        now = s.nextFrameNs;
    }
    // A frame that comes late plans from the present time, so lost time is not made up by a burst
    // of short frames.
    s.nextFrameNs = now + static_cast<uint64_t>(s.stepMs) * 1000000;
}

// With 120 frames shown and the last event at frame 121, the recorded end is 121, since
// ParseRecording refuses an end before the last event. With no session running this changes
// nothing in a file and returns true.
bool FinishInputSession() {
    Session& s = S();
    bool ok = true;
    if (s.mode == Mode::Record) {
        // Whatever came in the last frame begun (the key that ended the run) is kept.
        Write(FormatRecordingEnd(std::max(s.shown, s.lastEventFrame)));
        // Closing can fail as a write can, so it is checked too. An earlier error is kept, as it
        // came first.
        if (std::fclose(s.file) != 0 && s.writeError.empty())
            s.writeError = std::strerror(errno ? errno : EIO);
        s.file = nullptr;
        if (!s.writeError.empty()) {
            std::fprintf(stderr, "the recording %s was not written whole: %s\n", s.path.c_str(),
                         s.writeError.c_str());
            ok = false;
        }
    } else if (s.mode == Mode::Replay) {
        // What came after the last frame (the key that ended the run) is left unplayed.
        if (s.next < s.recording.events.size() &&
            s.recording.events[s.next].frame < s.recording.endFrame)
            Astray(LineOf(s.next), "the run ended at frame " + std::to_string(s.shown) +
                                       " before this event was played");
        else if (s.shown < s.recording.endFrame)
            Astray(0, "the run ended after " + std::to_string(s.shown) + " of its " +
                          std::to_string(s.recording.endFrame) + " frames");
        // Trouble reported at any time in the replay counts, not just the two checks above.
        ok = !s.astray;
        SetModalDriver(nullptr);
    }
    // Back to Off with the counts at 0. The hooks stay attached but find neither mode set.
    s = Session{};
    return ok;
}

// --- what the layers below hand over ----------------------------------------------

namespace {

// Recording: a message the program took from the queue (only input is kept).

void NoteTakenMessage(const Message& m, const Window* mainWindow) {
    Session& s = S();
    // A replay addresses its messages to the main window, so those for other windows, or for none,
    // are not kept.
    if (s.mode != Mode::Record || !m.window || m.window != mainWindow) return;
    RecordedEvent e;
    auto key = [&](RecordedKind kind) {
        e.kind = kind;
        e.a = static_cast<int>(m.wParam);
        e.bits = RecordedModifiers(MessageModifiers(m));
    };
    auto mouse = [&](RecordedKind kind) {
        e.kind = kind;
        // Read as signed, because a position left of or above the window is negative. The size
        // further down is read as unsigned.
        e.a = SignedLowWord(m.lParam);
        e.b = SignedHighWord(m.lParam);
        e.bits = ((m.wParam & kMouseLeftBit) ? recorded::LeftButton : 0u) |
                 ((m.wParam & kMouseRightBit) ? recorded::RightButton : 0u);
    };
    switch (m.kind) {
        case MessageKind::KeyDown:
            key(RecordedKind::KeyDown);
            break;
        case MessageKind::KeyUp:
            key(RecordedKind::KeyUp);
            break;
        case MessageKind::SysKeyDown:
            key(RecordedKind::SysKeyDown);
            break;
        case MessageKind::SysKeyUp:
            key(RecordedKind::SysKeyUp);
            break;
        case MessageKind::MouseMove:
            mouse(RecordedKind::MouseMove);
            break;
        case MessageKind::LeftButtonDown:
            mouse(RecordedKind::LeftDown);
            break;
        case MessageKind::LeftButtonUp:
            mouse(RecordedKind::LeftUp);
            break;
        case MessageKind::RightButtonDown:
            mouse(RecordedKind::RightDown);
            break;
        case MessageKind::RightButtonUp:
            mouse(RecordedKind::RightUp);
            break;
        case MessageKind::Size:
            e.kind = RecordedKind::Size;
            e.a = static_cast<int>(LowWord(static_cast<uint64_t>(m.lParam)));
            e.b = static_cast<int>(HighWord(static_cast<uint64_t>(m.lParam)));
            // ReadEventBody takes widths and heights from 1 up, so an empty size written here
            // would make the file unreadable.
            if (e.a < 1 || e.b < 1) return;
            break;
        case MessageKind::Close:
            e.kind = RecordedKind::Close;
            break;
        case MessageKind::Command:
            e.kind = RecordedKind::Command;
            // Just the low word is kept, and a replay sends the command with nothing else in
            // wParam.
            e.a = static_cast<int>(LowWord(m.wParam));
            break;
        default:
            return;  // timers, paints, activation: the program's own
    }
    // The comparison needs the four key kinds to stay first in RecordedKind. Codes outside 1 to
    // 255 are left out because RecordedKeyFromName could not find them again.
    if (e.kind <= RecordedKind::SysKeyUp && (e.a < 1 || e.a > 255)) return;
    WriteEvent(e);
}

// Recording: a control's command on its way to the dialog's procedure.
void NoteDialogCommand(const Dialog& dialog, int id, int notification) {
    Session& s = S();
    // Ids in the file start at 0, so a control with a negative id cannot be named there.
    if (s.mode != Mode::Record || s.boxDepth > 0 || id < 0) return;
    if (dialog.Template().unrecorded) return;
    RecordedEvent e;
    e.kind = RecordedKind::Dialog;
    e.a = dialog.Template().resourceId;
    e.b = id;
    e.c = notification == kSelChange     ? recorded::SelChange
          : notification == kDoubleClick ? recorded::DoubleClick
                                         : recorded::Clicked;
    // The state of each list and radio button goes with the command. ApplyDialogCommand sets it
    // again first, so a replay does not depend on how the user got there.
    for (const Dialog::Control& c : dialog.Controls()) {
        if (c.def->id < 0) continue;
        if (c.def->kind == ControlKind::ListBox) e.lists.emplace_back(c.def->id, c.selection);
        if (c.def->kind == ControlKind::RadioButton) e.checks.emplace_back(c.def->id, c.checked);
    }
    WriteEvent(e);
}

// Recording: what is asked inside a message box is its answer alone.
void BeginMessageBox() {
    ++S().boxDepth;
}

void EndMessageBox(MessageAnswer answer) {
    Session& s = S();
    // A session replaced while a box was open starts again at 0, and the End of that box must not
    // take the count below it.
    if (s.boxDepth > 0) --s.boxDepth;
    // Only the outermost box leaves an answer: closing an inner one takes the depth from 2 to 1
    // and writes nothing, closing the outer one from 1 to 0 writes its answer.
    if (s.mode != Mode::Record || s.boxDepth > 0) return;
    RecordedEvent e;
    e.kind = RecordedKind::Answer;
    e.a = static_cast<int>(answer);
    WriteEvent(e);
}

// Replay: the recorded answer to this box (a stray or missing one is reported).
MessageAnswer ReplayedAnswer(const std::string& text, const std::string& caption,
                             MessageButtons buttons) {
    // Shown as an unattended run shows it.
    StderrPresenter().Show(text, caption, MessageIcon::None, MessageButtons::Ok);
    Session& s = S();
    // The answer given when the recording has none, or one this box does not offer.
    const MessageAnswer first =
        buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
    // What came while the box was open, up to its answer.
    while (Due(s.next)) {
        const RecordedEvent& e = s.recording.events[s.next];
        if (e.kind == RecordedKind::Answer) {
            // Taken before it is checked, so an answer that does not fit is used up and not
            // offered to the next box.
            ++s.next;
            auto answer = static_cast<MessageAnswer>(e.a);
            // An Ok box accepts only ok, a YesNo box only yes or no, and a YesNoCancel box
            // anything but ok.
            bool fits = buttons == MessageButtons::Ok ? answer == MessageAnswer::Ok
                        : buttons == MessageButtons::YesNo
                            ? answer == MessageAnswer::Yes || answer == MessageAnswer::No
                            : answer != MessageAnswer::Ok;
            if (fits) return answer;
            Astray(LineOf(s.next - 1), "the answer does not fit the box \"" + caption + "\"");
            return first;
        }
        Message m;
        // NextReplayStep would report an answer as a stray one, so answers are caught above and
        // only other events get here.
        if (NextReplayStep(FirstWindow(), m) == ReplayStep::Message) DispatchMessage(m);
    }
    Astray(LineOf(s.next), "the recording has no answer to the message \"" + caption +
                               "\" at frame " + std::to_string(s.frames) +
                               "; it takes the first button");
    return first;
}

// Takes at most one due event and does not come back to it, even if it could not be played.
// Message means that out is ready to dispatch, Applied that the event is dealt with, Nothing that
// none is due.
ReplayStep NextReplayStep(Window* mainWindow, Message& out) {
    Session& s = S();
    if (s.mode != Mode::Replay || !Due(s.next)) return ReplayStep::Nothing;
    // Moved on before the event is carried out: a dialog command may open a message box or another
    // dialog, whose own replay then goes on from s.next.
    const size_t index = s.next++;
    const RecordedEvent& e = s.recording.events[index];
    if (e.kind == RecordedKind::Dialog) {
        ApplyDialogCommand(e, LineOf(index));
        return ReplayStep::Applied;
    }
    if (e.kind == RecordedKind::Answer) {
        Astray(LineOf(index), "an answer, but no message box is open");
        return ReplayStep::Applied;
    }
    if (e.kind == RecordedKind::Value) {
        // Having no replayer at all is reported in the same way as a name the replayer does not
        // know.
        if (!valueReplayer || !valueReplayer(e.name, e.number))
            Astray(LineOf(index), "the lesson has no value \"" + e.name + "\"");
        return ReplayStep::Applied;
    }
    if (!mainWindow || !ToMessage(e, mainWindow, out)) return ReplayStep::Applied;
    // The Size message only reports a size, so the window is resized first.
    if (e.kind == RecordedKind::Size) ResizeForReplay(mainWindow, e.a, e.b);
    return ReplayStep::Message;
}

// Holds no state: each call goes to a function that asks the session, so one object serves all
// sessions.
class Feed : public RecordedInput {
  public:
    bool Replaying() const override { return ReplayingInput(); }
    bool Recording() const override { return RecordingInput(); }
    Step Next(Window* mainWindow, Message& out) override { return NextReplayStep(mainWindow, out); }
    void Taken(const Message& message, const Window* mainWindow) override {
        NoteTakenMessage(message, mainWindow);
    }
};

// Without state, like Feed. Begin and End have to come in pairs, because they count boxDepth up
// and down.
class Boxes : public MessageBoxSession {
  public:
    bool Replaying() const override { return ReplayingInput(); }
    MessageAnswer Replayed(const std::string& text, const std::string& caption,
                           MessageButtons buttons) override {
        return ReplayedAnswer(text, caption, buttons);
    }
    void Begin() override { BeginMessageBox(); }
    void End(MessageAnswer answer) override { EndMessageBox(answer); }
};

// The session fills the hooks of the queue, dialogs and message boxes; they
// ask it again each time, so they stay set after it ends.
void Attach() {
    // Static because the hooks keep these addresses after this returns. A second call just sets
    // the same ones again.
    static Feed feed;
    static Boxes boxes;
    SetRecordedInput(&feed);
    SetMessageBoxSession(&boxes);
    SetDialogCommandObserver(NoteDialogCommand);
}

}  // namespace

void NoteValueChange(const std::string& name, double number) {
    Session& s = S();
    if (s.mode != Mode::Record || s.boxDepth > 0) return;
    RecordedEvent e;
    e.kind = RecordedKind::Value;
    e.name = name;
    e.number = number;
    WriteEvent(e);
}

void SetValueReplayer(ValueReplayer replayer) {
    valueReplayer = replayer;
}

}  // namespace platform
