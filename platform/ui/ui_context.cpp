// The ImGui context, the UI font and pictures, the look, and attaching to a
// window and its GL context.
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
#include <string>
#include <vector>

#include "platform/ui/ui.h"
#include "platform/ui/ui_atlas_cache.h"
#include "platform/ui/ui_gl_guard.h"
#include "platform/ui/ui_images.h"
#include "platform/ui/ui_state.h"
#include "platform/window/window.h"
#include "platform/window/window_hints.h"
#include "platform/window/window_internal.h"

namespace platform::ui {

namespace {

// --- fonts, pictures, style ---------------------------------------------------

std::string UiFontFile(const char* family = "sans-serif:lang=ru") {
    // A font that can't be had comes back as an empty string: BuildFontAtlas then takes ImGui's
    // built-in face, or does without the fixed-pitch one.
    std::string file;
    if (!FcInit()) return file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (!pattern) return file;
    // The atlas builder reads TrueType outlines only.
    FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
    // Both substitutions must come before the match: the configuration's rules first, then
    // defaults for what the pattern still leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
        std::string candidate = reinterpret_cast<const char*>(path);
        std::string lower = candidate;
        std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
        // The match is only the nearest font and need not honour the format asked for, so the
        // extension is checked too. "Sans.TTF" passes and "Sans.otf" does not; the path returned
        // keeps its own spelling, as file names may be case-sensitive.
        if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".ttf") == 0) file = candidate;
    }
    // The path points into the match, so it had to be copied before this.
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

// Latin, Cyrillic, and the punctuation and arrows help texts use.
const ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x0400, 0x052F, 0x2010, 0x205E,
                                0x2116, 0x2116, 0x2190, 0x21FF, 0};

}  // namespace

// A non-empty gdkScale wins over the dpi, and with neither the scale is 1. The result is rounded
// to quarters, then kept within 1 to 4: 110 dpi gives 1.146, times 4 is 4.58, rounded 5, so 1.25.
// Text that isn't a number reads as 0 and ends as 1.
float DesktopScale(const char* gdkScale, int dpi) {
    float scale = 1;
    if (gdkScale && *gdkScale)
        scale = static_cast<float>(std::atof(gdkScale));
    else if (dpi > 0)
        scale = static_cast<float>(dpi) / 96.0f;
    scale = std::round(scale * 4) / 4;
    return std::clamp(scale, 1.0f, 4.0f);
}

float UiScale() {
    UiState& s = S();
    // Zero or less means not worked out yet. The answer is kept, so the environment and the screen
    // are asked once, and a scale from SetUiScale is never overridden here.
    if (s.scale <= 0) {
        const bool desktop = CurrentBackend() == Backend::Sdl && DisplayAvailable();
        s.scale = DesktopScale(std::getenv("GDK_SCALE"), desktop ? detail::DesktopDpi() : 0);
    }
    return s.scale;
}

// The lower bound stays above zero, so UiScale takes the value as set. An atlas already built is
// not marked stale: the new scale reaches the glyphs when an atlas is next built.
void SetUiScale(float scale) {
    S().scale = std::clamp(scale, 0.5f, 4.0f);
}

