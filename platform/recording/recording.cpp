#include "platform/recording/recording.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "platform/input/keys.h"

namespace platform {

namespace {

// For keys with a name of their own. RecordedKeyName looks here first and builds the names of
// letters, digits, function keys and pad digits itself.
struct KeyName {
    int key;
    const char* name;
};

// clang-format off
constexpr KeyName kKeyNames[] = {
    {vk::Back, "Backspace"}, {vk::Tab, "Tab"}, {vk::Return, "Enter"}, {vk::Shift, "Shift"},
    {vk::Control, "Ctrl"}, {vk::Menu, "Alt"}, {vk::Pause, "Pause"}, {vk::Capital, "CapsLock"},
    {vk::Escape, "Esc"}, {vk::Space, "Space"}, {vk::Prior, "PageUp"}, {vk::Next, "PageDown"},
    {vk::End, "End"}, {vk::Home, "Home"}, {vk::Left, "Left"}, {vk::Up, "Up"},
    {vk::Right, "Right"}, {vk::Down, "Down"}, {vk::Snapshot, "PrintScreen"},
    {vk::Insert, "Insert"}, {vk::Delete, "Delete"}, {vk::Multiply, "PadMultiply"},
    {vk::Add, "PadAdd"}, {vk::Subtract, "PadSubtract"}, {vk::Decimal, "PadDecimal"},
    {vk::Divide, "PadDivide"},
};
// clang-format on

struct KindName {
    RecordedKind kind;
    const char* name;
};

// A new kind needs an entry here: without one its events are written with no name, and
// ReadEventBody cannot read them.
constexpr KindName kKindNames[] = {
    {RecordedKind::KeyDown, "key-down"},
    {RecordedKind::KeyUp, "key-up"},
    {RecordedKind::SysKeyDown, "sys-key-down"},
    {RecordedKind::SysKeyUp, "sys-key-up"},
    {RecordedKind::MouseMove, "mouse-move"},
    {RecordedKind::LeftDown, "left-down"},
    {RecordedKind::LeftUp, "left-up"},
    {RecordedKind::RightDown, "right-down"},
    {RecordedKind::RightUp, "right-up"},
    {RecordedKind::Size, "size"},
    {RecordedKind::Close, "close"},
    {RecordedKind::Command, "command"},
    {RecordedKind::Dialog, "dialog"},
    {RecordedKind::Answer, "answer"},
    {RecordedKind::Value, "value"},
};

// The place in this list is the number kept in the event, and the recorder casts MessageAnswer to
// it and back. The order must therefore match the values of that enum.
constexpr const char* kAnswerNames[] = {"ok", "yes", "no", "cancel"};
// Likewise in the order of recorded::Clicked, SelChange and DoubleClick, since the place is what
// e.c holds.
constexpr const char* kNotificationNames[] = {"clicked", "selchange", "doubleclick"};

struct BitName {
    unsigned bit;
    const char* name;
};
constexpr BitName kModifierNames[] = {
    {recorded::Ctrl, "ctrl"}, {recorded::Shift, "shift"}, {recorded::Alt, "alt"}};
constexpr BitName kButtonNames[] = {{recorded::LeftButton, "left"},
                                    {recorded::RightButton, "right"}};

bool IsKeyEvent(RecordedKind k) {
    return k == RecordedKind::KeyDown || k == RecordedKind::KeyUp ||
           k == RecordedKind::SysKeyDown || k == RecordedKind::SysKeyUp;
}
bool IsMouseEvent(RecordedKind k) {
    return k == RecordedKind::MouseMove || k == RecordedKind::LeftDown ||
           k == RecordedKind::LeftUp || k == RecordedKind::RightDown || k == RecordedKind::RightUp;
}

// Joins the names in table order: Ctrl with Alt gives "ctrl+alt". No bits give "-", so the field
// always has a word and the fields after it keep their places.
template <size_t N>
std::string FormatBits(unsigned bits, const BitName (&names)[N]) {
    std::string text;
    for (const BitName& n : names)
        if (bits & n.bit) text += (text.empty() ? "" : "+") + std::string(n.name);
    return text.empty() ? "-" : text;
}

// Reads what FormatBits writes, and takes the names in any order, so "alt+ctrl" is as good as
// "ctrl+alt". An empty part, as in "ctrl++alt", matches no name and is refused.
template <size_t N>
bool ParseBits(std::string_view text, const BitName (&names)[N], unsigned& out) {
    out = 0;
    if (text == "-") return true;
    while (!text.empty()) {
        size_t plus = text.find('+');
        std::string_view part = text.substr(0, plus);
        bool known = false;
        for (const BitName& n : names)
            if (part == n.name) {
                out |= n.bit;
                known = true;
            }
        if (!known) return false;
        if (plus == std::string_view::npos) break;
        text.remove_prefix(plus + 1);
        // Refuses a plus at the end, as in "ctrl+"; the loop would otherwise stop on the empty
        // rest and return true.
        if (text.empty()) return false;
    }
    return true;
}

template <size_t N>
int IndexOf(std::string_view text, const char* const (&names)[N]) {
    for (size_t i = 0; i < N; ++i)
        if (text == names[i]) return static_cast<int>(i);
    return -1;
}

// One line split at spaces and tabs, with what went wrong in it.
class LineReader {
  public:
    // Runs of blanks make no empty words: "12  size 800 600" gives four. The number is used only
    // in error texts.
    LineReader(std::string_view line, int number) : number_(number) {
        size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
            size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
            if (i > start) tokens_.push_back(line.substr(start, i - start));
        }
    }
    bool Empty() const { return tokens_.empty(); }
    bool AtEnd() const { return next_ >= tokens_.size(); }
    std::string_view Peek() const { return AtEnd() ? std::string_view() : tokens_[next_]; }

