// The main frame: its window procedure and command routing, the menu, the
// toolbar and the status bar with their panes, the full-screen switch, the
// caption and the exit question.
#include <algorithm>
#include <string>
#include <vector>

#include "korvex/app/accelerators.h"
#include "korvex/app/hooks.h"
#include "korvex/app/state.h"
#include "platform/input/keys.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "resources/korvex_resources.h"
#include "resources/pictures.h"

namespace korvex {

namespace res = korvex_resources;
using platform::MessageKind;

// Window messages enter through FrameWindowProc, where key presses may become commands, and a
// command is offered to the view, the frame and the application in turn. The bars have no windows
// of their own: BuildFrame, registered in OnCreate, draws them from the frame's flags and
// toolbarPlace. Whatever changes the room they take must be followed by LayoutView, which works
// out viewArea and passes its size to the view. The caption follows the document title, which
// UpdateDocumentTitle takes from the lesson names.
bool frameFullScreen = false;
CKorvexDoc theDocument;
CMainFrame theFrame;

namespace {

// --- what the menu and toolbar show of each command ------------------------------------

bool CommandChecked(int command) {
    // Check marks are worked out from the live state at each call, so code that changes that state
    // has no menu to update.
    switch (command) {
        case res::kCmdPlay:
            return playing != 0;
        case res::kCmdRussian:
            return russianNamesShown != 0;
        case res::kCmdEnglish:
            return russianNamesShown == 0;
        case res::kCmdToolbar:
            return theFrame.toolbarShown;
        case res::kCmdStatusBar:
            return theFrame.statusBarShown;
        default:
            return false;
    }
}

bool CommandEnabled(int command) {
    // The language in force cannot be chosen again. Both commands read the same flag, so exactly
    // one of the two is enabled.
    if (command == res::kCmdRussian) return russianNamesShown == 0;
    if (command == res::kCmdEnglish) return russianNamesShown != 0;
    return true;
}

const char* CommandPrompt(int command) {
    return res::LoadString(command);
}

std::string PromptLine(int command) {
    // Command 0, meaning nothing is hovered, and a command without a string both show the idle
    // text.
    const char* prompt = command ? res::LoadString(command) : nullptr;
    std::string text = prompt ? prompt : res::LoadString(res::kStrIdle);
    // Only the part before the line break is shown: "Play\nStart" gives "Play". Without a break
    // find returns npos and substr keeps the whole text.
    return text.substr(0, text.find('\n'));
}

// Panes: the message, then the caps-lock, num-lock and scroll-lock indicators.
void DrawStatusBar(int width) {
    constexpr int kIndicatorWidth = 46, kGrip = 18;
    // Right edges of the first three panes, counted back from the window's width: at 800 they are
    // 644, 690 and 736. The last pane has -1 in place of an edge.
    const int edges[] = {width - 3 * kIndicatorWidth - kGrip, width - 2 * kIndicatorWidth - kGrip,
                         width - kIndicatorWidth - kGrip, -1};
    const platform::StatusBarTemplate bar{59393, edges, 4, true};
    platform::LockKeys locks = platform::LockKeyState();
    // A lock that is off gives an empty text and not a missing one, so the four texts stay matched
    // to the four panes.
    auto indicator = [](bool on, int id) { return std::string(on ? res::LoadString(id) : ""); };
    platform::ui::DrawStatusBar(bar, {PromptLine(platform::ui::HoveredCommand()),
                                      indicator(locks.caps, res::kStrIndicatorCaps),
                                      indicator(locks.num, res::kStrIndicatorNum),
                                      indicator(locks.scroll, res::kStrIndicatorScroll)});
}

void BuildFrame() {
    platform::Window* w = theFrame.window;
    if (!w) return;
    if (!frameFullScreen) platform::ui::DrawMenuBar(res::kKorvexMenu, w);
    if (theFrame.toolbarShown &&
        platform::ui::DrawDockableToolbar(res::kKorvexToolbar, w, theFrame.toolbarPlace,
                                          theFrame.ToolbarArea()))
        platform::DeferUiAction([] { theFrame.LayoutView(); });  // outside the pass
    // The bar's panes are laid out in the interface's units.
    if (theFrame.statusBarShown)
        DrawStatusBar(static_cast<int>(w->ClientWidth() / platform::ui::UiScale()));
}

// The picture a modal dialog sits on: the scene as it stands.
void PaintBackdrop() {
    if (theView.renderingContext) PaintSceneOnly();
}

}  // namespace

// --- document and caption --------------------------------------------------------------------

void CKorvexDoc::SetTitle(const std::string& title) {
    // Stored first, because UpdateTitle reads the title back from theDocument.
    title_ = title;
    theFrame.UpdateTitle();
}

void CMainFrame::UpdateTitle() {
    if (!window) return;
    const std::string& doc = theDocument.GetTitle();
    window->SetTitle(doc.empty() ? "Korvex" : doc + " - Korvex");
}

void UpdateDocumentTitle() {
    std::string name = LessonDisplayName(currentLessonId);
    // If no name is found lessonTitle keeps its last value, while the document title becomes empty
    // and the caption falls back to plain "Korvex".
    if (!name.empty()) lessonTitle = name;
    theDocument.SetTitle(name);
}

// --- frame ------------------------------------------------------------------------------------

platform::ui::Rect CMainFrame::ToolbarArea() const {
    if (!window) return {};
    const platform::ui::BarHeights bars = platform::ui::MeasureBars();
    // The menu bar is not drawn in full screen, so the area then starts at row 0.
    const int top = frameFullScreen ? 0 : bars.menuBar;
    const int bottom = statusBarShown ? bars.statusBar : 0;
    // Clamped at zero, since a very small window can be lower than its bars together. With a
    // client area of 800 by 600, a menu of 20 and a status bar of 22 the result is {0, 20, 800,
    // 558}.
    return {0, top, std::max(0, window->ClientWidth()),
            std::max(0, window->ClientHeight() - top - bottom)};
}

ViewArea CMainFrame::ClientViewArea() const {
    if (!window) return {};
    // GL counts rows from the bottom: the view's bottom is the area's lower edge.
    const platform::ui::Rect area = ToolbarArea();
    // With those bars the bottom is 600 - 20 - 558 = 22, just above the status bar.
    ViewArea view{area.x, window->ClientHeight() - area.y - area.height, area.width, area.height};
    // A floating toolbar lies over the picture and takes no room from the view.
    if (toolbarShown && toolbarPlace.dock != platform::ui::Dock::Floating) {
        const platform::ui::Rect bar =
            platform::ui::ToolbarRect(res::kKorvexToolbar, toolbarPlace, area);
        switch (toolbarPlace.dock) {
            case platform::ui::Dock::Top:
                // The lower edge stays where it is, so only the height shrinks.
                view.height -= bar.height;
                break;
            case platform::ui::Dock::Bottom:
                // The lower edge moves up and the height shrinks by the same amount, which keeps
                // the top edge in place: a bar 30 high turns bottom 22, height 558 into 52 and
                // 528.
                view.bottom += bar.height;
                view.height -= bar.height;
                break;
            case platform::ui::Dock::Left:
                view.left += bar.width;
                view.width -= bar.width;
                break;
            default:
                // Docked at the right: the left edge stays and only the width shrinks.
                view.width -= bar.width;
                break;
        }
    }
    view.width = std::max(0, view.width);
    // Unlike the width, the height never falls below one, so LayoutView cannot pass the view a
    // height of zero while a window exists.
    view.height = std::max(1, view.height);
    return view;
}

void CMainFrame::LayoutView() {
    // Set before OnSize, so that whatever runs from there already finds the new place.
    viewArea = ClientViewArea();
    theView.OnSize(viewArea.width, viewArea.height);
    platform::ui::Refresh();
}

bool CMainFrame::OnCreate(platform::Window& w) {
    window = &w;
    // Never so small that the bars overlap: the menu, the toolbar (across or
    // standing at a side) and the status bar keep their room, with a view
    // of a few rows between them and the status bar's panes beside its text.
    constexpr int kFewRows = 48, kNarrowest = 360;
    const platform::ui::BarHeights bars = platform::ui::MeasureBars();
    const int toolbarLength = platform::ui::ToolbarButtonsLength(res::kKorvexToolbar);
    w.SetMinimumClientSize(
        std::max({kNarrowest, platform::ui::MenuBarLength(res::kKorvexMenu), toolbarLength}),
        bars.menuBar + bars.statusBar + std::max(bars.toolbar + kFewRows, toolbarLength));
    toolbarShown = true;
    statusBarShown = true;
    platform::ui::Install();
    platform::ui::SetAppIcon(&resources::kKorvexIcon);
    platform::ui::SetFrameBuilder(BuildFrame);
    platform::ui::SetBackdropPainter(PaintBackdrop);
    platform::ui::SetCommandUi({CommandChecked, CommandEnabled, CommandPrompt});
    return true;
}

void CMainFrame::ToggleFullScreen() {
    frameFullScreen = !frameFullScreen;
    // The menu is drawn from its table, so taking it away and putting it
    // back is a matter of not drawing it.
    toolbarShown = !frameFullScreen;
    // Both bars follow the mode, so leaving full screen shows both, even one that was hidden
    // before.
    statusBarShown = !frameFullScreen;
    if (window) window->SetBorderlessMaximised(frameFullScreen);
    // Needed even if the window's size stays the same, because the bars have changed the room left
    // for the view.
    LayoutView();
}

void ToggleFullScreen() {
    theFrame.ToggleFullScreen();
}

bool CMainFrame::OnCommand(int command) {
    switch (command) {
        case res::kCmdToolbar:
            toolbarShown = !toolbarShown;
            LayoutView();
            return true;
        case res::kCmdStatusBar:
            statusBarShown = !statusBarShown;
            LayoutView();
            return true;
        default:
            return false;
    }
}

void AskExit() {
    const bool pausedHere = playing != 0;
    // The figure stands still while the question is open. Only an animation stopped here is
    // started again, on any answer but Yes.
    if (pausedHere) StopAnimation();
    platform::MessageAnswer answer =
        ShowKorvexMessage("Completed ?", "Sure ?", platform::MessageIcon::Question,
                          platform::MessageButtons::YesNoCancel);
    if (answer == platform::MessageAnswer::Yes) {
        theApp.EndProcess(0);
        // EndProcess returns to its caller, so without this return the animation would be
        // restarted on the way out.
        return;
    }
    if (pausedHere) StartAnimation();
}

// --- command routing --------------------------------------------------------------------------

void ShowCommandHelp(int command) {
    const char* prompt = res::LoadString(command);
    std::string text = prompt ? prompt : "";
    // Cuts at the line break if there is one. Otherwise find gives npos, the larger of the two,
    // and the text keeps its size.
    text.resize(std::min(text.find('\n'), text.size()));
    if (text.empty()) text = "No help is available for this command.";
    ShowKorvexMessage(text, res::LoadString(res::kStrAppTitle), platform::MessageIcon::Information);
}

void RouteCommand(int command) {
    // The first handler to return true ends the search, so the view has precedence for a command
    // that others also handle.
    if (theView.OnCommand(command)) return;
    if (theFrame.OnCommand(command)) return;
    theApp.OnCommand(command);
}

int64_t FrameWindowProc(platform::Window& window, const platform::Message& m) {
    switch (m.kind) {
        case MessageKind::Size:
            theFrame.LayoutView();
            // A new size loses the picture, as an exposure does.
            platform::PostMessage(&window, MessageKind::Paint);
            return 0;
        case MessageKind::Paint:
            theView.OnDraw();
            return 0;
        case MessageKind::Timer:
            theView.OnTimer(static_cast<unsigned>(m.wParam));
            return platform::DefaultWindowProc(window, m);
        case MessageKind::Command:
            if (m.lParam == platform::ui::kContextHelpRequest)
                ShowCommandHelp(static_cast<int>(platform::LowWord(m.wParam)));
            else
                RouteCommand(static_cast<int>(platform::LowWord(m.wParam)));
            return 0;
        case MessageKind::LeftButtonDown:
            // A click on the picture ends context help; it has no command.
            platform::ui::LeaveContextHelp();
            // The window comes in front of the keys dialog, with or without
            // a window manager.
            window.Raise();
            return platform::DefaultWindowProc(window, m);
        case MessageKind::KeyDown:
        case MessageKind::SysKeyDown: {
            if (m.wParam == platform::vk::Escape && platform::ui::InContextHelp()) {
                platform::ui::LeaveContextHelp();
                return 0;
            }
            int command = TranslateAccelerator(m);
            if (command) {
                RouteCommand(command);
                return 0;
            }
            return platform::DefaultWindowProc(window, m);
        }
        case MessageKind::Close:
            theApp.EndProcess(0);
            return 0;
        default:
            return platform::DefaultWindowProc(window, m);
    }
}

}  // namespace korvex
