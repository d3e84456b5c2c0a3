// What the boxing scene's fuzzers share: the input as a file (the readers
// open paths), a small figure the key frames address, no message boxes.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "korvex/scene/figure.h"
#include "korvex/scene/scene.h"
#include "korvex/scene/world_file.h"
#include "platform/message_box.h"

namespace scene_fuzz {

inline std::string InputPath() {
    static const std::string path = "/tmp/korvex-scene-fuzz-" + std::to_string(::getpid()) + ".txt";
    return path;
}

inline bool WriteInput(const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(InputPath().c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && ok;
}

// BoxMan with a body, a joint and a leaf, as the frames address them.
inline void MakeFigure() {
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

class Quiet : public platform::MessagePresenter {
public:
    platform::MessageAnswer Show(const std::string&, const std::string&, platform::MessageIcon,
                                 platform::MessageButtons) override {
        return platform::MessageAnswer::Ok;
    }
};

inline void Silence() {
    static Quiet quiet;
    platform::SetMessagePresenter(&quiet);
}

}  // namespace scene_fuzz