    // The name in what goes into the error when the line ends too soon.
    bool Word(std::string_view& out, const char* what) {
        if (AtEnd()) return Fail(std::string("missing ") + what);
        out = tokens_[next_++];
        return true;
    }
    // Takes an optional minus and decimal digits, nothing else: "+5" and "1.5" are refused. On
    // failure out keeps its old value.
    bool Number(int64_t& out, int64_t minimum, int64_t maximum, const char* what) {
        std::string_view text;
        if (!Word(text, what)) return false;
        std::string_view digits = text;
        bool negative = !digits.empty() && digits[0] == '-';
        if (negative) digits.remove_prefix(1);
        if (digits.empty())
            return Fail(std::string(what) + " \"" + std::string(text) + "\" is not a number");
        int64_t value = 0;
        for (char ch : digits) {
            if (ch < '0' || ch > '9')
                return Fail(std::string(what) + " \"" + std::string(text) + "\" is not a number");
            value = value * 10 + (ch - '0');
            // Stops once the value is past the largest frame, so a long run of digits does not go
            // on growing it. The range check below still sees a number that is too big.
            if (value > kRecordingMaxFrame) break;
        }
        if (negative) value = -value;
        if (value < minimum || value > maximum)
            return Fail(std::string(what) + " " + std::string(text) + " is out of range (" +
                        std::to_string(minimum) + " to " + std::to_string(maximum) + ")");
        out = value;
        return true;
    }
    bool Int(int& out, int64_t minimum, int64_t maximum, const char* what) {
        int64_t value = 0;
        if (!Number(value, minimum, maximum, what)) return false;
        out = static_cast<int>(value);
        return true;
    }
    // Called at the end of each line's reader, so that extra words are an error and not silently
    // dropped.
    bool Finish() {
        if (!AtEnd()) return Fail("unexpected \"" + std::string(Peek()) + "\" at the end");
        return true;
    }
    // Keeps the first reason only, as a later one may just follow from it. It returns false so
    // that a caller can report and leave in one statement.
    bool Fail(const std::string& why) {
        if (error_.empty()) error_ = "line " + std::to_string(number_) + ": " + why;
        return false;
    }
    const std::string& Error() const { return error_; }

