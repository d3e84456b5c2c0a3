/*
 * Describes the program's dialogs, main menu, toolbar and status bar as constant tables, together
 * with the help texts of its commands. The row arrays are private to this file, and the public
 * templates point into them with a length taken by Count, so a row can be added without touching a
 * number elsewhere. Command IDs tie the parts together: a menu entry and a toolbar button with the
 * same ID share one row of prompts, which CommandPrompt looks up. Nothing here is built or changed
 * at run time.
 */
#include "resources/host_resources.h"

#include "resources/pictures.h"

namespace resources {

using platform::ControlKind;
using platform::ControlTemplate;
namespace cs = platform::cs;

namespace {

// After kind, ID and text come x, y, width and height, laid out for the 464 x 360 given in
// kSelectLessonDialog. The list ends at 12 + 330 = 342, left of the button column at 356, and that
// column ends at 452, which leaves the same margin of 12 on the right. Resizing the dialog means
// moving these rows too.
constexpr ControlTemplate kSelectLessonControls[] = {
    {ControlKind::ListBox, kLessonList, "", 12, 12, 330, 336, cs::Sorted | cs::Notify},
    {ControlKind::Icon, -1, "", 362, 12, 32, 32, 0, &kAppIcon},
    {ControlKind::RadioButton, kEnglishRadio, "English", 356, 62, 100, 22},
    {ControlKind::RadioButton, kRussianRadio, "Russian", 356, 88, 100, 22},
    {ControlKind::PushButton, platform::kIdOk, "OK", 356, 250, 96, 26, cs::Default},
    {ControlKind::PushButton, platform::kIdCancel, "Cancel", 356, 284, 96, 26},
    {ControlKind::PushButton, kAboutButton, "About...", 356, 322, 96, 26},
};

// The two lists form one table of keys and meanings, so they share y, height and the
// ScrollTogether style; change one and the other has to follow, or the lines no longer sit side by
// side. The group box spans 10 to 470 across and 54 to 354 down, which encloses both.
constexpr ControlTemplate kHelpControls[] = {
    {ControlKind::Icon, -1, "", 14, 12, 32, 32, 0, &kAppIcon},
    {ControlKind::StaticText, kLessonTitleText, "Lesson Title", 60, 20, 400, 20},
    {ControlKind::GroupBox, -1, "Buttons Used:", 10, 54, 460, 300},
    {ControlKind::ListBox, kKeyList, "", 20, 78, 160, 264, cs::Notify | cs::ScrollTogether},
    {ControlKind::ListBox, kMeaningList, "", 186, 78, 274, 264, cs::Notify | cs::ScrollTogether},
    {ControlKind::PushButton, platform::kIdOk, "Ok", 270, 366, 96, 26, cs::Default},
    {ControlKind::PushButton, kAboutButton, "About...", 374, 366, 96, 26},
};

// The OK button is centred on its own: 232 plus half of 96 is 280, half the dialog's width of 560.
// The Cancel row to its right carries the Hidden style, so it does not upset that balance.
constexpr ControlTemplate kReadmeControls[] = {
    {ControlKind::Picture, -1, "", 14, 12, 64, 64, 0, &kBitmap114},
    {ControlKind::Picture, -1, "", 482, 12, 64, 64, 0, &kBitmap115},
    {ControlKind::Icon, -1, "", 264, 12, 32, 32, 0, &kAppIcon},
    {ControlKind::StaticText, kLessonTitleText, "Lesson Title", 90, 52, 380, 22, cs::Centered},
    {ControlKind::EditBox, kReadmeText, "", 14, 88, 532, 316, cs::Border | cs::Centered},
    {ControlKind::PushButton, platform::kIdOk, "\xD0\x9E\xD0\x9A", 232, 416, 96, 26, cs::Default},
    {ControlKind::PushButton, platform::kIdCancel,
     "\xD0\x9E\xD1\x82\xD0\xBC\xD0\xB5\xD0\xBD\xD0\xB0", 340, 416, 96, 26, cs::Hidden},
};

using platform::MenuEntryKind;
// A flat list that describes a tree: Popup opens a level and EndPopup closes the innermost open
// one, so the two must stay paired. Language sits inside View this way. An ampersand marks the
// access letter, and the text after a tab names the shortcut; where kPrompts names the same
// shortcut, change both together.
constexpr platform::MenuEntry kMainMenuEntries[] = {
    {MenuEntryKind::Popup, "&File", 0},
    {MenuEntryKind::Item, "&Lesson...\tCtrl+L", kCmdSelectLesson},
    {MenuEntryKind::Separator, "", 0},
    {MenuEntryKind::Item, "&Play\tCtrl+P", kCmdPlayStop},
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
    {MenuEntryKind::Separator, "", 0},
    {MenuEntryKind::Item, "Lesson &Values...\tF9", kCmdLessonValues},
    {MenuEntryKind::Item, "&Inspect Frame\xE2\x80\xA6\tF12", kCmdInspectFrame},
    {MenuEntryKind::EndPopup, "", 0},
    {MenuEntryKind::Popup, "&Help", 0},
    {MenuEntryKind::Item, "Help Dialog...", kCmdHelpDialog},
    {MenuEntryKind::Item, "About...", kCmdAbout},
    {MenuEntryKind::EndPopup, "", 0},
};

// These commands are also in the menu, so each button finds its tool tip in the same kPrompts row
// as its menu entry.
constexpr platform::ToolbarButton kToolbarButtons[] = {
    {platform::StockImage::FileOpen, kCmdSelectLesson},
    {platform::StockImage::Redo, kCmdPlayStop},
    {platform::StockImage::Help, kCmdHelpDialog},
};

constexpr int kStatusParts[] = {200};

// The length is deduced from the array's type, so passing a plain pointer does not compile instead
// of giving a wrong count. For kToolbarButtons it yields 3.
template <typename T, int N>
constexpr int Count(const T (&)[N]) {
    return N;
}

}  // namespace

// Filled by position, so the values must keep the order of the template's members.
const platform::DialogTemplate kSelectLessonDialog = {
    103, "Select Lesson Dialog", 464, 360, kSelectLessonControls, Count(kSelectLessonControls)};
// The key help answers the keyboard as a desktop dialog does: Esc hides it,
// Enter performs the selected line, Tab moves, letters choose a key.
const platform::DialogTemplate kHelpDialog = {.resourceId = 110,
                                              .caption = "About Vistrel",
                                              .width = 480,
                                              .height = 404,
                                              .controls = kHelpControls,
                                              .controlCount = Count(kHelpControls),
                                              .modelessNavigation = true,
                                              .keepsEveryKey = true};
const platform::DialogTemplate kReadmeDialog = {113, "About Info...", 560,
                                                454, kReadmeControls, Count(kReadmeControls)};
// The count takes in separators and EndPopup rows as well as the commands, 24 rows in all.
const platform::MenuTemplate kMainMenu = {102, kMainMenuEntries, Count(kMainMenuEntries)};

namespace {

// Each command's status bar prompt and, after a line break, its tool tip.
struct PromptRow {
    int command;
    const char* text;
};
// Each of the twelve commands in the menu has a row here; a new command needs one too, or
// CommandPrompt finds nothing for it.
constexpr PromptRow kPrompts[] = {
    {kCmdSelectLesson, "Choose another lesson to run\nSelect Lesson (Ctrl + L)"},
    {kCmdPlayStop, "Pause or go on with the lesson's animation\nPlay/Stop (Ctrl + P)"},
    {kCmdExit, "Quit the program\nExit"},
    {kCmdFullScreen, "Switch between full screen and a window\nFull Screen (Ctrl + Enter)"},
    {kCmdRussian, "Show the lesson names in Russian\nRussian"},
    {kCmdEnglish, "Show the lesson names in English\nEnglish"},
    {kCmdToolbar, "Show or hide the toolbar\nToolbar"},
    {kCmdStatusBar, "Show or hide the status bar\nStatus Bar"},
    {kCmdHelpDialog, "Show the keys of this lesson\nHelp (F1)"},
    {kCmdAbout, "Show what this lesson is about\nAbout"},
    {kCmdLessonValues, "Show and change the values of this lesson\nLesson Values (F9)"},
    {kCmdInspectFrame, "List the GL calls that drew this frame, one by one\nInspect Frame (F12)"},
};

}  // namespace

// Searches from the top, so the first row for a command wins. The string comes back unsplit, with
// prompt and tool tip still joined by the line break: kCmdExit gives "Quit the program", the
// break, then "Exit". It is a literal that the caller must not free, and an unknown command gives
// nullptr, which the caller has to expect.
const char* CommandPrompt(int command) {
    for (const PromptRow& row : kPrompts)
        if (row.command == command) return row.text;
    return nullptr;
}
const platform::ToolbarTemplate kMainToolbar = {112, kToolbarButtons, Count(kToolbarButtons)};
const platform::StatusBarTemplate kMainStatusBar = {107, kStatusParts, Count(kStatusParts), true};

}  // namespace resources
