// The figure's actions: frame sequencing, interruption and resumption,
// the random behaviour, interpolation toward a key frame, the walk inside
// the ring, and the shipped data watched for a minute of ticks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "korvex/scene/figure.h"
#include "korvex/scene/scene.h"
#include "platform/files/files.h"
#include "platform/ui/message_box.h"
#include "tests/support/host_fixture.h"

namespace {

using korvex::CMyAction;
using korvex::CMyGLObject;
using korvex::CMyScene;

// A scripted pseudo-random sequence (then zeros).
std::vector<int> script;
// The read position in script. SetUp resets both together, because an index left past the end of a
// shorter new script would make Scripted return nothing but zeros.
size_t scriptAt = 0;
int Scripted() {
    return scriptAt < script.size() ? script[scriptAt++] : 0;
}

// A figure "BoxMan" with one limb "Arm"; frame f of action a sets the arm's
// x angle to 100 * (action index + 1) + f, so the angle step names the frame.
class FigureTest : public ::testing::Test {
  protected:
    // Rebuilds the scene from whatever state it is in, so a test may call it again midway, as
    // ActionSequencingTable does for its rows. ClearScene goes first so that the new figure is the
    // only object in the list.
    void SetUp() override {
        korvex::ClearScene();
        korvex::SetKeyNameDispatch(nullptr);
        script.clear();
        scriptAt = 0;
        korvex::SetFigureRandom(Scripted);
        korvex::sceneObjects.push_back(std::make_unique<CMyGLObject>());
        CMyGLObject& figure = *korvex::sceneObjects.back();
        figure.name = "BoxMan";
        figure.children.push_back(std::make_unique<CMyGLObject>());
        figure.children[0]->name = "Arm";
        int actionIndex = 0;
        for (const auto& files : korvex::kFigureActions) {
            auto action = std::make_unique<CMyAction>();
            action->name = files.name;
            // Counted up before the frames are made, so the first action's frames carry 101, 102
            // and so on, and the second frame of the third action carries 302.
            ++actionIndex;
            for (int f = 1; f <= files.frames; ++f)
                action->frames.push_back(Frame(actionIndex * 100 + f));
            figure.actions.push_back(std::move(action));
        }
        figure.currentAction = figure.actions[0].get();
        korvex::figure = &figure;
        // From 0 the very first tick brings up frame 1 and leaves the counter at 1, the value
        // NextFrame waits for.
        korvex::tickCounter = 0;
        korvex::figureScale = 1;
    }
    void TearDown() override {
        korvex::ClearScene();
        korvex::SetFigureRandom(nullptr);
    }

    static std::unique_ptr<CMyScene> Frame(float armX) {
        auto frame = std::make_unique<CMyScene>();
        char ang[64];
        std::snprintf(ang, sizeof ang, "   <ang>  %g 0 0", armX);
        frame->lines = {"<KeyFrame>",   "<name> <BoxMan>", "<pos>", "<ang> 0 0 0", "</GLObject>",
                        "<name> <Arm>", "<pos>",           ang,     "</GLObject>"};
        return frame;
    }

