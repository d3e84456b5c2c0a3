/*
 * Plays the figure's actions and moves the scene's objects. BuildFigureActions loads and checks
 * the key frames, which stay as text lines. AdvanceAction picks the next frame, and ApplyFrame
 * parses it into a step per joint, which UpdateObject adds on each tick. SetAction stacks the
 * running action and starts another; ResumeInterrupted brings the stacked one back when the passes
 * run out. The current key frame is one global for the whole scene, and objects without an action
 * leave it alone.
 */
#include "korvex/scene/figure.h"

#include <cmath>
#include <cstdlib>

#include "korvex/scene/scene.h"
#include "platform/files/files.h"

namespace korvex {

ObjectList sceneObjects;
CMyGLObject* figure = nullptr;
int32_t tickCounter = 0;
CMyScene* currentKeyFrame = nullptr;
float figureScale = 1.0f;

namespace {

RandomSource randomSource = std::rand;
// While null, names go straight to FigureKeyName.
KeyNameDispatch keyNameDispatch = nullptr;

constexpr long kLargestKeyFrame = 1L << 20;
// Lines beyond this count are left unread, without a report.
constexpr size_t kMostKeyFrameLines = 65536;

void DispatchName(const std::string& name) {
    if (keyNameDispatch)
        keyNameDispatch(name);
    else
        FigureKeyName(name);
}

// Gives a value that is never negative, so that "% 4" is a valid index. -1 becomes 0; adding 1
// before negating also keeps the lowest int from overflowing.
int NextRandom() {
    int r = randomSource();
    return r < 0 ? -(r + 1) : r;
}

// Past a rope: back on it, with no motion across it.
void StopAtRope(float& position, float& velocity) {
    if (position < -kWalkLimit || position > kWalkLimit) {
        // Exactly 6 still counts as inside and keeps its velocity; 6.1 becomes 6 with velocity 0.
        position = position < 0 ? -kWalkLimit : kWalkLimit;
        velocity = 0;
    }
}

void ZeroSteps(CMyGLObject& object) {
    object.angStep = {};
    for (auto& child : object.children) ZeroSteps(*child);
}

// Null both for no action and for an action without frames.
CMyScene* FirstFrame(const CMyAction* action) {
    return action && !action->frames.empty() ? action->frames.front().get() : nullptr;
}

// The interrupted action comes back with the passes it had left; an action
// that cannot play (no frames) and would end gives way at once.
void ResumeInterrupted(CMyGLObject& object) {
    // Each round takes one entry off the stack. An empty stack gives a null action and ends the
    // loop, leaving the object with no current action.
    for (size_t guard = 0; guard <= kDeepestActionStack + 1; ++guard) {
        StackedAction resumed = PopAction(object);
        object.currentAction = resumed.action;
        if (!resumed.action) return;
        // The count lives in the shared action, which may have been started again with another
        // count since it was stacked, so the saved one is put back.
        resumed.action->repeatCount = resumed.repeatCount;
        if (!resumed.action->frames.empty() || resumed.action->repeatCount <= 0) return;
    }
}

// The file's own line of a frame line: a long line was read in pieces.
int FileLine(const CMyScene& frame, size_t index) {
    if (index < frame.lineNumbers.size()) return frame.lineNumbers[index];
    return static_cast<int>(index + 1);
}

void CheckRecords(const CMyGLObject& object, const CMyScene& frame, size_t& index,
                  const std::string& path, ReadLog& log, bool& stopped) {
    const std::vector<std::string>& lines = frame.lines;
    const size_t k = index;
    if (k >= lines.size()) {  // a frame may end after any record
        stopped = true;
        return;
    }
    if (k + 3 >= lines.size()) {
        log.Add(path, FileLine(frame, lines.size() - 1),
                "the frame ends inside the record of \"" + object.name + "\"");
        stopped = true;
        return;
    }
    // Moved on before the angles are checked, so a bad <ang> line is reported and the following
    // records still line up.
    index = k + 4;
    const std::string& angles = lines[k + 2];
    const std::string tag = ExtractTag(angles);
    float target[3];
    if (tag != "<ang>")
        log.Add(path, FileLine(frame, k + 2), "expected the <ang> line of \"" + object.name + "\"");
    else if (ReadFloats(ExtractValue(angles, tag), target, 3) < 3)
        log.Add(path, FileLine(frame, k + 2), "<ang> needs three numbers");
    for (const auto& child : object.children) {
        if (index >= lines.size() || stopped) return;
        CheckRecords(*child, frame, index, path, log, stopped);
    }
}

}  // namespace

void CheckKeyFrame(const CMyGLObject& figureObject, const CMyScene& frame, const std::string& path,
                   ReadLog& log) {
    size_t index = 1;
    bool stopped = false;
    CheckRecords(figureObject, frame, index, path, log, stopped);
}

void SetKeyNameDispatch(KeyNameDispatch dispatch) {
    keyNameDispatch = dispatch;
}
// Null brings back the C library's generator.
void SetFigureRandom(RandomSource source) {
    randomSource = source ? source : std::rand;
}

std::string KeyFramePath(const char* actionName, int number) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "_%02d.txt", number);
    return std::string("Data/BoxData/") + actionName + suffix;
}

