// The view: its rendering context, the resize rule, the scene set-up, the
// two timers and how one frame is drawn.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstring>

#include "korvex/app/hooks.h"
#include "korvex/app/state.h"
#include "korvex/scene/scene.h"
#include "platform/files/files.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui.h"
#include "platform/window/clock.h"
#include "resources/korvex_resources.h"
#include "shell/search.h"

namespace korvex {

// A request flag, not a counter: the Play command and the first OnInitialUpdate set it, and the
// poll timer in OnTimer clears it. Several presses between two polls make one toggle.
int32_t playRequest = 0;
int32_t playing = 0;
// Guards against drawing inside drawing. PresentFrame and PaintSceneOnly clear it while they work,
// so a redraw asked for from within a frame returns at once.
int32_t renderReady = 1;
float viewOffsetY = 0.0f;
// Added to z by DrawScene, so values nearer zero bring the scene closer: one VK_UP step takes -30
// to -29.8.
float viewDistance = -30.0f;
float sceneSpin = 0.0f;
int32_t autoSpin = 0;
CameraPlacement sceneCamera{};
ViewArea viewArea{};

namespace {

using platform::MessageIcon;

// Whether the frame being drawn lets the scene spin on (timer ticks and real
// repaints do; redraws for the user interface do not).
bool spinThisFrame = true;

void ShutdownMessage(const char* text) {
    ShowKorvexMessage(text, "SHUTDOWN ERROR", MessageIcon::Information);
}

void SetLight1() {
    const GLfloat ambient[] = {0.5f, 0.5f, 0.5f, 1.0f};
    const GLfloat diffuse[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat position[] = {10.0f, 100.0f, 50.0f, 1.0f};
    glLightfv(GL_LIGHT1, GL_POSITION, position);
    glLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT1, GL_POSITION, position);
    glEnable(GL_LIGHT1);
    glEnable(GL_LIGHTING);
}

// Hands the spin choice to DrawScene through spinThisFrame and puts it back to true afterwards, so
// a "no spin" redraw affects only itself.
bool ClearAndDraw(bool spin) {
    spinThisFrame = spin;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // DrawScene multiplies its translation and rotation onto the current matrix; without this
    // reset they would pile up from frame to frame.
    glLoadIdentity();
    glColor3f(1.0f, 1.0f, 1.0f);
    uint64_t start = platform::PerformanceCounter();
    bool drawn = DrawScene();
    NoteSceneDrawTime(platform::PerformanceCounter() - start);
    spinThisFrame = true;
    return drawn;
}

// Draws one whole frame: scene, interface pass, BeforeSwap, then the swap. A nested call is
// dropped, not queued.
void PresentFrame(bool spin) {
    if (!renderReady) return;
    renderReady = 0;
    bool drawn = ClearAndDraw(spin);
    if (drawn) {
        // Runs after the scene and before the swap, so what the pass draws belongs to the same
        // frame and lies over the scene.
        if (theView.window) platform::ui::RunPass(theView.window);
        BeforeSwap();
        platform::SwapBuffers(theView.window);
        NoteFramePresented();
    }
    // Must be reached on every path after the flag was cleared; an early return above would block
    // all later frames.
    renderReady = 1;
}

}  // namespace

// --- rendering context ---------------------------------------------------------------

bool CreateViewContext(CKorvexView& view, int colourBits) {
    // The steps form one else-if chain: each runs only if the one before succeeded, and failure
    // keeps the text of the step that stopped it.
    const char* failure = nullptr;
    platform::PixelFormat format{colourBits, 16, 1, true, 0};
    if (!view.window) {
        failure = "Can't Create A GL Device Context.";
    } else {
        view.holdsDeviceContext = true;
        int index = platform::ChoosePixelFormat(view.window, format);
        if (!index)
            failure = "Can't Find A Suitable PixelFormat.";
        else if (!platform::SetPixelFormat(view.window, index))
            failure = "Can't Set The PixelFormat.";
        else if (!(view.renderingContext = platform::CreateGlContext(view.window)))
            failure = "Can't Create A GL Rendering Context.";
        else if (!platform::MakeCurrent(view.window, view.renderingContext))
            failure = "Can't Activate The GL Rendering Context.";
    }
    if (failure) {
        // Creation may have stopped halfway. ReleaseViewContext tests each handle by itself, so it
        // can undo a partial set-up.
        ReleaseViewContext(view);
        ShowKorvexMessage(failure, "ERROR", MessageIcon::Warning);
        return false;
    }
    view.window->Show();
    // The view's client rectangle: what the frame's bars leave.
    theFrame.LayoutView();
    return true;
}

void ReleaseViewContext(CKorvexView& view) {
    // Each handle is let go once: a second call (destruction after a failed
    // creation) finds nothing left to release.
    if (view.renderingContext) {
        // The context is made non-current before it is deleted. A failure is only reported: the
        // release goes on, and the handle is cleared without a retry.
        if (!platform::MakeCurrent(nullptr, nullptr))
            ShutdownMessage("Release Of DC And RC Failed.");
        if (!platform::DeleteGlContext(view.renderingContext))
            ShutdownMessage("Release Rendering Context Failed.");
        view.renderingContext = nullptr;
    }
    if (view.holdsDeviceContext) {
        if (!view.window) ShutdownMessage("Release Device Context Failed.");
        view.holdsDeviceContext = false;
    }
}

void ResizeSceneView(int width, int height) {
    // Keeps the aspect ratio below from dividing by zero when the view is squeezed flat.
    if (height == 0) height = 1;
    glViewport(viewArea.left, viewArea.bottom, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(width) / static_cast<double>(height), 0.1, 100.0);
    // Leaves the modelview matrix selected. ClearAndDraw loads the identity into whichever matrix
    // is selected, so staying on the projection would wipe the perspective.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// --- scene ---------------------------------------------------------------------------------

void InitScene() {
    // Comes before LoadSceneObjects, which names its files by relative paths.
    shell::FindDataDirectory();
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    // With "less or equal", a surface drawn later at the same depth replaces the earlier one.
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    // Lets InitScene run again without leaking the previous quadric.
    if (sharedQuadric) gluDeleteQuadric(sharedQuadric);
    sharedQuadric = gluNewQuadric();
    if (sharedQuadric) {
        gluQuadricNormals(sharedQuadric, GLU_SMOOTH);
        gluQuadricTexture(sharedQuadric, GL_TRUE);
    }
    sceneCamera = {{0, 3, 20}, {0, 0, 0}, {0, 1, 0}};
    SetLight1();
    LoadSceneObjects();
}

void ReleaseScene() {
    ClearScene();
    if (sharedQuadric) gluDeleteQuadric(sharedQuadric);
    // Cleared so that neither a second release nor the next InitScene deletes it again.
    sharedQuadric = nullptr;
}

bool DrawScene() {
    glDisable(GL_LIGHTING);
    // GL applies the last transform first: the scene turns about its own vertical axis and is then
    // moved away. In the other order it would swing around the eye.
    glTranslatef(0.0f, viewOffsetY, viewDistance);
    glRotatef(sceneSpin, 0.0f, 1.0f, 0.0f);
    DrawSceneObjects();
    // Takes effect in the next frame, as this one is already drawn. At 0.2 degrees a frame a full
    // turn takes 1800 frames.
    if (autoSpin && spinThisFrame) sceneSpin += 0.2f;
    return true;
}

void RenderFrame() {
    PresentFrame(true);
}

// Draws the scene without the interface pass and without a swap, and leaves the spin where it is.
void PaintSceneOnly() {
    if (!renderReady) return;
    renderReady = 0;
    ClearAndDraw(false);
    renderReady = 1;
}

void RedrawFrame() {
    PresentFrame(false);
}

// --- play and the timers -----------------------------------------------------------------

void StartAnimation() {
    playing = 1;
    platform::SetTimer(theView.window, kAnimationTimerId, kTimerPeriodMs);
}

// Only the timer stops. The tick counter and the joints' steps stay, so a later StartAnimation
// goes on in the middle of the movement.
void StopAnimation() {
    playing = 0;
    platform::KillTimer(theView.window, kAnimationTimerId);
}

// The poll timer turns a pending request into a start or a stop, depending on playing. The
// animation timer moves the scene first and draws after, so the frame shows the new pose.
void CKorvexView::OnTimer(unsigned id) {
    if (id == kPlayPollTimerId) {
        if (!playRequest) return;
        playRequest = 0;
        if (playing)
            StopAnimation();
        else
            StartAnimation();
    } else if (id == kAnimationTimerId) {
        AnimationTick();
        RenderFrame();
    }
}

// --- key names -------------------------------------------------------------------------------

void DispatchKeyName(const std::string& name) {
    struct Row {
        const char* name;
        void (*act)();
    };
    // The view's own names; every other one is the figure's.
    static constexpr Row kViewNames[] = {
        {"VK_PRIOR", [] { viewOffsetY += 0.2f; }}, {"VK_NEXT", [] { viewOffsetY -= 0.2f; }},
        {"VK_UP", [] { viewDistance += 0.2f; }},   {"VK_DOWN", [] { viewDistance -= 0.2f; }},
        {"T", [] { autoSpin = !autoSpin; }},
    };
    // Names must match exactly. One that is not in the table goes to FigureKeyName, whose result
    // is dropped, so unknown names do nothing.
    for (const Row& row : kViewNames)
        if (name == row.name) {
            row.act();
            return;
        }
    FigureKeyName(name);
}

// True means the command was handled here. Key commands become key names and take the same path as
// DispatchKeyName's other callers; the rest go through the switch.
bool CKorvexView::OnCommand(int command) {
    namespace res = korvex_resources;
    struct KeyNameCommand {
        int command;
        const char* name;
    };
    static constexpr KeyNameCommand kKeyNames[] = {
        {res::kCmdKeyA, "A"},
        {res::kCmdKeyB, "B"},
        {res::kCmdKeyC, "C"},
        {res::kCmdKeyD, "D"},
        {res::kCmdKeyT, "T"},
        {res::kCmdKeyLeft, "VK_LEFT"},
        {res::kCmdKeyRight, "VK_RIGHT"},
        {res::kCmdKeyUp, "VK_UP"},
        {res::kCmdKeyDown, "VK_DOWN"},
        {res::kCmdKeyPrior, "VK_PRIOR"},
        {res::kCmdKeyNext, "VK_NEXT"},
        {res::kCmdKeyCtrlUp, "VK_UP_CTRL"},
        {res::kCmdKeyCtrlDown, "VK_DOWN_CTRL"},
    };
    for (const KeyNameCommand& row : kKeyNames)
        if (row.command == command) {
            DispatchKeyName(row.name);
            return true;
        }
    switch (command) {
        case res::kCmdLesson:
            OpenLessonDialog();
            return true;
        case res::kCmdPlay:
            // Only leaves the request; the toggle happens at the next tick of the poll timer.
            playRequest = 1;
            return true;
        case res::kCmdFullScreen:
        case res::kCmdFullScreenKey:
            ToggleFullScreen();
            return true;
        case res::kCmdHelp:
        case res::kCmdAbout:
            ShowKeysDialog();
            return true;
        case res::kCmdContextHelp:
            platform::ui::EnterContextHelp();
            return true;
        case res::kCmdAskExit:
            AskExit();
            return true;
        case res::kCmdRussian:
        case res::kCmdEnglish:
            SetLanguage(command == res::kCmdRussian);
            return true;
        default:
            return false;
    }
}

// --- the view's framework handlers -----------------------------------------------------------

bool CKorvexView::OnCreate(platform::Window& w) {
    // Set first, because CreateViewContext reads view.window and reports failure when it is null.
    window = &w;
    return CreateViewContext(*this, kColourBits);
}

// Sizes that come before the context exists are ignored, since GL calls need a current context.
void CKorvexView::OnSize(int width, int height) {
    if (renderingContext) ResizeSceneView(width, height);
}

void CKorvexView::OnDraw() {
    if (renderingContext) RenderFrame();
}

void CKorvexView::OnInitialUpdate() {
    if (initialUpdateDone) {
        // A new document over the running scene: the scene is built again
        // from its files, once, and the animation stays as it was.
        shell::DirectoryKeeper keeper;
        // The scene files have relative paths, so reloading needs the directory the first load
        // started from.
        platform::ChangeDirectory(startDirectory);
        ReleaseScene();
        InitScene();
        UpdateDocumentTitle();
        return;
    }
    startDirectory = platform::TruncateUtf8(platform::CurrentDirectory(), 260);
    BuildKorvexCatalogue();
    InitScene();
    currentLessonId = "X5";
    UpdateDocumentTitle();
    platform::SetTimer(window, kPlayPollTimerId, kTimerPeriodMs);
    // Playing is still 0 here, so the first poll tick starts the animation.
    playRequest = 1;
    initialUpdateDone = true;
}

// The timers go first, so that no tick is set off for a released scene. The scene goes before the
// context, while GL can still be called.
void CKorvexView::OnDestroy() {
    platform::KillTimer(window, kPlayPollTimerId);
    platform::KillTimer(window, kAnimationTimerId);
    if (renderingContext) ReleaseScene();
    ReleaseViewContext(*this);
}

}  // namespace korvex