  private:
    // Views into the text given to ParseRecording, not copies, so they are good only as long as
    // that text is.
    std::vector<std::string_view> tokens_;
    size_t next_ = 0;
    int number_;
    std::string error_;
};

constexpr int64_t kMaxCoordinate = 32767;  // window messages carry 16 bits a coordinate
// The recorder takes a command id from a 16-bit word, so it cannot be larger than this.
constexpr int64_t kMaxId = 65535;

// Reads what follows the frame number, in the order FormatRecordedEvent writes it, so the two must
// change together. For "key-down A ctrl", e.a becomes 65 and e.bits the Ctrl bit.
bool ReadEventBody(LineReader& r, RecordedEvent& e) {
    std::string_view name;
    if (!r.Word(name, "event")) return false;
    bool known = false;
    for (const KindName& k : kKindNames)
        if (name == k.name) {
            e.kind = k.kind;
            known = true;
        }
    if (!known) return r.Fail("unknown event \"" + std::string(name) + "\"");
    if (IsKeyEvent(e.kind)) {
        std::string_view key, mods;
        if (!r.Word(key, "key")) return false;
        e.a = RecordedKeyFromName(key);
        // RecordedKeyFromName starts at code 1, which leaves 0 free to mean that no key has this
        // name.
        if (e.a == 0) return r.Fail("unknown key \"" + std::string(key) + "\"");
        if (!r.Word(mods, "modifiers")) return false;
        if (!ParseBits(mods, kModifierNames, e.bits))
            return r.Fail("modifiers \"" + std::string(mods) + "\" are not - or ctrl+shift+alt");
    } else if (IsMouseEvent(e.kind)) {
        std::string_view buttons;
        // The lowest value is -32768, the least a signed 16-bit coordinate can hold.
        if (!r.Int(e.a, -kMaxCoordinate - 1, kMaxCoordinate, "x") ||
            !r.Int(e.b, -kMaxCoordinate - 1, kMaxCoordinate, "y") || !r.Word(buttons, "buttons"))
            return false;
        if (!ParseBits(buttons, kButtonNames, e.bits))
            return r.Fail("buttons \"" + std::string(buttons) + "\" are not - or left+right");
    } else if (e.kind == RecordedKind::Size) {
        if (!r.Int(e.a, 1, kMaxCoordinate, "width") || !r.Int(e.b, 1, kMaxCoordinate, "height"))
            return false;
    } else if (e.kind == RecordedKind::Command) {
        if (!r.Int(e.a, 0, kMaxId, "command")) return false;
    } else if (e.kind == RecordedKind::Answer) {
        std::string_view answer;
        if (!r.Word(answer, "answer")) return false;
        e.a = IndexOf(answer, kAnswerNames);
        if (e.a < 0)
            return r.Fail("answer \"" + std::string(answer) + "\" is not ok, yes, no or cancel");
    } else if (e.kind == RecordedKind::Value) {
        std::string_view name, number;
        if (!r.Word(name, "value name") || !r.Word(number, "number")) return false;
        if (name.size() > 64 ||
            name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnop"
                                   "qrstuvwxyz0123456789_.[]") != std::string_view::npos)
            return r.Fail("value name \"" + std::string(name.substr(0, 64)) + "\" is not a name");
        // strtod needs a string that ends in a null, which a view does not have, so the text is
        // copied. At most 40 characters are, and the length check below refuses anything that was
        // cut.
        const std::string text(number.substr(0, 40));
        char* end = nullptr;
        errno = 0;
        e.number = std::strtod(text.c_str(), &end);
        // A number followed by other text, as in "1.5x", stops end before the null. 1e999 is
        // caught by ERANGE, while "inf" and "nan", which strtod accepts, are caught by isfinite.
        if (number.size() > 40 || text.empty() || *end != '\0' || errno == ERANGE ||
            !std::isfinite(e.number))
            return r.Fail("value \"" + text + "\" is not a number");
        e.name = std::string(name);
    } else if (e.kind == RecordedKind::Dialog) {
        std::string_view note;
        if (!r.Int(e.a, 0, kMaxId, "dialog") || !r.Int(e.b, 0, kMaxId, "control") ||
            !r.Word(note, "notification"))
            return false;
        e.c = IndexOf(note, kNotificationNames);
        if (e.c < 0)
            return r.Fail("notification \"" + std::string(note) +
                          "\" is not clicked, selchange or doubleclick");
        // Lists and checks may come in any number and order, also none at all.
        while (!r.AtEnd()) {
            std::string_view what;
            // Cannot fail, as the loop has just seen that a word is left.
            r.Word(what, "state");
            int id = 0, value = 0;
            if (what == "list") {
                if (!r.Int(id, 0, kMaxId, "list") ||
                    !r.Int(value, -1, kRecordingMaxFrame, "selection"))
                    return false;
                e.lists.emplace_back(id, value);
            } else if (what == "check") {
                if (!r.Int(id, 0, kMaxId, "button") || !r.Int(value, 0, 1, "check")) return false;
                e.checks.emplace_back(id, value);
            } else {
                return r.Fail("unexpected \"" + std::string(what) + "\" (list or check)");
            }
        }
    }
    return r.Finish();
}