// A missing file adds no frame. One that exists but cannot be opened, or is too large, leaves an
// empty frame in the action, during which the joints hold still.
void LoadFrame(CMyAction& action, const std::string& path, ReadLog& log) {
    if (!platform::IsRegularFile(platform::ResolvePath(path))) {
        log.AddMissing(path, "the key frame is missing");
        return;
    }
    action.frames.push_back(std::make_unique<CMyScene>());
    CMyScene& frame = *action.frames.back();
    std::FILE* file = platform::OpenFile(path, "r");
    if (!file) {
        log.AddMissing(path, "the key frame cannot be opened");
        return;
    }
    if (platform::FileSize(file) > kLargestKeyFrame) {
        log.Add(path, 0,
                "the key frame is larger than " + std::to_string(kLargestKeyFrame >> 20) +
                    " MB and is not read");
        std::fclose(file);
        return;
    }
    LineReader reader(file, path);
    std::string line;
    while (frame.lines.size() < kMostKeyFrameLines && reader.Next(line)) {
        // Only the end of the line is trimmed. Blank lines stay as empty strings, because records
        // are found by counting lines.
        size_t last = line.find_last_not_of(" \r\n");
        line.erase(last == std::string::npos ? 0 : last + 1);
        frame.lines.push_back(line);
        // Grows in step with lines, so that FileLine can use the same index for both.
        frame.lineNumbers.push_back(reader.LineNumber());
    }
    std::fclose(file);
}

void BuildFigureActions(CMyGLObject& figureObject, ReadLog& log) {
    bool first = true;
    for (const FigureActionFiles& files : kFigureActions) {
        auto action = std::make_unique<CMyAction>();
        action->name = files.name;
        for (int number = 1; number <= files.frames; ++number) {
            const std::string path = KeyFramePath(files.name, number);
            const size_t before = action->frames.size();
            LoadFrame(*action, path, log);
            // Compares counts because LoadFrame may add nothing; back() would then be the previous
            // frame or not exist at all.
            if (action->frames.size() > before)
                CheckKeyFrame(figureObject, *action->frames.back(), path, log);
        }
        // The first table entry, "Step", is what the figure starts with. Its repeat count stays at
        // the default -1, so it loops. The pointer stays good after the move below, which hands
        // over ownership but not the object's address.
        if (first) figureObject.currentAction = action.get();
        first = false;
        figureObject.actions.push_back(std::move(action));
    }
}

CMyAction* FindAction(CMyGLObject& object, const std::string& name) {
    for (auto& action : object.actions)
        if (action->name == name) return action.get();
    return nullptr;
}

