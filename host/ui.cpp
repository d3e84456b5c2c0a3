/*
 * Draws the menu, toolbar and status bar around the lesson's picture and carries out their
 * commands. InstallHostUi has to run first: it hands the functions here to the shell's hooks and
 * to the platform interface, which then call them. Each bar has two flags: the public Visible flag
 * is the wish that outlasts a window, the private Shown flag is the state of the present bar.
 * ShowBarsByFlags copies the wish to the state, and RunCommand copies the state back to the wish.
 */
#include "host/ui.h"

#include <string>

#include "host/dialogs.h"
#include "host/host.h"
#include "host/inspect.h"
#include "host/lesson_names.h"
#include "host/registry.h"
#include "host/shared_state.h"
#include "host/values_panel.h"
#include "platform/input/keys.h"
#include "platform/ui/ui.h"
#include "platform/window/window.h"
#include "resources/host_resources.h"
#include "resources/pictures.h"

namespace host {

int32_t toolbarVisible = 1;
int32_t statusBarVisible = 1;

namespace res = resources;

namespace {

// The bars are children of the main window: they exist between CreateBars
// and DestroyBars and are shown or hidden on their own.
bool barsExist = false;
bool toolbarShown = false;
bool statusBarShown = false;
bool statusBarExists = false;

// The prompt of the menu item or button under the pointer, else the bar's own text.
std::string StatusText() {
    const char* prompt = res::CommandPrompt(platform::ui::HoveredCommand());
    if (!prompt) return "For Help Press F1";
    const std::string text = prompt;
    // A prompt of several lines shows its first; without a line break find gives npos and substr
    // keeps the whole text.
    return text.substr(0, text.find('\n'));
}

// While a command's prompt shows it has the whole bar, as on a desktop.
constexpr int kWholeBar[] = {-1};
// A single part whose edge of -1 means the full width, so a prompt is not confined to the first
// part of the usual bar.
const platform::StatusBarTemplate kPromptBar = {res::kMainStatusBar.childId, kWholeBar, 1,
                                                res::kMainStatusBar.sizeGrip};

void BuildFrame() {
    UpdateValuesPanel();
    // The menu bar is drawn first because its result is where the toolbar starts.
    int top = platform::ui::DrawMenuBar(res::kMainMenu, mainWindow);
    if (barsExist && toolbarShown) platform::ui::DrawToolbar(res::kMainToolbar, mainWindow, top);
    if (statusBarExists && statusBarShown) {
        const bool prompting = res::CommandPrompt(platform::ui::HoveredCommand()) != nullptr;
        platform::ui::DrawStatusBar(prompting ? kPromptBar : res::kMainStatusBar, {StatusText()});
    }
}

void UiPass() {
    if (mainWindow) platform::ui::RunPass(mainWindow);
}

// Paints the lesson behind the interface, but only while the window is active.
void PaintLessonPicture() {
    if (windowActive) DrawCurrentLesson();
}

void SelectLessonHook(platform::Window& owner) {
    ShowSelectLessonDialog(owner);
}
void ShowHelpHook(platform::Window&) {
    ShowHelpDialog();
}
void LayoutBars(int, int) {}  // the bars follow the window's edges every frame

// The toolbar's buttons are plain push buttons.
bool NeverPressed(int) {
    return false;
}

// Gives the room the bars take from the view. With planned set the wish flags count, which also
// works before CreateBars, when ToolbarShown and StatusBarShown are both false. With heights of
// 20, 30 and 18 and both bars on, top is 50 and bottom 18; without the toolbar top is 20.
void BarInsets(bool planned, int& top, int& bottom) {
    const platform::ui::BarHeights h = platform::ui::MeasureBars();
    const bool toolbar = planned ? toolbarVisible != 0 : ToolbarShown();
    const bool statusBar = planned ? statusBarVisible != 0 : StatusBarShown();
    top = h.menuBar + (toolbar ? h.toolbar : 0);
    bottom = statusBar ? h.statusBar : 0;
}

}  // namespace

// The menu's check marks: the bars shown, the language of the names, and
// whether the lesson is playing.
bool CommandChecked(int command) {
    switch (command) {
        case res::kCmdToolbar:
            return ToolbarShown();
        case res::kCmdStatusBar:
            return StatusBarShown();
        case res::kCmdRussian:
            return russianNamesShown == 1;
        case res::kCmdEnglish:
            return russianNamesShown == 0;
        case res::kCmdPlayStop:
            return animationRunning != 0;
        default:
            return false;
    }
}

// A new toolbar starts hidden in full screen. The status bar is set up only if absent, so a second
// call without DestroyBars keeps a hidden one hidden.
void CreateBars(platform::Window&) {
    barsExist = true;
    toolbarShown = !fullScreenMode;
    if (!statusBarExists) {
        statusBarExists = true;
        statusBarShown = true;
    }
}

void DestroyBars() {
    barsExist = false;
    toolbarShown = false;
    statusBarExists = false;
    statusBarShown = false;
}

// A flag cannot show a bar that does not exist, so this has an effect only after CreateBars.
void ShowBarsByFlags() {
    toolbarShown = barsExist && toolbarVisible;
    statusBarShown = statusBarExists && statusBarVisible;
}

bool ToolbarShown() {
    return barsExist && toolbarShown;
}
bool StatusBarShown() {
    return statusBarExists && statusBarShown;
}

// Copies lessonTitle out as it stands, so the title must be set before the call. The help dialog
// is updated only if there is one.
void SetMainTitle() {
    if (mainWindow) mainWindow->SetTitle(lessonTitle);
    if (platform::Dialog* help = HelpDialog()) {
        help->SetCaption(lessonTitle);
        help->SetText(res::kLessonTitleText, lessonTitle);
    }
}

void RunCommand(platform::Window& window, int commandId) {
    switch (commandId) {
        case res::kCmdSelectLesson:
            ShowSelectLessonDialog(window);
            break;
        case res::kCmdPlayStop:
            // Acts as the keyboard would, by marking Ctrl and P as down in the shared key state.
            // NoteKeyDown is bypassed, so no press is recorded for the pass.
            ctrlHeld = 1;
            keyState['P'] = 1;
            break;
        case res::kCmdExit:
            keyState[platform::vk::Escape] = 1;
            break;
        case res::kCmdFullScreen:
            keyState[platform::vk::Return] = 1;
            ctrlHeld = 1;
            break;
        case res::kCmdRussian:
        case res::kCmdEnglish: {
            uint8_t wanted = commandId == res::kCmdRussian ? 1 : 0;
            // Choosing the language already shown changes nothing. Otherwise the name is looked up
            // again first, since SetMainTitle only copies it.
            if (russianNamesShown != wanted) {
                russianNamesShown = wanted;
                lessonTitle = LessonDisplayName(currentLessonId);
                SetMainTitle();
            }
            break;
        }
        case res::kCmdToolbar:
            if (barsExist) toolbarShown = !toolbarShown;
            // The wish follows the state after the flip, so the choice still holds when
            // ShowBarsByFlags runs for a later window.
            toolbarVisible = ToolbarShown() ? 1 : 0;
            RelayoutView();  // the view takes the bar's room, or gives it back
            break;
        case res::kCmdStatusBar:
            if (statusBarExists) statusBarShown = !statusBarShown;
            statusBarVisible = StatusBarShown() ? 1 : 0;
            RelayoutView();
            break;
        case res::kCmdHelpDialog:
            ShowHelpDialog();
            break;
        case res::kCmdLessonValues:
            ShowValuesPanel();
            break;
        case res::kCmdAbout:
            ShowReadmeDialog(&window, currentLessonId);
            break;
        case res::kCmdInspectFrame:
            OpenFrameInspector();
            break;
        default:
            break;
    }
}

void InstallHostUi() {
    HostHooks& hooks = Hooks();
    hooks.createBars = CreateBars;
    hooks.destroyBars = DestroyBars;
    hooks.showBars = ShowBarsByFlags;
    hooks.layoutBars = LayoutBars;
    hooks.barInsets = BarInsets;
    hooks.uiPass = UiPass;
    hooks.command = RunCommand;
    hooks.selectLesson = SelectLessonHook;
    hooks.showHelp = ShowHelpHook;
    hooks.closeHelp = CloseHelpDialog;
    hooks.showValues = ShowValuesPanel;
    hooks.setMainTitle = SetMainTitle;
    platform::ui::Install();
    platform::ui::SetAppIcon(&res::kAppIcon);
    platform::ui::UsePicture(&res::kBitmap114);
    platform::ui::UsePicture(&res::kBitmap115);
    platform::ui::SetFrameBuilder(BuildFrame);
    platform::ui::SetCommandUi({CommandChecked, nullptr, res::CommandPrompt, NeverPressed});
    platform::ui::SetBackdropPainter(PaintLessonPicture);
}

}  // namespace host
