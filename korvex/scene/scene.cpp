/*
 * Owns the life of the scene: loads the objects, ticks them, draws them and clears them.
 * LoadSceneObjects fills the shared list and gives the figure its actions, AnimationTick drives
 * figure.cpp, and FigureKeyName turns key names into turns or actions. The figure is a plain
 * pointer into the list, null when there is none.
 */
#include "korvex/scene/scene.h"

#include <GL/gl.h>

#include "korvex/scene/figure.h"
#include "platform/ui/message_box.h"

namespace korvex {

namespace {

constexpr const char* kWorldFiles[] = {"Data/BoxData/Ring.txt", "Data/BoxData/BoxMan.txt"};

// Everything that went wrong while loading, in one box, so a broken data
// folder does not bury the user in messages.
void ReportProblems(const ReadLog& log, bool onlyMissingFiles) {
    if (log.problems.empty()) return;
    std::string text;
    for (const std::string& problem : log.problems) text += problem + "\n";
    text += "The scene goes on with what could be read.";
    platform::ShowMessage(text,
                          onlyMissingFiles ? "No File:" : "Error:", platform::MessageIcon::Warning);
}

struct FigureKey {
    const char* name;
    const char* action;  // nullptr: a turn
    int repeat;
    float turn;
};
constexpr FigureKey kFigureKeys[] = {
    {"VK_RIGHT", nullptr, 0, -5.0f},
    {"VK_LEFT", nullptr, 0, 5.0f},
    {"A", "rStraight", 2, 0},
    {"B", "lStraight", 3, 0},
    {"C", "lKick", 2, 0},
    {"D", "rKick", 2, 0},
    {"VK_UP_CTRL", "rKick", 2, 0},
    {"VK_DOWN_CTRL", "rKick", 2, 0},
};

}  // namespace

void LoadSceneObjects() {
    // A second start-up rebuilds the scene rather than doubling it.
    ClearScene();
    ReadLog log;
    for (const char* path : kWorldFiles)
        if (!LoadWorldFile(path, sceneObjects, log))
            log.AddMissing(path, "the file cannot be opened");
    // Taken before the key frames add their own problems. A missing "BoxMan" is reported only if
    // the world files gave none, as it may just follow from them.
    const bool worldFilesRead = log.problems.empty();
    figure = FindObject(sceneObjects, "BoxMan");
    if (figure)
        BuildFigureActions(*figure, log);
    else if (worldFilesRead)
        log.Add("Data/BoxData/BoxMan.txt", 0, "no object is named \"BoxMan\"");
    tickCounter = 0;
    figureScale = 1.0f;
    ReportProblems(log, log.OnlyMissingFiles());
}

void DrawSceneObjects() {
    GLint mode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    // Restored after drawing along with the matrix mode, on which the next frame's glLoadIdentity
    // depends.
    const bool normalize = glIsEnabled(GL_NORMALIZE);
    for (auto& object : sceneObjects) object->DrawObject();
    if (!normalize) glDisable(GL_NORMALIZE);
    glMatrixMode(static_cast<GLenum>(mode));
}

void AnimationTick() {
    // Index loops: an action started from inside a tick may run the key
    // dispatch, which must not invalidate the walk.
    if (tickCounter == 0)
        for (size_t i = 0; i < sceneObjects.size(); ++i) AdvanceAction(*sceneObjects[i]);
    // Counts 0 to 23 and wraps, so actions advance on one tick in 24 while objects move on each.
    tickCounter = (tickCounter + 1) % kTicksPerFrame;
    for (size_t i = 0; i < sceneObjects.size(); ++i) UpdateObject(*sceneObjects[i]);
}

// True means the name is known, even if there is no figure to act on.
bool FigureKeyName(const std::string& name) {
    for (const FigureKey& key : kFigureKeys) {
        if (name != key.name) continue;
        if (key.action) {
            SetAction(figure, key.action, key.repeat);
        } else if (figure) {
            figure->ang.y += key.turn;
            // A turn by key puts off the random action.
            figure->cycleCount = 0;
        }
        return true;
    }
    return false;
}

void ClearScene() {
    while (!sceneObjects.empty()) {
        // Taken off the list before its tree is deleted, so the list never holds a half-deleted
        // object.
        std::unique_ptr<CMyGLObject> object = std::move(sceneObjects.front());
        sceneObjects.erase(sceneObjects.begin());
        object->DeleteTree();
    }
    // Both point into what was just deleted.
    figure = nullptr;
    currentKeyFrame = nullptr;
}

bool HasFigure() {
    return figure != nullptr;
}

}  // namespace korvex