// Tells an event line, which starts with its frame, from a setting. A minus counts as well, so "-5
// close" is reported as a frame out of range and not as an unknown setting.
bool IsNumberStart(std::string_view token) {
    return !token.empty() && ((token[0] >= '0' && token[0] <= '9') || token[0] == '-');
}

}  // namespace

// Gives each code one name: vk::F1 + 4 is "F5", vk::Numpad0 + 7 is "Pad7". A code that fits none
// of the cases is written as "vk" and its number, so no key is lost.
std::string RecordedKeyName(int key) {
    for (const KeyName& k : kKeyNames)
        if (k.key == key) return k.name;
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, char(key));
    if (key >= vk::F1 && key <= vk::F12) return "F" + std::to_string(key - vk::F1 + 1);
    if (key >= vk::Numpad0 && key <= vk::Numpad0 + 9)
        return "Pad" + std::to_string(key - vk::Numpad0);
    return "vk" + std::to_string(key);
}

// Tries the codes 1 to 255 against RecordedKeyName, so there is no second table that could
// disagree with it. Only the one written name is taken: "vk65" is unknown, because that key is
// written "A".
int RecordedKeyFromName(std::string_view name) {
    for (int key = 1; key < 256; ++key)
        if (RecordedKeyName(key) == name) return key;
    return 0;
}

// The program and the lesson are written as they stand, and each is read back as a single word, so
// neither may hold a blank.
std::string FormatRecordingHeader(const RecordingHeader& h) {
    return std::string(kRecordingFormat) + " " + std::to_string(kRecordingVersion) + "\nprogram " +
           h.program + "\nlesson " + h.lesson + "\nfixed-step " + std::to_string(h.fixedStepMs) +
           "\nwindow " + std::to_string(h.width) + " " + std::to_string(h.height) + "\n";
}

std::string FormatRecordedEvent(const RecordedEvent& e) {
    std::string line = std::to_string(e.frame) + " ";
    for (const KindName& k : kKindNames)
        if (k.kind == e.kind) line += k.name;
    auto number = [&line](int v) { line += " " + std::to_string(v); };
    if (IsKeyEvent(e.kind)) {
        line += " " + RecordedKeyName(e.a) + " " + FormatBits(e.bits, kModifierNames);
    } else if (IsMouseEvent(e.kind)) {
        number(e.a);
        number(e.b);
        line += " " + FormatBits(e.bits, kButtonNames);
    } else if (e.kind == RecordedKind::Size) {
        number(e.a);
        number(e.b);
    } else if (e.kind == RecordedKind::Command) {
        number(e.a);
    } else if (e.kind == RecordedKind::Answer) {
        // A number outside the table is written as its first name, which keeps the index within
        // bounds.
        line += std::string(" ") + kAnswerNames[e.a >= 0 && e.a < 4 ? e.a : 0];
    } else if (e.kind == RecordedKind::Value) {
        char text[40];
        // 17 significant digits bring back the same double. The longest such texts, like
        // -2.2250738585072014e-308, have 24 characters, which fits this buffer and the reader's
        // limit of 40.
        std::snprintf(text, sizeof text, "%.17g", e.number);
        line += " " + e.name + " " + text;
    } else if (e.kind == RecordedKind::Dialog) {
        number(e.a);
        number(e.b);
        line += std::string(" ") + kNotificationNames[e.c >= 0 && e.c < 3 ? e.c : 0];
        for (const auto& [id, selection] : e.lists) {
            line += " list";
            number(id);
            number(selection);
        }
        for (const auto& [id, checked] : e.checks) {
            line += " check";
            number(id);
            number(checked);
        }
    }
    return line + "\n";
}

