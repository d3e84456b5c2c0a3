// libFuzzer entry for the boxing scene's readers: world files (FUZZ_WORLD)
// and key frames played on a small figure (FUZZ_KEYFRAME). Whatever the
// bytes, reading ends, stays bounded and the figure stays playable.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "korvex/scene/figure.h"
#include "korvex/scene/scene.h"
#include "korvex/scene/world_file.h"
#include "platform/message_box.h"

namespace {

std::string InputPath() {
    static const std::string path = "/tmp/korvex-scene-fuzz-" + std::to_string(::getpid()) + ".txt";
    return path;
}

bool WriteInput(const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(InputPath().c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && ok;
}

// BoxMan with a body, a joint and a leaf, as the frames address them.
void MakeFigure() {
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
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static platform::StderrPresenter quiet;
    platform::SetMessagePresenter(&quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!WriteInput(data, size)) return 0;
    korvex::ReadLog log;
#if defined(FUZZ_WORLD)
    korvex::ObjectList objects;
    korvex::LoadWorldFile(InputPath(), objects, log);
    // What was read writes and reads back without trouble.
    const std::string copy = InputPath() + ".copy";
    if (korvex::WriteWorldFile(copy, objects)) {
        korvex::ObjectList again;
        korvex::LoadWorldFile(copy, again, log);
        if (again.size() != objects.size()) __builtin_trap();
    }
    std::remove(copy.c_str());
#else
    MakeFigure();
    korvex::CMyGLObject& figure = *korvex::figure;
    auto action = std::make_unique<korvex::CMyAction>();
    action->name = "Step";
    korvex::LoadFrame(*action, InputPath(), log);
    korvex::LoadFrame(*action, InputPath(), log);
    for (const auto& frame : action->frames) korvex::CheckKeyFrame(figure, *frame, InputPath(), log);
    figure.currentAction = action.get();
    figure.actions.push_back(std::move(action));
    korvex::tickCounter = 0;
    for (int tick = 0; tick < 60; ++tick) korvex::AnimationTick();
    korvex::FigureKeyName("A");
    for (int tick = 0; tick < 30; ++tick) korvex::AnimationTick();
    korvex::ClearScene();
#endif
    return 0;
}
