// Korvex's own resources: menu 128, the keys dialog (100), the lesson dialog
// (131), toolbar bitmap 128 with its three buttons, the status-bar panes and
// the string table, with their IDs.
#pragma once
#include <span>

#include "platform/input/key_bindings.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"

namespace korvex_resources {

// Control IDs.
constexpr int kEnglishRadio = 1001;
constexpr int kRussianRadio = 1002;
constexpr int kLessonList = 1004;
constexpr int kLessonTitleText = 1006;
constexpr int kKeyList = 1011;
constexpr int kMeaningList = 1012;

// Commands of the menu, the toolbar and the accelerators.
constexpr int kCmdNew = 57600;
constexpr int kCmdLesson = 57601;
constexpr int kCmdSave = 57603;
constexpr int kCmdAbout = 57664;
constexpr int kCmdExit = 57665;
constexpr int kCmdContextHelp = 57669;
constexpr int kCmdHelp = 57670;
constexpr int kCmdPlay = 137;
constexpr int kCmdFullScreen = 138;
constexpr int kCmdRussian = 140;
constexpr int kCmdEnglish = 141;
constexpr int kCmdToolbar = 59392;
constexpr int kCmdStatusBar = 59393;
constexpr int kCmdFullScreenKey = 32772;
constexpr int kCmdAskExit = 32783;
// Commands that give a key name to the view.
constexpr int kCmdKeyA = 32796, kCmdKeyB = 32776, kCmdKeyC = 32815, kCmdKeyD = 32803,
              kCmdKeyT = 32784, kCmdKeyLeft = 32778, kCmdKeyRight = 32777, kCmdKeyUp = 32779,
              kCmdKeyDown = 32780, kCmdKeyPrior = 32781, kCmdKeyNext = 32782, kCmdKeyCtrlUp = 32817,
              kCmdKeyCtrlDown = 32818;

// Strings of the table.
constexpr int kStrDocTemplate = 128;
constexpr int kStrAppTitle = 57344;
constexpr int kStrIdle = 57345;
constexpr int kStrIndicatorCaps = 59137;
constexpr int kStrIndicatorNum = 59138;
constexpr int kStrIndicatorScroll = 59139;

extern const platform::DialogTemplate kKeysDialog;    // 100
extern const platform::DialogTemplate kLessonDialog;  // 131
extern const platform::MenuTemplate kKorvexMenu;      // 128
extern const platform::ToolbarBitmap kToolbarBitmap;  // 128
extern const platform::ToolbarTemplate kKorvexToolbar;

// Accelerator table 128, in its order.
std::span<const platform::KeyBinding> AcceleratorTable();

// The text of a string-table entry, or nullptr when the table has none.
const char* LoadString(int id);

}  // namespace korvex_resources