std::string FormatRecordingEnd(int64_t endFrame) {
    return "end " + std::to_string(endFrame) + "\n";
}

namespace {

// The header's settings, each a line of its own before the first event.
struct HeaderSetting {
    const char* word;
    // Must read the line to its end, Finish included, and leave the reason in r when it returns
    // false.
    bool (*read)(LineReader& r, RecordingHeader& h);
};
constexpr HeaderSetting kHeaderSettings[] = {
    {"program",
     [](LineReader& r, RecordingHeader& h) {
         std::string_view name;
         if (!r.Word(name, "program name") || !r.Finish()) return false;
         h.program = name;
         return true;
     }},
    {"lesson",
     [](LineReader& r, RecordingHeader& h) {
         std::string_view id;
         if (!r.Word(id, "lesson ID") || !r.Finish()) return false;
         if (id.size() != 2) {
             r.Fail("lesson \"" + std::string(id) + "\" is not a two-character ID");
             return false;
         }
         h.lesson = id;
         return true;
     }},
    {"fixed-step",
     [](LineReader& r, RecordingHeader& h) {
         return r.Int(h.fixedStepMs, 1, 1000, "fixed step") && r.Finish();
     }},
    {"window",
     [](LineReader& r, RecordingHeader& h) {
         return r.Int(h.width, 1, kMaxCoordinate, "width") &&
                r.Int(h.height, 1, kMaxCoordinate, "height") && r.Finish();
     }},
};
// Also the size of Parse::seen, so a setting added to the table becomes one that every file must
// have.
constexpr size_t kHeaderSettingCount = std::size(kHeaderSettings);

// What is carried from line to line. seen has one flag for each entry of kHeaderSettings, at the
// same index. out is the caller's recording and is filled as the lines are read, so after an error
// it may hold a part of the file.
struct Parse {
    Recording& out;
    bool seen[kHeaderSettingCount] = {};
    bool ended = false;
    bool HeaderWhole() const {
        return std::all_of(std::begin(seen), std::end(seen), [](bool s) { return s; });
    }
};

// Line 1: the format's name and the version this program reads.
bool ReadFormatLine(LineReader& r) {
    std::string_view format;
    int64_t version = 0;
    if (!r.Word(format, "format name")) return false;
    if (format != kRecordingFormat) {
        r.Fail("not a recording (it does not start with \"" + std::string(kRecordingFormat) +
               "\")");
        return false;
    }
    // Any version number in this wide range is read, so that a file of another version gets the
    // message below, which names both versions.
    if (!r.Number(version, 0, kRecordingMaxFrame, "version") || !r.Finish()) return false;
    if (version != kRecordingVersion) {
        r.Fail("format version " + std::to_string(version) + ", this program reads " +
               std::to_string(kRecordingVersion));
        return false;
    }
    return true;
}

bool ReadEventLine(LineReader& r, Parse& p, int number) {
    if (!p.HeaderWhole()) {
        r.Fail("an event before the program, lesson, fixed-step and window lines");
        return false;
    }
    std::vector<RecordedEvent>& events = p.out.events;
    RecordedEvent e;
    if (!r.Number(e.frame, 0, kRecordingMaxFrame, "frame")) return false;
    // Events of the same frame are fine and keep their order in the file. Going back is refused,
    // because a replay looks only at the next event and one out of order would hold up those
    // behind it.
    if (!events.empty() && e.frame < events.back().frame) {
        r.Fail("frame " + std::to_string(e.frame) + " comes before frame " +
               std::to_string(events.back().frame) + " of an earlier line");
        return false;
    }
    if (!ReadEventBody(r, e)) return false;
    // events and lines grow together, so an index into one fits the other; the replay uses it to
    // name the line where it went astray.
    events.push_back(std::move(e));
    p.out.lines.push_back(number);
    return true;
}

bool ReadEndLine(LineReader& r, Parse& p) {
    if (!p.HeaderWhole()) {
        r.Fail("the end line before the program, lesson, fixed-step and window lines");
        return false;
    }
    Recording& out = p.out;
    if (!r.Number(out.endFrame, 0, kRecordingMaxFrame, "frame count") || !r.Finish()) return false;
    // An event may share the end frame but not come after it: a last event at frame 121 needs an
    // end of 121 or more.
    if (!out.events.empty() && out.events.back().frame > out.endFrame) {
        r.Fail("the run ends at frame " + std::to_string(out.endFrame) +
               ", before the last event's frame " + std::to_string(out.events.back().frame));
        return false;
    }
    p.ended = true;
    return true;
}

// A line after the first: a note, an event, the end, or (before the first
// event) a header setting.
bool ReadLine(LineReader& r, Parse& p, int number) {
    // Empty has to be asked first, since Peek gives an empty view when there are no words. As this
    // comes before the check of ended, notes and blank lines may follow the end line.
    if (r.Empty() || r.Peek()[0] == '#') return true;  // blank lines and notes
    if (p.ended) {
        r.Fail("text after the end line");
        return false;
    }
    std::string_view word = r.Peek();
    // The word was only looked at, not taken, so ReadEventLine still finds the frame number.
    if (IsNumberStart(word)) return ReadEventLine(r, p, number);
    r.Word(word, "setting");
    if (word == "end") return ReadEndLine(r, p);
    // No setting is taken after the first event, so the header cannot change once events have been
    // read.
    if (!p.out.events.empty()) {
        r.Fail("unknown event \"" + std::string(word) + "\"");
        return false;
    }
    for (size_t i = 0; i < kHeaderSettingCount; ++i)
        if (word == kHeaderSettings[i].word) {
            if (!kHeaderSettings[i].read(r, p.out.header)) return false;
            // A setting given twice is read twice, and the later one holds.
            p.seen[i] = true;
            return true;
        }
    r.Fail("unknown setting or event \"" + std::string(word) + "\"");
    return false;
}

}  // namespace

