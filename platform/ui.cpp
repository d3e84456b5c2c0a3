/*
 * Draws menu bars, toolbars, a status bar and dialogs with Dear ImGui over whatever the host has
 * rendered in its own SDL window and GL context. After Install, FilterEvent mostly leaves notes in
 * one shared UiState, and RunPass turns them into a frame: it attaches to the window, saves the GL
 * state, runs the registered builder, draws the open dialogs, renders and puts the GL state back.
 * The bar functions belong inside that builder, since they need the ImGui frame RunPass has begun.
 * Clicks on controls become deferred actions or posted commands, so dialogs do not change under
 * the code drawing them. BeginModal, ModalIdle and EndModal carry modal dialogs over a frozen copy
 * of the picture.
 */
#include "platform/ui.h"

#include <GL/gl.h>
#include <SDL.h>
#include <backends/imgui_impl_opengl2.h>
#include <backends/imgui_impl_sdl.h>
#include <fontconfig/fontconfig.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/dialog.h"
#include "platform/ui_bar_cache.h"
#include "platform/ui_images.h"
#include "platform/ui_internal.h"
#include "platform/window.h"
#include "platform/window_internal.h"

#ifndef GL_ARRAY_BUFFER
// GL headers differ in what they declare past version 1.1, so each group is defined by hand when
// its first name is absent.
#define GL_ARRAY_BUFFER 0x8892
#define GL_ELEMENT_ARRAY_BUFFER 0x8893
#define GL_ARRAY_BUFFER_BINDING 0x8894
#define GL_ELEMENT_ARRAY_BUFFER_BINDING 0x8895
#endif
#ifndef GL_PIXEL_UNPACK_BUFFER
#define GL_PIXEL_UNPACK_BUFFER 0x88EC
#define GL_PIXEL_UNPACK_BUFFER_BINDING 0x88EF
#endif
#ifndef GL_CURRENT_PROGRAM
#define GL_CURRENT_PROGRAM 0x8B8D
#endif
#ifndef GL_TEXTURE0
#define GL_TEXTURE0 0x84C0
#define GL_ACTIVE_TEXTURE 0x84E0
#define GL_CLIENT_ACTIVE_TEXTURE 0x84E1
#define GL_MAX_TEXTURE_UNITS 0x84E2
#endif
#ifndef GL_TEXTURE_CUBE_MAP
#define GL_TEXTURE_CUBE_MAP 0x8513
#endif

namespace platform::ui {

namespace {

using ActiveTextureFn = void (*)(GLenum);
using BindBufferFn = void (*)(GLenum, GLuint);
using UseProgramFn = void (*)(GLuint);

// Functions that have to be looked up at run time, filled by EnsureAttached for the current
// context. A null pointer makes the code below skip that part of the saving and setting, so test
// before each call.
struct GlEntryPoints {
    ActiveTextureFn activeTexture = nullptr;
    ActiveTextureFn clientActiveTexture = nullptr;
    BindBufferFn bindBuffer = nullptr;
    UseProgramFn useProgram = nullptr;
    // Between 1 and 8 after attaching, and 1 when activeTexture is null, so loops over units then
    // touch unit 0 alone.
    int textureUnits = 1;
    bool rasterizerDiscard = false;  // GL 3: the host's unseen timer draws turn it on
};

// The single state behind S(). The context is made once and kept, while backends, window,
// sdlWindow, gl and entry describe the present attachment. EnsureAttached sets those together;
// Detach clears all of them but entry, which the next attach overwrites.
struct UiState {
    bool installed = false;
    ImGuiContext* context = nullptr;
    bool backends = false;
    Window* window = nullptr;
    SDL_Window* sdlWindow = nullptr;
    SDL_GLContext gl = nullptr;
    GlEntryPoints entry;
    // Run once in each full pass, between ImGui::NewFrame and the dialogs; null leaves a pass with
    // dialogs alone.
    void (*builder)() = nullptr;
    void (*backdropPainter)() = nullptr;
    // The program's pictures in the order offered; in the atlas they come
    // before the stock toolbar images, each with its rectangle there.
    std::vector<const Picture*> pictures;
    // Copy of the list as it stood when the atlas was last built, plus the stock images. It runs
    // parallel to pictureRects, index for index, so pictures registered later cannot shift the
    // pairs.
    std::vector<const Picture*> atlasPictures;
    std::vector<int> pictureRects;
    bool atlasStale = false;
    const Picture* appIcon = nullptr;
    // Number of BeginModal calls not yet ended. The backdrop is captured on the step from 0 to 1
    // and freed on the step from 1 to 0.
    int modalDepth = 0;
    // Texture name valid in the context gl, 0 when there is no picture to draw.
    GLuint backdrop = 0;
    int backdropWidth = 0, backdropHeight = 0;
    // Found anew in each full pass by DrawDialog. The dialog may die between passes, so
    // FilterEvent asks DialogAlive before using it.
    Dialog* focusedModeless = nullptr;
    bool interactive = true;  // false while a modal dialog runs (for menus and bars)
    // The bars' flat faces of this frame, cleared before the draw lists are drawn.
    std::vector<BarFace> fills;
    BarCache barCache;
    // A pass that only put the kept bars back, and when ImGui last ran: with
    // no event since, nothing it draws can have moved.
    bool barsHeldStill = false, eventSinceBuild = true;
    // SDL tick count of the last full pass; passes that repeat the kept bars do not move it.
    uint64_t lastBuildMs = 0;
    // Esc closes an open menu first, then the menu bar's focus, as on a desktop.
    bool closeMenus = false;
    // Set by the Esc that closes a menu, so that one more Esc is taken as well. A key the menus do
    // not take, or a mouse press, clears it.
    bool menuBarFocused = false;
    // Keys for the menus, acted on in the next menu bar pass: a menu of the
    // bar to open (F10: the first; Alt+letter: by its mnemonic), a mnemonic
    // typed in an open menu, and Enter on the item the arrows reached.
    int barKey = 0;  // kFirstMenu or a lower-case letter
    // A lower-case letter or digit, compared with ItemKey of the entries in the deepest open menu;
    // 0 for none.
    int itemKey = 0;
    bool enterKey = false;
    int sideKey = 0;  // Left -1, Right +1: the menu beside, or into and out of a submenu
    // Asks the next menu bar pass to close the open menu without giving the focus back, just
    // before openEntry opens another.
    bool switchMenu = false;
    int openEntry = -1;  // entry of the template whose menu opens next pass
    // The program's callbacks. Missing ones are allowed: without enabled a command counts as
    // enabled, without checked as unchecked, without prompt it has no tooltip.
    CommandUi commandUi;
    int hoveredCommand = 0;
    // Dialogs drawn in the last pass, and the scroll their linked lists share.
    std::vector<std::pair<const Dialog*, Rect>> frames;
    std::map<uint64_t, float> sharedScroll;                // by dialog serial
    std::map<std::pair<uint64_t, int>, float> listScroll;  // each list's, as last set
    ImVec2 pointer;                                        // from the window's motion events
    bool pointerKnown = false;
    bool leftHeld = false;  // from its button events
};

// A local static is built at the first call, so even a call from another file's static initialiser
// finds it ready.
UiState& S() {
    static UiState state;
    return state;
}

// --- fonts, pictures, style ---------------------------------------------------

std::string UiFontFile() {
    // Asks fontconfig for a sans-serif font that covers Russian. The result stays empty when any
    // step fails, and BuildFontAtlas then falls back to ImGui's built-in font.
    std::string file;
    if (!FcInit()) return file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=ru"));
    if (!pattern) return file;
    // The atlas builder reads TrueType outlines only.
    FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
    // Both substitutions have to run before FcFontMatch: they apply the user's configuration and
    // fill in the properties the pattern leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
        // The path belongs to the matched pattern, so it is copied before FcPatternDestroy frees
        // it.
        std::string candidate = reinterpret_cast<const char*>(path);
        std::string lower = candidate;
        std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
        // FcFontMatch returns the nearest font even if it misses the wanted format, so the
        // extension is tested too. "Sans.TTF" passes through the lower-case copy, "Sans.otf"
        // leaves the result empty, and the path returned keeps its own case.
        if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".ttf") == 0) file = candidate;
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

// Latin, Cyrillic, and the punctuation and arrows help texts use.
const ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x0400, 0x052F, 0x2010, 0x205E,
                                0x2116, 0x2116, 0x2190, 0x21FF, 0};

// The order is fixed: fonts and picture rectangles are announced first, Build places them, and
// only then are there pixels to paint the pictures into. The GL back end uploads the result at its
// next NewFrame, so painting here is early enough.
void BuildFontAtlas() {
    ImGuiIO& io = ImGui::GetIO();
    std::string file = UiFontFile();
    ImFont* font = nullptr;
    if (!file.empty())
        font = io.Fonts->AddFontFromFileTTF(file.c_str(), 15.0f, nullptr, kGlyphRanges);
    if (!font) io.Fonts->AddFontDefault();
    UiState& s = S();
    // Taken afresh at each build, so the indices below belong to this atlas and no other.
    s.atlasPictures = s.pictures;
    for (StockImage stock : {StockImage::FileOpen, StockImage::Redo, StockImage::Help})
        s.atlasPictures.push_back(&ui_images::StockPicture(stock));
    s.pictureRects.clear();
    for (const Picture* picture : s.atlasPictures)
        s.pictureRects.push_back(io.Fonts->AddCustomRectRegular(picture->size, picture->size));
    io.Fonts->Build();
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    for (size_t i = 0; i < s.atlasPictures.size(); ++i) {
        const ImFontAtlasCustomRect* rect = io.Fonts->GetCustomRectByIndex(s.pictureRects[i]);
        // A rectangle that found no room has no position in the texture, so nothing may be painted
        // for it.
        if (!rect || !rect->IsPacked()) continue;
        // Four bytes per pixel: a rectangle at X 10, Y 2 in an atlas 512 wide starts at byte (2 *
        // 512 + 10) * 4 = 4136. The row step is that of the whole atlas, not of the picture.
        PaintPicture(*s.atlasPictures[i], pixels + (rect->Y * width + rect->X) * 4, width * 4);
    }
    s.atlasStale = false;
}

// Null and pictures already known are ignored. The pointer itself is kept and serves as the key in
// PictureRect, so the Picture must stay alive and at its address.
void RegisterPicture(const Picture* picture) {
    UiState& s = S();
    if (!picture || std::find(s.pictures.begin(), s.pictures.end(), picture) != s.pictures.end())
        return;
    s.pictures.push_back(picture);
    // Before the context exists no rebuild is needed, as the first build takes in everything
    // registered by then.
    s.atlasStale = s.context != nullptr;  // built already: build it again before the next frame
}

