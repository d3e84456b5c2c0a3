// Lesson X4, the space flight: state and operations. Targets fly through a
// sky box over a height-map landscape, bounce off its walls and each other,
// burst into sparks, and can be picked with the mouse to ride along with.
#pragma once
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdint>
#include <span>
#include <vector>

#include "lessons/common/ball_scene.h"
#include "lessons/common/collision.h"
#include "lessons/common/lesson_kit.h"

namespace flight {

constexpr int kMaxTargets = 15;
constexpr int kExplosionCount = 20;
constexpr double kTargetRadius = 20.0;

struct Rgb {
    float r = 0, g = 0, b = 0;
};

struct State {
    // World.
    float worldHalfSize = 512.0f;
    std::vector<uint8_t> heightMap;  // 1024 x 1024 once init has run
    GLuint groundTextures[8] = {};
    GLuint skyTextures[8] = {};
    int groundIndex = 0, skyIndex = 0;
    GLuint sparkTexture = 0;
    int portholePair = 0, crosshairPair = 1;
    GLuint explosionList = 0;
    GLUquadric* targetQuadric = nullptr;
    lessons::CollisionPlane walls[6];

    // Cameras.
    lessons::CollisionVector flightCameraPosition{0, -50, 1000};
    lessons::CollisionVector flightCameraDirection{0, 0, -10};
    float flightCameraAngle = 0.0f;
    int autoRotate = 0;
    int chaseMode = 0;
    int selectedTarget = 0;
    lessons::CollisionVector chaseOffset{25, 25, 0};

    // Targets and explosions.
    int targetCount = 3;
    Rgb targetColours[kMaxTargets];
    lessons::CollisionVector targetPositions[kMaxTargets];
    lessons::CollisionVector targetOldPositions[kMaxTargets];
    lessons::CollisionVector targetVelocities[kMaxTargets];
    lessons::Explosion flightExplosions[kExplosionCount];

    // Motion settings.
    double flightStepTime = 0.6;
    int flightSoundOn = 1;
    lessons::CollisionVector flightGravity{0, 0, 0};

    bool viewDialogShown = false;
};
extern State state;

// Lesson operations.
int Init();
int Draw();
int Keys();
std::span<const int> HandledKeys();
std::span<const lessons::LessonValue> Values();  // the values panel's table
void Tick(int milliseconds);
void Mouse(int x, int y);
void Kill();

// World and drawing.
void SetWalls();
void PlaceFlightCamera();
void DrawTargetShape();
// Flat ground of 150 with up to hill-count round hills; rand() drawn in order.
void GenerateHeightField(int size, int hillCount, uint8_t* map);

// Targets, collisions and controls.
void AddTargetColour();
void ResetTargets();
void AddTarget();
void RemoveTarget();
lessons::StepReport StepFlight();
int PickTarget();
void ShowViewDialog();
void HideViewDialog();
// A button of the view dialog (Fore 1001, Aft 1002, Port 1004, Stbd 1005, Top 1006, Btm 1007).
void ApplyViewButton(int id);

}  // namespace flight
