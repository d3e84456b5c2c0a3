// Korvex, the boxing-figure scene as a desktop program: one frame with a
// menu, a toolbar and a status bar around one view that owns the rendering
// context. The view polls a play request and drives the animation with two
// 15 ms timers; keys arrive only through the accelerator table. All state is
// module state of this program, one instance per process.
#pragma once
#include <cstdint>
#include <string>

#include "platform/ui/ui.h"
#include "platform/window/window.h"

namespace korvex {

constexpr unsigned kPlayPollTimerId = 139;
constexpr unsigned kAnimationTimerId = 137;
constexpr unsigned kTimerPeriodMs = 15;
constexpr int kColourBits = 32;

// Where the view lies in the frame's client area, counted as GL counts
// (from the lower-left corner).
struct ViewArea {
    int left = 0, bottom = 0, width = 0, height = 0;
};

// --- module state of the view ------------------------------------------------------
extern int32_t playRequest;  // ask the play poll to toggle `playing`
extern int32_t playing;      // the animation timer runs
extern int32_t renderReady;  // cleared while a frame is rendered
extern float viewOffsetY;
extern float viewDistance;
extern float sceneSpin;  // degrees about y
extern int32_t autoSpin;
extern bool frameFullScreen;
extern ViewArea viewArea;  // the view's place in the frame, as last laid out

// Where the (unused by the drawing) scene camera stands.
struct CameraPlacement {
    float eye[3], target[3], up[3];
};
extern CameraPlacement sceneCamera;

extern std::string currentLessonId;  // "X5", never changed
extern std::string lessonTitle;
extern std::string startDirectory;
extern uint8_t russianNamesShown;

// --- the framework's parts -----------------------------------------------------------
class CKorvexDoc {
  public:
    void SetTitle(const std::string& title);
    const std::string& GetTitle() const { return title_; }
    // New document: an empty title until the view names it.
    void OnNewDocument() { title_.clear(); }

  private:
    std::string title_;
};

class CKorvexView {
  public:
    bool OnCreate(platform::Window& window);  // the rendering context
    void OnSize(int width, int height);
    void OnDraw();  // a real repaint
    void OnInitialUpdate();
    void OnDestroy();
    void OnTimer(unsigned id);
    bool OnCommand(int command);  // true when handled

    platform::Window* window = nullptr;
    platform::GlContext* renderingContext = nullptr;
    bool holdsDeviceContext = false;
    bool initialUpdateDone = false;
};

class CMainFrame {
  public:
    bool OnCreate(platform::Window& window);  // toolbar and status bar
    bool OnCommand(int command);
    void ToggleFullScreen();
    // The caption: document title and "Korvex".
    void UpdateTitle();
    // The client area less the menu bar, the toolbar and the status bar
    // that are shown (at least one row).
    ViewArea ClientViewArea() const;
    // Gives the view that area (after a size change or a bar shown or hidden).
    void LayoutView();

    // The room between the menu bar and the status bar, in client pixels
    // from the top-left corner: where the toolbar docks.
    platform::ui::Rect ToolbarArea() const;

    platform::Window* window = nullptr;
    bool toolbarShown = false, statusBarShown = false;
    platform::ui::ToolbarPlace toolbarPlace;  // docked at the top until dragged
};

class CKorvexApp {
  public:
    bool InitInstance();  // frame, view, initial update, shown
    void ExitInstance();  // view destroyed with its context, then the frame
    bool OnCommand(int command);
    // Closes the document without asking and ends the message loop with `code`.
    void EndProcess(int code);
};

extern CKorvexDoc theDocument;
extern CKorvexView theView;
extern CMainFrame theFrame;
extern CKorvexApp theApp;

// Window procedure of the frame: commands go to the view, then the frame,
// then the application; keys only through the accelerator table.
int64_t FrameWindowProc(platform::Window& window, const platform::Message& message);
// A command as the menu, the toolbar or an accelerator sends it.
void RouteCommand(int command);
// Context help's answer for a command: its status prompt in a message box.
void ShowCommandHelp(int command);

// --- the view -------------------------------------------------------------------------
bool CreateViewContext(CKorvexView& view, int colourBits);
void ReleaseViewContext(CKorvexView& view);
void ResizeSceneView(int width, int height);
void InitScene();
bool DrawScene();
void RenderFrame();
// The same frame for the user interface's sake: the scene does not move.
void RedrawFrame();
void DispatchKeyName(const std::string& name);
void AskExit();
void ToggleFullScreen();
// Play and stop at once, timer 137 with it.
void StartAnimation();
void StopAnimation();

// --- dialogs and language -------------------------------------------------------------
void ShowKeysDialog();
// True when the row names something Korvex does (the row is performed).
bool PerformKeyRow(const std::string& rowText);
void OpenLessonDialog();
void SetLanguage(bool russian);
std::string LessonDisplayName(const std::string& lessonId);
void BuildKorvexCatalogue();
void ClearKorvexCatalogue();  // tests
// A modal dialog or a message box of ours is open.
bool ModalOpen();

}  // namespace korvex