    CMyGLObject& Figure() { return *korvex::figure; }
    CMyGLObject& Arm() { return *korvex::figure->children[0]; }
    // The frame being played, as "Step 2": its action and number.
    std::string Playing() {
        // Compares addresses, not contents, so two frames with the same text would still be told
        // apart. Frame numbers count from 1, as in the action tables.
        for (auto& action : Figure().actions)
            for (size_t i = 0; i < action->frames.size(); ++i)
                if (action->frames[i].get() == korvex::currentKeyFrame)
                    return action->name + " " + std::to_string(i + 1);
        return "none";
    }
    // Ticks up to and including the next frame change.
    void NextFrame() {
        // The body runs before the test, so a call made while the counter already stands at 1
        // still goes on to the following frame.
        do korvex::AnimationTick();
        while (korvex::tickCounter != 1);
    }
};

TEST_F(FigureTest, StepLoopsFromItsFirstFrameForever) {
    korvex::AnimationTick();
    EXPECT_EQ(Playing(), "Step 1");
    // Starts at 1 because the tick above was the frame's first; 23 more make 24, and the next one
    // changes the frame.
    for (int i = 1; i < 24; ++i) korvex::AnimationTick();
    EXPECT_EQ(Playing(), "Step 1") << "a frame lasts 24 ticks";
    const char* expected[] = {"Step 2", "Step 3", "Step 4", "Step 1", "Step 2"};
    for (const char* e : expected) {
        NextFrame();
        EXPECT_EQ(Playing(), e);
    }
}

TEST_F(FigureTest, KeyFrameAnglesAreReachedIn24Ticks) {
    korvex::AnimationTick();
    // The step is the distance to the key angle divided by the frame's length: from 0 to 101 in 24
    // ticks is about 4.208 a tick.
    EXPECT_FLOAT_EQ(Arm().angStep.x, 101.0f / 24);
    for (int i = 1; i < 24; ++i) korvex::AnimationTick();
    // The tick that loads the frame also moves the arm, so 24 ticks in total cover the whole way.
    // The tolerance takes up the rounding of 24 float additions.
    EXPECT_NEAR(Arm().ang.x, 101, 1e-3);
    korvex::AnimationTick();  // Step 2 starts from where the arm is
    EXPECT_NEAR(Arm().angStep.x, (102.0f - 101) / 24, 1e-4);
    EXPECT_FLOAT_EQ(Figure().ang.x, 0) << "the figure's own angles do not follow frames";
}

// A row: key names pressed (or "tick" / "frame"), then the frame playing.
struct SequenceCase {
    // The steps and the expected frames run in parallel: one name is recorded after each step, key
    // presses included, so both lists must have the same length.
    const char* what;
    std::vector<std::string> steps;
    std::vector<std::string> playing;
    size_t stacked = 0;  // interrupted actions waiting at the end (-1: not checked)
};

TEST_F(FigureTest, ActionSequencingTable) {
    const SequenceCase cases[] = {
        {"A starts rStraight at its second frame; two passes, then Step from its start",
         {"tick", "A", "tick", "frame", "frame", "frame"},
         {"Step 1", "rStraight 2", "rStraight 1", "rStraight 2", "Step 1", "Step 2"}},
        {"A again does not restart it",
         {"tick", "A", "A", "tick"},
         {"Step 1", "rStraight 2", "rStraight 2", "rStraight 1"},
         1},
        {"C during rStraight: lKick plays twice, rStraight resumes with its pass left",
         {"tick", "A", "tick", "C", "tick", "frame", "frame", "frame", "frame", "frame", "frame",
          "frame"},
         {"Step 1", "rStraight 2", "rStraight 1", "lKick 2", "lKick 3", "lKick 1", "lKick 2",
          "lKick 3", "rStraight 1", "rStraight 2", "Step 1", "Step 2"}},
        {"B plays three passes",
         {"tick", "B", "tick", "frame", "frame", "frame", "frame", "frame"},
         {"Step 1", "lStraight 2", "lStraight 1", "lStraight 2", "lStraight 1", "lStraight 2",
          "Step 1", "Step 2"}},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh figure for the row; otherwise the stacked actions and pass counts of the row
        // before would carry over.
        SetUp();
        std::vector<std::string> seen;
        for (const std::string& step : c.steps) {
            if (step == "tick")
                korvex::AnimationTick();
            else if (step == "frame")
                NextFrame();
            else
                korvex::FigureKeyName(step);
            seen.push_back(Playing());
        }
        EXPECT_EQ(seen, c.playing);
        // Zero, the default, skips this check. The row that presses A twice sets 1: Step alone
        // waits, so the second press stacked nothing.
        if (c.stacked) {
            EXPECT_EQ(Figure().actionStack.size(), c.stacked) << "no restart";
        }
    }
}

TEST_F(FigureTest, InterruptedCountedActionResumesWithItsOwnCount) {
    // rStraight, interrupted by lKick, which rStraight interrupts again: the
    // inner rStraight's count must not end the outer one's for good.
    korvex::AnimationTick();
    // After these three keys Step, the first rStraight and lKick wait while the second rStraight
    // plays, so one action is under way twice with two different counts.
    korvex::FigureKeyName("A");
    korvex::FigureKeyName("C");
    korvex::FigureKeyName("A");
    // The limit of 40 frame changes turns a count that does not run out into a failed expectation
    // instead of an endless loop.
    for (int i = 0; i < 40 && Figure().currentAction->name != "Step"; ++i) NextFrame();
    EXPECT_EQ(Figure().currentAction->name, "Step") << "every counted action ended";
    EXPECT_TRUE(Figure().actionStack.empty());
}

TEST_F(FigureTest, ResumeStackIsBoundedAndKeepsItsBase) {
    korvex::AnimationTick();
    const char* keys[] = {"A", "C", "B", "D"};
    // Neighbouring keys differ, so no press is dropped as a repeat of the action already playing,
    // and each one asks for another interruption.
    for (int i = 0; i < 100; ++i) korvex::FigureKeyName(keys[i % 4]);
    EXPECT_LE(Figure().actionStack.size(), korvex::kDeepestActionStack);
    ASSERT_FALSE(Figure().actionStack.empty());
    // The front is the oldest entry. Step must survive there when the stack is full, because it is
    // what the figure falls back to once the counted actions have ended.
    EXPECT_EQ(Figure().actionStack.front().action->name, "Step");
    for (int i = 0; i < 200 && Figure().currentAction->name != "Step"; ++i) NextFrame();
    EXPECT_EQ(Figure().currentAction->name, "Step");
}

TEST_F(FigureTest, ActionWithoutFramesEndsAtOnce) {
    korvex::FindAction(Figure(), "lKick")->frames.clear();
    korvex::AnimationTick();
    // Moving on to the second frame makes the result below telling: Step comes back at frame 1, so
    // it starts over and does not resume its place.
    NextFrame();  // Step 2
    korvex::FigureKeyName("C");
    EXPECT_EQ(Figure().currentAction->name, "Step");
    EXPECT_EQ(Playing(), "Step 1");
}

TEST_F(FigureTest, FrameWithoutAnAngleLineStopsTheJoint) {
    korvex::AnimationTick();
    ASSERT_NE(Arm().angStep.x, 0);
    // The edits work on a scene already set up because a frame's lines are read when the frame
    // comes up, not before. Indices 1 and 2 are Step 2 and Step 3.
    auto& frames = korvex::FindAction(Figure(), "Step")->frames;
    frames[1]->lines[7] = "<lbh> 1 2 3";  // the arm's record without "<ang>"
    frames[2]->lines.resize(5);           // a frame that ends before the arm
    NextFrame();
    EXPECT_EQ(Arm().angStep.x, 0);
    NextFrame();
    EXPECT_EQ(Arm().angStep.x, 0);
    const float held = Arm().ang.x;
    // Ten ticks stay inside the 24 of Step 3, so no new frame can give the arm another step
    // meanwhile.
    for (int i = 0; i < 10; ++i) korvex::AnimationTick();
    EXPECT_EQ(Arm().ang.x, held);
}

TEST_F(FigureTest, EleventhAdvanceDrawsAnActionAndATurn) {
    std::vector<std::string> dispatched;
    // Static, so that the lambda below can reach it without a capture; it points at this run's
    // local list.
    static std::vector<std::string>* sink = nullptr;
    sink = &dispatched;
    korvex::SetKeyNameDispatch([](const std::string& name) {
        sink->push_back(name);
        korvex::FigureKeyName(name);
    });
    script = {3, 1};  // "D", then an odd number: turn right by 29
    // The first of these changes brings up Step 1 itself, so ten of them end on Step 2 and the
    // eleventh is the first to draw from the script.
    for (int i = 0; i < 10; ++i) NextFrame();
    EXPECT_TRUE(dispatched.empty());
    NextFrame();
    EXPECT_EQ(dispatched, (std::vector<std::string>{"D"}));
    // Right turns lower the heading, as VK_RIGHT does, so 29 to the right of 0 is -29.
    EXPECT_FLOAT_EQ(Figure().ang.y, -29);
    // The nested advance applied rKick 2; the outer one moved on to rKick 3.
    EXPECT_EQ(Playing(), "rKick 3");
    // The lambda writes through sink into a local vector, so it must be unhooked before that
    // vector goes. ShippedSceneTest does not reset the dispatch itself.
    korvex::SetKeyNameDispatch(nullptr);
}

TEST_F(FigureTest, TurnKeysTurnAndResetTheCycle) {
    // Any value but 0 would do: it shows that a turn key starts the count toward the next random
    // action afresh.
    Figure().cycleCount = 7;
    EXPECT_TRUE(korvex::FigureKeyName("VK_LEFT"));
    EXPECT_FLOAT_EQ(Figure().ang.y, 5);
    EXPECT_EQ(Figure().cycleCount, 0);
    EXPECT_TRUE(korvex::FigureKeyName("VK_RIGHT"));
    EXPECT_TRUE(korvex::FigureKeyName("VK_RIGHT"));
    // One left turn and two right turns of 5 degrees: 5 - 5 - 5 = -5.
    EXPECT_FLOAT_EQ(Figure().ang.y, -5);
    EXPECT_FALSE(korvex::FigureKeyName("VK_SPACE"));
    EXPECT_FALSE(korvex::FigureKeyName("T"));
}

TEST_F(FigureTest, WalksAlongItsHeadingAndStaysInTheSquare) {
    korvex::AnimationTick();
    EXPECT_NEAR(Figure().pos.x, 0.1, 1e-6) << "heading 0 walks along +x";
    EXPECT_NEAR(Figure().pos.z, 0, 1e-6);
    // Back to the origin, so that the next tick's move can be read directly from the position.
    Figure().pos = {0, 0, 0};
    Figure().ang.y = 90;
    korvex::AnimationTick();
    EXPECT_NEAR(Figure().pos.z, -0.1, 1e-6) << "heading 90 walks along -z";
    // Over the rope at x: back on it, and from then on it slides along it,
    // its heading its own.
    Figure().pos = {6.05f, 0, 0};
    // At -30 a tick moves 0.1 * cos 30 = 0.087 along x and 0.05 along +z. The x part is cut back
    // to 6 while the z part is kept, which makes the slide.
    Figure().ang.y = -30;
    korvex::AnimationTick();
    EXPECT_FLOAT_EQ(Figure().pos.x, 6);
    EXPECT_NEAR(Figure().pos.z, 0.05, 1e-6);
    for (int i = 1; i <= 20; ++i) {
        korvex::AnimationTick();
        EXPECT_FLOAT_EQ(Figure().pos.x, 6) << "tick " << i << ": it stays at the rope";
        EXPECT_NEAR(Figure().pos.z, 0.05 * (i + 1), 1e-5) << "tick " << i;
        EXPECT_FLOAT_EQ(Figure().ang.y, -30) << "the rope does not turn it";
    }
    // Into the corner: both ways stopped; turned back in, it walks off.
    Figure().pos = {6, 0, 5.98f};
    // At -45 both parts are about 0.071, so z would go from 5.98 to 6.05 and is held at 6. The
    // second tick shows that the corner keeps holding.
    Figure().ang.y = -45;
    korvex::AnimationTick();
    korvex::AnimationTick();
    EXPECT_FLOAT_EQ(Figure().pos.x, 6);
    EXPECT_FLOAT_EQ(Figure().pos.z, 6);
    Figure().ang.y = 180;
    korvex::AnimationTick();
    EXPECT_NEAR(Figure().pos.x, 5.9, 1e-5);
    EXPECT_FLOAT_EQ(Figure().pos.z, 6);
}

TEST_F(FigureTest, WalksWithoutFramesAndNeverDividesByAZeroScale) {
    korvex::FindAction(Figure(), "Step")->frames.clear();
    korvex::figureScale = 0;
    // Feet, so the height correction would run.
    for (const char* hip : {"Left_Hip_Joint", "Right_Hip_Joint"}) {
        auto joint = std::make_unique<CMyGLObject>();
        joint->name = hip;
        joint->children.push_back(std::make_unique<CMyGLObject>());
        joint->children[0]->name = "Foot";
        // Element 13 of a column-major matrix is the y translation. Nothing is drawn in this test,
        // so the foot stays 3 below the origin as set here.
        joint->children[0]->modelMatrix[13] = -3;
        Figure().children.push_back(std::move(joint));
    }
    // A height the correction would replace. It must come through the ticks at scale 0 untouched,
    // while the walk still covers 30 * 0.1 = 3 along x.
    Figure().pos.y = 1.5f;
    for (int i = 0; i < 30; ++i) korvex::AnimationTick();
    EXPECT_FLOAT_EQ(Figure().pos.y, 1.5f);
    EXPECT_NEAR(Figure().pos.x, 3.0, 1e-4);
    korvex::figureScale = 1;
    korvex::AnimationTick();
    // With a usable scale the height follows from the foot alone: the foot's depth of 3 plus the
    // foot level, with nothing left of the earlier 1.5.
    EXPECT_FLOAT_EQ(Figure().pos.y, 3 + korvex::kFootLevel);
}

// The shipped files, loaded as the view does, watched for a minute of ticks.
class ShippedSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        startDirectory = platform::CurrentDirectory();
        platform::SetMessagePresenter(&messages);
        korvex::SetFigureRandom(nullptr);
        // A fixed seed repeats the same std::rand sequence from run to run.
        std::srand(1);
    }
    // The presenter points at a member of this fixture and must be unhooked before the fixture is
    // destroyed. The working directory belongs to the whole process, so it is put back for later
    // tests.
    void TearDown() override {
        korvex::ClearScene();
        platform::SetMessagePresenter(nullptr);
        platform::ChangeDirectory(startDirectory);
    }
    std::string startDirectory;
    platform::MessageRecorder messages;
};

