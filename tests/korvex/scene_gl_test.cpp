// The ring and the figure drawn in a real context set up the way the view
// sets it up; with KORVEX_SHOTS=DIR the test also writes the pictures it
// checks (mid-step, mid-punch, mid-kick) as PNGs for looking at.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "korvex/scene/figure.h"
#include "korvex/scene/scene.h"
#include "platform/files/files.h"
#include "platform/ui/message_box.h"
#include "platform/window/screenshot.h"
#include "platform/window/window.h"
#include "tests/support/host_fixture.h"

namespace {

using korvex::CMyGLObject;
using Rgb = std::array<int, 3>;

constexpr int kWidth = 800, kHeight = 600;
constexpr float kViewDistance = -30.0f;

int64_t IgnoreMessages(platform::Window&, const platform::Message&) {
    return 0;
}

class SceneGlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        startDirectory = platform::CurrentDirectory();
        platform::SetMessagePresenter(&messages);
        ASSERT_TRUE(platform::RegisterWindowClass("SceneTest", IgnoreMessages));
        platform::PixelFormat format;
        window =
            platform::CreateAppWindow("SceneTest", "Scene", false, 0, 0, kWidth, kHeight, format);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(platform::SetPixelFormat(window, platform::ChoosePixelFormat(window, format)));
        context = platform::CreateGlContext(window);
        ASSERT_TRUE(context && platform::MakeCurrent(window, context));
        // The view's start-up: projection, scene state, light 1, the files.
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45.0, double(kWidth) / kHeight, 0.1, 100.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glShadeModel(GL_SMOOTH);
        glClearColor(0, 0, 0, 0.5f);
        glClearDepth(1.0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        const float ambient[] = {0.5f, 0.5f, 0.5f, 1}, diffuse[] = {1, 1, 1, 1},
                    position[] = {10, 100, 50, 1};
        glLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
        glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
        glLightfv(GL_LIGHT1, GL_POSITION, position);
        glEnable(GL_LIGHT1);
        glEnable(GL_LIGHTING);
        platform::ChangeDirectory(testing_support::StageDirectory());
        korvex::LoadSceneObjects();
    }

    void TearDown() override {
        korvex::ClearScene();
        platform::MakeCurrent(nullptr, nullptr);
        if (context) platform::DeleteGlContext(context);
        if (window) platform::DestroyAppWindow(window);
        platform::UnregisterWindowClass("SceneTest");
        platform::ShutdownWindows();
        platform::SetMessagePresenter(nullptr);
        platform::ChangeDirectory(startDirectory);
    }

    // One frame as the view draws it: the scene pushed back along z.
    void Draw() {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        glColor3f(1, 1, 1);
        glDisable(GL_LIGHTING);
        glTranslatef(0, 0, kViewDistance);
        korvex::DrawSceneObjects();
        glFinish();
    }

    void Run(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            korvex::AnimationTick();
            Draw();
        }
    }

    void Shot(const char* name) {
        if (const char* dir = std::getenv("KORVEX_SHOTS"))
            platform::WriteFramebufferPng(std::string(dir) + "/" + name + ".png", kWidth, kHeight);
    }

    static Rgb PixelAt(int x, int y) {
        unsigned char rgb[3] = {};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        return {rgb[0], rgb[1], rgb[2]};
    }

    // Where a point of the scene (before the view's translation) lands.
    static std::array<int, 2> ProjectScenePoint(double x, double y, double z) {
        GLdouble model[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, kViewDistance, 1};
        GLdouble projection[16];
        GLint viewport[4];
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        GLdouble wx, wy, wz;
        gluProject(x, y, z, model, projection, viewport, &wx, &wy, &wz);
        return {int(std::lround(wx)), int(std::lround(wy))};
    }

    // Where an object's origin landed at its last draw.
    static std::array<int, 2> ProjectObject(const CMyGLObject& object) {
        GLdouble model[16], projection[16];
        for (int i = 0; i < 16; ++i) model[i] = object.modelMatrix[i];
        GLint viewport[4];
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        GLdouble wx, wy, wz;
        gluProject(0, 0, 0, model, projection, viewport, &wx, &wy, &wz);
        return {int(std::lround(wx)), int(std::lround(wy))};
    }

    static std::string Describe(const Rgb& c) {
        return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " +
               std::to_string(c[2]) + ")";
    }

    std::string startDirectory;
    platform::MessageRecorder messages;
    platform::Window* window = nullptr;
    platform::GlContext* context = nullptr;
};

