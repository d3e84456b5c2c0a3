/*
 * Holds the program's dialogs, menu, toolbar, shortcut keys and texts as constant tables, so
 * nothing is loaded from disk or allocated here. The private arrays come first, and the exported
 * templates below refer to them together with a count taken from the array itself. The command IDs
 * tie the tables together: a menu item, a button and a key that share an ID raise the same
 * command, and the same ID finds its text through LoadString. Two small functions give access to
 * the keys and the strings, whose arrays stay private.
 */
#include "resources/korvex_resources.h"

#include <cstdint>

#include "platform/input/keys.h"
#include "resources/pictures.h"

namespace korvex_resources {

using platform::ControlKind;
using platform::ControlTemplate;
namespace cs = platform::cs;

namespace {

// Takes the array by reference so that its length is deduced at compile time. A row added to a
// table is counted without further edits, and passing a plain pointer does not compile.
template <typename T, int N>
constexpr int Count(const T (&)[N]) {
    return N;
}

// After the ID and text come x, y, width and height. The key list spans 20 to 170 across and the
// meaning list starts at 176. Both end at 78 + 248 = 326, inside the group box, which ends at 54 +
// 284 = 338. Keep the two lists at the same top and height, or their rows no longer line up.
// Controls with the ID -1 are decoration that no command refers to.
constexpr ControlTemplate kKeysControls[] = {
    {ControlKind::Icon, -1, "", 14, 12, 32, 32, 0, &resources::kKorvexIcon},
    {ControlKind::StaticText, kLessonTitleText, "Lesson Title", 60, 20, 380, 20},
    {ControlKind::GroupBox, -1, "Buttons Used:", 10, 54, 440, 284},
    // Scrolled as one, so a key never stands beside another key's meaning.
    {ControlKind::ListBox, kKeyList, "", 20, 78, 150, 248, cs::Notify | cs::ScrollTogether},
    {ControlKind::ListBox, kMeaningList, "", 176, 78, 264, 248, cs::Notify | cs::ScrollTogether},
    {ControlKind::PushButton, platform::kIdOk, "Ok", 354, 348, 96, 26},
};

// The list is sorted, so the order shown can differ from the order in which names were added. Do
// not take a row number for a position in the source list.
constexpr ControlTemplate kLessonControls[] = {
    {ControlKind::ListBox, kLessonList, "", 12, 12, 330, 336, cs::Sorted | cs::Notify},
    {ControlKind::RadioButton, kEnglishRadio, "English", 356, 14, 100, 22},
    {ControlKind::RadioButton, kRussianRadio, "Russian", 356, 40, 100, 22},
    {ControlKind::PushButton, platform::kIdOk, "OK", 356, 284, 96, 26, cs::Default},
    {ControlKind::PushButton, platform::kIdCancel, "Cancel", 356, 320, 96, 26},
};

using platform::MenuEntryKind;
// The entries form a flat list in which nesting follows from order: each Popup needs its own
// EndPopup, and Language opens and closes inside View. The text after a tab is only a label; the
// key itself is bound in kAccelerators. Ctrl+L and Ctrl+P raise the same commands as their items,
// but Ctrl+Enter raises kCmdFullScreenKey while the item raises kCmdFullScreen, so a handler has
// to cover both.
constexpr platform::MenuEntry kMenuEntries[] = {
    {MenuEntryKind::Popup, "&File", 0},
    {MenuEntryKind::Item, "&Lesson...\tCtrl+L", kCmdLesson},
    {MenuEntryKind::Separator, "", 0},
    {MenuEntryKind::Item, "&Play\tCtrl+P", kCmdPlay},
    {MenuEntryKind::Separator, "", 0},
    {MenuEntryKind::Item, "E&xit", kCmdExit},
    {MenuEntryKind::EndPopup, "", 0},
    {MenuEntryKind::Popup, "&View", 0},
    {MenuEntryKind::Item, "Full Screen\tCTRL+Enter", kCmdFullScreen},
    {MenuEntryKind::Separator, "", 0},
    {MenuEntryKind::Popup, "Lan&guage", 0},
    {MenuEntryKind::Item, "Russian", kCmdRussian},
    {MenuEntryKind::Item, "English", kCmdEnglish},
    {MenuEntryKind::EndPopup, "", 0},
    {MenuEntryKind::Item, "&Toolbar", kCmdToolbar},
    {MenuEntryKind::Item, "&Status Bar", kCmdStatusBar},
    {MenuEntryKind::EndPopup, "", 0},
    {MenuEntryKind::Popup, "&Help", 0},
    {MenuEntryKind::Item, "&About Korvex...", kCmdAbout},
    {MenuEntryKind::EndPopup, "", 0},
};

// A folder (the lessons), a play triangle and a help disc, 16 x 16 each.
constexpr const char* kToolbarRows[] = {
    ".......................................BB.......",
    "....................................BBBbbBBB....",
    "..kkkkk.............K..............BbbbbbbbbB...",
    ".kyyyyyk............KK............BbbbwwwwbbbB..",
    ".kyyyyyykkkkkkk.....KgKK.........BbbbwwbbwwbbbB.",
    ".kyyyyyyyyyyyyk.....KgggK........BbbbbbbbbwwbbB.",
    ".kyykkkkkkkkkkkk....KggggKK......BbbbbbbbwwbbbB.",
    ".kykYYYYYYYYYYYk....KggggggK....BbbbbbbbwwbbbbbB",
    ".kykYYYYYYYYYYk.....KGGGGGGK....BccccccwwccccccB",
    ".kkYYYYYYYYYYYk.....KGGGGKK......BcccccwwcccccB.",
    ".kkYYYYYYYYYYk......KGGGK........BccccccccccccB.",
    ".kYYYYYYYYYYYk......KGKK.........BcccccwwcccccB.",
    ".kkkkkkkkkkkkk......KK............BccccwwccccB..",
    "....................K..............BccccccccB...",
    "....................................BBBccBBB....",
    ".......................................BB.......",
};
// Only the number of rows is checked. Each row must also stay 48 characters long, three pictures
// of 16 side by side, or the later pictures shift.
static_assert(Count(kToolbarRows) == 16, "the bitmap has 16 rows");

// Maps each letter used in kToolbarRows to a colour written as red, green, blue and a final FF
// byte. Upper and lower case are different keys. The full stop has no entry, as it marks
// background.
constexpr platform::BitmapColour kToolbarPalette[] = {
    {'k', 0x5A4410FFu}, {'y', 0xF8D868FFu}, {'Y', 0xE8B030FFu},  // folder
    {'K', 0x1E5A1EFFu}, {'g', 0x5CD65CFFu}, {'G', 0x2FA83AFFu},  // play
    {'B', 0x1C3C8CFFu}, {'b', 0x4A84E0FFu}, {'c', 0x2E64C4FFu},  // help
    {'w', 0xFFFFFFFFu},
};

// The last number is the picture's place in kToolbarRows, counted from 0: the help button's 2
// means the columns from 2 * 16 = 32 to 47. Reordering the pictures means changing these numbers
// too.
constexpr platform::ToolbarButton kToolbarButtons[] = {
    {platform::StockImage::FileOpen, kCmdLesson, 0},
    {platform::StockImage::Redo, kCmdPlay, 1},
    {platform::StockImage::Help, kCmdAbout, 2},
};

namespace mod = platform::mod;
namespace vk = platform::vk;
// Rows bound to commands nobody handles are kept: the keys do nothing, as
// they did in the table this one stands for.
constexpr platform::KeyBinding kAccelerators[] = {
    {'C', mod::Ctrl, 57634},
    {vk::Insert, mod::Ctrl, 57634},
    {vk::Delete, mod::Shift, 57635},
    {'X', mod::Ctrl, 57635},
    {'V', mod::Ctrl, 57637},
    {vk::Insert, mod::Shift, 57637},
    {vk::Back, mod::Alt, 57643},
    {'Z', mod::Ctrl, 57643},
    {vk::F1 + 5, mod::None, 57680},
    {vk::F1 + 5, mod::Shift, 57681},
    {'L', mod::Ctrl, kCmdLesson},
    {'O', mod::Ctrl, kCmdLesson},
    {'P', mod::Ctrl, kCmdPlay},
    {vk::Return, mod::Ctrl, kCmdFullScreenKey},
    {vk::F1, mod::None, kCmdHelp},
    {vk::F1, mod::Shift, kCmdContextHelp},
    {'N', mod::Ctrl, kCmdNew},
    {'S', mod::Ctrl, kCmdSave},
    {vk::Escape, mod::None, kCmdAskExit},
    {'A', mod::None, kCmdKeyA},
    {'B', mod::None, kCmdKeyB},
    {'C', mod::None, kCmdKeyC},
    {'D', mod::None, kCmdKeyD},
    {'D', mod::None, kCmdKeyD},
    {'T', mod::None, kCmdKeyT},
    {vk::Left, mod::None, kCmdKeyLeft},
    {vk::Right, mod::None, kCmdKeyRight},
    {vk::Up, mod::None, kCmdKeyUp},
    {vk::Down, mod::None, kCmdKeyDown},
    {vk::Prior, mod::None, kCmdKeyPrior},
    {vk::Next, mod::None, kCmdKeyNext},
    {vk::Up, mod::Ctrl, kCmdKeyCtrlUp},
    {vk::Down, mod::Ctrl, kCmdKeyCtrlDown},
    {vk::Add, mod::None, 32790},
    {'E', mod::None, 32793},
    {'F', mod::None, 32773},
    {vk::F1 + 1, mod::None, 32813},
    {vk::F1 + 2, mod::None, 32814},
    {'G', mod::None, 32786},
    {'I', mod::None, 32799},
    {'J', mod::None, 32809},
    {'K', mod::None, 32800},
    {'L', mod::None, 32775},
    {'L', mod::None, 32775},
    {'M', mod::None, 32792},
    {'M', mod::None, 32792},
    {vk::Numpad0 + 2, mod::None, 32812},
    {vk::Numpad0 + 4, mod::None, 32804},
    {vk::Numpad0 + 5, mod::None, 32807},
    {vk::Numpad0 + 6, mod::None, 32794},
    {vk::Numpad0 + 7, mod::None, 32798},
    {vk::Numpad0 + 8, mod::None, 32810},
    {vk::Numpad0 + 9, mod::None, 32811},
    {'O', mod::None, 32801},
    {'Q', mod::None, 32808},
    {vk::Return, mod::None, 32789},
    {'S', mod::None, 32806},
    {vk::Space, mod::None, 32787},
    {vk::Subtract, mod::None, 32791},
    {vk::Tab, mod::None, 32788},
    {'U', mod::None, 32802},
    {'W', mod::None, 32805},
    {'X', mod::None, 32795},
    {'Z', mod::None, 32797},
};

// One table entry. The text points to a string literal, so a row owns nothing.
struct StringRow {
    // Commands and plain strings share this one number range, so a new string must not take the ID
    // of a command that has a text.
    int id;
    // For a command, the part before the line break is the status prompt and the part after it the
    // tool tip. Full Screen has no line break and so no tip.
    const char* text;
};

constexpr StringRow kStrings[] = {
    {kStrDocTemplate, "Korvex\n\nKorvex\n\n\nKorvex.Document\nKorvex.Document"},
    {kCmdPlay, "Play 3-D Korvex\nToggle Play"},
    {kCmdFullScreen, "Full Screen/Normal Size"},
    {kCmdRussian, "Show the lesson names in Russian\nRussian"},
    {kCmdEnglish, "Show the lesson names in English\nEnglish"},
    {kStrAppTitle, "BoxMan"},
    {kStrIdle, "Ready"},
    {kCmdLesson, "Choose another lesson to run\nLesson"},
    {kCmdAbout, "Show the keys of this lesson\nKeys"},
    {kCmdExit, "Quit the application\nExit"},
    {kCmdToolbar, "Show or hide the toolbar\nToggle ToolBar"},
    {kCmdStatusBar, "Show or hide the status bar\nToggle StatusBar"},
    {kStrIndicatorCaps, "CAP"},
    {kStrIndicatorNum, "NUM"},
    {kStrIndicatorScroll, "SCRL"},
};

}  // namespace

// These objects are const, which would keep them private to this source file; the extern
// declarations in the header are what make them visible elsewhere. The final true is left out in
// kLessonDialog, which therefore gets that member's default.
const platform::DialogTemplate kKeysDialog = {100,           "About Korvex",       460, 386,
                                              kKeysControls, Count(kKeysControls), true};
const platform::DialogTemplate kLessonDialog = {131, "Dialog",        464,
                                                360, kLessonControls, Count(kLessonControls)};
const platform::MenuTemplate kKorvexMenu = {128, kMenuEntries, Count(kMenuEntries)};
const platform::ToolbarBitmap kToolbarBitmap = {
    128, 16, 3, kToolbarRows, kToolbarPalette, Count(kToolbarPalette)};
// The buttons and the bitmap travel together because the picture numbers in the one index into the
// other. kCmdToolbar is also the View menu's command for showing or hiding the bar.
const platform::ToolbarTemplate kKorvexToolbar = {
    128, kToolbarButtons, Count(kToolbarButtons), &kToolbarBitmap, "Toolbar", kCmdToolbar};

// Returns a view of the static array, not a copy, so it stays valid for the whole run. Repeated
// rows, such as the two for D, are passed on as they are.
std::span<const platform::KeyBinding> AcceleratorTable() {
    return kAccelerators;
}

// The result points into static storage and must not be freed. LoadString(57601) gives the lesson
// prompt and tip, while 57600 (kCmdNew) has no row and gives nullptr, so callers must test the
// result before using it.
const char* LoadString(int id) {
    // A linear search lets the rows stand in any order. If an ID were entered twice, the first row
    // would win.
    for (const StringRow& row : kStrings)
        if (row.id == id) return row.text;
    return nullptr;
}

}  // namespace korvex_resources
