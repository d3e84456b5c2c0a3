// Lesson 39: physics simulations. Three point masses are stepped by one small
// engine: one moving at constant velocity, one thrown under gravity, one on a
// spring. Each tick is cut into fixed steps; slow motion divides simulated
// time by ten, and the clock on screen counts simulated seconds.
#include "lessons/lesson39.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "lessons/common/format_text.h"
#include "lessons/common/lesson_kit.h"
#include "lessons/lessons.h"
#include "platform/input/keys.h"

namespace lesson39 {

// Runs three independent one-mass simulations and draws them over a grid with text labels. Init
// builds whichever simulations are absent and then the font lists, which have to exist before Draw
// can print anything. Tick scales real time by the slow-motion ratio and advances all three
// simulations together, while Draw only reads their positions. The key actions and the value table
// write the same ratio in the shared state, so a change from either takes effect at the next Tick.
// Kill releases the lists and simulations and leaves null or zero behind, which Init relies on to
// build them anew.
State state;

namespace {

using lessons::Vec3;

constexpr int kListCount = 256, kGlyphCount = 255;
constexpr float kMaxStep = 0.1f;

void BuildFont() {
    state.fontBase = glGenLists(kListCount);
    // No face name: the system's default face, bold, 12 pixels.
    platform::FontRequest font{"", -12, platform::kFontWeightBold, false};
    platform::BuildOutlineFontLists(font, 0, kGlyphCount, state.fontBase, 0.0f, 0.0f, state.glyphs);
}

// The text ends at x instead of starting there, and the matrix comes back as it was without a
// push. With x = -5 and a width of 3, drawing starts at -8, the glyph advances carry it to -5, and
// the last translate adds 5 to return to 0. This holds only while TextWidth sums the same advances
// that the lists apply.
template <class... Args>
void DrawOutlineText(float x, float y, float z, const char* format, Args... args) {
    const std::string text = lessons::FormatText(format, args...);
    if (text.empty()) return;
    const float width = TextWidth(text);
    glTranslatef(x - width, y, z);
    // The list base is global GL state, so it is saved here and restored after the call.
    glPushAttrib(GL_LIST_BIT);
    glListBase(state.fontBase);
    glCallLists(GLsizei(text.size()), GL_UNSIGNED_BYTE, text.data());
    glPopAttrib();
    // Each glyph list moved the matrix on by its own advance.
    glTranslatef(-x, -y, -z);
}

struct Look {
    const char* label;
    GLubyte r, g, b;
    float pointSize;
};

// A null anchor means no connecting line. The colour set for the label also serves the point and
// the line.
void DrawMasses(const lessons::Simulation& simulation, const Look& look, const Vec3* anchor) {
    for (int i = 0; i < simulation.massCount; ++i) {
        const lessons::PointMass* mass = simulation.massAt(i);
        if (!mass) continue;
        const Vec3& p = mass->position;
        glColor3ub(look.r, look.g, look.b);
        DrawOutlineText(p.x, p.y + 1, p.z, look.label);
        glPointSize(look.pointSize);
        glBegin(GL_POINTS);
        glVertex3f(p.x, p.y, p.z);
        glEnd();
        if (anchor) {
            glBegin(GL_LINES);
            glVertex3f(p.x, p.y, p.z);
            glVertex3f(anchor->x, anchor->y, anchor->z);
            glEnd();
        }
    }
}

void DrawGrid() {
    glColor3ub(0, 0, 255);
    glBegin(GL_LINES);
    // Both ends are included, giving 41 lines each way, one unit apart, in the plane z = 0.
    for (int i = -20; i <= 20; ++i) {
        glVertex3f(float(i), 20, 0);
        glVertex3f(float(i), -20, 0);
        glVertex3f(20, float(i), 0);
        glVertex3f(-20, float(i), 0);
    }
    glEnd();
}

void NormalMotion() {
    state.slowMotionRatio = 1.0f;
}
void SlowMotion() {
    state.slowMotionRatio = 10.0f;
}

// Function key codes are consecutive, so F1 + 1 is F2 and F1 + 2 is F3, as the on-screen hints
// say.
constexpr lessons::KeyAction kKeys[] = {
    {platform::vk::F1 + 1, NormalMotion},
    {platform::vk::F1 + 2, SlowMotion},
};
// Derived from the action table, so a key added there is reported by HandledKeys as well.
constexpr auto kHandledKeys = lessons::KeyCodes(kKeys);

}  // namespace

float TextWidth(const std::string& text) {
    float width = 0.0f;
    // Plain char may be signed; unsigned keeps bytes above 127 within the 256 glyph entries.
    for (unsigned char c : text) width += state.glyphs[c].cellIncX;
    return width;
}

void BuildSimulations() {
    // Each simulation is checked on its own, so an existing one keeps its position and velocity.
    if (!state.constantVelocity) {
        state.constantVelocity = std::make_unique<lessons::ConstantVelocity>();
        lessons::PointMass* m = state.constantVelocity->massAt(0);
        m->position = {0, 0, 0};
        m->velocity = {1, 0, 0};
    }
    if (!state.motionUnderGravitation) {
        state.motionUnderGravitation =
            std::make_unique<lessons::MotionUnderGravitation>(Vec3{0, -9.81f, 0});
        lessons::PointMass* m = state.motionUnderGravitation->massAt(0);
        m->position = {-10, 0, 0};
        m->velocity = {10, 15, 0};
    }
    if (!state.massConnectedWithSpring) {
        state.massConnectedWithSpring =
            std::make_unique<lessons::MassConnectedWithSpring>(2.0f, Vec3{0, -5, 0});
        lessons::PointMass* m = state.massConnectedWithSpring->massAt(0);
        m->position = {10, -5, 0};
        m->velocity = {0, 0, 0};
    }
}

int Init() {
    lessons::ClaimLessonId("39");
    // Built here rather than once at start-up, so a visit after kill has
    // objects again; a full-screen toggle (init without kill) keeps them.
    BuildSimulations();
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glShadeModel(GL_SMOOTH);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    BuildFont();
    return 1;
}

int Draw() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 0, 40, 0, 0, 0, 0, 1, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawGrid();
    if (state.constantVelocity)
        DrawMasses(*state.constantVelocity, {"Mass with constant vel", 255, 0, 0, 4}, nullptr);
    if (state.motionUnderGravitation)
        DrawMasses(*state.motionUnderGravitation, {"Motion under gravitation", 255, 255, 0, 4},
                   nullptr);
    if (state.massConnectedWithSpring)
        DrawMasses(*state.massConnectedWithSpring, {"Mass connected with spring", 0, 255, 0, 8},
                   &state.massConnectedWithSpring->anchor);
    glColor3ub(255, 255, 255);
    DrawOutlineText(-5, 14, 0, "Time elapsed (seconds): %.2f", double(state.elapsedSeconds));
    DrawOutlineText(-5, 13, 0, "Slow motion ratio: %.2f", double(state.slowMotionRatio));
    DrawOutlineText(-5, 12, 0, "Press F2 for normal motion");
    DrawOutlineText(-5, 11, 0, "Press F3 for slow motion");
    glFlush();
    return 1;
}