StackedAction PopAction(CMyGLObject& object) {
    if (object.actionStack.empty()) return {};
    StackedAction top = object.actionStack.back();
    object.actionStack.pop_back();
    return top;
}

// Uses the same four-line walk as CheckRecords. Records are matched to objects by position alone;
// the name in the file is not compared.
void ApplyFrame(CMyGLObject& object, size_t& index) {
    if (!currentKeyFrame) return;
    const std::vector<std::string>& lines = currentKeyFrame->lines;
    const size_t k = index;
    if (k + 3 >= lines.size()) return;
    index = k + 4;
    const std::string& angles = lines[k + 2];
    const std::string tag = ExtractTag(angles);
    if (tag == "<ang>") {
        // A component the line leaves out keeps its angle.
        float target[3] = {object.ang.x, object.ang.y, object.ang.z};
        ReadFloats(ExtractValue(angles, tag), target, 3);
        // Spreads the turn over the ticks of one frame: from 0 to 48 degrees gives 2 degrees a
        // tick.
        object.angStep = (Vector_3D(target[0], target[1], target[2]) - object.ang) /
                         static_cast<float>(kTicksPerFrame);
    } else {
        object.angStep = {};
    }
    for (auto& child : object.children) {
        ApplyFrame(*child, index);
        if (index >= lines.size()) return;
    }
}

void AdvanceAction(CMyGLObject& object) {
    if (!object.currentAction) return;
    // After ten calls without a reset, a random key and a turn of 29 degrees either way follow.
    // SetAction and turn keys reset the count; if the random key names the action already playing,
    // it stays high and the next call tries again.
    if (++object.cycleCount > 10) {
        static constexpr const char* kRandomKeys[] = {"A", "B", "C", "D"};
        DispatchName(kRandomKeys[NextRandom() % 4]);
        object.ang.y += NextRandom() % 2 ? -29.0f : 29.0f;
    }
    // Read only now, because the random key above may have changed the current action.
    CMyAction* action = object.currentAction;
    // A counted action without frames could never finish a pass, so it gives way at once.
    if (action && action->frames.empty() && action->repeatCount > 0) {
        ResumeInterrupted(object);
        action = object.currentAction;
        currentKeyFrame = FirstFrame(action);
    } else if (action && !action->frames.empty()) {
        auto& frames = action->frames;
        size_t at = 0;
        while (at < frames.size() && frames[at].get() != currentKeyFrame) ++at;
        // The current frame is not one of this action's, as after loading, when it is null: begin
        // at the first.
        if (at == frames.size()) {
            currentKeyFrame = frames.front().get();
        } else if (at + 1 < frames.size()) {
            currentKeyFrame = frames[at + 1].get();
        } else {
            // A count of 0 or less is never lowered, so the action loops. With 2 passes left, the
            // first end makes 1 and starts over; the second makes 0 and resumes the interrupted
            // action. The next line therefore reads the object's current action again.
            if (action->repeatCount > 0 && --action->repeatCount == 0) ResumeInterrupted(object);
            currentKeyFrame = FirstFrame(object.currentAction);
        }
    } else {
        currentKeyFrame = nullptr;
    }
    // Joints the frame does not reach (or no frame at all) hold still.
    ZeroSteps(object);
    size_t index = 1;
    if (currentKeyFrame) ApplyFrame(object, index);
}

