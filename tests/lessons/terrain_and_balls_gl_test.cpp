// Lessons 30, 34 and 45 in a real context: the balls in their room, both
// landscapes drawn (45 with and without vertex buffers), and the refusals
// of missing and ill-sized data files.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "host/host.h"
#include "host/registry.h"
#include "host/shared_state.h"
#include "lessons/common/extension_probe.h"
#include "lessons/common/height_map.h"
#include "lessons/lesson30.h"
#include "lessons/lesson34.h"
#include "lessons/lesson45.h"
#include "platform/files/files.h"
#include "platform/media/image.h"
#include "platform/media/sound.h"
#include "tests/support/host_fixture.h"
#include "tests/support/scratch_data.h"
#include "tools/assetgen/writers.h"

namespace {

using testing_support::GlHostTest;
using Rgb = std::array<uint8_t, 3>;

using testing_support::Recorded;
using testing_support::ScratchData;

// The test repeats the lesson's camera outside the lesson, so that PixelAtObject can turn a point
// of the room into a screen position. It then checks colours at chosen points and afterwards runs
// the physics without drawing.
TEST_F(GlHostTest, Lesson30DrawsColouredBallsInATexturedRoom) {
    platform::SoundRecorder sounds;
    platform::ScopedSoundPlayer player(&sounds);
    ASSERT_TRUE(StartLesson("30"));
    // With following off and the angle at 0 the view stands still, and the fixed gluLookAt below
    // matches it. Any other value here would send the probes to the wrong pixels.
    lesson30::state.followBall = 0;
    lesson30::state.cameraAngle = 0;
    DrawOnly();  // the first frame still has init's texture on the balls
    DrawOnly();
    auto camera = [] { gluLookAt(0, -50, 1000, 0, -50, 990, 0, 1, 0); };
    // The eye is at z 1000 and looks towards smaller z, so adding 19 moves the probe from the
    // ball's centre towards the viewer.
    const lessons::CollisionVector& white = lesson30::state.ballPositions[1];
    Rgb ball = PixelAtObject(camera, white.x, white.y, white.z + 19);
    EXPECT_GT(ball[0], 100) << "white ball 1 in front, lit grey";
    // Equal channels mean pure grey; a texture with colour in it would tint the ball and pull them
    // apart.
    EXPECT_TRUE(ball[0] == ball[1] && ball[1] == ball[2]) << "untextured white";
    Rgb backWall = PixelAtObject(camera, 250, 100, -320);
    EXPECT_GT(int(backWall[0]) + backWall[1] + backWall[2], 60)
        << "the back wall is textured, not black";
    EXPECT_GE(backWall[2], backWall[0]) << "blue-grey wall panels";

    // Run until the balls have hit something: bursts start, sound is asked for.
    for (int tick = 0; tick < 3000 && sounds.entries.empty(); ++tick) host::TickCurrentLesson();
    // The loop above stops at the first recorded sound. Its limit of 3000 ticks lets a run without
    // a hit end in failed expectations and not hang. An explosion counts as started once its alpha
    // is above 0.
    bool burst = false;
    for (const auto& e : lesson30::state.explosions) burst = burst || e.alpha > 0;
    EXPECT_TRUE(burst);
    EXPECT_FALSE(sounds.entries.empty());
    // EXPECT_FALSE lets the test go on after a failure, so the list is checked again before its
    // first entry is read.
    if (!sounds.entries.empty()) {
        EXPECT_EQ(sounds.entries[0].path, "Data/Explode.wav");
        EXPECT_EQ(sounds.entries[0].mode, platform::SoundMode::Async);
    }
}

// The lesson loads its pictures by relative path, so moving the working directory to a scratch
// folder is enough to make them missing.
TEST_F(GlHostTest, Lesson30WithAMissingPictureFailsItsInitAndTheProgramGoesOn) {
    ScratchData scratch("lesson30_missing");
    platform::ChangeDirectory(scratch.Root());
    EXPECT_FALSE(StartLesson("30"));
    EXPECT_TRUE(Recorded(messages, "Initialization Failed."));
    // The working directory belongs to the whole process: without this step the second start, and
    // later tests too, would look in the scratch folder.
    platform::ChangeDirectory(testing_support::StageDirectory());
    EXPECT_TRUE(StartLesson("30"))
        << "still running, and the lesson starts once the files are there";
}

TEST_F(GlHostTest, Lesson30FullScreenTogglesKeepOneQuadric) {
    ASSERT_TRUE(StartLesson("30"));
    for (int i = 0; i < 2; ++i) {
        GLUquadric* before = lesson30::state.quadric;
        // Key 13 is Enter, and together with ctrlHeld it asks for the full-screen toggle. Two
        // rounds go there and back, and each one runs the lesson's init again.
        host::ctrlHeld = 1;
        host::keyState[13] = 1;
        host::ProcessFrameCommands();
        // The toggle replaces the window, and the draw after the loop needs one, so a null pointer
        // ends the test here.
        ASSERT_NE(host::mainWindow, nullptr);
        EXPECT_NE(lesson30::state.quadric, nullptr);
        (void)before;  // the old one is deleted by the re-init (checked under the sanitizers)
    }
    DrawOnly();
}

TEST_F(GlHostTest, Lesson34DrawsBlueTerrainBrighterWhereHigher) {
    ASSERT_TRUE(StartLesson("34"));
    // HeightAt below reads through a raw pointer, so a map of the wrong size must stop the test
    // first.
    ASSERT_EQ(lesson34::state.heightData.size(), lessons::kHeightMapBytes);
    DrawOnly();
    const float s = lesson34::state.heightScale;
    // This repeats the lesson's camera and scale for the probe. The scale is copied when the
    // lambda is made, so the lambda has to be used before the Down key changes heightScale.
    auto view = [s] {
        gluLookAt(212, 60, 194, 186, 55, 171, 0, 1, 0);
        glScalef(s, 1.5f * s, s);
    };
    // The near corner of the map (1008, 1008) faces the camera.
    const uint8_t* map = lesson34::state.heightData.data();
    int x = 1008, y = 1008;
    // The map's y becomes the object's z and the height its y. Going 2 below the surface keeps the
    // probe on the terrain and off its upper edge.
    Rgb near = PixelAtObject(view, x, lessons::HeightAt(map, x, y) - 2, y);
    EXPECT_EQ(near[0], 0);
    EXPECT_EQ(near[1], 0);
    EXPECT_GT(near[2], 0) << "blue terrain";
    // PixelAt counts y from the bottom, so 590 lies near the top of the picture.
    EXPECT_EQ(PixelAt(400, 590), (Rgb{0, 0, 0})) << "black sky above";

    float before = lesson34::state.heightScale;
    KeyDown(40);  // Down: steeper
    host::ProcessFrameCommands();
    KeyUp(40);
    EXPECT_GT(lesson34::state.heightScale, before);
}

// Both paths draw the same landscape; only where its vertices live differs.
TEST_F(GlHostTest, Lesson45DrawsTheSameMeshWithAndWithoutVertexBuffers) {
    // The lesson is run twice, first with the extension and then with it masked, and the same
    // pixel is compared across both runs.
    ASSERT_TRUE(StartLesson("45"));
    ASSERT_NE(lesson45::state.mesh, nullptr);
    ASSERT_TRUE(lessons::IsExtensionSupported("GL_ARB_vertex_buffer_object")) << "Mesa offers them";
    EXPECT_EQ(lesson45::state.useBuffers, 1);
    // The count is width * height * 6 / 16, two triangles for each block of 4 by 4 samples. A map
    // of 1024 by 1024 gives 1048576 * 6 / 16 = 393216.
    EXPECT_EQ(lesson45::state.mesh->vertexCount, 393216);
    EXPECT_TRUE(lesson45::state.mesh->vertices.empty()) << "client copy released after the upload";
    EXPECT_NE(lesson45::state.mesh->vertexBuffer, 0u);
    DrawOnly();
    EXPECT_NE(host::mainWindow->Title().find(", Using VBOs"), std::string::npos)
        << host::mainWindow->Title();
    Rgb withBuffers = PixelAt(400, 100);
    EXPECT_GT(withBuffers[0], 30) << "grey landscape in the lower half";
    // The lesson goes before its window, as its GL objects belong to that window's context. The
    // second run then starts from nothing and has to choose its path again.
    host::KillCurrentLesson();
    host::CloseMainWindow();

    // The mask has to be set before the start, because the lesson picks its path in init. It is
    // lifted before the ASSERT, so that a failed start cannot leave it on for later tests.
    lessons::MaskExtension("GL_ARB_vertex_buffer_object");
    clock.Advance(2000);  // the title is due again
    bool started = StartLesson("45");
    lessons::MaskExtension(nullptr);
    ASSERT_TRUE(started);
    EXPECT_EQ(lesson45::state.useBuffers, 0);
    // Without buffers the client copy is what gets drawn, so it must stay: three floats for each
    // vertex.
    EXPECT_EQ(lesson45::state.mesh->vertices.size(), 393216u * 3);
    EXPECT_EQ(lesson45::state.mesh->vertexBuffer, 0u);
    DrawOnly();
    EXPECT_NE(host::mainWindow->Title().find(", Not Using VBOs"), std::string::npos)
        << host::mainWindow->Title();
    EXPECT_TRUE(ColourNear(PixelAt(400, 100), withBuffers));
    host::KillCurrentLesson();
    EXPECT_EQ(lesson45::state.mesh, nullptr);
}

TEST_F(GlHostTest, Lesson45RefusesAHeightMapWhoseSidesAreNotMultiplesOfFour) {
    ScratchData scratch("lesson45_odd");
    // 30 and 22 both leave 2 when divided by 4. The largest grey is 29 * 8 = 232, which still fits
    // a byte.
    assetgen::Picture odd(30, 22);
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 30; ++x)
            odd.SetBytes(x, y, uint8_t(x * 8), uint8_t(x * 8), uint8_t(x * 8));
    ASSERT_TRUE(assetgen::WriteBmp24(scratch.Path("Data/terrain.bmp"), odd));
    platform::ChangeDirectory(scratch.Root());
    EXPECT_FALSE(StartLesson("45"));
    EXPECT_TRUE(Recorded(messages, "must be multiples of 4"));
    EXPECT_TRUE(Recorded(messages, "Error Loading Heightmap"));
    EXPECT_EQ(lesson45::state.mesh, nullptr);