// Inside a pass, before its frame: the atlas with every picture registered since.
void RefreshAtlas() {
    if (!S().atlasStale) return;
    S().barCache.Invalidate();
    // The old texture goes first, so that the back end's NewFrame, which follows in RunPass, makes
    // a new one from the new pixels.
    ImGui_ImplOpenGL2_DestroyFontsTexture();
    // Clear drops fonts and rectangles alike, so the indices in pictureRects mean nothing until
    // BuildFontAtlas has filled them again.
    ImGui::GetIO().Fonts->Clear();
    BuildFontAtlas();
}

// Null for a picture the last built atlas does not hold, such as one registered since. The result
// points into the atlas's own list, so it must not be kept across a rebuild.
const ImFontAtlasCustomRect* PictureRect(const Picture* picture) {
    const UiState& s = S();
    for (size_t i = 0; i < s.atlasPictures.size() && i < s.pictureRects.size(); ++i)
        if (s.atlasPictures[i] == picture && s.pictureRects[i] >= 0)
            return ImGui::GetIO().Fonts->GetCustomRectByIndex(s.pictureRects[i]);
    return nullptr;
}

// A picture not yet in the atlas is registered and leaves an empty space of the same size, so the
// layout does not move when it appears. Null leaves that space in every frame.
void DrawPicture(const Picture* picture, ImVec2 size) {
    ImGuiIO& io = ImGui::GetIO();
    const ImFontAtlasCustomRect* rect = PictureRect(picture);
    if (!rect) {
        RegisterPicture(picture);  // shown from the next frame on
        ImGui::Dummy(size);
        return;
    }
    ImVec2 uv0, uv1;
    io.Fonts->CalcCustomRectUV(rect, &uv0, &uv1);
    ImGui::Image(io.Fonts->TexID, size, uv0, uv1);
}

// A plain desktop look: light grey faces, blue title bars, square corners.
void ApplyStyle() {
    // Starts from ImGui's light set, so colours not listed below keep its values.
    ImGui::StyleColorsLight();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 0;
    style.FrameRounding = 2;
    style.ScrollbarRounding = 0;
    style.WindowBorderSize = 1;
    style.FrameBorderSize = 1;
    style.PopupBorderSize = 1;
    style.WindowTitleAlign = ImVec2(0.0f, 0.5f);
    ImVec4* c = style.Colors;
    c[ImGuiCol_Text] = ImVec4(0.05f, 0.05f, 0.05f, 1);
    c[ImGuiCol_WindowBg] = ImVec4(0.94f, 0.94f, 0.94f, 1);
    c[ImGuiCol_PopupBg] = ImVec4(0.98f, 0.98f, 0.98f, 1);
    c[ImGuiCol_Border] = ImVec4(0.6f, 0.6f, 0.6f, 1);
    c[ImGuiCol_FrameBg] = ImVec4(1, 1, 1, 1);
    c[ImGuiCol_TitleBg] = ImVec4(0.78f, 0.84f, 0.93f, 1);
    c[ImGuiCol_TitleBgActive] = ImVec4(0.6f, 0.74f, 0.94f, 1);
    c[ImGuiCol_MenuBarBg] = ImVec4(0.96f, 0.96f, 0.96f, 1);
    c[ImGuiCol_Button] = ImVec4(0.9f, 0.9f, 0.9f, 1);
    c[ImGuiCol_ButtonHovered] = ImVec4(0.82f, 0.9f, 0.99f, 1);
    c[ImGuiCol_ButtonActive] = ImVec4(0.7f, 0.82f, 0.97f, 1);
    c[ImGuiCol_Header] = ImVec4(0.62f, 0.79f, 1.0f, 1);
    c[ImGuiCol_HeaderHovered] = ImVec4(0.85f, 0.91f, 1.0f, 1);
    c[ImGuiCol_HeaderActive] = ImVec4(0.55f, 0.74f, 0.98f, 1);
    c[ImGuiCol_CheckMark] = ImVec4(0.1f, 0.3f, 0.7f, 1);
}

// Does nothing without an icon set by SetAppIcon. EnsureAttached calls this each time it attaches,
// so a new window gets the icon too.
void SetWindowIcon(SDL_Window* window) {
    const Picture* appIcon = S().appIcon;
    if (!appIcon) return;
    const int n = appIcon->size;
    std::vector<unsigned char> pixels(static_cast<size_t>(n) * n * 4);
    PaintPicture(*appIcon, pixels.data(), n * 4);
    // The surface borrows the pixels instead of copying them, so the vector must outlive it. SDL
    // makes its own copy for the window, which is why both can go afterwards.
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), n, n, 32, n * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// --- attaching to a window and context ----------------------------------------

void Detach() {
    UiState& s = S();
    // Without back ends there is nothing to undo, so a second call, or one before the first
    // attach, returns here.
    if (!s.backends) return;
    SDL_Window* currentWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext current = SDL_GL_GetCurrentContext();
    // The font texture belongs to the old context: never delete a name in another one.
    bool foreign = current && current != s.gl;
    // The cache is told whether the context that owns its GL names is current, as only then can
    // they be deleted.
    s.barCache.Release(current == s.gl);
    // With no context current, the delete calls made by the shutdown cannot hit textures of the
    // same number in the foreign context. That context is made current again right after.
    if (foreign) SDL_GL_MakeCurrent(currentWindow, nullptr);
    ImGui_ImplOpenGL2_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    if (foreign) SDL_GL_MakeCurrent(currentWindow, current);
    s.backends = false;
    s.window = nullptr;
    s.sdlWindow = nullptr;
    s.gl = nullptr;
    // The name means nothing in another context. Forgetting it makes DrawBackdrop draw nothing and
    // leaves EndModal nothing to delete.
    s.backdrop = 0;
    s.focusedModeless = nullptr;
    // Both described the old window; kept, they would put the pointer or a held button into the
    // next one.
    s.pointerKnown = s.leftHeld = false;
}

// The ImGui context and its font outlive windows; the bars' heights follow the font.
void EnsureContext() {
    UiState& s = S();
    if (s.context) return;
    s.context = ImGui::CreateContext();
    // Null names keep ImGui from writing its settings and log files into the working directory.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::GetIO().LogFilename = nullptr;
    // The host shows and hides the cursor itself (hidden in full screen).
    ImGui::GetIO().ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    // Built without a window or GL, so MeasureBars and TextSize can give sizes before the first
    // pass.
    BuildFontAtlas();
    ApplyStyle();
}

// Takes the size from the atlas and not from ImGui's current font, which is set only within a
// frame. 13 is the size of ImGui's built-in font.
float FontHeight() {
    ImGuiIO& io = ImGui::GetIO();
    return io.Fonts->Fonts.empty() ? 13.0f : io.Fonts->Fonts[0]->FontSize;
}

// Not below ImGui's smallest window height (32), so the height drawn is this one.
constexpr float kToolbarHeight = 32;
// How long still bars may be repeated without a new ImGui frame. At 60 passes a second they are
// 16.7 ms apart, so each one builds anew; at 1000 a second about one in 15 does.
constexpr uint64_t kStillBarsRebuildMs = 15;

// Makes the UI belong to this window and the current GL context, and returns at once when it
// already does. It compares both, so a context made anew for the same window is noticed and
// everything is attached again. False means no SDL back end, no window, no current context, or a
// failed start.
bool EnsureAttached(Window* window) {
    UiState& s = S();
    if (CurrentBackend() != Backend::Sdl || !window) return false;
    auto* sdlWindow = static_cast<SDL_Window*>(NativeWindow(*window));
    SDL_GLContext gl = SDL_GL_GetCurrentContext();
    if (!sdlWindow || !gl) return false;
    if (s.backends && s.sdlWindow == sdlWindow && s.gl == gl) return true;
    // The old attachment ends before the new one begins, as the back ends hold one window and
    // context at a time.
    Detach();
    EnsureContext();
    // On failure backends stays false, so the next pass tries again from the start.
    if (!ImGui_ImplSDL2_InitForOpenGL(sdlWindow, gl)) return false;
    ImGui_ImplOpenGL2_Init();
    s.backends = true;
    s.window = window;
    s.sdlWindow = sdlWindow;
    s.gl = gl;
    GlEntryPoints& e = s.entry;
    // Looked up at each attach, since the addresses may differ from one context to another.
    e.activeTexture = reinterpret_cast<ActiveTextureFn>(SDL_GL_GetProcAddress("glActiveTexture"));
    e.clientActiveTexture =
        reinterpret_cast<ActiveTextureFn>(SDL_GL_GetProcAddress("glClientActiveTexture"));
    e.bindBuffer = reinterpret_cast<BindBufferFn>(SDL_GL_GetProcAddress("glBindBuffer"));
    e.useProgram = reinterpret_cast<UseProgramFn>(SDL_GL_GetProcAddress("glUseProgram"));
    // Stays 1 when the query is not made.
    GLint units = 1;
    if (e.activeTexture) glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    // A driver's 4 stays 4 and 32 becomes 8, which bounds the work of every pass; units past the
    // eighth are left as the host has them.
    e.textureUnits = std::clamp(units, 1, 8);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // atoi reads the leading digits: "2.1 ..." gives 2 and "4.6.0 ..." gives 4. A text that starts
    // with a word gives 0, so rasterizer discard is then left alone.
    e.rasterizerDiscard = version && std::atoi(version) >= 3;
    SetWindowIcon(sdlWindow);
    return true;
}

// --- the GL state around a pass --------------------------------------------------

// What push/pop attrib does not keep, or keeps only for one unit.
struct SavedGl {
    // The defaults are GL's own initial values and stand in where a query is skipped for want of
    // the entry point.
    GLint matrixMode = GL_MODELVIEW, activeTexture = GL_TEXTURE0, clientActiveTexture = GL_TEXTURE0;
    GLfloat modelview[16], projection[16], texture0[16];
    GLint arrayBuffer = 0, elementBuffer = 0, unpackBuffer = 0, program = 0;
    bool rasterizerDiscard = false;
};

// Unit 0's texture matrix (unit 0 active), the projection and the modelview.
void RestoreMatrices(const GLfloat* texture0, const GLfloat* projection, const GLfloat* modelview) {
    // Ends with the modelview selected, so callers have to set the host's matrix mode after it.
    glMatrixMode(GL_TEXTURE);
    glLoadMatrixf(texture0);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(modelview);
}