// Does nothing for a null object, an unknown name or the action already playing, whose count is
// not renewed either.
void SetAction(CMyGLObject* object, const std::string& name, int32_t repeat) {
    if (!object) return;
    if (object->currentAction && object->currentAction->name == name) return;
    CMyAction* action = FindAction(*object, name);
    if (!action) return;
    auto& stack = object->actionStack;
    // When the stack is full the second oldest entry is dropped. The oldest stays, so the figure
    // can still get back to the action it began with.
    if (stack.size() >= kDeepestActionStack)
        stack.erase(stack.size() > 1 ? stack.begin() + 1 : stack.begin());
    stack.push_back(
        {object->currentAction, object->currentAction ? object->currentAction->repeatCount : -1});
    // Must follow the push, which saves the old count; this overwrites it when both are the same
    // shared action.
    action->repeatCount = repeat;
    object->currentAction = action;
    currentKeyFrame = FirstFrame(action);
    tickCounter = 0;
    object->cycleCount = 0;
    // Replaces the old action's joint steps right away.
    AdvanceAction(*object);
}

void UpdateObject(CMyGLObject& object) {
    const bool isFigure = object.name == "BoxMan";
    if (isFigure) {
        CMyGLObject* leftHip = object.FindByName("Left_Hip_Joint");
        CMyGLObject* rightHip = object.FindByName("Right_Hip_Joint");
        // Both feet are named "Foot", so each is looked up under its own hip; a search from the
        // root would find the same one twice.
        CMyGLObject* leftFoot = leftHip ? leftHip->FindByName("Foot") : nullptr;
        CMyGLObject* rightFoot = rightHip ? rightHip->FindByName("Foot") : nullptr;
        if (leftFoot && rightFoot && figureScale != 0.0f) {
            const float y = object.modelMatrix[13];
            // Element 13 is the y translation of a GL matrix. The larger difference belongs to the
            // lower foot. With scale 1, origin 0 and feet at -4 and -3.5, d is 4 and pos.y becomes
            // -0.2, putting that foot near -4.2.
            const float d = std::max(y - leftFoot->modelMatrix[13], y - rightFoot->modelMatrix[13]);
            object.pos.y = d / figureScale + kFootLevel;
        }
        const double theta = object.ang.y * 3.1415925 / 180.0;
        // Speed is 0.1 a tick along the heading: 0 degrees walks toward +x, 90 toward -z. It is
        // set anew each tick, so a stop at a rope lasts only while the figure heads out.
        object.velocity.x = static_cast<float>(std::cos(theta) * 0.1);
        object.velocity.z = static_cast<float>(-std::sin(theta) * 0.1);
        // At the ropes the figure stops on that axis and slides along them;
        // its heading is left to the keys and the random turn.
        StopAtRope(object.pos.x, object.velocity.x);
        StopAtRope(object.pos.z, object.velocity.z);
    }
    object.pos += object.velocity;
    if (isFigure) {
        // Standing at a rope and heading out, it stays there rather than
        // stepping over and back each tick.
        StopAtRope(object.pos.x, object.velocity.x);
        StopAtRope(object.pos.z, object.velocity.z);
    }
    // The figure's own step is left out, so key frames turn its joints but not its heading.
    if (!isFigure) object.ang += object.angStep;
    for (auto& child : object.children) {
        child->parent = &object;
        UpdateObject(*child);
    }
}

// Writes the current angles, not the steps, with two decimals, so reading them back can differ
// slightly. The file stays open for the caller.
void WriteKeyFrame(const CMyGLObject& root, std::FILE* file, const std::string& title) {
    struct Walk {
        std::FILE* file;
        void Record(const CMyGLObject& o) const {
            std::fprintf(file, "<name>  <%s>\n", o.name.c_str());
            std::fprintf(file, "   <pos>  %6.2f %6.2f %6.2f\n", o.pos.x, o.pos.y, o.pos.z);
            std::fprintf(file, "   <ang>  %6.2f %6.2f %6.2f\n", o.ang.x, o.ang.y, o.ang.z);
            std::fprintf(file, "</GLObject><%s>\n", o.name.c_str());
            for (const auto& child : o.children) Record(*child);
        }
    };
    std::fprintf(file, "<KeyFrame>  %s\n", title.c_str());
    Walk{file}.Record(root);
}

}  // namespace korvex