TEST_F(SceneGlTest, CanvasShowsBlueWhereTheRingFloorProjects) {
    ASSERT_TRUE(messages.entries.empty()) << messages.entries.front().text;
    ASSERT_TRUE(korvex::HasFigure());
    Draw();
    // Points of the canvas in front of the figure, below the front ropes.
    for (auto [x, z] : {std::pair{-7.5, 7.5}, std::pair{7.5, 7.5}, std::pair{-3.0, 5.0}}) {
        auto p = ProjectScenePoint(x, -4.4, z);
        Rgb c = PixelAt(p[0], p[1]);
        EXPECT_TRUE(c[2] > 90 && c[2] > c[0] + 40 && c[2] > c[1] + 20)
            << "expected the blue canvas at (" << x << ", " << z << "), saw " << Describe(c);
    }
    // Above the ring is the black background.
    Rgb sky = PixelAt(kWidth / 2, kHeight - 10);
    EXPECT_EQ(sky, (Rgb{0, 0, 0})) << Describe(sky);
}

TEST_F(SceneGlTest, FigureStandsOnTheCanvasInSkinAndGloves) {
    Run(30);
    CMyGLObject* chest = korvex::figure->FindByName("Chest");
    CMyGLObject* glove = korvex::figure->FindByName("Glove");
    ASSERT_TRUE(chest && glove);
    auto p = ProjectObject(*chest);
    Rgb skin = PixelAt(p[0], p[1]);
    EXPECT_TRUE(skin[0] > skin[1] && skin[1] > skin[2] && skin[0] > 120)
        << "expected skin on the chest, saw " << Describe(skin);
    p = ProjectObject(*glove);
    Rgb red = PixelAt(p[0], p[1]);
    EXPECT_TRUE(red[0] > 100 && red[0] > 2 * red[1] && red[0] > 2 * red[2])
        << "expected a red glove, saw " << Describe(red);
    // The lower foot sits on the canvas: its centre 4.2 below the scene's
    // origin (one tick of lag allowed).
    CMyGLObject* left = korvex::figure->FindByName("Left_Hip_Joint")->FindByName("Foot");
    CMyGLObject* right = korvex::figure->FindByName("Right_Hip_Joint")->FindByName("Foot");
    float lower = std::min(left->modelMatrix[13], right->modelMatrix[13]);
    EXPECT_NEAR(lower, -4.2f, 0.15f);
}

TEST_F(SceneGlTest, DrawObjectLeavesTheEnableStateAsItFoundIt) {
    const GLenum caps[] = {GL_DEPTH_TEST, GL_LIGHTING, GL_AUTO_NORMAL, GL_BLEND, GL_TEXTURE_2D};
    for (bool on : {false, true}) {
        for (GLenum cap : caps) on ? glEnable(cap) : glDisable(cap);
        GLint depthBefore = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
        for (auto& object : korvex::sceneObjects) object->DrawObject();
        for (GLenum cap : caps)
            EXPECT_EQ(bool(glIsEnabled(cap)), on) << "capability 0x" << std::hex << cap;
        GLint depthAfter = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
        EXPECT_EQ(depthAfter, depthBefore);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(SceneGlTest, ACubeTakesTheCurrentNormalOnEveryFace) {
    // A lit cube turned to show three faces: with one normal for all of
    // them they shade alike (as flat as a silhouette), and the normal is still the one set before.
    CMyGLObject cube;
    cube.kind = korvex::CUBE_OBJ;
    cube.lbh = {4, 0, 0};
    cube.ang = {30, 45, 0};
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0, 0, kViewDistance);
    glNormal3f(0.6f, 0.8f, 0);
    cube.DrawObject();
    glFinish();
    GLfloat normal[3] = {};
    glGetFloatv(GL_CURRENT_NORMAL, normal);
    EXPECT_FLOAT_EQ(normal[0], 0.6f);
    EXPECT_FLOAT_EQ(normal[1], 0.8f);
    EXPECT_FLOAT_EQ(normal[2], 0);
    const int cx = kWidth / 2, cy = kHeight / 2;
    const Rgb top = PixelAt(cx, cy + 60), left = PixelAt(cx - 45, cy - 30),
              right = PixelAt(cx + 45, cy - 30);
    EXPECT_GT(top[1], 20) << "the cube is drawn: " << Describe(top);
    // The light stands at a point, so its direction drifts a little across the cube.
    for (const Rgb& side : {left, right})
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(side[i], top[i], 4) << Describe(side) << " against " << Describe(top);
}

TEST_F(SceneGlTest, PicturesMidStepMidPunchAndMidKick) {
    Run(36);  // half-way into the second step frame
    Shot("korvex_step");
    auto* shoulder = korvex::figure->FindByName("Right_Shoulder_Joint");
    korvex::FigureKeyName("A");
    Run(12 + 24);  // back to the guard, then half-way out
    Shot("korvex_punch");
    EXPECT_GT(shoulder->ang.z, 45.0f) << "the right arm is on its way out";
    Run(60);
    korvex::FigureKeyName("C");
    Run(48 + 16);  // through the recovery and the chamber, then half-way out
    Shot("korvex_kick");
    auto* hip = korvex::figure->FindByName("Left_Hip_Joint");
    EXPECT_GT(hip->ang.z, 60.0f) << "the left leg is up";
}

}  // namespace