// Saves the host's GL state and sets what ImGui's fixed-function back end and DrawBackdrop rely
// on. Each call needs one EndProtectedGl with the same SavedGl and the same context current. The
// values read by hand must be read before the code below changes them.
void BeginProtectedGl(SavedGl& saved) {
    const GlEntryPoints& e = S().entry;
    glGetIntegerv(GL_MATRIX_MODE, &saved.matrixMode);
    if (e.activeTexture) glGetIntegerv(GL_ACTIVE_TEXTURE, &saved.activeTexture);
    if (e.clientActiveTexture) glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &saved.clientActiveTexture);
    glGetFloatv(GL_MODELVIEW_MATRIX, saved.modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, saved.projection);
    if (e.bindBuffer) {
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &saved.arrayBuffer);
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &saved.elementBuffer);
        glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &saved.unpackBuffer);
    }
    if (e.useProgram) glGetIntegerv(GL_CURRENT_PROGRAM, &saved.program);
    // A dialog opened from inside an unseen draw must still be seen.
    if (e.rasterizerDiscard) {
        saved.rasterizerDiscard = glIsEnabled(GL_RASTERIZER_DISCARD);
        glDisable(GL_RASTERIZER_DISCARD);
    }
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    // The back end draws on whatever unit is active and saves none of this.
    for (int unit = e.textureUnits - 1; unit >= 0; --unit) {
        if (e.activeTexture)
            e.activeTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        else if (unit > 0)
            continue;
        // Fixed-function texturing ranks its targets, so a cube map or 3D texture left enabled
        // would win over the 2D texture ImGui draws with. Generated coordinates would replace its
        // own.
        const GLenum targets[] = {GL_TEXTURE_1D,       GL_TEXTURE_2D,    GL_TEXTURE_3D,
                                  GL_TEXTURE_CUBE_MAP, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T,
                                  GL_TEXTURE_GEN_R,    GL_TEXTURE_GEN_Q};
        for (GLenum t : targets) glDisable(t);
    }
    if (e.clientActiveTexture) {
        // A coordinate array left on for, say, unit 3 would be read from the host's pointer during
        // ImGui's draw calls. Unit 0 is selected last, as the back end sets its own array there.
        for (int unit = e.textureUnits - 1; unit >= 1; --unit) {
            e.clientActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
        e.clientActiveTexture(GL_TEXTURE0);
    }
    glGetFloatv(GL_TEXTURE_MATRIX, saved.texture0);  // unit 0 is active now
    // The back end loads its own projection and modelview but not this one; a matrix left by the
    // host would shift all text and pictures.
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glDisableClientState(GL_EDGE_FLAG_ARRAY);
    glDisableClientState(GL_INDEX_ARRAY);
    if (e.bindBuffer) {
        // With a buffer bound, GL takes the vertex, index and pixel addresses handed to it as
        // offsets into that buffer instead of addresses in memory.
        e.bindBuffer(GL_ARRAY_BUFFER, 0);
        e.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        e.bindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    }
    // A bound program would replace the fixed-function stages the UI is drawn with.
    if (e.useProgram) e.useProgram(0);
    const GLenum off[] = {GL_FOG,
                          GL_ALPHA_TEST,
                          GL_COLOR_LOGIC_OP,
                          GL_POLYGON_STIPPLE,
                          GL_POLYGON_OFFSET_FILL,
                          GL_CLIP_PLANE0,
                          GL_CLIP_PLANE1,
                          GL_CLIP_PLANE2,
                          GL_CLIP_PLANE3,
                          GL_CLIP_PLANE4,
                          GL_CLIP_PLANE5,
                          GL_NORMALIZE};
    // Any of these could tint, cut or drop the UI's pixels; the enables come back with
    // glPopAttrib.
    for (GLenum cap : off) glDisable(cap);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Pixel store and pixel transfer settings shape every texture upload, the font atlas among
    // them. They go back to GL's defaults here; with a red scale of 0.5, for example, the pictures
    // would lose half their red.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glPixelTransferf(GL_RED_SCALE, 1);
    glPixelTransferf(GL_GREEN_SCALE, 1);
    glPixelTransferf(GL_BLUE_SCALE, 1);
    glPixelTransferf(GL_ALPHA_SCALE, 1);
    glPixelTransferf(GL_RED_BIAS, 0);
    glPixelTransferf(GL_GREEN_BIAS, 0);
    glPixelTransferf(GL_BLUE_BIAS, 0);
    glPixelTransferf(GL_ALPHA_BIAS, 0);
    glPixelTransferi(GL_MAP_COLOR, GL_FALSE);
    // A host that was drawing to the front buffer would otherwise get the UI there, and the next
    // swap would not show it.
    glDrawBuffer(GL_BACK);
}

void EndProtectedGl(const SavedGl& saved) {
    const GlEntryPoints& e = S().entry;
    // texture0 was read from unit 0, so that unit must be active before the matrix is loaded back.
    if (e.activeTexture) e.activeTexture(GL_TEXTURE0);
    RestoreMatrices(saved.texture0, saved.projection, saved.modelview);
    if (e.bindBuffer) {
        e.bindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(saved.arrayBuffer));
        e.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLuint>(saved.elementBuffer));
        e.bindBuffer(GL_PIXEL_UNPACK_BUFFER, static_cast<GLuint>(saved.unpackBuffer));
    }
    if (e.useProgram) e.useProgram(static_cast<GLuint>(saved.program));
    glPopClientAttrib();
    glPopAttrib();
    // Both Begin functions switch it off, so it only ever needs switching on again.
    if (saved.rasterizerDiscard) glEnable(GL_RASTERIZER_DISCARD);
    if (e.activeTexture) e.activeTexture(static_cast<GLenum>(saved.activeTexture));
    if (e.clientActiveTexture)
        e.clientActiveTexture(static_cast<GLenum>(saved.clientActiveTexture));
    // Comes after RestoreMatrices, which leaves the modelview selected.
    glMatrixMode(static_cast<GLenum>(saved.matrixMode));
}

// The kept bars' rectangle touches far less than a pass: saving and setting
// only that costs a fraction of the whole protection above.
struct SavedForPicture {
    GLint matrixMode = GL_MODELVIEW, activeTexture = GL_TEXTURE0, texture2d = 0,
          envMode = GL_MODULATE, program = 0, drawBuffer = GL_BACK;
    GLfloat modelview[16], projection[16], texture0[16];
    bool rasterizerDiscard = false;
};

// The light counterpart of BeginProtectedGl, for passes that only repeat the kept bars. Client
// arrays, buffer bindings and pixel settings are not touched, so whatever BarCache::DrawKept comes
// to change must be among the state saved here.
void BeginPictureGl(SavedForPicture& saved) {
    const GlEntryPoints& e = S().entry;
    glGetIntegerv(GL_MATRIX_MODE, &saved.matrixMode);
    if (e.activeTexture) glGetIntegerv(GL_ACTIVE_TEXTURE, &saved.activeTexture);
    glGetFloatv(GL_MODELVIEW_MATRIX, saved.modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, saved.projection);
    if (e.useProgram) glGetIntegerv(GL_CURRENT_PROGRAM, &saved.program);
    glGetIntegerv(GL_DRAW_BUFFER, &saved.drawBuffer);
    if (e.rasterizerDiscard) {
        saved.rasterizerDiscard = glIsEnabled(GL_RASTERIZER_DISCARD);
        glDisable(GL_RASTERIZER_DISCARD);
    }
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_VIEWPORT_BIT | GL_POLYGON_BIT |
                 GL_CURRENT_BIT);
    const GLenum targets[] = {GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_3D, GL_TEXTURE_CUBE_MAP};
    // Downwards again, so unit 0 is active for the queries below and for the drawing.
    for (int unit = e.textureUnits - 1; unit >= 0; --unit) {
        if (e.activeTexture)
            e.activeTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        else if (unit > 0)
            continue;
        for (GLenum t : targets) glDisable(t);
    }
    // The texture attributes are not part of the push above, so the three values of unit 0 that
    // the drawing changes are kept by hand.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &saved.texture2d);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &saved.envMode);
    glGetFloatv(GL_TEXTURE_MATRIX, saved.texture0);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    const GLenum off[] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T,  GL_TEXTURE_GEN_R,   GL_TEXTURE_GEN_Q,
                          GL_FOG,           GL_COLOR_LOGIC_OP, GL_POLYGON_STIPPLE, GL_CLIP_PLANE0,
                          GL_CLIP_PLANE1,   GL_CLIP_PLANE2,    GL_CLIP_PLANE3,     GL_CLIP_PLANE4,
                          GL_CLIP_PLANE5};
    for (GLenum cap : off) glDisable(cap);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Switched only when it differs. No explicit way back is needed, as GL_COLOR_BUFFER_BIT
    // includes the draw buffer and the pop restores it.
    if (saved.drawBuffer != GL_BACK) glDrawBuffer(GL_BACK);
    if (e.useProgram && saved.program) e.useProgram(0);
}

// Expects unit 0 to be active still, as BeginPictureGl left it: the binding, the environment mode
// and the texture matrix all go to the active unit. The host's own unit is selected after them.
void EndPictureGl(const SavedForPicture& saved) {
    const GlEntryPoints& e = S().entry;
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(saved.texture2d));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, saved.envMode);
    RestoreMatrices(saved.texture0, saved.projection, saved.modelview);
    if (e.useProgram && saved.program) e.useProgram(static_cast<GLuint>(saved.program));
    glPopAttrib();
    if (saved.rasterizerDiscard) glEnable(GL_RASTERIZER_DISCARD);
    if (e.activeTexture) e.activeTexture(static_cast<GLenum>(saved.activeTexture));
    glMatrixMode(static_cast<GLenum>(saved.matrixMode));
}

// --- the modal backdrop -------------------------------------------------------------

void CaptureBackdrop() {
    UiState& s = S();
    // Without the UI's context current there is nothing to copy from. backdrop then stays 0, and
    // the modal dialog appears without a frozen picture.
    if (!s.backends || SDL_GL_GetCurrentContext() != s.gl) return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(s.sdlWindow, &w, &h);
    if (w <= 0 || h <= 0) return;
    // Front-buffer contents are not kept by every X server: paint the picture again.
    if (s.backdropPainter) s.backdropPainter();
    // The painter has run before this, with the host's own GL state; only the copying below is
    // protected.
    SavedGl saved;
    BeginProtectedGl(saved);
    glGenTextures(1, &s.backdrop);
    glBindTexture(GL_TEXTURE_2D, s.backdrop);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // With a painter the fresh picture is in the back buffer, not yet swapped. Without one, the
    // last frame shown is taken from the front buffer.
    glReadBuffer(s.backdropPainter ? GL_BACK : GL_FRONT);
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, 0, 0, w, h, 0);
    s.backdropWidth = w;
    s.backdropHeight = h;
    EndProtectedGl(saved);
}

