/*
 * Draws the bars each frame and, once two frames running come from identical bytes, copies their
 * finished rows from the back buffer into a texture. Draw finds the bands, clips the draw data to
 * them and builds a byte key; a key equal to the kept one leads to PutBack, otherwise the faces
 * and ImGui's data are drawn and Capture may follow. PutBack either asks for the view alone to be
 * presented or draws the texture as quads. Serial numbers and whole-frame counts tell which
 * picture a window already shows. Drawing and capturing need the window's GL context to be
 * current.
 */
#include "platform/ui/ui_bar_cache.h"

#include <backends/imgui_impl_opengl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/window/window.h"

namespace platform::ui {

namespace {

// The two bands the faces cover edge to edge: rows [0, top) and the last
// `bottom` rows. False when a face lies elsewhere or leaves part of a band open.
bool Bands(std::span<const BarFace> faces, int width, int height, int& top, int& bottom) {
    // In a height of 600, faces at 0-20, 20-48 and 580-600 give top 48 and bottom 20. No faces at
    // all give two empty bands and still true; Capture then keeps nothing.
    top = bottom = 0;
    std::vector<const BarFace*> sorted;
    for (const BarFace& f : faces) sorted.push_back(&f);
    std::sort(sorted.begin(), sorted.end(),
              [](const BarFace* a, const BarFace* b) { return a->min.y < b->min.y; });
    std::vector<bool> used(sorted.size(), false);
    for (size_t i = 0; i < sorted.size(); ++i) {
        const BarFace& f = *sorted[i];
        if (f.min.x > 0 || f.max.x < width) return false;
        // The faces come sorted by their upper edge, so one that starts at or above the rows
        // covered so far extends the top band without a gap.
        if (static_cast<int>(f.min.y) <= top) {
            top = std::max(top, static_cast<int>(f.max.y));
            used[i] = true;
        }
    }
    int bottomEdge = height;
    for (size_t i = sorted.size(); i-- > 0;) {
        const BarFace& f = *sorted[i];
        if (used[i]) continue;
        // A face outside the top band must reach down to the rows already covered from below. One
        // at 100-120 with nothing beneath it fails here.
        if (static_cast<int>(f.max.y) < bottomEdge) return false;
        bottomEdge = std::min(bottomEdge, static_cast<int>(f.min.y));
    }
    top = std::clamp(top, 0, height);
    // The bottom band gets at most the rows the top one left, so the two cannot overlap in a very
    // low window.
    bottom = std::clamp(height - bottomEdge, 0, height - top);
    return true;
}

// Keeps the bars' drawing inside their bands: the anti-aliased fringe of a
// bar's border would otherwise tint the view's edge row. True when nothing
// else is drawn (no menu, tooltip or dialog over the view).
bool ClipToBands(ImDrawData& data, int top, int bottom, int height) {
    // The clip rectangles are narrowed in the draw data itself, so this runs before MakeKey and
    // before the data is rendered.
    const float topEdge = static_cast<float>(top);
    const float bottomEdge = static_cast<float>(height - bottom);
    bool inside = true;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        ImDrawList& list = *data.CmdLists[n];
        for (ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) {
                // What a callback draws cannot be told from the vertices, so it counts as drawing
                // outside the bands.
                inside = false;
                continue;
            }
            float y0 = INFINITY, y1 = -INFINITY;
            for (unsigned i = 0; i < cmd.ElemCount; ++i) {
                const unsigned index = cmd.IdxOffset + i;
                if (index >= static_cast<unsigned>(list.IdxBuffer.Size)) break;
                const unsigned vertex = cmd.VtxOffset + list.IdxBuffer[index];
                if (vertex >= static_cast<unsigned>(list.VtxBuffer.Size)) continue;
                y0 = std::min(y0, list.VtxBuffer[vertex].pos.y);
                y1 = std::max(y1, list.VtxBuffer[vertex].pos.y);
            }
            // The rows the clip rectangle lets through.
            const float from = std::max(y0, cmd.ClipRect.y), to = std::min(y1, cmd.ClipRect.w);
            // Nothing visible. A command without elements also ends here, its y0 and y1 still
            // infinite.
            if (from >= to) continue;
            // The slack of a row and a half takes in the fringe: with a top band of 48, a border
            // reaching 48.5 is cut at 48, while a menu from 20 to 200 fits neither band and makes
            // the result false.
            if (to <= topEdge + 1.5f)
                cmd.ClipRect.w = std::min(cmd.ClipRect.w, topEdge);
            else if (from >= bottomEdge - 1.5f)
                cmd.ClipRect.y = std::max(cmd.ClipRect.y, bottomEdge);
            else
                inside = false;
        }
    }
    return inside;
}

