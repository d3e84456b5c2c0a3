// Lesson X4's world and drawing: the texture sets, the sky box, the
// landscape from the raw height map, the targets' saucer shape with its
// porthole decoration, the spark bursts, the cameras and the crosshair.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "flight/flight.h"
#include "flight/view_dialog.h"
#include "images/textures.h"
#include "lessons/common/height_map.h"
#include "lessons/common/lesson_kit.h"

namespace flight {

// Sets up, draws and releases a flight scene, with nearly all of its data in the one state object
// defined here. Init has to run first, because Draw reads the quadric, targets, textures, spark
// list and height map that it prepares. Draw places the camera, paints the targets, sky box,
// landscape and sparks in world space, and adds the crosshair last in view coordinates. Kill gives
// the GL objects back and closes the view dialog. GenerateHeightField stands apart and just fills
// its caller's buffer.
State state;

namespace {

using lessons::CollisionVector;

constexpr int kCell = 16;
constexpr float kCrosshairHalfSize = 16.0f;

// Where the previous init put its two image/mask pairs, so that a re-init in
// the same run reuses those entries instead of filling the table.
int previousPairBase = -1;

// One table entry holds two texture names, the image in the low 16 bits and the mask in the high
// 16: 0x00050004 gives image 4 and mask 5. An index outside the table gives 0.
GLuint PairImage(int pair) {
    if (pair < 0 || pair >= images::kMaxImageMaskPairs) return 0;
    return images::imageMaskPairs[pair] & 0xFFFFu;
}
GLuint PairMask(int pair) {
    if (pair < 0 || pair >= images::kMaxImageMaskPairs) return 0;
    uint32_t mask = images::imageMaskPairs[pair] >> 16;
    return mask == 0xFFFFu ? 0 : mask;
}

void LoadTextures() {
    const std::vector<std::string> files = {
        "data/boden.jpg",  "data/marble.jpg", "data/Base.jpg",   "data/Bumps.jpg",
        "data/Glass.jpg",  "data/Lights.jpg", "data/Wand.jpg",   "data/Logo.bmp",
        "data/zodiak.jpg", "data/sky_01.jpg", "data/sky_02.jpg", "data/sky_03.jpg",
        "data/sky_04.jpg", "data/sky_05.jpg", "data/sky_06.jpg", "data/Logo.bmp"};
    int made = images::LoadGLTexturesImages(files);
    // The order of the list matters: the first eight files are ground, the next eight sky. With
    // made at 10, all ground slots and sky slots 0 and 1 are filled, and the other six sky slots
    // become 0.
    for (int i = 0; i < 8; ++i) {
        state.groundTextures[i] = i < made ? images::imageTextures[i] : 0;
        state.skyTextures[i] = i + 8 < made ? images::imageTextures[i + 8] : 0;
    }
    // The count is wound back only while the previous two pairs still end the table: a base of 3
    // and a count of 5 go back to 3. If other pairs were added since, the count stays and they are
    // not overwritten.
    if (previousPairBase >= 0 && images::imageMaskPairCount == previousPairBase + 2)
        images::imageMaskPairCount = previousPairBase;
    previousPairBase = images::imageMaskPairCount;
    state.portholePair = images::LoadGLTexturesImageMask("data/PortHoles_1.bmp", true);
    state.crosshairPair = images::LoadGLTexturesImageMask("data/Crosshair.bmp", true);
    state.sparkTexture = images::LoadImageTexture("data/Spark.bmp");
    if (state.sparkTexture == 0xFFFFFFFFu) state.sparkTexture = 0;
}

void Face(const float (*corners)[5]) {
    for (int i = 0; i < 4; ++i) {
        glTexCoord2f(corners[i][0], corners[i][1]);
        glVertex3f(corners[i][2], corners[i][3], corners[i][4]);
    }
}

void DrawSkyBox() {
    const float h = state.worldHalfSize;
    // A corner is texture s and t, then x, y and z. The corners run counter-clockwise as seen from
    // inside the box, so with GL's default winding face culling keeps them; a reversed face would
    // vanish. There is no bottom face, since the landscape lies there.
    const float faces[5][4][5] = {
        {{0, 0, -h, h, -h}, {1, 0, h, h, -h}, {1, 1, h, h, h}, {0, 1, -h, h, h}},      // top
        {{0, 1, h, h, h}, {0, 0, h, -h, h}, {1, 0, -h, -h, h}, {1, 1, -h, h, h}},      // z = +h
        {{0, 1, -h, h, -h}, {0, 0, -h, -h, -h}, {1, 0, h, -h, -h}, {1, 1, h, h, -h}},  // z = -h
        {{0, 1, h, h, -h}, {0, 0, h, -h, -h}, {1, 0, h, -h, h}, {1, 1, h, h, h}},      // x = +h
        {{0, 1, -h, h, h}, {0, 0, -h, -h, h}, {1, 0, -h, -h, -h}, {1, 1, -h, h, -h}},  // x = -h
    };
    glEnable(GL_TEXTURE_2D);
    state.skyIndex %= 8;
    glBindTexture(GL_TEXTURE_2D, state.skyTextures[state.skyIndex]);
    glColor3f(1, 1, 1);
    glBegin(GL_QUADS);
    for (const auto& face : faces) Face(face);
    glEnd();
}

void TerrainVertex(const uint8_t* map, int mx, int mz, bool textured) {
    if (textured)
        glTexCoord2f(float(mx) / 1024.0f, float(mz) / 1024.0f);
    else
        lessons::HeightColour(map, mx, mz);
    glVertex3i(mx, lessons::HeightAt(map, mx, mz), 1024 - mz);
}

void DrawTerrain(const uint8_t* map, GLuint texture) {
    const GLboolean lit = glIsEnabled(GL_LIGHTING);
    const bool textured = texture != 0;
    if (textured) {
        glDisable(GL_LIGHTING);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
    } else {
        glEnable(GL_LIGHTING);
    }
    glBegin(GL_QUADS);
    for (int x = 0; x < lessons::kHeightMapSide; x += kCell) {
        for (int e = 0; e < lessons::kHeightMapSide; e += kCell) {
            const int f = e + kCell;
            // TerrainVertex mirrors z (map row 0 lands at z 1024, row 1024 at 0), and with that
            // mirroring this corner order makes the quads face upwards. Another order would let
            // culling remove the ground seen from above.
            TerrainVertex(map, x, f, textured);
            TerrainVertex(map, x, e, textured);
            TerrainVertex(map, x + kCell, e, textured);
            TerrainVertex(map, x + kCell, f, textured);
        }
    }
    glEnd();
    glColor4f(1, 1, 1, 1);
    if (lit) glEnable(GL_LIGHTING);
}

// The saucer's decoration: the mask darkens the hull where the picture will
// show, the picture is then added over it.
void DecorationPass(GLuint first, GLuint second) {
    // These five switches are read before any of them changes and put back at the end. The blend
    // function and the bound texture stay as the second pass leaves them.
    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), lighting = glIsEnabled(GL_LIGHTING),
                    blend = glIsEnabled(GL_BLEND), texture = glIsEnabled(GL_TEXTURE_2D),
                    colourMaterial = glIsEnabled(GL_COLOR_MATERIAL);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    // Multiplies what is on screen by the incoming colour: an incoming 0 blackens the hull, an
    // incoming 1 keeps it. The additive pass below then shows the picture unmixed where the hull
    // went black.
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    // Makes s the object's x and t its y. GL takes these before the squash in DrawTargetShape, so
    // t still spans the full radius up and down and the picture is projected along z.
    const GLfloat sPlane[] = {1, 0, 0, 0}, tPlane[] = {0, 1, 0, 0};
    glTexGenfv(GL_S, GL_OBJECT_PLANE, sPlane);
    glTexGenfv(GL_T, GL_OBJECT_PLANE, tPlane);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    glBindTexture(GL_TEXTURE_2D, first);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // Both passes repeat exactly the geometry of the hull already drawn, so with the depth test
    // on, the depth function must accept equal depths or the decoration would not appear.
    DrawTargetShape();
    glBlendFunc(GL_ONE, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, second);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    DrawTargetShape();
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    auto restore = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
    restore(GL_BLEND, blend);
    restore(GL_DEPTH_TEST, depth);
    restore(GL_LIGHTING, lighting);
    restore(GL_TEXTURE_2D, texture);
    restore(GL_COLOR_MATERIAL, colourMaterial);
}

// A textured square over the scene, added to it (black adds nothing).
void OverlayQuad(GLuint texture, float w, float h) {
    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), lighting = glIsEnabled(GL_LIGHTING),
                    blend = glIsEnabled(GL_BLEND), textured = glIsEnabled(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_ONE, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(-w, -h, 0);
    glTexCoord2f(1, 0);
    glVertex3f(w, -h, 0);
    glTexCoord2f(1, 1);
    glVertex3f(w, h, 0);
    glTexCoord2f(0, 1);
    glVertex3f(-w, h, 0);
    glEnd();
    if (depth) glEnable(GL_DEPTH_TEST);
    if (lighting) glEnable(GL_LIGHTING);
    if (!blend) glDisable(GL_BLEND);
    if (!textured) glDisable(GL_TEXTURE_2D);
}

void DrawCrosshair() {
    int x = 0, y = 0;
    lessons::MouseInView(x, y);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, lessons::ViewWidth(), 0, lessons::ViewHeight(), -1, 1);
    // The mouse's y counts down from the top, GL's up from the bottom: in a view 600 high, y 100
    // becomes 500.
    glTranslatef(float(x), float(lessons::ViewHeight() - y), 0);
    OverlayQuad(PairImage(state.crosshairPair), kCrosshairHalfSize, kCrosshairHalfSize);
    glPopMatrix();
    // Draw starts with glLoadIdentity before it selects a matrix, so leaving the projection
    // selected here would make the next draw wipe the perspective.
    glMatrixMode(GL_MODELVIEW);
}

}  // namespace