// Called inside RunPass's protection, which is why it changes GL state without restoring it.
void DrawBackdrop() {
    UiState& s = S();
    if (!s.backdrop) return;
    // Uses the size at capture: if the window has been resized since, the picture keeps its scale
    // and stays at the lower left corner.
    glViewport(0, 0, s.backdropWidth, s.backdropHeight);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Maps 0 to 1 onto the whole viewport, so corner and texture coordinates are the same numbers.
    // Both count from the bottom, so the copy stands upright.
    glOrtho(0, 1, 0, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, s.backdrop);
    // Takes the texture's colour as it is; the default mode would multiply it by the current
    // colour the host left.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0), glVertex2f(0, 0);
    glTexCoord2f(1, 0), glVertex2f(1, 0);
    glTexCoord2f(1, 1), glVertex2f(1, 1);
    glTexCoord2f(0, 1), glVertex2f(0, 1);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

// --- menus, bars, dialogs ---------------------------------------------------------

std::string MenuLabel(const char* text, std::string* shortcut) {
    // "&Open\tCtrl+O" gives "Open" and the shortcut "Ctrl+O", and "A && B" gives "A & B". Without
    // a tab, *shortcut is left as it was.
    std::string label;
    for (const char* p = text; *p; ++p) {
        if (*p == '\t') {
            if (shortcut) *shortcut = p + 1;
            break;
        }
        if (*p == '&') {
            // Steps onto the second '&' and keeps it, so the loop's own step passes both.
            if (p[1] == '&') label += *++p;
            continue;
        }
        label += *p;
    }
    return label;
}

// Lies below the code of any letter or digit, so barKey can hold either this or a mnemonic.
constexpr int kFirstMenu = 1;

// The lower-case mnemonic of a '&' label, 0 for none.
int Mnemonic(const char* text) {
    // "E&xit" gives 'x' and "A && B" gives 0. The search ends at the tab, so a '&' in the shortcut
    // text does not count.
    for (const char* p = text; *p && *p != '\t'; ++p) {
        if (*p != '&') continue;
        if (p[1] == '&') {
            ++p;
            continue;
        }
        unsigned char c = static_cast<unsigned char>(p[1]);
        // A byte of 0x80 or more starts a UTF-8 sequence, which no single letter key stands for. A
        // '&' that ends the text gives 0 as well.
        return c < 0x80 ? std::tolower(c) : 0;
    }
    return 0;
}

// The key that chooses an item in an open menu: its mnemonic, else (as on
// the desktop) its first letter.
int ItemKey(const char* text) {
    // "E&xit" answers to 'x' and not to 'e', while "Undo\tCtrl+Z" answers to 'u'. An empty text or
    // a non-ASCII first letter without a mnemonic gives 0, which matches no key.
    const int mnemonic = Mnemonic(text);
    const unsigned char first = static_cast<unsigned char>(text[0]);
    return mnemonic ? mnemonic : first < 0x80 ? std::tolower(first) : 0;
}

// Where the next menu item's or menu's label text starts in its window.
ImVec2 MenuTextPos() {
    // Must be called before the item is submitted, as that moves the cursor. It repeats ImGui's
    // own layout: in the horizontal bar BeginMenu starts its text half an item spacing further
    // right.
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    ImVec2 at = window->DC.CursorPos;
    at.y += window->DC.CurrLineTextBaseOffset;
    if (window->DC.LayoutType == ImGuiLayoutType_Horizontal)
        at.x += IM_FLOOR(ImGui::GetStyle().ItemSpacing.x * 0.5f);
    return at;
}

// The line under a label's mnemonic, as a desktop menu draws it.
void UnderlineMnemonic(ImDrawList* draw, ImVec2 textPos, const char* text, bool enabled) {
    // Collects the label as shown, without markers, and measures it to find the letter: for
    // "E&xit" the line starts after the width of "E" and is as wide as "x". Only the first
    // mnemonic is underlined.
    std::string before;
    for (const char* p = text; *p && *p != '\t'; ++p) {
        if (*p != '&') {
            before += *p;
            continue;
        }
        if (p[1] == '&') {
            before += *++p;
            continue;
        }
        // A '&' at the end of the label marks no letter, so there is nothing to underline.
        if (!p[1] || p[1] == '\t') return;
        const char letter[2] = {p[1], 0};
        const float x = textPos.x + ImGui::CalcTextSize(before.c_str()).x;
        const float y = std::floor(textPos.y + ImGui::GetFont()->Ascent + 2);
        const float w = ImGui::CalcTextSize(letter).x;
        draw->AddLine(ImVec2(x, y), ImVec2(x + w, y),
                      ImGui::GetColorU32(enabled ? ImGuiCol_Text : ImGuiCol_TextDisabled), 1.0f);
        return;
    }
}

// Bars take no focus when they first appear and do not rise above the dialogs when clicked.
constexpr ImGuiWindowFlags kBarFlags =
    ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
    ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoSavedSettings |
    ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoBringToFrontOnFocus;

// A bar's face is one flat rectangle, cleared before ImGui draws only the
// border, text and pictures over it. Call right after the bar's Begin.
void FillBarFace(ImGuiCol colour) {
    // Reads the colour from the live style, so the two colours of PushClearFace must be popped
    // before this; otherwise the face would be transparent too.
    ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    S().fills.push_back(
        {pos, ImVec2(pos.x + size.x, pos.y + size.y), ImGui::GetStyle().Colors[colour]});
}

// ImGui paints a window's background in Begin, so call this just before it and pop both colours
// just after.
void PushClearFace() {
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_MenuBarBg, ImVec4(0, 0, 0, 0));
}

void FocusFrame(ImVec2 min, ImVec2 max) {
    ImGui::GetWindowDrawList()->AddRect(ImVec2(min.x - 2, min.y - 2), ImVec2(max.x + 2, max.y + 2),
                                        IM_COL32(40, 90, 200, 255), 0, 0, 1.5f);
}

// Draws text line by line. A line that fits is centred when asked; the others are wrapped at
// width. A '\r' before the line break is dropped.
void DrawCentredLines(const std::string& text, float width, bool centred) {
    size_t start = 0;
    while (start <= text.size()) {
        // The loop allows start to equal the size, so an empty text draws one empty line and "a\n"
        // draws "a" and an empty line. The break below ends it after the last piece.
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        float w = ImGui::CalcTextSize(line.c_str()).x;
        if (centred && w < width) {
            ImGui::SetCursorPosX(ImGui::GetCursorPosX() + (width - w) * 0.5f);
            ImGui::TextUnformatted(line.c_str());
        } else {
            // The wrap position counts from the window's left edge, so the cursor is added to the
            // width.
            ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
            ImGui::TextWrapped("%s", line.c_str());
            ImGui::PopTextWrapPos();
        }
        if (end == text.size()) break;
        start = end + 1;
    }
}

