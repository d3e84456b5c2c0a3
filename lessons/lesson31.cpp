// Lesson 31: model loading. A textured model is read from a MilkShape 3D
// file (its vertices, triangles, groups and materials) and turns about the
// vertical axis; each group is drawn with its material's texture, or plain
// when it has none.
#include "lessons/lesson31.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "lessons/common/lesson_kit.h"
#include "lessons/lessons.h"
#include "platform/ui/message_box.h"

namespace lesson31 {

State state;

int Init() {
    lessons::ClaimLessonId("31");
    lessons::FindDataDirectory();
    float fovY, zNear, zFar;
    lessons::GetPerspective(fovY, zNear, zFar);
    lessons::SetPerspective(fovY, 1.0f, 1000.0f);

    // A new model each visit; the old one's textures went with its context.
    state.model = std::make_unique<lessons::MilkshapeModel>();
    if (!state.model->loadModelData("data/model.ms3d")) {
        platform::ShowMessage("Couldn't load the model data\\model.ms3d", "Error",
                              platform::MessageIcon::Error);
        return 0;
    }

    glEnable(GL_TEXTURE_2D);
    lessons::StandardSceneState();
    return 1;
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(75, 75, 75, 0, 0, 0, 0, 1, 0);
    glRotatef(state.modelAngle, 0.0f, 1.0f, 0.0f);
    if (state.model) state.model->render();
    state.modelAngle += 1.0f;  // per drawn frame, also while stopped
    return 1;
}

void Kill() {
    if (state.model) state.model->deleteTextures();
    state.model.reset();
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr lessons::LessonValue kValues[] = {
    {"modelAngle", &state.modelAngle, Number, 0, 360, "the model's turn about y, degrees"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson31