void PlaceFlightCamera() {
    if (state.chaseMode) {
        // The eye rides at the target plus the offset and looks at the point one velocity step
        // ahead. A target at (10,0,0) with velocity (2,0,0) and offset (0,5,-20) gives an eye at
        // (10,5,-20) looking at (12,0,0).
        const CollisionVector& p = state.targetPositions[state.selectedTarget];
        const CollisionVector& v = state.targetVelocities[state.selectedTarget];
        const CollisionVector& o = state.chaseOffset;
        gluLookAt(p.x + o.x, p.y + o.y, p.z + o.z, p.x + v.x, p.y + v.y, p.z + v.z, 0, 1, 0);
    } else {
        const CollisionVector& e = state.flightCameraPosition;
        const CollisionVector& d = state.flightCameraDirection;
        gluLookAt(e.x, e.y, e.z, e.x + d.x, e.y + d.y, e.z + d.z, 0, 1, 0);
        // Coming after gluLookAt, this turns the world about its own vertical axis through the
        // origin, not about the eye.
        glRotatef(state.flightCameraAngle, 0, 1, 0);
    }
}

void DrawTargetShape() {
    glPushMatrix();
    glScalef(1.0f, 0.3f, 1.0f);
    gluSphere(state.targetQuadric, kTargetRadius, 20, 20);
    glPopMatrix();
}