// Draws one control at its template position, moved down by top, because ImGui's window
// coordinates begin at the title bar. What the user does here is not applied at once: it goes to
// DeferUiAction and reaches the dialog after this drawing.
void DrawControl(Dialog& d, const Dialog::Control& c, int index, float top, bool focused) {
    const ControlTemplate& def = *c.def;
    // Fixed names such as "##list", or two buttons with the same caption, would share one ImGui ID
    // within a dialog; the index keeps them apart.
    ImGui::PushID(index);
    ImVec2 pos(static_cast<float>(def.x), static_cast<float>(def.y) + top);
    ImVec2 size(static_cast<float>(def.width), static_cast<float>(def.height));
    ImGui::SetCursorPos(pos);
    // Copies for the deferred actions. By the time they run the dialog may be gone, or another may
    // live at its address; DialogAlive checks pointer and serial together.
    Dialog* dp = &d;
    uint64_t serial = d.Serial();
    int id = def.id;
    bool disabled = !c.enabled;
    if (disabled) ImGui::BeginDisabled();
    switch (def.kind) {
        case ControlKind::ListBox: {
            if (ImGui::BeginListBox("##list", size)) {
                if (def.flags & cs::ScrollTogether) {
                    // The list that moved since the last pass leads; the others follow it.
                    float& shared = S().sharedScroll[serial];
                    // Say two lists stand at 0 and the wheel moves the first to 40: its y differs
                    // from last, so shared becomes 40. The second still reads 0, equal to its own
                    // last, so it leaves shared alone and is scrolled to 40.
                    float& last = S().listScroll[{serial, id}];
                    const float y = ImGui::GetScrollY();
                    if (y != last) shared = y;
                    if (y != shared) ImGui::SetScrollY(shared);
                    last = shared;
                }
                bool scroll = d.ScrollToSelection(id);
                int count = static_cast<int>(c.entries.size());
                ImGuiListClipper clipper;
                clipper.Begin(count);
                // The clipper submits only rows in view. The selected one is forced in, as
                // SetScrollHereY below can scroll only to a row that is submitted.
                if (c.selection >= 0 && c.selection < count)
                    clipper.ForceDisplayRangeByIndices(c.selection, c.selection + 1);
                while (clipper.Step())
                    for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
                        ImGui::PushID(i);
                        bool selected = i == c.selection;
                        // The text is drawn apart: entries may hold "##", which a label would hide.
                        ImVec2 at = ImGui::GetCursorScreenPos();
                        if (ImGui::Selectable("##entry", selected,
                                              ImGuiSelectableFlags_AllowDoubleClick)) {
                            // With AllowDoubleClick the Selectable also reports the second press
                            // of a double click. This is read now, since the mouse state will be a
                            // later one when the action runs.
                            bool twice = ImGui::IsMouseDoubleClicked(0);
                            DeferUiAction([dp, serial, id, i, twice] {
                                if (!DialogAlive(dp, serial)) return;
                                if (twice)
                                    dp->DoubleClickEntry(id, i);
                                else
                                    dp->UserSelect(id, i);
                            });
                        }
                        ImGui::GetWindowDrawList()->AddText(
                            at, ImGui::GetColorU32(ImGuiCol_Text),
                            c.entries[static_cast<size_t>(i)].c_str());
                        if (selected && scroll) ImGui::SetScrollHereY(0.5f);
                        ImGui::PopID();
                    }
                ImGui::EndListBox();
            }
            break;
        }
        case ControlKind::RadioButton:
            if (ImGui::RadioButton(c.text.c_str(), c.checked))
                DeferUiAction([dp, serial, id] {
                    if (DialogAlive(dp, serial)) dp->Click(id);
                });
            break;
        case ControlKind::PushButton: {
            bool isDefault = (def.flags & cs::Default) != 0;
            if (isDefault) {
                ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 2.0f);
                ImGui::PushStyleColor(ImGuiCol_Border, ImVec4(0.2f, 0.4f, 0.8f, 1));
            }
            if (ImGui::Button(c.text.c_str(), size)) {
                DeferUiAction([dp, serial, id] {
                    if (DialogAlive(dp, serial)) dp->Click(id);
                });
                // A modeless dialog's button hands the keyboard back to the picture.
                if (!d.Modal()) {
                    ImGui::SetWindowFocus(nullptr);
                    S().focusedModeless = nullptr;
                }
            }
            // Under the same condition as the pushes above, or ImGui's style stacks would get out
            // of step.
            if (isDefault) {
                ImGui::PopStyleColor();
                ImGui::PopStyleVar();
            }
            break;
        }
        case ControlKind::StaticText:
            DrawCentredLines(c.text, size.x, (def.flags & cs::Centered) != 0);
            break;
        case ControlKind::GroupBox: {
            ImDrawList* draw = ImGui::GetWindowDrawList();
            ImVec2 origin = ImGui::GetCursorScreenPos();
            float half = ImGui::GetTextLineHeight() * 0.5f;
            ImVec2 textSize = ImGui::CalcTextSize(c.text.c_str());
            draw->AddRect(ImVec2(origin.x, origin.y + half),
                          ImVec2(origin.x + size.x, origin.y + size.y),
                          IM_COL32(150, 150, 150, 255));
            ImVec2 textPos(origin.x + 8, origin.y);
            // The order matters: the frame starts half a text line down, this patch in the
            // window's colour cuts it, and the title is drawn into the gap.
            draw->AddRectFilled(ImVec2(textPos.x - 3, textPos.y),
                                ImVec2(textPos.x + textSize.x + 3, textPos.y + textSize.y),
                                ImGui::GetColorU32(ImGuiCol_WindowBg));
            draw->AddText(textPos, ImGui::GetColorU32(ImGuiCol_Text), c.text.c_str());
            break;
        }
        case ControlKind::EditBox:
            ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(1, 1, 1, 1));
            if (ImGui::BeginChild("##edit", size, (def.flags & cs::Border) != 0)) {
                ImGui::SetCursorPos(ImVec2(6, 4));
                // The text starts 6 in and gets 24 less than the box, which leaves 18 at the right
                // for the scroll bar and a margin.
                DrawCentredLines(c.text, size.x - 24, (def.flags & cs::Centered) != 0);
            }
            // ImGui wants EndChild whatever BeginChild returned, unlike EndListBox above, which is
            // called only after a true result.
            ImGui::EndChild();
            ImGui::PopStyleColor();
            break;
        case ControlKind::Picture:
        case ControlKind::Icon:
            DrawPicture(def.image, size);
            break;
    }
    if (disabled) ImGui::EndDisabled();
    // Takes the rectangle of the last item submitted, so nothing may be submitted between the
    // switch and this line.
    if (focused && d.Modal()) FocusFrame(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    ImGui::PopID();
}

// Centred, or beside the dialog's point where it fits: right of it, else left
// of it, else against the window's right edge.
ImVec2 OpeningPos(const Dialog& d, ImVec2 size, ImVec2 client) {
    ImVec2 pos((client.x - size.x) * 0.5f, (client.y - size.y) * 0.5f);
    int bx = 0, by = 0;
    if (d.Beside(bx, by)) {
        constexpr float kGap = 24, kMargin = 4;
        // With a client width of 800 and a dialog 300 wide, a point at x 400 puts it at 424 (its
        // end, 724, is within 796). A point at 600 puts it to the left, at 276. With a client
        // width of 400 and a point at 200 neither side fits, so it goes to 400 - 4 - 300 = 96.
        const float x = static_cast<float>(bx), y = static_cast<float>(by);
        if (x + kGap + size.x <= client.x - kMargin)
            pos.x = x + kGap;
        else if (x - kGap - size.x >= kMargin)
            pos.x = x - kGap - size.x;
        else
            pos.x = client.x - kMargin - size.x;
        pos.y = y - size.y * 0.5f;
    }
    // The outer max wins: a dialog larger than the window starts at 0, so its top left corner and
    // title stay in view.
    pos.x = std::max(0.0f, std::min(pos.x, client.x - size.x));
    pos.y = std::max(0.0f, std::min(pos.y, client.y - size.y));
    // Whole pixels keep the text sharp.
    return ImVec2(std::floor(pos.x), std::floor(pos.y));
}

// A dragged dialog stays inside the window (its title bar within reach).
void KeepInside(ImVec2 client) {
    const ImVec2 at = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    // The same limits as in OpeningPos: an x of -30 becomes 0. It works on the current window, so
    // it has to be called between Begin and End.
    ImVec2 kept(std::max(0.0f, std::min(at.x, client.x - size.x)),
                std::max(0.0f, std::min(at.y, client.y - size.y)));
    if (kept.x != at.x || kept.y != at.y) ImGui::SetWindowPos(kept);
}

// Draws a dialog as an ImGui window of the template's size plus a title bar, notes its rectangle
// for DialogFrame and draws the controls that are shown. With interactive false, as for dialogs
// under a modal one, everything is drawn disabled and the close box has no effect.
void DrawDialog(Dialog& d, bool interactive) {
    const DialogTemplate& t = d.Template();
    // The template's keyless counts for modeless dialogs only; a modal one keeps its title bar and
    // its keys.
    const bool keyless = t.keyless && !d.Modal();
    const float titleHeight = keyless ? 0.0f : ImGui::GetFrameHeight();
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    const ImVec2 size(static_cast<float>(t.width), static_cast<float>(t.height) + titleHeight);
    const ImVec2 at = OpeningPos(d, size, viewport->Size);
    // The place is worked out in each pass but applied only when the window appears, so a dialog
    // the user has dragged stays where it was put.
    ImGui::SetNextWindowPos(ImVec2(viewport->Pos.x + at.x, viewport->Pos.y + at.y),
                            ImGuiCond_Appearing);
    ImGui::SetNextWindowSize(size);
    const bool takeFocus = d.WantsFocus();
    // The top modal dialog is given the focus again in each pass, so no other window can hold it.
    if (takeFocus || (d.Modal() && interactive)) ImGui::SetNextWindowFocus();
    char id[32];
    // By serial: a new dialog at a freed one's address must not inherit its place.
    std::snprintf(id, sizeof id, "###dialog%llu", static_cast<unsigned long long>(d.Serial()));
    std::string title = d.Caption();
    // "C## notes" is shown as "C# # notes". Going on from at + 2 lands behind the new space, so
    // "###" becomes "# # #".
    for (size_t at = title.find("##"); at != std::string::npos; at = title.find("##", at + 2))
        title.insert(at + 1, " ");  // "##" would end the shown title
    // ImGui takes the window's identity from "###" on, so the caption can change while the dialog
    // keeps its place.
    title += id;
    bool open = true;
    // Controls are placed by template coordinates, so padding must not shift or clip them. It is
    // popped right after Begin, so child windows such as the edit box keep the normal padding.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    bool visible = ImGui::Begin(
        title.c_str(), keyless ? nullptr : &open,
        (keyless ? ImGuiWindowFlags_NoTitleBar : 0) | ImGuiWindowFlags_NoResize |
            ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
            ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
            // A modeless dialog that gave up its focus leaves the keys with the picture.
            (!d.Modal() && !takeFocus ? ImGuiWindowFlags_NoFocusOnAppearing : 0));
    ImGui::PopStyleVar();
    KeepInside(viewport->Size);
    {
        const ImVec2 at = ImGui::GetWindowPos(), extent = ImGui::GetWindowSize();
        S().frames.push_back({&d, Rect{static_cast<int>(at.x), static_cast<int>(at.y),
                                       static_cast<int>(extent.x), static_cast<int>(extent.y)}});
    }
    if (visible) {
        if (!d.Modal() && ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows)) {
            if (keyless) {
                // Not while a button is held: losing the focus would lose its click.
                if (!ImGui::IsAnyItemActive()) ImGui::SetWindowFocus(nullptr);
            } else
                S().focusedModeless = &d;
        }
        if (!interactive) ImGui::BeginDisabled();
        const auto& controls = d.Controls();
        int focusedId = d.FocusedControl();
        for (int i = 0; i < static_cast<int>(controls.size()); ++i) {
            // Hidden controls are skipped but still counted, so the others keep their index and
            // with it their ImGui ID.
            if (!controls[static_cast<size_t>(i)].shown) continue;
            const Dialog::Control& c = controls[static_cast<size_t>(i)];
            // A control with id -1 gets no focus mark, even when FocusedControl returns -1.
            DrawControl(d, c, i, titleHeight, c.def->id == focusedId && c.def->id != -1);
        }
        if (!interactive) ImGui::EndDisabled();
    }
    // ImGui wants End whatever Begin returned.
    ImGui::End();
    // open turns false when the close box is clicked. A keyless dialog passes no flag and has no
    // box, so it stays true there.
    if (!open && interactive) {
        Dialog* dp = &d;
        uint64_t serial = d.Serial();
        DeferUiAction([dp, serial] {
            if (DialogAlive(dp, serial)) dp->Command(kIdCancel);
        });
    }
}

// --- input routing ----------------------------------------------------------------

bool NavKeyOf(const SDL_KeyboardEvent& key, NavKey& out) {
    // For other keys this returns false and leaves out as it was. Both Enter keys count alike, and
    // Shift matters for Tab alone.
    switch (key.keysym.sym) {
        case SDLK_UP:
            out = NavKey::Up;
            return true;
        case SDLK_DOWN:
            out = NavKey::Down;
            return true;
        case SDLK_LEFT:
            out = NavKey::Left;
            return true;
        case SDLK_RIGHT:
            out = NavKey::Right;
            return true;
        case SDLK_HOME:
            out = NavKey::Home;
            return true;
        case SDLK_END:
            out = NavKey::End;
            return true;
        case SDLK_TAB:
            out = (key.keysym.mod & KMOD_SHIFT) ? NavKey::ShiftTab : NavKey::Tab;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            out = NavKey::Enter;
            return true;
        case SDLK_ESCAPE:
            out = NavKey::Escape;
            return true;
        case SDLK_SPACE:
            out = NavKey::Space;
            return true;
        default:
            return false;
    }
}