TEST_F(ShippedSceneTest, FigureWalksPunchesAndKicksInsideTheRingForAMinute) {
    platform::ChangeDirectory(testing_support::StageDirectory());
    korvex::LoadSceneObjects();
    // The streamed text is evaluated only when the assertion fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(messages.entries.empty()) << messages.entries.front().text;
    ASSERT_TRUE(korvex::HasFigure());
    ASSERT_EQ(korvex::figure->actions.size(), 5u);
    for (const auto& action : korvex::figure->actions)
        EXPECT_FALSE(action->frames.empty()) << action->name;
    std::set<std::string> played;
    float largestAngle = 0;
    // A struct and not a lambda, because it calls itself for the children. The largest angle is
    // gathered through the reference across the whole walk.
    struct Walker {
        float& largest;
        void operator()(const CMyGLObject& o) const {
            for (float a : {o.ang.x, o.ang.y, o.ang.z}) largest = std::max(largest, std::fabs(a));
            for (const auto& c : o.children) (*this)(*c);
        }
    };
    // At 24 ticks a frame this is about 166 frame changes, enough for many random draws.
    for (int tick = 0; tick < 4000; ++tick) {
        korvex::AnimationTick();
        played.insert(korvex::figure->currentAction->name);
        ASSERT_LE(std::fabs(korvex::figure->pos.x), 6.0f);
        ASSERT_LE(std::fabs(korvex::figure->pos.z), 6.0f);
        float heading = korvex::figure->ang.y;
        // The figure's own heading adds up over its turns and may pass 180 without any limb
        // spinning. It is zeroed for the measurement only and put back, or the walk would lose its
        // direction.
        korvex::figure->ang.y = 0;
        Walker{largestAngle}(*korvex::figure);
        korvex::figure->ang.y = heading;
    }
    EXPECT_EQ(played.size(), 5u) << "every action came up at random";
    EXPECT_LT(largestAngle, 180.0f) << "no limb spins";
    korvex::LoadSceneObjects();  // a second start-up rebuilds, never doubles
    EXPECT_EQ(korvex::sceneObjects.size(), 2u);
}