// Works on the current ImGui context's fonts and on s.atlas, which must belong together. The order
// is fixed: add the fonts, reserve the pictures' rectangles, build or restore, then paint the
// pictures into the finished pixels.
void BuildFontAtlas(bool withFixedPitch) {
    ImGuiIO& io = ImGui::GetIO();
    // Glyphs made at the scale's size, drawn back at the layout's: sharp on
    // a dense screen, the same layout everywhere.
    const float scale = UiScale();
    // At a scale of 2 the 15-pixel face is made at 30 and drawn at half size, so it still takes 15
    // units of layout.
    io.FontGlobalScale = 1.0f / scale;
    UiState& s = S();
    // The atlas keeps its own list: the registered pictures, then the stock ones. rects gets one
    // index for each at the same position, and PictureRect relies on that pairing.
    s.atlas->pictures = s.pictures;
    for (StockImage stock : {StockImage::FileOpen, StockImage::Redo, StockImage::Help})
        s.atlas->pictures.push_back(&ui_images::StockPicture(stock));
    // What an earlier start built with the same pictures, fonts and program
    // (the program window's atlas at the scale of 1: one face of one size).
    const bool cacheable = !withFixedPitch && scale == 1;
    const std::string cacheKey = cacheable ? atlas_cache::Key(s.atlas->pictures) : std::string();
    const std::string cacheFile =
        cacheable ? atlas_cache::FileFor(s.atlas->pictures) : std::string();
    atlas_cache::Contents cached;
    // The counts must agree because cached.pictures is indexed by the same i as the atlas's list
    // below.
    bool hit = cacheable && atlas_cache::Read(cacheFile, cacheKey, cached) &&
               cached.pictures.size() == s.atlas->pictures.size();
    std::string file = hit ? cached.fontFile : UiFontFile();
    ImFont* font = nullptr;
    if (!file.empty())
        font = io.Fonts->AddFontFromFileTTF(file.c_str(), 15.0f * scale, nullptr, kGlyphRanges);
    // No file, or one that didn't load. Cached glyphs made from a named file don't fit the
    // built-in face, so that hit is dropped; a cache entry that itself had no file still holds.
    // Clearing the name makes a new entry record the built-in face.
    if (!font) {
        ImFontConfig config;
        config.SizePixels = 13.0f * scale;
        io.Fonts->AddFontDefault(&config);
        hit = hit && file.empty();
        file.clear();
    }
    // Text boxes show tables: their columns line up in a fixed-pitch face.
    const std::string fixed = withFixedPitch ? UiFontFile("monospace:lang=ru") : std::string();
    // Added second, because FixedPitchFont looks for it at index 1.
    if (!fixed.empty())
        io.Fonts->AddFontFromFileTTF(fixed.c_str(), 12.0f * scale, nullptr, kGlyphRanges);
    // Old indices mean nothing in a refilled atlas. The rectangles are reserved before the build
    // because that is when they are packed along with the glyphs.
    s.atlas->rects.clear();
    for (const Picture* picture : s.atlas->pictures)
        s.atlas->rects.push_back(io.Fonts->AddCustomRectRegular(picture->size, picture->size));
    hit = hit && atlas_cache::Restore(*io.Fonts, cached);
    if (!hit) io.Fonts->Build();
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    atlas_cache::Contents made;
    // Captured before the pictures are painted into the texture; their pixels are collected
    // separately in the loop below.
    if (!hit && !cacheKey.empty()) {
        atlas_cache::Capture(*io.Fonts, made);
        made.fontFile = file;
        if (!file.empty()) atlas_cache::Stamp(file, made.fontFileSize, made.fontFileTime);
    }
    for (size_t i = 0; i < s.atlas->pictures.size(); ++i) {
        const Picture& picture = *s.atlas->pictures[i];
        const size_t rowBytes = size_t(picture.size) * 4;
        const ImFontAtlasCustomRect* rect = io.Fonts->GetCustomRectByIndex(s.atlas->rects[i]);
        std::vector<uint8_t> painted;
        // A cached picture is used only if its byte count fits: a size of 32 means rows of 128
        // bytes and 4096 bytes in all. Otherwise it is painted afresh.
        if (hit && cached.pictures[i].size() == rowBytes * size_t(picture.size)) {
            painted = std::move(cached.pictures[i]);
        } else {
            painted.resize(rowBytes * size_t(picture.size));
            PaintPicture(picture, painted.data(), int(rowBytes));
        }
        // Rows are copied one by one, as the texture is wider than the picture. With a texture 512
        // wide and a rectangle at X 10, Y 20, the first row starts at (20 * 512 + 10) * 4 = byte
        // 41000. A rectangle that found no room is skipped.
        if (rect && rect->IsPacked())
            for (int row = 0; row < picture.size; ++row)
                std::memcpy(pixels + (size_t(rect->Y + row) * size_t(width) + rect->X) * 4,
                            painted.data() + size_t(row) * rowBytes, rowBytes);
        if (!hit) made.pictures.push_back(std::move(painted));
    }
    if (!hit && !cacheKey.empty()) atlas_cache::Write(cacheFile, cacheKey, made);
    s.atlasStale = false;
}

// Null and repeated pictures are ignored. Only the pointer is kept, so the picture must stay in
// place for as long as atlases are built from it.
void RegisterPicture(const Picture* picture) {
    UiState& s = S();
    if (!picture || std::find(s.pictures.begin(), s.pictures.end(), picture) != s.pictures.end())
        return;
    s.pictures.push_back(picture);
    s.atlasStale = s.context != nullptr;  // built already: build it again before the next frame
}

