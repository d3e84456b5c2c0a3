// libFuzzer entry for the key-frame reader: frames of any bytes are read,
// checked against a small figure and played, interrupted and resumed.
#include "korvex/scene/figure.h"
#include "korvex/scene/scene.h"
#include "tests/fuzz/fuzz_common.h"

namespace {

// BoxMan with both hips and their feet, as the frames address them.
korvex::CMyGLObject& MakeFigure() {
    korvex::ClearScene();
    auto figure = std::make_unique<korvex::CMyGLObject>();
    figure->name = "BoxMan";
    for (const char* name : {"Left_Hip_Joint", "Right_Hip_Joint"}) {
        auto hip = std::make_unique<korvex::CMyGLObject>();
        hip->name = name;
        hip->children.push_back(std::make_unique<korvex::CMyGLObject>());
        hip->children[0]->name = "Foot";
        figure->children.push_back(std::move(hip));
    }
    korvex::figure = figure.get();
    korvex::sceneObjects.push_back(std::move(figure));
    return *korvex::figure;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzing::WriteInput(data, size, ".txt");
    korvex::ReadLog log;
    korvex::CMyGLObject& figure = MakeFigure();
    for (const char* name : {"Step", "rStraight"}) {
        auto action = std::make_unique<korvex::CMyAction>();
        action->name = name;
        korvex::LoadFrame(*action, path, log);
        korvex::LoadFrame(*action, path, log);
        for (const auto& frame : action->frames) korvex::CheckKeyFrame(figure, *frame, path, log);
        figure.actions.push_back(std::move(action));
    }
    figure.currentAction = figure.actions[0].get();
    korvex::tickCounter = 0;
    for (int tick = 0; tick < 60; ++tick) korvex::AnimationTick();
    korvex::FigureKeyName("A");
    for (int tick = 0; tick < 60; ++tick) korvex::AnimationTick();
    korvex::ClearScene();
    return 0;
}
