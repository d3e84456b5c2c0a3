// libFuzzer entry for the key-frame reader: frames of any bytes are read,
// checked against a small figure and played, interrupted and resumed.
#include "tests/fuzz/scene_fuzz_input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    scene_fuzz::Silence();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!scene_fuzz::WriteInput(data, size)) return 0;
    korvex::ReadLog log;
    scene_fuzz::MakeFigure();
    korvex::CMyGLObject& figure = *korvex::figure;
    for (const char* name : {"Step", "rStraight"}) {
        auto action = std::make_unique<korvex::CMyAction>();
        action->name = name;
        korvex::LoadFrame(*action, scene_fuzz::InputPath(), log);
        korvex::LoadFrame(*action, scene_fuzz::InputPath(), log);
        for (const auto& frame : action->frames)
            korvex::CheckKeyFrame(figure, *frame, scene_fuzz::InputPath(), log);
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
