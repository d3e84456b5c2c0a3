// The boxing scene's world and key-frame files: a ring (canvas, apron,
// corner posts, three ropes a side) and a jointed box figure in trunks and
// gloves, with its walk, straight punches and kicks. Every file is written
// by the scene's own canonical writers, so the reader gets its own layout.
#include <GL/gl.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "korvex/scene/figure.h"
#include "korvex/scene/world_file.h"
#include "tools/assetgen/generators.h"

namespace assetgen {

namespace {

using korvex::CMyGLObject;
using korvex::Vector_3D;

// The channels run from 0 to 1, and Add scales them into the material's ambient and diffuse
// colours.
struct Rgb {
    float r, g, b;
};

// Builds one object, hangs it under the parent and returns a reference to it. The parent's child
// list owns the object through a unique_ptr, so the reference and the raw parent pointers stay
// good when the list grows or when the finished root is moved into an ObjectList.
CMyGLObject& Add(CMyGLObject& parent, const char* name, int32_t kind, Vector_3D pos, Vector_3D lbh,
                 Vector_3D cfnt, Rgb colour, float shine = 0.2f, const char* comment = "") {
    auto object = std::make_unique<CMyGLObject>();
    object->name = name;
    object->comment = comment;
    object->kind = kind;
    object->pos = pos;
    object->lbh = lbh;
    object->cfnt = cfnt;
    korvex::CMaterial& m = object->material;
    const float ambient = 0.6f;
    // Ambient is the same hue at 60 percent, so a red channel of 0.80 on the gloves becomes 0.48
    // here.
    m.SetColour(GL_AMBIENT, colour.r * ambient, colour.g * ambient, colour.b * ambient, 1);
    m.SetColour(GL_DIFFUSE, colour.r, colour.g, colour.b, 1);
    m.SetColour(GL_SPECULAR, shine, shine, shine, 1);
    m.SetColour(GL_EMISSION, 0.04f, 0.04f, 0.04f, 1);
    // The test is strict, so the default shine of 0.2 gets the dull exponent 8, while the ropes at
    // 0.4 and the gloves at 0.5 get 40. Shininess is a single number, hence the three zeros.
    m.SetColour(GL_SHININESS, shine > 0.2f ? 40.0f : 8.0f, 0, 0, 0);
    object->parent = &parent;
    parent.children.push_back(std::move(object));
    return *parent.children.back();
}

// A joint draws nothing; its children turn with it.
CMyGLObject& Joint(CMyGLObject& parent, const char* name, Vector_3D pos, const char* comment = "") {
    // The zero sizes are what leave nothing to draw, so the grey colour passed here is only a
    // filler.
    return Add(parent, name, korvex::BOX_OBJ, pos, {0, 0, 0}, {1, 1, 1}, {0.5f, 0.5f, 0.5f}, 0.2f,
               comment);
}

CMyGLObject& Box(CMyGLObject& parent, const char* name, Vector_3D pos, Vector_3D halfSizes,
                 Rgb colour, float shine = 0.2f) {
    // Boxes carry their half sizes in cfnt over a unit lbh. Spheres and cylinders work the other
    // way round: their radius and height go in lbh, and cfnt only stretches them.
    return Add(parent, name, korvex::CUBE_OBJ, pos, {1, 1, 1}, halfSizes, colour, shine);
}

constexpr Rgb kSkin{0.86f, 0.62f, 0.46f}, kTrunks{0.12f, 0.22f, 0.72f}, kGlove{0.80f, 0.06f, 0.06f},
    kBoot{0.95f, 0.95f, 0.95f}, kBelt{0.95f, 0.82f, 0.25f}, kHair{0.18f, 0.11f, 0.06f};

// The side is -1 for left and 1 for right and only mirrors z. Both arms name their lower joint
// "Elbow", so a pose has to reach it through the shoulder's distinct name.
void AddArm(CMyGLObject& waist, const char* shoulderName, float side) {
    CMyGLObject& shoulder = Joint(waist, shoulderName, {0, 1.75f, 1.05f * side}, "turns the arm");
    Box(shoulder, "Upper_Arm", {0, -0.55f, 0}, {0.22f, 0.6f, 0.22f}, kSkin);
    CMyGLObject& elbow = Joint(shoulder, "Elbow", {0, -1.1f, 0}, "bends the forearm");
    // Positions are relative to the joint above. The upper arm ends 1.15 below the shoulder and
    // the forearm starts at 1.05, an overlap of 0.1 that keeps the elbow closed when it bends.
    Box(elbow, "Forearm", {0, -0.5f, 0}, {0.2f, 0.55f, 0.2f}, kSkin);
    Add(elbow, "Glove", korvex::SPHERE_OBJ, {0, -1.15f, 0}, {0.4f, 0, 0}, {1.1f, 1, 1}, kGlove,
        0.5f);
}

// Legs hang from the figure's root and not from the waist, so leaning or twisting the waist leaves
// the feet where they are. With straight legs the soles lie at -0.35 - 1.7 - 1.8 - 0.2 = -4.05.
void AddLeg(CMyGLObject& body, const char* hipName, float side) {
    CMyGLObject& hip = Joint(body, hipName, {0, -0.35f, 0.4f * side}, "swings the leg");
    Box(hip, "Thigh", {0, -0.85f, 0}, {0.3f, 0.85f, 0.3f}, kSkin);
    CMyGLObject& knee = Joint(hip, "Knee", {0, -1.7f, 0}, "bends the shin");
    Box(knee, "Shin", {0, -0.8f, 0}, {0.26f, 0.8f, 0.26f}, kSkin);
    Box(knee, "Boot", {0.02f, -1.35f, 0}, {0.29f, 0.3f, 0.29f}, kBoot);
    Box(knee, "Foot", {0.15f, -1.8f, 0}, {0.45f, 0.2f, 0.28f}, kBoot);
}

// The figure faces +x; its left is -z. Hanging limbs swing forward with a
// positive z angle; a negative knee angle bends the shin back.
std::unique_ptr<CMyGLObject> MakeBoxMan() {
    // The root is made by hand because Add needs a parent. The tree's shape decides what moves
    // together: chest, neck, head and arms follow the waist, while pelvis, belt and legs follow
    // the root.
    auto figure = std::make_unique<CMyGLObject>();
    figure->name = "BoxMan";
    figure->comment = "the boxer: walks, punches and kicks";
    figure->kind = korvex::BOX_OBJ;
    figure->lbh = {0, 0, 0};
    Box(*figure, "Pelvis", {0, -0.1f, 0}, {0.45f, 0.38f, 0.75f}, kTrunks);
    Box(*figure, "Belt", {0, 0.25f, 0}, {0.47f, 0.1f, 0.77f}, kBelt, 0.5f);
    CMyGLObject& waist = Joint(*figure, "Waist", {0, 0.2f, 0}, "leans and twists the body");
    Box(waist, "Chest", {0, 1.0f, 0}, {0.45f, 0.95f, 0.8f}, kSkin);
    Add(waist, "Neck", korvex::CYLINDER_OBJ, {0, 2.0f, 0}, {0.22f, 0.3f, 0}, {1, 1, 1}, kSkin);
    CMyGLObject& head =
        Add(waist, "Head", korvex::SPHERE_OBJ, {0, 2.5f, 0}, {0.52f, 0, 0}, {1, 1.1f, 1}, kSkin);
    Add(head, "Hair", korvex::SPHERE_OBJ, {-0.08f, 0.12f, 0}, {0.5f, 0, 0}, {1, 0.9f, 1}, kHair);
    Box(head, "Nose", {0.5f, -0.02f, 0}, {0.07f, 0.1f, 0.07f}, kSkin);
    AddArm(waist, "Left_Shoulder_Joint", -1);
    AddArm(waist, "Right_Shoulder_Joint", 1);
    AddLeg(*figure, "Left_Hip_Joint", -1);
    AddLeg(*figure, "Right_Hip_Joint", 1);
    return figure;
}

std::unique_ptr<CMyGLObject> MakeRing() {
    auto ring = std::make_unique<CMyGLObject>();
    ring->name = "Ring";
    ring->comment = "canvas, apron, corner posts and ropes";
    ring->kind = korvex::BOX_OBJ;
    ring->lbh = {0, 0, 0};
    // The floor is the height of the canvas's top face, and the ring's other heights are measured
    // from it. The canvas is 0.3 thick, and the apron's top meets its underside at floor - 0.3.
    const float floor = -4.4f, corner = 9.2f;
    Box(*ring, "Canvas", {0, floor - 0.15f, 0}, {10, 0.15f, 10}, {0.25f, 0.45f, 0.85f});
    Box(*ring, "Apron", {0, floor - 0.9f, 0}, {10.6f, 0.6f, 10.6f}, {0.12f, 0.12f, 0.3f});
    struct Corner {
        const char* name;
        float x, z;
        Rgb colour;
    };
    const Corner corners[] = {{"Red_Corner", -corner, -corner, {0.85f, 0.1f, 0.1f}},
                              {"Blue_Corner", corner, corner, {0.1f, 0.2f, 0.85f}},
                              {"Neutral_Corner", corner, -corner, {0.9f, 0.9f, 0.9f}},
                              {"Neutral_Corner", -corner, corner, {0.9f, 0.9f, 0.9f}}};
    // A cylinder stands (height - radius) / 2 below its origin.
    const float postRadius = 0.22f, postHeight = 4.8f;
    for (const Corner& c : corners) {
        // With height 4.8 and radius 0.22 the origin sits 2.29 above the floor, at -2.11, which
        // puts the foot of the post exactly on the canvas.
        CMyGLObject& post = Add(*ring, c.name, korvex::CYLINDER_OBJ,
                                {c.x, floor + (postHeight - postRadius) * 0.5f, c.z},
                                {postRadius, postHeight, 0}, {1, 1, 1}, c.colour, 0.5f);
        // The post reaches (4.8 + 0.22) / 2 = 2.51 above its origin, so the cap is centred on its
        // top end, at floor + 4.8.
        Add(post, "Post_Cap", korvex::SPHERE_OBJ, {0, (postHeight + postRadius) * 0.5f, 0},
            {0.3f, 0, 0}, {1, 1, 1}, c.colour, 0.5f);
    }
    const Rgb ropeColours[] = {{0.85f, 0.1f, 0.1f}, {0.95f, 0.95f, 0.95f}, {0.1f, 0.2f, 0.85f}};
    const float ropeHeights[] = {1.3f, 2.5f, 3.7f};
    // The span is 18.4, from post centre to post centre. The cylinder's uneven origin puts the
    // rope ends at 9.16 and 9.24, both hidden inside posts that cover 8.98 to 9.42.
    const float span = 2 * corner, ropeRadius = 0.08f;
    for (int level = 0; level < 3; ++level) {
        const float y = floor + ropeHeights[level];
        // The one value serves twice, as z for the rope along x and as x for the rope along z, so
        // two passes give the four ropes of a level.
        for (float side : {-corner, corner}) {
            CMyGLObject& alongX = Add(*ring, "Rope", korvex::CYLINDER_OBJ, {0, y, side},
                                      {ropeRadius, span, 0}, {1, 1, 1}, ropeColours[level], 0.4f);
            // A cylinder stands along y by default; a quarter turn about z lays it along x, and
            // one about x lays it along z.
            alongX.ang = {0, 0, 90};
            CMyGLObject& alongZ = Add(*ring, "Rope", korvex::CYLINDER_OBJ, {side, y, 0},
                                      {ropeRadius, span, 0}, {1, 1, 1}, ropeColours[level], 0.4f);
            alongZ.ang = {90, 0, 0};
        }
    }
    return ring;
}

// One key frame's pose: the joints' angles (every other object stays 0).
struct JointAngles {
    // A name or path in the form FindPath takes. The poses here store string literals, so copying
    // a pose never leaves this pointer dangling.
    const char* joint;
    Vector_3D ang;
};
using Pose = std::vector<JointAngles>;

// Gloves up by the chin: upper arms forward and in, forearms folded up.
Pose Guard() {
    // The waist's negative z angle leans the upright body forward, the opposite sense to the
    // hanging limbs, which swing forward with a positive one.
    return {{"Left_Shoulder_Joint", {10, -20, 35}},
            {"Left_Shoulder_Joint/Elbow", {0, 0, 115}},
            {"Right_Shoulder_Joint", {-10, 20, 30}},
            {"Right_Shoulder_Joint/Elbow", {0, 0, 120}},
            {"Waist", {0, 0, -8}}};
}

// Lays changes over a copy of the pose, so the base pose can be reused. A change replaces all
// three angles of its joint and adds nothing to them: that is why the walk's waist entries repeat
// the guard's -8 beside their own twist.
Pose With(Pose pose, const Pose& changes) {
    for (const JointAngles& change : changes) {
        bool replaced = false;
        for (JointAngles& entry : pose)
            if (std::string(entry.joint) == change.joint) entry = change, replaced = true;
        // Joints the base does not mention are appended. The guard has no hips or knees, so its
        // five entries become nine once Legs is laid over it.
        if (!replaced) pose.push_back(change);
    }
    return pose;
}

// Only the z angle is set, so the legs swing in the plane the figure faces. Knee values should be
// zero or negative, or the shin bends forwards.
Pose Legs(float leftHip, float leftKnee, float rightHip, float rightKnee) {
    return {{"Left_Hip_Joint", {0, 0, leftHip}},
            {"Left_Hip_Joint/Knee", {0, 0, leftKnee}},
            {"Right_Hip_Joint", {0, 0, rightHip}},
            {"Right_Hip_Joint/Knee", {0, 0, rightKnee}}};
}

// Walks the whole subtree, so a joint that the next pose leaves out does not keep its angle from
// the previous frame.
void ResetAngles(CMyGLObject& object) {
    object.ang = {};
    for (auto& child : object.children) ResetAngles(*child);
}

// "Joint/Child": the first Child under the first Joint.
CMyGLObject* FindPath(CMyGLObject& root, const std::string& path) {
    // Without a slash, find gives npos and substr returns the whole name, so plain joint names
    // take the same route. Only the first slash splits: a path has at most two parts, and anything
    // after it is looked up as one name.
    size_t slash = path.find('/');
    CMyGLObject* joint = root.FindByName(path.substr(0, slash));
    if (!joint || slash == std::string::npos) return joint;
    return joint->FindByName(path.substr(slash + 1));
}

// Poses the shared figure, writes it and returns it to rest. An unknown joint fails before the
// file is opened; the angles already set are then cleared by the reset at the start of the next
// call.
bool WriteFrame(const GenContext& context, CMyGLObject& figure, const char* action, int number,
                const Pose& pose) {
    ResetAngles(figure);
    for (const JointAngles& entry : pose) {
        CMyGLObject* joint = FindPath(figure, entry.joint);
        if (!joint) return false;
        joint->ang = entry.ang;
    }
    const std::string path = context.Path(korvex::KeyFramePath(action, number));
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    char title[64];
    std::snprintf(title, sizeof title, "%s %02d", action, number);
    korvex::WriteKeyFrame(figure, file, title);
    // Closing flushes text that is still buffered, so its result has to count towards success.
    bool ok = std::fclose(file) == 0;
    ResetAngles(figure);
    return ok;
}

}  // namespace

// Writes both world files first and the key frames after them. BoxMan.txt has to come before the
// frames are posed, or at least while the figure is at rest, because its angles are taken from the
// same objects.
bool GenerateKorvexScene(const GenContext& context) {
    std::error_code error;
    // The error_code overload does not throw, and a folder that already exists is no error.
    std::filesystem::create_directories(context.Path("Data/BoxData"), error);
    korvex::ObjectList ring, boxMan;
    ring.push_back(MakeRing());
    boxMan.push_back(MakeBoxMan());
    bool ok = korvex::WriteWorldFile(context.Path("Data/BoxData/Ring.txt"), ring);
    // The call stands before "&& ok" on purpose. The other way round, one failure would
    // short-circuit the rest and leave later files unwritten.
    ok = korvex::WriteWorldFile(context.Path("Data/BoxData/BoxMan.txt"), boxMan) && ok;
    // The list keeps ownership and must not be changed while this reference is in use.
    CMyGLObject& figure = *boxMan.front();
    const Pose guard = Guard();
    // The walk: each leg reaches forward, passes under the body with its knee
    // lifted, and pushes back; the body sways a little with it.
    const Pose step[] = {
        With(guard, With(Legs(25, -5, -20, -20), {{"Waist", {0, 6, -8}}})),
        With(guard, Legs(5, -10, 8, -55)),
        With(guard, With(Legs(-20, -20, 25, -5), {{"Waist", {0, -6, -8}}})),
        With(guard, Legs(8, -55, 5, -10)),
    };
    // Frames are numbered from 1 in both the file name and the title.
    for (int i = 0; i < 4; ++i) ok = WriteFrame(context, figure, "Step", i + 1, step[i]) && ok;
    // A staggered stand with the left leg forward, the right leg back and both knees bent by 12
    // degrees. Both punches start from it.
    const Pose stance = With(guard, Legs(12, -12, -12, -12));
    // Straights: the body turns the punching shoulder forward and the arm
    // goes out level; the first frame draws it back to the guard.
    const Pose rStraight[] = {
        With(stance, {{"Waist", {0, -8, -8}}}),
        With(stance, {{"Waist", {0, 28, -10}},
                      {"Right_Shoulder_Joint", {-4, 12, 90}},
                      {"Right_Shoulder_Joint/Elbow", {0, 0, 4}}}),
    };
    // The right punch mirrored: the x and y angles change sign and z stays. A positive y twist
    // brings the right shoulder at +z towards +x, by about 1.05 * sin(28) = 0.49, so the left
    // punch needs a negative one.
    const Pose lStraight[] = {
        With(stance, {{"Waist", {0, 8, -8}}}),
        With(stance, {{"Waist", {0, -28, -10}},
                      {"Left_Shoulder_Joint", {4, -12, 90}},
                      {"Left_Shoulder_Joint/Elbow", {0, 0, 4}}}),
    };
    for (int i = 0; i < 2; ++i) {
        ok = WriteFrame(context, figure, "rStraight", i + 1, rStraight[i]) && ok;
        ok = WriteFrame(context, figure, "lStraight", i + 1, lStraight[i]) && ok;
    }
    // Front kicks: the knee comes up, the leg snaps out level while the body
    // leans back, then the leg comes down.
    const Pose lKick[] = {
        With(guard, Legs(75, -95, -6, -8)),
        With(guard, With(Legs(88, -4, -8, -4), {{"Waist", {0, -10, 12}}})),
        With(guard, Legs(30, -60, -6, -8)),
    };
    // Mirroring a kick swaps the left and right pairs given to Legs and flips the waist's twist,
    // while the backward lean of 12 stays the same.
    const Pose rKick[] = {
        With(guard, Legs(-6, -8, 75, -95)),
        With(guard, With(Legs(-8, -4, 88, -4), {{"Waist", {0, 10, 12}}})),
        With(guard, Legs(-6, -8, 30, -60)),
    };
    for (int i = 0; i < 3; ++i) {
        ok = WriteFrame(context, figure, "lKick", i + 1, lKick[i]) && ok;
        ok = WriteFrame(context, figure, "rKick", i + 1, rKick[i]) && ok;
    }
    return ok;
}

}  // namespace assetgen