// Inside a pass, before its frame: the atlas with every picture registered since.
void RefreshAtlas() {
    if (!S().atlasStale) return;
    S().barCache.Invalidate();
    // The backend uploads a font texture only when it has none, so the old one must go for the new
    // pixels to reach the screen.
    ImGui_ImplOpenGL2_DestroyFontsTexture();
    // Font and rectangle pointers taken from the atlas earlier are dead after this.
    ImGui::GetIO().Fonts->Clear();
    BuildFontAtlas();
}

// Pictures are matched by address. Null means this atlas was built without the picture; a
// rectangle that is returned may still be unpacked, and its pointer lasts only until the atlas is
// cleared.
const ImFontAtlasCustomRect* PictureRect(const Picture* picture) {
    const UiState& s = S();
    for (size_t i = 0; i < s.atlas->pictures.size() && i < s.atlas->rects.size(); ++i)
        if (s.atlas->pictures[i] == picture && s.atlas->rects[i] >= 0)
            return ImGui::GetIO().Fonts->GetCustomRectByIndex(s.atlas->rects[i]);
    return nullptr;
}

void DrawPicture(const Picture* picture, ImVec2 size) {
    ImGuiIO& io = ImGui::GetIO();
    const ImFontAtlasCustomRect* rect = PictureRect(picture);
    // The empty item takes the same space, so the layout doesn't shift when the picture appears. A
    // null picture ends here too.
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
    // Sets the whole palette, so it must come before the single colours below. It changes the
    // current ImGui context only; another context needs its own call.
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

void SetWindowIcon(SDL_Window* window) {
    const Picture* appIcon = S().appIcon;
    if (!appIcon) return;
    const int n = appIcon->size;
    std::vector<unsigned char> pixels(static_cast<size_t>(n) * n * 4);
    // The atlas holds the icon painted already (its pictures include it).
    const ImFontAtlas& fonts = *ImGui::GetIO().Fonts;
    const ImFontAtlasCustomRect* rect = PictureRect(appIcon);
    // The atlas copy is used only while its RGBA pixels are in memory and the whole n by n square
    // lies inside the texture; otherwise the icon is painted again.
    if (rect && rect->IsPacked() && fonts.TexPixelsRGBA32 && rect->Width == n &&
        rect->X + n <= fonts.TexWidth && rect->Y + n <= fonts.TexHeight) {
        for (int row = 0; row < n; ++row)
            std::memcpy(pixels.data() + size_t(row) * n * 4,
                        reinterpret_cast<const unsigned char*>(fonts.TexPixelsRGBA32) +
                            (size_t(rect->Y + row) * fonts.TexWidth + rect->X) * 4,
                        size_t(n) * 4);
    } else {
        PaintPicture(*appIcon, pixels.data(), n * 4);
    }
    // The surface borrows the pixels rather than copying them, so the vector must outlive it. SDL
    // takes its own copy of the icon, which lets the surface be freed at once.
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), n, n, 32, n * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// --- attaching to a window and context ----------------------------------------

void Detach() {
    UiState& s = S();
    if (!s.backends) return;
    SDL_Window* currentWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext current = SDL_GL_GetCurrentContext();
    // The font texture belongs to the old context: never delete a name in another one.
    bool foreign = current && current != s.gl;
    s.barCache.Release(current == s.gl);
    // With no context current, the shutdown can't delete a texture of the other context that
    // happens to have the same number.
    if (foreign) SDL_GL_MakeCurrent(currentWindow, nullptr);
    ImGui_ImplOpenGL2_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    if (foreign) SDL_GL_MakeCurrent(currentWindow, current);
    s.backends = false;
    s.window = nullptr;
    s.sdlWindow = nullptr;
    s.gl = nullptr;
    s.backdrop = 0;
    s.pointerKnown = s.leftHeld = false;
}

// The ImGui context and its font outlive windows; the bars' heights follow the font.
void EnsureContext() {
    UiState& s = S();
    if (s.context) return;
    s.context = ImGui::CreateContext();
    // Null names keep ImGui from reading or writing its settings and log files.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::GetIO().LogFilename = nullptr;
    // The host shows and hides the cursor itself (hidden in full screen).
    ImGui::GetIO().ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    // Needs the context made above. Pictures registered before this point go straight in, without
    // marking the atlas stale.
    BuildFontAtlas();
    ApplyStyle();
}

// Null unless the atlas was built with the fixed-pitch face and a font for it was found.
ImFont* FixedPitchFont() {
    ImGuiIO& io = ImGui::GetIO();
    return io.Fonts->Fonts.Size > 1 ? io.Fonts->Fonts[1] : nullptr;
}

// In layout units, not atlas pixels: at a scale of 2 the 30-pixel face times 0.5 gives 15.
float FontHeight() {
    ImGuiIO& io = ImGui::GetIO();
    return io.Fonts->Fonts.empty() ? 13.0f : io.Fonts->Fonts[0]->FontSize * io.FontGlobalScale;
}

bool EnsureAttached(Window* window) {
    UiState& s = S();
    if (CurrentBackend() != Backend::Sdl || !window) return false;
    auto* sdlWindow = static_cast<SDL_Window*>(NativeWindow(*window));
    SDL_GLContext gl = SDL_GL_GetCurrentContext();
    if (!sdlWindow || !gl) return false;
    // The usual case on repeated calls. A change of either the window or the GL context means
    // attaching again.
    if (s.backends && s.sdlWindow == sdlWindow && s.gl == gl) return true;
    Detach();
    EnsureContext();
    // A command may change what the bars show: they are built again.
    SetCommandHook(Refresh);
    // On failure s.backends is still false after Detach, so the next call tries again from the
    // start.
    if (!ImGui_ImplSDL2_InitForOpenGL(sdlWindow, gl)) return false;
    ImGui_ImplOpenGL2_Init();
    s.backends = true;
    s.window = window;
    s.sdlWindow = sdlWindow;
    s.gl = gl;
    GlEntryPoints& e = s.entry;
    // Looked up again for each attachment, as entry points may differ between contexts. One that
    // is not found stays null.
    e.activeTexture = reinterpret_cast<ActiveTextureFn>(SDL_GL_GetProcAddress("glActiveTexture"));
    e.clientActiveTexture =
        reinterpret_cast<ActiveTextureFn>(SDL_GL_GetProcAddress("glClientActiveTexture"));
    e.bindBuffer = reinterpret_cast<BindBufferFn>(SDL_GL_GetProcAddress("glBindBuffer"));
    e.useProgram = reinterpret_cast<UseProgramFn>(SDL_GL_GetProcAddress("glUseProgram"));
    // Without multitexturing the count stays 1 and the limit is not asked for.
    GLint units = 1;
    if (e.activeTexture) glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    e.textureUnits = std::clamp(units, 1, 8);
    // The version text starts with the major number: "2.1" gives 2 and turns the flag off, "3.0"
    // turns it on. Null counts as off.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    e.rasterizerDiscard = version && std::atoi(version) >= 3;
    SetWindowIcon(sdlWindow);
    return true;
}

// False while another context is current, even though the backends are still set up.
bool Attached() {
    return S().backends && SDL_GL_GetCurrentContext() == S().gl;
}

// True only if the main face has a glyph of its own for each character; an empty text passes, and
// without a context or font the answer is false.
bool FontCovers(const std::string& utf8) {
    if (!S().context) return false;
    ImFont* font = ImGui::GetIO().Fonts->Fonts.empty() ? nullptr : ImGui::GetIO().Fonts->Fonts[0];
    if (!font) return false;
    const char* p = utf8.c_str();
    const char* end = p + utf8.size();
    while (p < end) {
        unsigned int c = 0;
        int n = ImTextCharFromUtf8(&c, p, end);
        // A step of zero would loop forever.
        if (n <= 0) return false;
        p += n;
        // Control characters such as line breaks need no glyph. The lookup without fallback
        // matters: the plain one would answer with a substitute glyph.
        if (c >= 0x20 && !font->FindGlyphNoFallback(static_cast<ImWchar>(c))) return false;
    }
    return true;
}

// Registering puts the icon into the atlas, where SetWindowIcon finds it painted. Null clears the
// icon; windows that already have one are not touched here.
void SetAppIcon(const Picture* icon) {
    S().appIcon = icon;
    RegisterPicture(icon);
}

// Called before the context exists, this saves a rebuild: the picture is in the first atlas.
void UsePicture(const Picture* picture) {
    RegisterPicture(picture);
}

}  // namespace platform::ui