// Copies raw bytes, so T must be plain data without padding; stray padding bytes could make equal
// frames compare unequal.
template <typename T>
void Append(std::vector<unsigned char>& key, const T* data, size_t count) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    key.insert(key.end(), bytes, bytes + count * sizeof(T));
}

// Everything the picture is made from, byte for byte.
void MakeKey(const ImDrawData& data, std::span<const BarFace> faces, int width, int height,
             std::vector<unsigned char>& key) {
    key.clear();
    const int size[2] = {width, height};
    Append(key, size, 2);
    Append(key, faces.data(), faces.size());
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        // The counts mark where each list's data ends, so that differently split lists cannot give
        // the same bytes.
        const int counts[3] = {list.CmdBuffer.Size, list.VtxBuffer.Size, list.IdxBuffer.Size};
        Append(key, counts, 3);
        Append(key, list.VtxBuffer.Data, static_cast<size_t>(list.VtxBuffer.Size));
        Append(key, list.IdxBuffer.Data, static_cast<size_t>(list.IdxBuffer.Size));
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            Append(key, &cmd.ClipRect, 1);
            // Only the texture's id goes into the key. New contents under the same id go
            // unnoticed, which is why Invalidate exists.
            Append(key, &cmd.TextureId, 1);
            const unsigned offsets[3] = {cmd.VtxOffset, cmd.IdxOffset, cmd.ElemCount};
            Append(key, offsets, 3);
        }
    }
}

// Scissored clears: the software rasteriser fills these far faster than
// textured, blended triangles.
void DrawBarFaces(std::span<const BarFace> faces, int framebufferHeight, float scale = 1) {
    if (faces.empty()) return;
    glEnable(GL_SCISSOR_TEST);
    for (const BarFace& f : faces) {
        int x0 = static_cast<int>(f.min.x * scale), y0 = static_cast<int>(f.min.y * scale);
        int x1 = static_cast<int>(f.max.x * scale), y1 = static_cast<int>(f.max.y * scale);
        if (x1 <= x0 || y1 <= y0) continue;
        // GL counts rows from the bottom: in a framebuffer 600 high, a face at 0-20 is scissored
        // from row 580, 20 rows high.
        glScissor(x0, framebufferHeight - y1, x1 - x0, y1 - y0);
        glClearColor(f.colour.x, f.colour.y, f.colour.z, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace

// Whole frames a new window (or one that lost what it showed) presents
// before the view may be presented alone.
constexpr uint64_t kWholeFramesFirst = 3;

void BarCache::DrawnFromImGui(Window* window) {
    // Capture raises serial_ to 1 for the first picture, so 0 matches no kept one and
    // PresentViewAlone refuses until PutBack has drawn the picture again.
    drawnSerial_ = 0;
    MarkFrameWhole(window);
}

bool BarCache::PresentViewAlone(int width, int height, Window* window) const {
    const uint64_t shown = WholeFramesShown(window);
    const int viewHeight = height - top_ - bottom_;
    // The window must have shown a whole frame after the picture was drawn into one: drawn at a
    // count of 5, it is good from 6 on. A newer capture, another window or another size starts
    // this over.
    if (!valid_ || width != width_ || height != height_ || drawnSerial_ != serial_ ||
        drawnOn_ != window || shown < kWholeFramesFirst || shown <= drawnAtWholeFrame_ ||
        viewHeight <= 0)
        return false;
    PresentPartNext(window, 0, top_, width, viewHeight);
    return true;
}

void BarCache::PutBack(int width, int height, Window* window) {
    if (PresentViewAlone(width, height, window)) return;
    DrawPicture(width, height);
    MarkFrameWhole(window);
    drawnSerial_ = serial_;
    drawnOn_ = window;
    drawnAtWholeFrame_ = WholeFramesShown(window);
}

bool BarCache::Draw(ImDrawData& data, std::span<const BarFace> faces, Window* window) {
    const ImGuiIO& io = ImGui::GetIO();
    const int width = static_cast<int>(data.DisplaySize.x);
    const int height = static_cast<int>(data.DisplaySize.y);
    int top = 0, bottom = 0;
    // Capture and DrawPicture take layout units for pixels, so only an unscaled display at the
    // origin can be kept.
    bool still = data.DisplayPos.x == 0 && data.DisplayPos.y == 0 &&
                 io.DisplayFramebufferScale.x == 1 && io.DisplayFramebufferScale.y == 1 &&
                 width > 0 && height > 0 && Bands(faces, width, height, top, bottom);
    still = still && ClipToBands(data, top, bottom, height);
    if (!still) {
        // The key and the picture are left as they are here, so when a menu closes over unchanged
        // bars the kept picture serves again at once.
        DrawBarFaces(faces, static_cast<int>(data.DisplaySize.y * io.DisplayFramebufferScale.y),
                     io.DisplayFramebufferScale.y);
        ImGui_ImplOpenGL2_RenderDrawData(&data);
        DrawnFromImGui(window);
        return false;
    }
    MakeKey(data, faces, width, height, scratch_);
    if (valid_ && scratch_ == key_) {
        PutBack(width, height, window);
        return true;
    }
    DrawBarFaces(faces, height);
    ImGui_ImplOpenGL2_RenderDrawData(&data);
    DrawnFromImGui(window);
    // Bars that change every frame (a moving pointer) are never read back.
    if (scratch_ == previous_) {
        // Reads what was just drawn, so it must come before the swap. For bars that stop changing,
        // the first frame is drawn, the second is drawn and captured, and the third is put back
        // from the texture.
        Capture(width, height, top, bottom);
        // After a failed capture the key stays old and valid_ false, so the next equal frame tries
        // again.
        if (valid_) key_ = scratch_;
    }
    previous_.swap(scratch_);
    return false;
}

bool BarCache::DrawKept(int width, int height, Window* window) {
    if (!valid_ || width != width_ || height != height_) return false;
    PutBack(width, height, window);
    return true;
}

void BarCache::Capture(int width, int height, int top, int bottom) {
    valid_ = false;
    const int rows = top + bottom;
    if (rows <= 0) return;
    // Errors left by the lesson would read as the capture's own.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
    // Four bytes a pixel. With width 800, top 48 and bottom 20 this is 68 rows, and the top band
    // starts at byte 64000.
    pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(rows) * 4);
    // Texture rows: the bottom band first, then the top one, as GL counts them.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Pack settings left by other drawing would shift or pad the rows read, so each one is set.
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_PACK_SWAP_BYTES, GL_FALSE);
    glPixelStorei(GL_PACK_LSB_FIRST, GL_FALSE);
    glReadBuffer(GL_BACK);
    if (bottom > 0) glReadPixels(0, 0, width, bottom, GL_BGRA, GL_UNSIGNED_BYTE, pixels_.data());
    if (top > 0)
        glReadPixels(0, height - top, width, top, GL_BGRA, GL_UNSIGNED_BYTE,
                     pixels_.data() + static_cast<size_t>(width) * static_cast<size_t>(bottom) * 4);
    if (!texture_) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, rows, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 pixels_.data());
    top_ = top;
    bottom_ = bottom;
    width_ = width;
    height_ = height;
    // A picture GL reported an error for is not used; only a good one gets a new serial.
    valid_ = glGetError() == GL_NO_ERROR;
    if (valid_) ++serial_;
}

