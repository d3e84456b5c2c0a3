// The figure's actions: named lists of key frames read from small text
// files; every 24 ticks the figure takes the next frame and its joints turn
// toward the frame's angles in 24 equal steps. A looping action plays on,
// a counted one plays its passes and gives way to the one it interrupted.
#pragma once
#include <cstdio>
#include <string>

#include "korvex/scene/objects.h"
#include "korvex/scene/world_file.h"

namespace korvex {

// Scene state shared by the view's drawing and the figure's ticks.
extern ObjectList sceneObjects;
extern CMyGLObject* figure;
extern int32_t tickCounter;  // 0 to 23
extern CMyScene* currentKeyFrame;
extern float figureScale;

constexpr int kTicksPerFrame = 24;
constexpr size_t kDeepestActionStack = 16;
constexpr float kWalkLimit = 6.0f;
constexpr float kFootLevel = -4.2f;

struct FigureActionFiles {
    const char* name;
    int frames;
};
inline constexpr FigureActionFiles kFigureActions[] = {
    {"Step", 4}, {"rStraight", 2}, {"lStraight", 2}, {"lKick", 3}, {"rKick", 3},
};
// "Data/BoxData/" + name + "_" + "%02d.txt" of number (from 1).
std::string KeyFramePath(const char* actionName, int number);

// Says where a key frame does not fit the figure (a record cut short, a
// third line that is not "<ang>", angles that are not three numbers).
void CheckKeyFrame(const CMyGLObject& figureObject, const CMyScene& frame, const std::string& path,
                   ReadLog& log);
void BuildFigureActions(CMyGLObject& figureObject, ReadLog& log);
void LoadFrame(CMyAction& action, const std::string& path, ReadLog& log);
void AdvanceAction(CMyGLObject& object);
void ApplyFrame(CMyGLObject& object, size_t& index);
void UpdateObject(CMyGLObject& object);
void SetAction(CMyGLObject* object, const std::string& name, int32_t repeat);
CMyAction* FindAction(CMyGLObject& object, const std::string& name);
StackedAction PopAction(CMyGLObject& object);

// The pseudo-random source of the random behaviour (the C library's,
// never seeded); tests install their own.
using RandomSource = int (*)();
void SetFigureRandom(RandomSource source);

// A key frame in the layout the frames are read in: a title line, then four
// lines per object in pre-order, the third its "<ang>" target.
void WriteKeyFrame(const CMyGLObject& root, std::FILE* file, const std::string& title);

}  // namespace korvex
