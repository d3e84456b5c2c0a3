// Lesson 35's video and lesson state, for tests.
#pragma once
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdint>
#include <vector>

#include "platform/media/video.h"

namespace lesson35 {

constexpr int kFrameSide = 256;  // the texture every video frame is stretched to

struct State {
    // The video: one set for the current run of the lesson.
    platform::Video video;
    std::vector<uint8_t> framePixels;  // kFrameSide x kFrameSide, RGB
    int32_t videoWidth = 0, videoHeight = 0;
    int32_t lastFrame = 0;   // frames in the stream
    int32_t msPerFrame = 0;  // 0 while no video is open
    int32_t currentFrame = 0;
    int32_t nextTime = 0;       // ms of video time since the last wrap
    int32_t textureFrame = -1;  // the frame the texture shows now

    float angle = 0;
    int32_t effect = 0;  // 0 cube, 1 sphere, 2 cylinder
    uint8_t showBackground = 1;
    uint8_t sphereMapping = 1;
    GLUquadric* quadric = nullptr;
    GLuint texture = 0;
};
extern State state;

}  // namespace lesson35