// F10 and Alt+letter open the menu bar; while a menu is open it takes the
// keyboard (arrows, Enter, mnemonics), except Alt+F4.
bool MenuKey(const SDL_KeyboardEvent& key) {
    UiState& s = S();
    // SDL's codes for letters and digits are their lower-case ASCII values, which is what lets
    // them be compared with Mnemonic and ItemKey.
    const SDL_Keycode sym = key.keysym.sym;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    const bool letter = (sym >= SDLK_a && sym <= SDLK_z) || (sym >= SDLK_0 && sym <= SDLK_9);
    const bool menuOpen = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId);
    // F10 is a toggle: it closes an open menu and otherwise asks for the first one. With Ctrl or
    // Alt held it is not the menu's key.
    if (sym == SDLK_F10 && !(key.keysym.mod & (KMOD_CTRL | KMOD_ALT))) {
        if (menuOpen)
            s.closeMenus = true;
        else
            s.barKey = kFirstMenu;
        return true;
    }
    // Taken whether or not a menu has this mnemonic, since the template is known only in
    // DrawMenuBar, which drops a key that fits none.
    if (alt && letter) {
        s.barKey = static_cast<int>(sym);
        return true;
    }
    if (!menuOpen || (alt && sym == SDLK_F4)) return false;
    if (letter)
        s.itemKey = static_cast<int>(sym);
    else if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)
        s.enterKey = true;
    else if (sym == SDLK_LEFT || sym == SDLK_RIGHT)
        s.sideKey = sym == SDLK_LEFT ? -1 : 1;
    // Other keys are taken as well while a menu is open. Up and Down need no note, as FilterEvent
    // has already passed them to ImGui, which moves through the items itself.
    return true;
}

// Hands each event to ImGui first, then decides who owns it; true means the UI has taken it. Keys
// go to an open menu, then the top modal dialog, then the focused modeless one, and otherwise stay
// with the host. With a modal dialog open, key presses, mouse presses, motion and the wheel are
// all taken.
bool FilterEvent(const void* event) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(event);
    UiState& s = S();
    s.eventSinceBuild = true;
    // Left and Right between the menus are the layer's own (ImGui's would close them).
    const bool sideKey = (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) &&
                         (e.key.keysym.sym == SDLK_LEFT || e.key.keysym.sym == SDLK_RIGHT) &&
                         MenuOpen();
    if (s.backends && !sideKey) ImGui_ImplSDL2_ProcessEvent(&e);
    Dialog* modal = TopModal();
    switch (e.type) {
        case SDL_KEYDOWN: {
            if (!modal && s.context && e.key.keysym.sym == SDLK_ESCAPE) {
                // closeMenus counts as an open menu, so a second Esc before the next pass is not
                // passed on while the menu waits to close.
                if (ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId) || s.closeMenus) {
                    s.closeMenus = true;
                    s.menuBarFocused = true;
                    return true;
                }
                if (s.menuBarFocused) {
                    s.menuBarFocused = false;
                    return true;
                }
            }
            if (!modal && s.context && MenuKey(e.key)) return true;
            s.menuBarFocused = false;
            Dialog* target =
                modal ? modal : (DialogAlive(s.focusedModeless) ? s.focusedModeless : nullptr);
            // No dialog wants the keyboard, so the host gets the key.
            if (!target) return false;
            bool altF4 = e.key.keysym.sym == SDLK_F4 && (e.key.keysym.mod & KMOD_ALT);
            NavKey key;
            if (altF4) {
                // As the close box of the dialog.
                DeferUiAction([target, serial = target->Serial()] {
                    if (DialogAlive(target, serial)) target->Command(kIdCancel);
                });
            } else if (NavKeyOf(e.key, key)) {
                DeferUiAction([target, serial = target->Serial(), key] {
                    if (DialogAlive(target, serial)) target->Key(key);
                });
            }
            // A dialog with the keyboard takes every key press, also those without a NavKey, so
            // typing does not reach the host behind it.
            return true;
        }
        case SDL_MOUSEBUTTONUP:
            // Cleared for a release in any window, and releases are passed on even under a modal
            // dialog, so neither the UI nor the host is left with a button held down.
            if (e.button.button == SDL_BUTTON_LEFT) s.leftHeld = false;
            return false;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && s.backends &&
                e.button.windowID == SDL_GetWindowID(s.sdlWindow))
                s.leftHeld = true;
            s.menuBarFocused = false;
            // WantCaptureMouse is ImGui's answer from its last frame: true over a bar, a menu or a
            // dialog. A press elsewhere belongs to the host.
            return modal != nullptr || (s.backends && ImGui::GetIO().WantCaptureMouse);
        case SDL_MOUSEMOTION:
            if (s.backends && e.motion.windowID == SDL_GetWindowID(s.sdlWindow)) {
                s.pointer = ImVec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                s.pointerKnown = true;
            }
            return modal != nullptr;
        case SDL_MOUSEWHEEL:
            return modal != nullptr;
        case SDL_WINDOWEVENT:
            // Once the pointer is outside, its last place would keep an item highlighted; from
            // here on RunPass uses the back end's position.
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) s.pointerKnown = false;
            return false;
        default:
            return false;
    }
}

void WindowDestroyed(Window* window) {
    // The window's dialogs go even when the UI is attached to a different window; the back ends
    // are shut down only for their own.
    DestroyDialogsOwnedBy(window);
    if (S().window == window) Detach();
}

// One image of a program's toolbar bitmap, a filled square per pixel.
void DrawBitmapImage(const ToolbarBitmap& bitmap, int image, ImVec2 at, bool greyed) {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const int size = bitmap.size;
    // Images lie side by side in each row of text: image 2 of size 16 takes its pixel x = 3 from
    // column 35.
    for (int y = 0; y < size; ++y) {
        const char* row = bitmap.rows[y];
        const size_t length = std::strlen(row);
        for (int x = 0; x < size; ++x) {
            size_t column = static_cast<size_t>(image * size + x);
            // A row that ends early leaves the rest of it transparent.
            if (column >= length) break;
            const BitmapColour* colour = nullptr;
            for (int k = 0; k < bitmap.paletteCount; ++k)
                if (bitmap.palette[k].key == row[column]) colour = &bitmap.palette[k];
            // A character the palette does not list is a transparent pixel. If a key is listed
            // twice, the later entry holds, as the search does not stop at the first.
            if (!colour) continue;
            uint32_t c = colour->rgba;
            unsigned r = c >> 24, g = (c >> 16) & 255, b = (c >> 8) & 255, a = c & 255;
            // Weighs the colour by brightness and squeezes it into the upper half: black becomes
            // 128 and white 128 + 127 = 255, so a greyed image is pale but keeps its shapes.
            if (greyed) r = g = b = 128 + (r * 30 + g * 59 + b * 11) / 100 / 2;
            ImVec2 p(at.x + static_cast<float>(x), at.y + static_cast<float>(y));
            draw->AddRectFilled(p, ImVec2(p.x + 1, p.y + 1), IM_COL32(r, g, b, a));
        }
    }
}

}  // namespace

// --- public ---------------------------------------------------------------------------

void Install() {
    UiState& s = S();
    // Later calls do nothing. ImGui and GL are not touched here; they wait for the first pass or
    // measurement.
    if (s.installed) return;
    s.installed = true;
    SetSdlEventFilter(FilterEvent);
    SetPendingWorkHook(RunDeferredUiActions);
    SetWindowDestroyHook(WindowDestroyed);
}

void SetFrameBuilder(void (*build)()) {
    // The bar functions are to be called from this builder, where a frame is open and the shared
    // state of the pass is set.
    S().builder = build;
}
void SetBackdropPainter(void (*paint)()) {
    // The painter has to leave its picture in the back buffer, as CaptureBackdrop reads from there
    // when one is set.
    S().backdropPainter = paint;
}

void SetCommandUi(const CommandUi& commandUi) {
    // The set is stored by value. Its callbacks run while the bars are being drawn, for each entry
    // or button submitted.
    S().commandUi = commandUi;
}
int HoveredCommand() {
    // The command under the pointer in the last full pass, 0 for none; passes that repeat the kept
    // bars leave it as it was.
    return S().hoveredCommand;
}

void Refresh() {
    // For changes that come without an SDL event: the next pass then builds a frame instead of
    // repeating the kept bars.
    S().eventSinceBuild = true;
}

bool Attached() {
    return S().backends && SDL_GL_GetCurrentContext() == S().gl;
}

// One pass of the UI over the picture the host has just drawn, to be called before the buffers are
// swapped and with the window's context current. It either repeats the kept bars or builds and
// draws a whole ImGui frame; in both cases the GL state is put back. If it cannot attach, it draws
// nothing.
void RunPass(Window* window) {
    UiState& s = S();
    if (!EnsureAttached(window)) return;
    // Still bars need no new frame of ImGui until an event comes, or a timer
    // period has passed (for texts the program changes on its own).
    const uint64_t now = SDL_GetTicks64();
    // Everything that could alter the bars rules the shortcut out: an event, new pictures, a modal
    // loop, an open dialog, or the time limit.
    if (s.barsHeldStill && !s.eventSinceBuild && !s.atlasStale && s.modalDepth == 0 &&
        OpenDialogs().empty() && now - s.lastBuildMs < kStillBarsRebuildMs) {
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(s.sdlWindow, &width, &height);
        SavedForPicture picture;
        BeginPictureGl(picture);
        // When the cache has nothing to give for this size, the code goes on to a full pass.
        const bool drawn = s.barCache.DrawKept(width, height);
        EndPictureGl(picture);
        if (drawn) return;
    }
    SavedGl saved;
    BeginProtectedGl(saved);
    s.lastBuildMs = now;
    // Cleared before the builder runs, so a Refresh called from within it counts for the next
    // pass.
    s.eventSinceBuild = false;
    // Inside the protection, because it deletes a texture, and before NewFrame, because ImGui
    // locks the atlas during a frame.
    RefreshAtlas();
    if (s.modalDepth > 0) DrawBackdrop();
    // ImGui's own arrow keys steer open menus only; dialogs route their keys themselves.
    ImGuiIO& io = ImGui::GetIO();
    // Includes menus that are only about to open, so navigation is already on in the frame that
    // opens them.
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
    io.MouseDown[0] = io.MouseDown[0] || s.leftHeld;
    ImGui::NewFrame();
    Dialog* modal = TopModal();
    s.interactive = modal == nullptr;
    s.hoveredCommand = 0;
    s.frames.clear();
    if (s.builder) s.builder();
    // Menu keys of a frame without a menu bar are dropped, not kept for later.
    s.barKey = s.itemKey = s.sideKey = 0;
    s.enterKey = false;
    // DrawDialog sets it again if a modeless dialog still has the focus. Clearing it after the
    // builder and before the loop drops dialogs that lost it.
    s.focusedModeless = nullptr;
    // All open dialogs are drawn, but while a modal one is open only the topmost of those answers
    // to the user.
    for (Dialog* d : OpenDialogs()) DrawDialog(*d, modal == nullptr || d == modal);
    s.interactive = true;
    ImGui::Render();
    // The result says whether the bars may be repeated next time, which is what the shortcut above
    // asks.
    s.barsHeldStill = s.barCache.Draw(*ImGui::GetDrawData(), s.fills);
    s.fills.clear();
    EndProtectedGl(saved);
}