void BarCache::DrawPicture(int width, int height) const {
    glViewport(0, 0, width, height);
    // Any of these left on could cut, hide or tint the quads. Nothing is restored afterwards, so
    // later drawing must set its own state and matrices.
    const GLenum off[] = {GL_SCISSOR_TEST, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_LIGHTING,
                          GL_BLEND,        GL_CULL_FACE,  GL_ALPHA_TEST,   GL_COLOR_SUM};
    for (GLenum cap : off) glDisable(cap);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel with y upwards, which together with the nearest filter and GL_REPLACE
    // gives the captured pixels back unchanged.
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    const float rows = static_cast<float>(top_ + bottom_);
    auto band = [&](float y0, float y1, float v0, float v1) {
        const float w = static_cast<float>(width);
        glTexCoord2f(0, v0), glVertex2f(0, y0);
        glTexCoord2f(1, v0), glVertex2f(w, y0);
        glTexCoord2f(1, v1), glVertex2f(w, y1);
        glTexCoord2f(0, v1), glVertex2f(0, y1);
    };
    glBegin(GL_QUADS);
    // With bands of 20 and 48 rows the bottom one takes v from 0 to 20/68, the top one the rest up
    // to 1.
    if (bottom_ > 0) band(0, static_cast<float>(bottom_), 0, static_cast<float>(bottom_) / rows);
    if (top_ > 0)
        band(static_cast<float>(height - top_), static_cast<float>(height),
             static_cast<float>(bottom_) / rows, 1);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

void BarCache::Invalidate() {
    // The texture itself stays and is filled anew by the next Capture.
    valid_ = false;
    drawnSerial_ = 0;
    key_.clear();
    previous_.clear();
}

void BarCache::Release(bool contextCurrent) {
    if (contextCurrent && texture_) glDeleteTextures(1, &texture_);
    // Forgotten even when it could not be deleted, so that the next Capture makes a new texture in
    // whichever context is current then.
    texture_ = 0;
    Invalidate();
}

}  // namespace platform::ui