// Starts from an empty recording and returns true only when the end line was reached and all lines
// were good. On false, error names the line.
bool ParseRecording(std::string_view text, Recording& out, std::string& error) {
    out = Recording{};
    error.clear();
    Parse p{out};
    int number = 0;
    size_t at = 0;
    while (at < text.size()) {
        ++number;
        size_t newline = text.find('\n', at);
        // The last line needs its line break too. Otherwise a file cut off inside "end 1234" could
        // pass as a whole one that ends at frame 12.
        if (newline == std::string_view::npos) {
            error = "line " + std::to_string(number) + ": truncated (the line has no end)";
            return false;
        }
        std::string_view line = text.substr(at, newline - at);
        at = newline + 1;
        // Accepts files with Windows line ends. This has to come before the check below, which
        // would refuse the '\r' as a control character.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        LineReader r(line, number);
        const bool controlCharacter = std::any_of(line.begin(), line.end(), [](char ch) {
            // Compared as unsigned, since bytes from 0x80 up, as in UTF-8 text, can be negative as
            // char and would count as below 0x20.
            return (static_cast<unsigned char>(ch) < 0x20 && ch != '\t') || ch == 0x7F;
        });
        if (controlCharacter) r.Fail("a control character in the text");
        // A control character ends the reading before any reader sees the line, so the reason
        // given above is the one reported.
        if (controlCharacter || !(number == 1 ? ReadFormatLine(r) : ReadLine(r, p, number))) {
            error = r.Error();
            return false;
        }
    }
    if (number == 0) {
        error = "line 1: empty (not a recording)";
        return false;
    }
    // The end line is written when a recording is finished, so its absence shows a run that was
    // cut short, even if each line is good.
    if (!p.ended) {
        error = "line " + std::to_string(number) +
                ": the recording stops without its end line (\"end FRAMES\"); the recorded run "
                "did not finish";
        return false;
    }
    return true;
}

}  // namespace platform