namespace {
void CloseMenus(bool restoreFocus) {
    // ImGui asserts if asked to close with no popup open. Level 0 closes them all; the focus is
    // not given back when another menu is to open next.
    if (GImGui->OpenPopupStack.Size > 0) ImGui::ClosePopupToLevel(0, restoreFocus);
}
}  // namespace

// Draws the bar from a flat list in which Popup and EndPopup enclose the entries of a menu, and
// returns its height, or 0 if it is not shown. Closings noted earlier come first, then the entries
// are drawn; the keys gathered by MenuKey are judged last, against what was drawn, and mostly act
// through openEntry and closeMenus in the next pass.
int DrawMenuBar(const MenuTemplate& menu, Window* owner) {
    UiState& s = S();
    if (s.closeMenus) {
        CloseMenus(true);
        s.closeMenus = false;
        // Closing also cancels a menu that was still waiting to open.
        s.openEntry = -1;
    }
    if (s.switchMenu) {
        CloseMenus(false);
        s.switchMenu = false;
    }
    if (s.barKey && s.interactive) {
        // A menu of the bar by its mnemonic (F10: the first), instead of any open one.
        int depth = 0;
        for (int i = 0; i < menu.count; ++i) {
            const MenuEntry& entry = menu.entries[i];
            // depth++ runs for every Popup, but only those met at depth 0, the menus of the bar
            // itself, are compared. Alt+F can thus open File but not a submenu with the same
            // letter.
            if (entry.kind == MenuEntryKind::Popup && depth++ == 0 &&
                (s.barKey == kFirstMenu || Mnemonic(entry.text) == s.barKey)) {
                CloseMenus(false);
                s.openEntry = i;
                break;
            }
            if (entry.kind == MenuEntryKind::EndPopup) --depth;
        }
    }
    // Dropped whether or not a menu matched, so it cannot act later.
    s.barKey = 0;
    PushClearFace();
    bool open = ImGui::BeginMainMenuBar();
    ImGui::PopStyleColor(2);
    if (!open) {
        s.itemKey = s.sideKey = 0;
        s.enterKey = false;
        return 0;
    }
    FillBarFace(ImGuiCol_MenuBarBg);
    if (!s.interactive) ImGui::BeginDisabled();
    const CommandUi& ui = s.commandUi;
    // The entries of the deepest open menu, for a mnemonic typed there.
    struct Drawn {
        int depth, index;
        bool enabled, navFocused;
    };
    std::vector<Drawn> drawn;
    int depth = 0;      // open menus around the entry
    int skipDepth = 0;  // inside a closed popup
    int openTop = -1;   // the entry of the bar's open menu
    for (int i = 0; i < menu.count; ++i) {
        const MenuEntry& entry = menu.entries[i];
        // For a closed menu with one submenu the count goes 1, 2, 1, 0. Its own EndPopup is used
        // up here, so EndMenu below is reached only for menus that BeginMenu opened.
        if (skipDepth > 0) {
            if (entry.kind == MenuEntryKind::Popup)
                ++skipDepth;
            else if (entry.kind == MenuEntryKind::EndPopup)
                --skipDepth;
            continue;
        }
        // A popup opens a window of its own: IDs are pushed around items only.
        switch (entry.kind) {
            case MenuEntryKind::Popup: {
                const std::string label = MenuLabel(entry.text, nullptr);
                // Both the draw list and the text position are taken before BeginMenu: it moves
                // the cursor and, when the menu is open, makes the popup's window current.
                ImDrawList* draw = ImGui::GetWindowDrawList();
                const ImVec2 at = MenuTextPos();
                if (i == s.openEntry) {
                    // Done just before BeginMenu, which builds the same ID from the label and so
                    // finds its popup open in this very pass.
                    ImGui::OpenPopupEx(ImGui::GetID(label.c_str()));
                    s.openEntry = -1;
                }
                const bool opened = ImGui::BeginMenu(label.c_str());
                const bool navFocused = ImGui::GetFocusID() == ImGui::GetID(label.c_str());
                UnderlineMnemonic(draw, at, entry.text, s.interactive);
                // Its entry in the menu around it: the popup's window is current now.
                drawn.push_back({depth, i, true, navFocused});
                if (opened && depth == 0) openTop = i;
                if (opened)
                    ++depth;
                else
                    skipDepth = 1;
                break;
            }
            case MenuEntryKind::Item: {
                std::string shortcut;
                std::string label = MenuLabel(entry.text, &shortcut);
                bool checked = ui.checked && ui.checked(entry.command);
                bool enabled = !ui.enabled || ui.enabled(entry.command);
                ImGui::PushID(i);
                const ImVec2 at = MenuTextPos();
                bool chosen = ImGui::MenuItem(
                    label.c_str(), shortcut.empty() ? nullptr : shortcut.c_str(), checked, enabled);
                const bool navFocused = ImGui::GetItemID() == ImGui::GetFocusID();
                UnderlineMnemonic(ImGui::GetWindowDrawList(), at, entry.text, enabled);
                // Posted, not called, so the program acts on it outside the frame being built.
                if (chosen)
                    PostMessage(owner, MessageKind::Command, static_cast<uint64_t>(entry.command));
                // Disabled items count too, so their command can still be described while the
                // pointer is on them.
                if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
                    s.hoveredCommand = entry.command;
                drawn.push_back({depth, i, enabled, navFocused});
                ImGui::PopID();
                break;
            }
            case MenuEntryKind::Separator:
                ImGui::Separator();
                break;
            case MenuEntryKind::EndPopup:
                ImGui::EndMenu();
                --depth;
                break;
        }
    }
    if (!s.interactive) ImGui::EndDisabled();
    // Has to be read while the bar is still the current window.
    int height = static_cast<int>(ImGui::GetWindowSize().y);
    ImGui::EndMainMenuBar();
    // A mnemonic or Enter in the open menu: as a click on its item.
    int deepest = 0;
    // 0 when no menu is open; with a submenu open inside a menu of the bar, entries were drawn at
    // depths 0, 1 and 2, so this is 2.
    for (const Drawn& d : drawn) deepest = std::max(deepest, d.depth);
    if (deepest > 0 && s.interactive && (s.itemKey || s.enterKey)) {
        for (const Drawn& d : drawn) {
            const MenuEntry& entry = menu.entries[d.index];
            if (d.depth != deepest || !d.enabled) continue;
            // A typed letter looks for the first enabled entry that answers to it; Enter looks for
            // the one the arrows reached. If both were noted, the letter counts.
            if (s.itemKey ? ItemKey(entry.text) != s.itemKey : !d.navFocused) continue;
            if (entry.kind == MenuEntryKind::Popup) {
                s.openEntry = d.index;
            } else {
                PostMessage(owner, MessageKind::Command, static_cast<uint64_t>(entry.command));
                s.closeMenus = true;
            }
            break;
        }
    }
    if (s.sideKey && openTop >= 0 && s.interactive) {
        const Drawn* focused = nullptr;
        for (const Drawn& d : drawn)
            if (d.depth == deepest && d.navFocused) focused = &d;
        // Right on an entry with a submenu opens it; Left inside a submenu goes back one level. In
        // every other case the keys move to the neighbouring menu of the bar.
        if (s.sideKey > 0 && focused && menu.entries[focused->index].kind == MenuEntryKind::Popup) {
            s.openEntry = focused->index;
        } else if (s.sideKey < 0 && deepest >= 2) {
            // With two menus open this keeps one, so the outer menu stays and gets the focus back.
            ImGui::ClosePopupToLevel(deepest - 1, true);
        } else {
            std::vector<int> tops;
            for (const Drawn& d : drawn)
                if (d.depth == 0 && menu.entries[d.index].kind == MenuEntryKind::Popup)
                    tops.push_back(d.index);
            const int n = static_cast<int>(tops.size());
            const int at =
                static_cast<int>(std::find(tops.begin(), tops.end(), openTop) - tops.begin());
            if (n > 0 && at < n) {
                // Adding n keeps the remainder from going negative: with three menus, Left from
                // the first gives (0 - 1 + 3) % 3 = 2, and Right from the last gives (2 + 1 + 3) %
                // 3 = 0.
                s.openEntry = tops[static_cast<size_t>((at + s.sideKey + n) % n)];
                s.switchMenu = true;
            }
        }
    }
    s.itemKey = s.sideKey = 0;
    s.enterKey = false;
    return height;
}

