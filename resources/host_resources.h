// The host's resources: dialogs 103 (lesson selection), 110 (help) and 113
// (readme), menu 102, the toolbar and the status bar, with their IDs.
#pragma once
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"

namespace resources {

// Control IDs.
constexpr int kEnglishRadio = 1001;
constexpr int kRussianRadio = 1002;
constexpr int kReadmeText = 1003;
constexpr int kLessonList = 1004;
constexpr int kAboutButton = 1005;
constexpr int kLessonTitleText = 1006;
constexpr int kKeyList = 1011;
constexpr int kMeaningList = 114;

// Command IDs of menu 102 and the toolbar.
constexpr int kCmdSelectLesson = 57601;
constexpr int kCmdPlayStop = 40001;
constexpr int kCmdExit = 57665;
constexpr int kCmdFullScreen = 40002;
constexpr int kCmdRussian = 40003;
constexpr int kCmdEnglish = 40004;
constexpr int kCmdToolbar = 59392;
constexpr int kCmdStatusBar = 59393;
constexpr int kCmdHelpDialog = 57664;
constexpr int kCmdAbout = 40006;
constexpr int kCmdLessonValues = 40010;
constexpr int kCmdInspectFrame = 40020;

extern const platform::DialogTemplate kSelectLessonDialog;  // 103
extern const platform::DialogTemplate kHelpDialog;          // 110
extern const platform::DialogTemplate kReadmeDialog;        // 113
extern const platform::MenuTemplate kMainMenu;              // 102
extern const platform::ToolbarTemplate kMainToolbar;        // child 112
extern const platform::StatusBarTemplate kMainStatusBar;    // child 107

// A command's "status prompt\ntool tip", nullptr for none.
const char* CommandPrompt(int command);

}  // namespace resources
