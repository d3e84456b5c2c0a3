// Recorded input as a text file a person can read and edit: a header line
// naming the format and its version, the start settings, then one event a
// line after the number of the frame it arrived before, and an end line with
// the number of frames the run drew:
//
//   vistrel-recording 1
//   program vistrel
//   lesson 07
//   fixed-step 15
//   window 800 600
//   12 key-down PageUp -
//   40 key-up PageUp -
//   41 left-down 200 150 left
//   60 command 32772
//   70 dialog 101 1000 selchange list 1000 5
//   80 answer yes
//   85 value xSpeed 0.05
//   end 95
//
// Only the reading and writing live here; platform/record_replay.h records a
// run and plays one back.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

constexpr const char* kRecordingFormat = "vistrel-recording";
constexpr int kRecordingVersion = 1;
// The largest frame number, size, count or identifier a recording may hold.
constexpr int64_t kRecordingMaxFrame = 100000000;

enum class RecordedKind : uint8_t {
    KeyDown,     // key, modifiers
    KeyUp,       //
    SysKeyDown,  // a key with Alt held, or F10
    SysKeyUp,
    MouseMove,  // x, y (client), buttons
    LeftDown,
    LeftUp,
    RightDown,
    RightUp,
    Size,     // client width, height
    Close,    // the window's close box, or the desktop asking the program to end
    Command,  // a menu or toolbar command
    Dialog,   // a dialog control's command to its dialog's procedure
    Answer,   // the answer to a message box
    Value,    // a lesson value set from outside the lesson (its panel)
};

namespace recorded {
// Modifier and button bits, as the text spells them ("ctrl+shift", "left").
constexpr unsigned Ctrl = 1u << 0, Shift = 1u << 1, Alt = 1u << 2;
constexpr unsigned LeftButton = 1u << 0, RightButton = 1u << 1;
enum Answer : int { Ok, Yes, No, Cancel };
enum Notification : int { Clicked, SelChange, DoubleClick };
}  // namespace recorded

struct RecordedEvent {
    int64_t frame = 0;
    RecordedKind kind = RecordedKind::Close;
    // Keys: a = virtual key, bits = modifiers. Mouse: a, b = x, y, bits =
    // buttons. Size: a, b. Command: a = command. Answer: a = recorded::Answer.
    // Dialog: a = template resource, b = control, c = recorded::Notification.
    int a = 0, b = 0, c = 0;
    unsigned bits = 0;
    // Dialog: the selection of each list box and the check of each radio
    // button when the command went out, so the procedure reads what it read.
    std::vector<std::pair<int, int>> lists, checks;
    // Value: the value's name in its lesson's table, and what it was set to.
    std::string name;
    double number = 0;
    bool operator==(const RecordedEvent&) const = default;
};

struct RecordingHeader {
    std::string program;  // "vistrel", "skyrand", "korvex"
    std::string lesson;   // two characters
    int fixedStepMs = 15;
    int width = 800, height = 600;  // the view's size at the start
    bool operator==(const RecordingHeader&) const = default;
};

struct Recording {
    RecordingHeader header;
    std::vector<RecordedEvent> events;  // frame numbers never go down
    int64_t endFrame = 0;               // frames drawn; events at it came after the last one
    std::vector<int> lines;             // the line of each event, for messages
};

// The whole text, or false with one line saying which line is wrong and why
// ("line 7: unknown event \"jump\"").
bool ParseRecording(std::string_view text, Recording& out, std::string& error);

// The lines the reader takes back, each with its line end.
std::string FormatRecordingHeader(const RecordingHeader& header);
std::string FormatRecordedEvent(const RecordedEvent& event);
std::string FormatRecordingEnd(int64_t endFrame);

// "PageUp", "L", "F1"; keys without a name as "vk186". 0 for an unknown name.
std::string RecordedKeyName(int virtualKey);
int RecordedKeyFromName(std::string_view name);

}  // namespace platform
