#include "platform/ui/ui.h"

#include <GL/gl.h>
#include <SDL.h>
#include <backends/imgui_impl_opengl2.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>

#include "platform/ui/dialog.h"
#include "platform/ui/ui_gl_guard.h"
#include "platform/ui/ui_state.h"
#include "platform/window/clock.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"

namespace platform::ui {

UiState& S() {
    static UiState state;
    return state;
}

namespace {
constexpr uint64_t kStillBarsRebuildMs = 15;
}  // namespace

void SetFrameBuilder(void (*build)()) {
    S().builder = build;
}
void SetBackdropPainter(void (*paint)()) {
    S().backdropPainter = paint;
}

void SetCommandUi(const CommandUi& commandUi) {
    S().commandUi = commandUi;
}
int HoveredCommand() {
    return S().hoveredCommand;
}

void Refresh() {
    S().eventSinceBuild = true;
}

void RunPass(Window* window) {
    UiState& s = S();
    if (!EnsureAttached(window)) return;
    // Still bars need no new frame of ImGui until an event comes, or a timer
    // period has passed (for texts the program changes on its own).
    // The program's clock: a fixed-step run (a replay) rebuilds on the same frames every time.
    const uint64_t now = TickCountMs();
    // Dialogs are windows of their own: they never touch this picture.
    if (s.barsHeldStill && !s.eventSinceBuild && !s.atlasStale && s.modalDepth == 0 &&
        now - s.lastBuildMs < kStillBarsRebuildMs) {
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(s.sdlWindow, &width, &height);
        if (s.barCache.PresentViewAlone(width, height, window)) {
            DrawDialogWindows();  // a dialog opened since is shown at once all the same
            return;
        }
        SavedForPicture picture;
        BeginPictureGl(picture);
        const bool drawn = s.barCache.DrawKept(width, height, window);
        EndPictureGl(picture);
        if (drawn) {
            DrawDialogWindows();
            return;
        }
    }
    SavedGl saved;
    BeginProtectedGl(saved);
    s.lastBuildMs = now;
    s.eventSinceBuild = false;
    RefreshAtlas();
    if (s.modalDepth > 0) DrawBackdrop();
    // ImGui's own arrow keys steer open menus only; dialogs route their keys themselves.
    ImGuiIO& io = ImGui::GetIO();
    if (MenuOpen() || s.openEntry >= 0 || s.barKey) {
        io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
        // Left, Right and Esc are the layer's own; one held since before must not close the menu.
        io.KeysDown[io.KeyMap[ImGuiKey_Escape]] = false;
        io.KeysDown[io.KeyMap[ImGuiKey_LeftArrow]] = false;
        io.KeysDown[io.KeyMap[ImGuiKey_RightArrow]] = false;
    } else
        io.ConfigFlags &= ~ImGuiConfigFlags_NavEnableKeyboard;
    ImGui_ImplOpenGL2_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The back end reads the pointer from the window that has the focus,
    // which X servers without a window manager report as none while a button
    // is held: the window's own motion events say where it is, so a dialog
    // can be dragged by its title bar.
    if (s.pointerKnown) io.MousePos = s.pointer;
    // Laid out in the scale's units, drawn in the window's pixels.
    const float scale = UiScale();
    if (scale != 1) {
        io.DisplaySize = ImVec2(io.DisplaySize.x / scale, io.DisplaySize.y / scale);
        io.DisplayFramebufferScale =
            ImVec2(io.DisplayFramebufferScale.x * scale, io.DisplayFramebufferScale.y * scale);
        if (io.MousePos.x > -FLT_MAX / 2)
            io.MousePos = ImVec2(io.MousePos.x / scale, io.MousePos.y / scale);
    }
    io.MouseDown[0] = io.MouseDown[0] || s.leftHeld;
    ImGui::NewFrame();
    Dialog* modal = TopModal();
    s.interactive = modal == nullptr;
    s.hoveredCommand = 0;
    if (s.builder) s.builder();
    // Menu keys of a frame without a menu bar are dropped, not kept for later.
    s.barKey = s.itemKey = s.sideKey = 0;
    s.enterKey = false;
    s.interactive = true;
    ImGui::Render();
    s.barsHeldStill = s.barCache.Draw(*ImGui::GetDrawData(), s.fills, window);
    s.fills.clear();
    EndProtectedGl(saved);
    DrawDialogWindows();
}

}  // namespace platform::ui
