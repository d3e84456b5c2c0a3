// The one door from a lesson (or the flight) to its host: the Data search,
// the projection, the window title, the mouse, the play flag, the shared key
// state, and the conventions every lesson follows (its ID, the standard
// scene state, the key tables). Lessons include this, never the host.
#pragma once
#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {
class Window;
}

namespace lessons {

// Copies the lesson's own two-character ID into the host's current ID.
void ClaimLessonId(const char* id);

// Makes the directory that holds "Data" the current one (or says it is missing).
void FindDataDirectory();

// The perspective the host's resize rule uses from the next resize on;
// ApplyProjection runs that rule now for the current view size.
void SetPerspective(float fovY, float zNear, float zFar);
void GetPerspective(float& fovY, float& zNear, float& zFar);
void SetOrthoProjection(bool on);
void ApplyProjection();
int ViewWidth();
int ViewHeight();

void SetWindowTitle(const char* title);
// The window dialogs of a lesson belong to (none between windows).
platform::Window* MainWindow();

// The mouse relative to the top-left corner of the lesson's view.
void MouseInView(int& x, int& y);
bool LeftButtonDown();
bool RightButtonDown();

// Per-frame animation advances only while the host plays.
bool AnimationPlaying();
// The stop flag alone: the lesson timer goes on ticking.
void ClearPlayingFlag();

// Runs the host's key combinations and this lesson's keys now, from inside a
// long draw; a command that would release the window waits until the
// operation has returned.
void ProcessHostCommands();

// Smooth shading, clear colour (0, 0, 0, 0.5), clear depth 1, depth test
// with less-or-equal, nicest perspective correction. Returns 1.
int StandardSceneState();
// The walk-through lessons' variant: clear colour (0, 0, 0, 0), depth test
// with less, and blending set to (source alpha, one) but left off.
void OpenSceneState();
// A GL capability on or off as a lesson's flag says.
void SetCapability(GLenum capability, bool on);

// The shared key state, by virtual-key code.
bool KeyIsDown(int key);
void ClearKey(int key);
void ClearAllKeys();

// One key of a lesson's key table: the virtual key and what it does.
struct KeyAction {
    int key;
    void (*action)();
};

// The key convention: acts on the first key of the table whose flag is
// set (one key per call), then clears all key flags and returns 1; returns
// 0 and clears nothing when none of its keys is down.
int HandleKeys(std::span<const KeyAction> table);

// The same convention for a table of actions on one value shared by
// several lessons (see the spinning cube of the textured lessons).
template <class T>
struct KeyActionOn {
    int key;
    void (*action)(T& target);
};
template <class T>
int HandleKeys(std::span<const KeyActionOn<T>> table, T& target) {
    for (const KeyActionOn<T>& entry : table) {
        if (!KeyIsDown(entry.key)) continue;
        entry.action(target);
        ClearAllKeys();
        return 1;
    }
    return 0;
}

// The virtual keys of a key table, for the lesson's registry row: the help
// file's key lines are checked against them.
template <class Entry, std::size_t N>
constexpr std::array<int, N> KeyCodes(const Entry (&table)[N]) {
    std::array<int, N> codes{};
    for (std::size_t i = 0; i < N; ++i) codes[i] = table[i].key;
    return codes;
}
// Several tables (and single keys handled outside them) as one list.
template <std::size_t... N>
constexpr auto JoinKeyCodes(const std::array<int, N>&... lists) {
    std::array<int, (N + ... + 0)> codes{};
    std::size_t at = 0;
    ((std::copy(lists.begin(), lists.end(), codes.begin() + at), at += lists.size()), ...);
    return codes;
}

// --- the lesson's values ---------------------------------------------------------
// A lesson lists the values its keys change or that shape its picture, so the
// host can show them and set them (the values panel, --set, --list-values).
enum class ValueKind : uint8_t {
    Number,   // a slider over the range
    Integer,  // whole steps over the range
    Flag,     // off (0) or on (1)
    Choice,   // one of the named options, from the range's minimum on
};

// Where a value lives: a field of the lesson's state, of any of these types.
struct ValueField {
    enum class Type : uint8_t { Float, Double, Int, Unsigned, Bool, Byte };
    Type type;
    void* at = nullptr;
    float* (*floatAt)() = nullptr;  // for a field of something init makes
    constexpr ValueField(float* p) : type(Type::Float), at(p) {}
    constexpr ValueField(double* p) : type(Type::Double), at(p) {}
    constexpr ValueField(int* p) : type(Type::Int), at(p) {}
    constexpr ValueField(unsigned* p) : type(Type::Unsigned), at(p) {}
    constexpr ValueField(bool* p) : type(Type::Bool), at(p) {}
    constexpr ValueField(uint8_t* p) : type(Type::Byte), at(p) {}
    constexpr ValueField(float* (*get)()) : type(Type::Float), floatAt(get) {}
    void* Address() const { return floatAt ? floatAt() : at; }  // nullptr while there is none
};

struct LessonValue {
    const char* name;  // as the lesson's source names it
    ValueField field;
    ValueKind kind;
    double min, max;                            // what the keys reach, or a stated sensible span
    const char* meaning;                        // a few words
    std::span<const char* const> options = {};  // Choice: the name of each value
    // What the lesson's own key does after changing the field (a GL switch,
    // say); nullptr when the next frame reads the field anyway.
    void (*apply)() = nullptr;
};

}  // namespace lessons
