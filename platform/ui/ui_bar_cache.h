// The bars' picture kept between frames, inside the UI layer.
// - the menu bar, toolbar and status bar are drawn as usual when they change,
//   and once they have held still for a frame their rows are kept in a texture
// - while they stay the same, one textured rectangle per band puts them back
//   over the lesson's frame: the software rasteriser draws that far faster
//   than the bars' text and borders
// - once the window shows that picture from a whole frame, it need not be
//   drawn at all: the swap presents the view's rectangle alone, where the
//   driver can (the window keeps the bars it shows)
// - anything else drawn (an open menu, a tooltip, a dialog) is drawn as usual
#pragma once

#include <GL/gl.h>
#include <imgui.h>

#include <span>
#include <vector>

namespace platform {
class Window;
}

namespace platform::ui {

// A bar's face: one flat rectangle under its draw list.
struct BarFace {
    ImVec2 min, max;
    ImVec4 colour;
};

class BarCache {
  public:
    // Draws the frame's faces and draw data into the back buffer of the
    // window. True when that was the kept picture (the bars held still).
    bool Draw(ImDrawData& data, std::span<const BarFace> faces, Window* window);
    // Puts the kept picture back without new draw data, if it was made for a
    // window of this size.
    bool DrawKept(int width, int height, Window* window);
    // Asks for the view alone to be presented when the window shows the
    // kept picture from a whole frame already: nothing need be drawn.
    bool PresentViewAlone(int width, int height, Window* window) const;
    // The kept picture is stale (the font atlas was made again).
    void Invalidate();
    // Forgets the picture, deleting its texture only when the context it
    // belongs to is current.
    void Release(bool contextCurrent);

  private:
    void Capture(int width, int height, int top, int bottom);
    void DrawPicture(int width, int height) const;
    // The kept picture, or only the view presented where the window shows it.
    void PutBack(int width, int height, Window* window);
    void DrawnFromImGui(Window* window);

    bool valid_ = false;
    // Which picture the latest bars drawn were (0: ImGui's), on which window,
    // and that window's count of whole frames shown then.
    unsigned serial_ = 0, drawnSerial_ = 0;
    const Window* drawnOn_ = nullptr;
    uint64_t drawnAtWholeFrame_ = 0;
    GLuint texture_ = 0;
    int top_ = 0, bottom_ = 0, width_ = 0, height_ = 0;
    std::vector<unsigned char> key_, previous_, scratch_;  // what the bars were drawn from
    std::vector<unsigned char> pixels_;
};

}  // namespace platform::ui
