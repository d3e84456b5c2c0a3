// The host's window in a real context: the resize rule's projection, and the
// shared GL state a kill leaves behind.
#include <GL/gl.h>

#include "host/host.h"
#include "host/registry.h"
#include "host/shared_state.h"
#include "platform/window/frame_fence.h"
#include "tests/support/host_fixture.h"

namespace {

using testing_support::GlHostTest;

std::array<double, 16> Matrix(GLenum which) {
    std::array<double, 16> m{};
    glGetDoublev(which, m.data());
    return m;
}

// An unattended run's swap waits for the frame before it, so the driver's
// queue stays one frame deep; a person's run does not wait.
TEST_F(GlHostTest, SwapsWaitForThePreviousFrameOnlyWhenAsked) {
    ASSERT_TRUE(StartLesson("05"));
    const uint64_t before = platform::FramesWaitedFor();
    for (int i = 0; i < 3; ++i) IdlePass();
    EXPECT_EQ(platform::FramesWaitedFor(), before);
    platform::SetSwapWaitsForDrawing(true);
    for (int i = 0; i < 3; ++i) IdlePass();
    platform::SetSwapWaitsForDrawing(false);
    // The first swap sets the fence the second waits for.
    EXPECT_GE(platform::FramesWaitedFor(), before + 2);
    EXPECT_LE(platform::FramesWaitedFor(), before + 3);
}

TEST_F(GlHostTest, ResizeWithZeroHeightUsesOne) {
    ASSERT_TRUE(StartLesson("01"));
    host::ResizeView(640, 0);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 640);
    EXPECT_EQ(viewport[3], 1);
    auto p = Matrix(GL_PROJECTION_MATRIX);
    // Perspective with aspect 640: x scale = cot(fov/2) / aspect.
    EXPECT_NEAR(p[0] * 640.0, p[5], 1e-6 * p[5]);
    EXPECT_EQ(host::viewHeight, 1);
    GLint mode;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
}

TEST_F(GlHostTest, OrthographicResizeGivesPixelCoordinatesFromTheTopLeft) {
    ASSERT_TRUE(StartLesson("01"));
    host::orthoProjection = 1;
    host::ResizeView(800, 600);
    auto p = Matrix(GL_PROJECTION_MATRIX);
    // x' = 2x/800 - 1, y' = -2y/600 + 1
    EXPECT_NEAR(p[0], 2.0 / 800, 1e-9);
    EXPECT_NEAR(p[5], -2.0 / 600, 1e-9);
    EXPECT_NEAR(p[12], -1.0, 1e-9);
    EXPECT_NEAR(p[13], 1.0, 1e-9);
}

TEST_F(GlHostTest, ResetLeavesProjectionCurrentAndTheFeaturesOff) {
    ASSERT_TRUE(StartLesson("05"));
    glEnable(GL_FOG);
    glEnable(GL_LIGHT0);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_COLOR_MATERIAL);
    glClearColor(1, 1, 1, 1);
    host::KillCurrentLesson();
    for (GLenum cap :
         {GL_LIGHTING, GL_FOG, GL_LIGHT0, GL_LIGHT1, GL_TEXTURE_2D, GL_BLEND, GL_DEPTH_TEST,
          GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_COLOR_MATERIAL, GL_CULL_FACE})
        EXPECT_FALSE(glIsEnabled(cap)) << "capability 0x" << std::hex << cap;
    GLint mode;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_PROJECTION);
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(clear[0] + clear[1] + clear[2] + clear[3], 0.0f);
    EXPECT_FLOAT_EQ(host::projectionNear, 0.1f);
}

TEST_F(GlHostTest, TheContextHasDepthAndStencil) {
    ASSERT_TRUE(StartLesson("01"));
    GLint depth = 0, stencil = 0, doubleBuffer = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    glGetIntegerv(GL_DOUBLEBUFFER, &doubleBuffer);
    EXPECT_GE(depth, 16);
    EXPECT_GE(stencil, 8);
    EXPECT_TRUE(doubleBuffer);
}

}  // namespace