void GenerateHeightField(int size, int hillCount, uint8_t* map) {
    // Hill centres keep 100 cells away from the edges, so the modulus below needs a size above
    // 200; a size of 1024 gives centres from 100 to 923. The map must hold size times size bytes.
    if (!map || size <= 200) return;
    struct Hill {
        int cx, cz, h;
    };
    std::vector<Hill> hills(size_t(hillCount > 0 ? hillCount : 0));
    for (int i = 0; i < size * size; ++i) map[i] = 150;
    for (Hill& hill : hills) {
        hill.cx = 100 + std::rand() % (size - 200);
        hill.cz = 100 + std::rand() % (size - 200);
        hill.h = 100 - std::rand() % 150;
    }
    for (int a = 0; a < size; ++a) {
        for (int b = 0; b < size; ++b) {
            // The highest hill wins instead of the sum, and starting at 0 makes hills of negative
            // height count for nothing. Since h is at most 100, a byte ends between 150 and 250
            // and cannot wrap.
            int best = 0;
            for (const Hill& hill : hills) {
                double d2 =
                    double(a - hill.cx) * (a - hill.cx) + double(b - hill.cz) * (b - hill.cz);
                // A hill of height 100 seen from 100 cells away has d2 = 10000, so exp(-1) * 100
                // cuts to 36 and the byte becomes 186.
                int v = int(std::exp(-0.0001 * d2) * hill.h);
                if (v >= best) best = v;
            }
            uint8_t& byte = map[size_t(b) * size + a];
            byte = uint8_t(byte + best);
        }
    }
}

