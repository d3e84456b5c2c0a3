// The bars' picture kept between frames, inside the UI layer.
// - the menu bar, toolbar and status bar are drawn as usual when they change,
//   and once they have held still for a frame their rows are kept in a texture
// - while they stay the same, one textured rectangle per band puts them back
//   over the lesson's frame: the software rasteriser draws that far faster
//   than the bars' text and borders
// - anything else drawn (an open menu, a tooltip, a dialog) is drawn as usual
#pragma once

#include <GL/gl.h>
#include <imgui.h>

#include <span>
#include <vector>

namespace platform::ui {

// A bar's face: one flat rectangle under its draw list.
struct BarFace {
    ImVec2 min, max;
    ImVec4 colour;
};

class BarCache {
  public:
    // Draws the frame's faces and draw data into the back buffer. True when
    // that was the kept picture (the bars held still).
    bool Draw(ImDrawData& data, std::span<const BarFace> faces);
    // Puts the kept picture back without new draw data, if it was made for a
    // window of this size.
    bool DrawKept(int width, int height) const;
    // The kept picture is stale (the font atlas was made again).
    void Invalidate();
    // Forgets the picture, deleting its texture only when the context it
    // belongs to is current.
    void Release(bool contextCurrent);

  private:
    void Capture(int width, int height, int top, int bottom);
    void DrawPicture(int width, int height) const;

    bool valid_ = false;
    GLuint texture_ = 0;
    int top_ = 0, bottom_ = 0, width_ = 0, height_ = 0;
    std::vector<unsigned char> key_, previous_, scratch_;  // what the bars were drawn from
    std::vector<unsigned char> pixels_;
};

}  // namespace platform::ui