// Draws one toolbar across the window, top pixels below its upper edge, and returns the height, so
// the caller can place what comes under it.
int DrawToolbar(const ToolbarTemplate& toolbar, Window* owner, int top) {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    const float height = kToolbarHeight;
    ImGui::SetNextWindowPos(ImVec2(viewport->Pos.x, viewport->Pos.y + static_cast<float>(top)));
    ImGui::SetNextWindowSize(ImVec2(viewport->Size.x, height));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(4, 3));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(2, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(4, 4));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0.0f);
    char name[32];
    // The child id makes the name, so toolbars with different ids become separate ImGui windows.
    std::snprintf(name, sizeof name, "##toolbar%d", toolbar.childId);
    PushClearFace();
    bool toolbarOpen = ImGui::Begin(name, nullptr, kBarFlags);
    ImGui::PopStyleColor(2);
    if (toolbarOpen) {
        FillBarFace(ImGuiCol_WindowBg);
        if (!S().interactive) ImGui::BeginDisabled();
        ImGuiIO& io = ImGui::GetIO();
        ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0, 0, 0, 0));
        const CommandUi& ui = S().commandUi;
        for (int i = 0; i < toolbar.count; ++i) {
            const ToolbarButton& button = toolbar.buttons[i];
            // Buttons can have a checked state of their own; without that callback they share the
            // menu's.
            const auto pressed = ui.buttonChecked ? ui.buttonChecked : ui.checked;
            const bool checked = pressed && pressed(button.command);
            const bool enabled = !ui.enabled || ui.enabled(button.command);
            if (i > 0) ImGui::SameLine();
            ImGui::PushID(i);
            if (!enabled) ImGui::BeginDisabled();
            if (checked)
                ImGui::PushStyleColor(ImGuiCol_Button,
                                      ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
            bool clicked;
            // An image index outside the bitmap falls through to a stock picture, as does a
            // toolbar without a bitmap.
            if (toolbar.bitmap && button.bitmapImage >= 0 &&
                button.bitmapImage < toolbar.bitmap->count) {
                const float side = static_cast<float>(toolbar.bitmap->size);
                clicked = ImGui::Button("##bitmap", ImVec2(side + 6, side + 6));
                // Painted over the empty button just submitted: it is 6 larger than the image,
                // which leaves 3 on each side.
                DrawBitmapImage(
                    *toolbar.bitmap, button.bitmapImage,
                    ImVec2(ImGui::GetItemRectMin().x + 3, ImGui::GetItemRectMin().y + 3),
                    !enabled || !S().interactive);
            } else {
                const ImFontAtlasCustomRect* rect =
                    PictureRect(&ui_images::StockPicture(button.image));
                ImVec2 uv0, uv1;
                if (rect) io.Fonts->CalcCustomRectUV(rect, &uv0, &uv1);
                clicked = ImGui::ImageButton(io.Fonts->TexID, ImVec2(16, 16), uv0, uv1, 3);
            }
            if (clicked)
                PostMessage(owner, MessageKind::Command, static_cast<uint64_t>(button.command));
            if (checked) ImGui::PopStyleColor();
            if (!enabled) ImGui::EndDisabled();
            if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
                S().hoveredCommand = button.command;
                const char* prompt = ui.prompt ? ui.prompt(button.command) : nullptr;
                // A prompt holds two parts divided by a line break: "Opens a file\nOpen" shows
                // "Open" as the tooltip. Without a break, or with nothing after it, none is shown.
                const char* tip = prompt ? std::strchr(prompt, '\n') : nullptr;
                if (tip && tip[1] && S().interactive) ImGui::SetTooltip("%s", tip + 1);
            }
            ImGui::PopID();
        }
        ImGui::PopStyleColor();
        if (!S().interactive) ImGui::EndDisabled();
    }
    ImGui::End();
    // Matches the four PushStyleVar calls above; change both together.
    ImGui::PopStyleVar(4);
    return static_cast<int>(height);
}

int DrawStatusBar(const StatusBarTemplate& statusBar, const std::vector<std::string>& texts) {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    // Shares its figure with MeasureBars, so a layout computed from that matches what is drawn.
    const float height = static_cast<float>(MeasureBars().statusBar);
    ImGui::SetNextWindowPos(ImVec2(viewport->Pos.x, viewport->Pos.y + viewport->Size.y - height));
    ImGui::SetNextWindowSize(ImVec2(viewport->Size.x, height));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    char name[32];
    std::snprintf(name, sizeof name, "##status%d", statusBar.childId);
    PushClearFace();
    bool statusOpen = ImGui::Begin(name, nullptr, kBarFlags);
    ImGui::PopStyleColor(2);
    if (statusOpen) {
        FillBarFace(ImGuiCol_WindowBg);
        ImDrawList* draw = ImGui::GetWindowDrawList();
        ImVec2 origin = ImGui::GetWindowPos();
        float left = 0;
        for (int i = 0; i < statusBar.partCount; ++i) {
            // A negative edge means up to the window's end. With edges 200, 300, -1, a width of
            // 800 and a size grip, the parts are 0 to 200, 200 to 300 and 300 to 782.
            float right = statusBar.partRightEdges[i] < 0
                              ? viewport->Size.x - (statusBar.sizeGrip ? 18 : 0)
                              : static_cast<float>(statusBar.partRightEdges[i]);
            draw->AddRect(ImVec2(origin.x + left + 2, origin.y + 2),
                          ImVec2(origin.x + right - 1, origin.y + height - 1),
                          IM_COL32(160, 160, 160, 255));
            // Parts without a text are still framed.
            if (i < static_cast<int>(texts.size())) {
                // Keeps a long text from running into the next part.
                draw->PushClipRect(ImVec2(origin.x + left + 2, origin.y),
                                   ImVec2(origin.x + right - 2, origin.y + height), true);
                draw->AddText(
                    ImVec2(origin.x + left + 6, origin.y + (height - ImGui::GetFontSize()) * 0.5f),
                    ImGui::GetColorU32(ImGuiCol_Text), texts[static_cast<size_t>(i)].c_str());
                draw->PopClipRect();
            }
            left = right;
        }
        if (statusBar.sizeGrip) {
            ImVec2 corner(origin.x + viewport->Size.x - 3, origin.y + height - 3);
            // Three slanted lines, 4, 8 and 12 pixels out from the lower right corner.
            for (int k = 1; k <= 3; ++k)
                draw->AddLine(ImVec2(corner.x - 4.0f * k, corner.y),
                              ImVec2(corner.x, corner.y - 4.0f * k), IM_COL32(130, 130, 130, 255),
                              1.0f);
        }
    }
    ImGui::End();
    ImGui::PopStyleVar();
    return static_cast<int>(height);
}

bool MenuOpen() {
    // The context is tested first, as ImGui cannot be asked anything without one.
    return S().context && ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId);
}

BarHeights MeasureBars() {
    // Works before any window exists, since the font is built with the context. At a font size of
    // 15 and ImGui's usual vertical padding of 3, the menu bar comes to 21 and the status bar to
    // 23. The padding is read from the live style, so call this with none pushed.
    EnsureContext();
    const float frame = FontHeight() + ImGui::GetStyle().FramePadding.y * 2;
    BarHeights h;
    h.menuBar = static_cast<int>(frame);
    h.toolbar = static_cast<int>(kToolbarHeight);
    h.statusBar = static_cast<int>(frame) + 2;
    return h;
}

bool FontCovers(const std::string& utf8) {
    // Tells whether every character has a glyph of its own in the UI font. False before the
    // context exists; an empty text is covered once there is a font.
    if (!S().context) return false;
    ImFont* font = ImGui::GetIO().Fonts->Fonts.empty() ? nullptr : ImGui::GetIO().Fonts->Fonts[0];
    if (!font) return false;
    const char* p = utf8.c_str();
    const char* end = p + utf8.size();
    while (p < end) {
        unsigned int c = 0;
        int n = ImTextCharFromUtf8(&c, p, end);
        if (n <= 0) return false;
        p += n;
        // Control characters such as line breaks need no glyph. The lookup without fallback
        // matters: the normal one would return a substitute glyph and hide the gap.
        if (c >= 0x20 && !font->FindGlyphNoFallback(static_cast<ImWchar>(c))) return false;
    }
    return true;
}

void SetAppIcon(const Picture* icon) {
    // The window takes the icon when the UI next attaches; registering it also lets dialogs draw
    // it.
    S().appIcon = icon;
    RegisterPicture(icon);
}

void UsePicture(const Picture* picture) {
    RegisterPicture(picture);
}

// Gives the dialog's place as of the last full pass. For a dialog not drawn then it returns false
// and leaves frame alone.
bool DialogFrame(const Dialog* dialog, Rect& frame) {
    for (const auto& [d, rect] : S().frames)
        if (d == dialog) {
            frame = rect;
            return true;
        }
    return false;
}

}  // namespace platform::ui

namespace platform::ui_internal {

bool CanRunModal(Window* owner) {
    ui::UiState& s = ui::S();
    // A window made since the last pass has no UI yet: attach to the owner now.
    if (!(s.backends && s.window) && owner) ui::EnsureAttached(owner);
    // ModalIdle draws nothing unless both are set, so without them a modal dialog could not be
    // seen.
    return s.backends && s.window;
}

bool CanShowModeless() {
    return true;
}

void BeginModal() {
    ui::UiState& s = ui::S();
    // Only the outermost call captures: a nested dialog keeps the first picture, and so the dialog
    // below it is not frozen into the backdrop. Every call needs its EndModal.
    if (s.modalDepth++ == 0) ui::CaptureBackdrop();
}

// One step of a modal loop: the host is not drawing meanwhile, so this runs the pass and swaps the
// buffers itself. Without an attached window it only waits.
void ModalIdle() {
    ui::UiState& s = ui::S();
    Window* window = s.window;
    if (window && s.backends) {
        ui::RunPass(window);
        SwapBuffers(window);
    }
    SDL_Delay(10);  // a person's pace; timers still arrive on time
}

bool ClientSize(int& width, int& height) {
    ui::UiState& s = ui::S();
    if (!s.backends || !s.sdlWindow) return false;
    // In window units, which mouse events also use; on high-density displays they can differ from
    // the drawable's pixels used for the backdrop.
    SDL_GetWindowSize(s.sdlWindow, &width, &height);
    return width > 0 && height > 0;
}

void TextSize(const char* text, float wrapWidth, float& width, float& height) {
    // Makes the font available, so text can be measured before the first pass.
    ui::EnsureContext();
    ImFont* font = ImGui::GetIO().Fonts->Fonts.empty() ? nullptr : ImGui::GetIO().Fonts->Fonts[0];
    if (!font) {
        width = height = 0;
        return;
    }
    // Asks the font directly, because ImGui::CalcTextSize relies on the current font of a frame. A
    // wrapWidth of 0 means no wrapping.
    const ImVec2 size = font->CalcTextSizeA(font->FontSize, FLT_MAX, wrapWidth, text);
    width = size.x;
    height = size.y;
}

void EndModal() {
    ui::UiState& s = ui::S();
    // A call without a matching BeginModal changes nothing. Going from 2 to 1 keeps the picture
    // for the dialog still open; only the last call drops it.
    if (s.modalDepth > 0 && --s.modalDepth == 0 && s.backdrop) {
        // The name is deleted only with its own context current; otherwise it is just forgotten,
        // since the same number could be another texture there.
        if (s.backends && SDL_GL_GetCurrentContext() == s.gl) glDeleteTextures(1, &s.backdrop);
        s.backdrop = 0;
    }
}

}  // namespace platform::ui_internal