std::span<const int> HandledKeys() {
    return kHandledKeys;
}

int Keys() {
    return lessons::HandleKeys(kKeys);
}

// At ratio 10 a 15 ms tick gives 0.0015 simulated seconds; at ratio 1 it gives 0.015. The ratio is
// a divisor and must not be zero.
void Tick(int milliseconds) {
    float dt = float(unsigned(milliseconds)) / 1000.0f;
    dt /= state.slowMotionRatio;
    state.elapsedSeconds += dt;
    lessons::AdvanceInSteps(dt, kMaxStep,
                            {state.constantVelocity.get(), state.motionUnderGravitation.get(),
                             state.massConnectedWithSpring.get()});
}

void Kill() {
    // glGenLists returns 0 when it fails, so 0 stands for no lists. The count must match the one
    // reserved in BuildFont.
    if (state.fontBase) glDeleteLists(state.fontBase, kListCount);
    state.fontBase = 0;
    // The casts give the three pointer types one common base, which the braced list needs to
    // deduce its element type.
    for (lessons::Simulation* s :
         {static_cast<lessons::Simulation*>(state.constantVelocity.get()),
          static_cast<lessons::Simulation*>(state.motionUnderGravitation.get()),
          static_cast<lessons::Simulation*>(state.massConnectedWithSpring.get())})
        if (s) s->freeMasses();
    state.constantVelocity.reset();
    state.motionUnderGravitation.reset();
    state.massConnectedWithSpring.reset();
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr lessons::LessonValue kValues[] = {
    {"slowMotionRatio", &state.slowMotionRatio, Number, 1, 20,
     "real seconds per simulated second (F2, F3)"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson39
