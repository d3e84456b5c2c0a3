// Presenting a rectangle of a window's back buffer, where the driver offers it.
#pragma once

struct SDL_Window;

namespace platform::detail {

// True when the window's current GL context can present part of the window.
bool PartPresentationOffered(SDL_Window* window);
// The window's size as the X server has it now (what the driver sizes its
// back buffer by); false when it cannot say.
bool DrawableSize(SDL_Window* window, int& width, int& height);
// Presents the rectangle (GL's window coordinates, from the bottom left);
// false when it could not.
bool PresentPart(SDL_Window* window, int x, int y, int width, int height);

}  // namespace platform::detail