    // The same path is overwritten with sides that divide by 4. The pixels are left unset, since
    // only the vertex count is checked: 32 * 24 * 6 / 16 = 288.
    assetgen::Picture fine(32, 24);
    ASSERT_TRUE(assetgen::WriteBmp24(scratch.Path("Data/terrain.bmp"), fine));
    ASSERT_TRUE(StartLesson("45"));
    EXPECT_EQ(lesson45::state.mesh->vertexCount, 32 * 24 * 6 / 16);
    DrawOnly();
    host::KillCurrentLesson();
    platform::ChangeDirectory(testing_support::StageDirectory());
}

// Each texel lies on the height it was made from: t counts rows from the
// top of the picture, as the heights do.
TEST_F(GlHostTest, Lesson45TextureFallsOnTheHeightsItWasMadeFrom) {
    ScratchData scratch("lesson45_rows");
    assetgen::Picture rows(32, 32);  // row y from the top has grey y * 8
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            rows.SetBytes(x, y, uint8_t(y * 8), uint8_t(y * 8), uint8_t(y * 8));
    ASSERT_TRUE(assetgen::WriteBmp24(scratch.Path("Data/terrain.bmp"), rows));
    platform::ChangeDirectory(scratch.Root());
    ASSERT_TRUE(StartLesson("45"));
    std::vector<uint8_t> texels(32 * 32 * 3);
    glBindTexture(GL_TEXTURE_2D, lesson45::state.mesh->textureName);
    // With alignment 1 the rows come back without padding, so row r begins at byte r * 32 * 3, as
    // the index in the loop expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    platform::Image picture;
    ASSERT_TRUE(platform::LoadImageFile(scratch.Path("Data/terrain.bmp"), picture));
    // A second mesh is built from the same file because the lesson's own one may have dropped its
    // client vertices after the upload.
    lesson45::TerrainMesh mesh;
    ASSERT_TRUE(lesson45::BuildHeightMapMesh(picture, 1.0f, 4.0f, mesh));
    // Six vertices make one block, so a step of 7 moves on by one corner each time and samples all
    // six.
    for (int i = 0; i < mesh.vertexCount; i += 7) {
        const float t = mesh.texCoords[size_t(i) * 2 + 1];
        // At t = 1 the product is 32, one past the last row, so it is held to 31.
        const int row = std::min(31, int(t * 32));
        // The first texel stands for its whole row, as the grey is the same across it.
        // Neighbouring rows differ by 8, so 8.5 allows a vertex on the border to fall one row off,
        // but not two.
        EXPECT_NEAR(texels[size_t(row) * 32 * 3], mesh.vertices[size_t(i) * 3 + 1], 8.5)
            << "the texel under vertex " << i << " has its height's grey";
    }
    host::KillCurrentLesson();
    platform::ChangeDirectory(testing_support::StageDirectory());
}

}  // namespace