TEST_F(ShippedSceneTest, MissingFilesAloneAreReportedUnderNoFile) {
    // The process id keeps two test runs on one machine out of each other's directory.
    auto dir =
        std::filesystem::temp_directory_path() / ("korvex-none-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Data");
    platform::ChangeDirectory(dir.string());
    korvex::LoadSceneObjects();
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].caption, "No File:");
    // A file too large is not a missing one: the caption says what happened.
    std::filesystem::create_directories(dir / "Data/BoxData");
    std::ofstream(dir / "Data/BoxData/Ring.txt") << "";
    // One byte over the limit, reached by resizing, so the test need not write out 16 MB.
    std::filesystem::resize_file(dir / "Data/BoxData/Ring.txt", korvex::kLargestWorldFile + 1);
    korvex::LoadSceneObjects();
    ASSERT_EQ(messages.entries.size(), 2u);
    EXPECT_EQ(messages.entries[1].caption, "Error:");
    EXPECT_NE(messages.entries[1].text.find(
                  "Data/BoxData/Ring.txt: the file is larger than 16 MB and is not read"),
              std::string::npos)
        << messages.entries[1].text;
    std::filesystem::remove_all(dir);
}

TEST_F(ShippedSceneTest, MissingAndBrokenFilesAreReportedOnce) {
    auto dir =
        std::filesystem::temp_directory_path() / ("korvex-frames-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Data/BoxData");
    const std::string stage = testing_support::StageDirectory() + "/Data/BoxData/";
    std::filesystem::copy_file(stage + "BoxMan.txt", dir / "Data/BoxData/BoxMan.txt");
    std::ofstream(dir / "Data/BoxData/Step_01.txt") << "<KeyFrame>\r\n<name> <BoxMan>\r\n<pos>\r\n"
                                                       "<ang> 0 0 0\r\n</GLObject>\r\n"
                                                       "<name> <Pelvis>\r\n<pos>\r\n<ang> 1 two\r\n"
                                                       "</GLObject>\r\n<name> <Belt>\r\n";
    // The name line is empty, yet the report speaks of "BoxMan": the name comes from the figure
    // being matched, not from the frame file.
    std::ofstream(dir / "Data/BoxData/Step_02.txt")
        << "<KeyFrame>\n<name>\n<pos>\n<lbh> 1 2 3\n</GLObject>\n";
    std::ofstream(dir / "Data/BoxData/Step_04.txt")
        << "<KeyFrame>\n<name> <BoxMan>\n<pos>\n<ang> 0 0 0\n</GLObject>\n<name> <Pelvis> "
        << std::string(2000, 'x') << "\n<pos>\n<ang> 1 2 3\n</GLObject>\n";
    platform::ChangeDirectory(dir.string());
    korvex::LoadSceneObjects();
    ASSERT_EQ(messages.entries.size(), 1u);
    const std::string& text = messages.entries[0].text;
    EXPECT_EQ(messages.entries[0].caption, "Error:");
    for (const char* expected :
         {"Data/BoxData/Ring.txt: the file cannot be opened",
          "Data/BoxData/Step_01.txt, line 8: <ang> needs three numbers",
          "Data/BoxData/Step_01.txt, line 10: the frame ends inside the record of \"Belt\"",
          "Data/BoxData/Step_02.txt, line 4: expected the <ang> line of \"BoxMan\"",
          "Data/BoxData/Step_03.txt: the key frame is missing",
          // A 2,000-character line comes in pieces: the problem after it is
          // still named by the file's own line.
          "Data/BoxData/Step_04.txt, line 6: expected the <ang> line of \"Pelvis\""})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin\n" << text;
    ASSERT_TRUE(korvex::HasFigure());
    // Frames 1, 2 and 4 are kept in spite of their problems; only the missing third leaves no
    // entry, so the fourth file moves up to index 2.
    EXPECT_EQ(korvex::figure->actions[0]->frames.size(), 3u);
    EXPECT_EQ(korvex::figure->actions[0]->frames[0]->lines[1], "<name> <BoxMan>")
        << "CR and trailing spaces are gone";
    // 200 ticks are eight full frames, more than two rounds of the three that were kept.
    for (int i = 0; i < 200; ++i) korvex::AnimationTick();  // plays what it has
    std::filesystem::remove_all(dir);
}

}  // namespace