void SetWalls() {
    using V = CollisionVector;
    state.walls[0] = {V(0, -292, 0), V(0, 1, 0)};
    state.walls[1] = {V(492, 0, 0), V(-1, 0, 0)};
    state.walls[2] = {V(-492, 0, 0), V(1, 0, 0)};
    state.walls[3] = {V(0, 0, 492), V(0, 0, -1)};
    state.walls[4] = {V(0, 0, -492), V(0, 0, 1)};
    state.walls[5] = {V(0, 492, 0), V(0, -1, 0)};
}

int Init() {
    lessons::ClaimLessonId("X4");
    lessons::FindDataDirectory();
    lessons::SetPerspective(50.0f, 10.0f, 3000.0f);
    lessons::ApplyProjection();

    SetWalls();
    // A full-screen toggle runs init again without kill: never keep two quadrics.
    if (state.targetQuadric) gluDeleteQuadric(state.targetQuadric);
    state.targetQuadric = gluNewQuadric();
    gluQuadricTexture(state.targetQuadric, GL_TRUE);
    state.targetCount = 0;
    for (int i = 0; i < 10; ++i) AddTargetColour();
    ResetTargets();
    // The selection outlives a repeated init, but PlaceFlightCamera indexes the targets with it
    // unchecked, so it must lie below the count.
    if (state.selectedTarget >= state.targetCount) state.selectedTarget = 0;

    lessons::SetUpBallSceneState();
    glEnable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);

    LoadTextures();
    state.explosionList = lessons::BuildExplosionList();
    state.heightMap.resize(lessons::kHeightMapBytes, 0);
    lessons::LoadRawHeightMap("Data/Terrain.raw", lessons::kHeightMapBytes, state.heightMap.data());
    return 1;
}

int Draw() {
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    PlaceFlightCamera();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    for (int i = 0; i < state.targetCount; ++i) {
        glPushMatrix();
        const CollisionVector& p = state.targetPositions[i];
        glTranslated(p.x, p.y, p.z);
        glColor3f(state.targetColours[i].r, state.targetColours[i].g, state.targetColours[i].b);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        glEnable(GL_AUTO_NORMAL);
        // The scaling in DrawTargetShape also distorts the normals; without normalising, the hull
        // would be lit wrongly.
        glEnable(GL_NORMALIZE);
        glDisable(GL_TEXTURE_2D);
        DrawTargetShape();
        DecorationPass(PairMask(state.portholePair), PairImage(state.portholePair));
        glPopMatrix();
        // Host commands between targets keep a slow frame responsive; a
        // command that would release the window waits until this draw returns.
        lessons::ProcessHostCommands();
    }

    DrawSkyBox();
    glPushMatrix();
    const float h = state.worldHalfSize;
    glTranslatef(-h, -h, -h);
    state.groundIndex %= 8;
    DrawTerrain(state.heightMap.empty() ? nullptr : state.heightMap.data(),
                state.groundTextures[state.groundIndex]);
    glPopMatrix();

    glEnable(GL_TEXTURE_2D);
    lessons::DrawExplosions(state.flightExplosions, state.sparkTexture, state.explosionList);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();

    // Has to follow the pop above: the crosshair sets its own projection but relies on a modelview
    // matrix free of the camera.
    DrawCrosshair();
    glFlush();
    return 1;
}

void Kill() {
    images::DeleteImageTextures();
    glDeleteLists(state.explosionList, 1);
    state.explosionList = 0;
    if (state.targetQuadric) gluDeleteQuadric(state.targetQuadric);
    // Cleared so that a later Init does not delete the same quadric a second time.
    state.targetQuadric = nullptr;
    DestroyViewDialog();
}

}  // namespace flight
