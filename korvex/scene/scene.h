// The boxing scene as Korvex's view drives it: the objects read from the
// world files, the figure and its actions. The view owns the window, the
// timers and the camera placement; everything it draws comes from here.
#pragma once
#include <string>

namespace korvex {

// Reads "Data/BoxData/Ring.txt" and "Data/BoxData/BoxMan.txt" (the current
// directory holds "Data") into the scene objects, finds "BoxMan", builds its
// actions from the key-frame files and sets the figure scale to 1. A file
// that cannot be read is reported and the scene goes on with what it has.
void LoadSceneObjects();

// Every scene object in list order (each sets its own lighting); leaves the
// GL state as it found it.
void DrawSceneObjects();

// One 15 ms animation step of the figure.
void AnimationTick();

// The figure's key names ("A", "B", "C", "D", "VK_UP_CTRL", "VK_DOWN_CTRL"
// start actions; "VK_LEFT", "VK_RIGHT" turn it). False for any other name.
bool FigureKeyName(const std::string& name);

// The random behaviour picks an action by key name through this; the view
// installs its own key-name dispatch (it defaults to FigureKeyName).
using KeyNameDispatch = void (*)(const std::string& name);
void SetKeyNameDispatch(KeyNameDispatch dispatch);

// Releases every object, the figure and its actions, in order.
void ClearScene();

// True when the figure was found.
bool HasFigure();

}  // namespace korvex

// Shared with the view, which makes it in its scene set-up (smooth normals,
// texture coordinates on) and deletes it when the scene goes.
class GLUquadric;
namespace korvex {
inline GLUquadric* sharedQuadric = nullptr;
}  // namespace korvex
