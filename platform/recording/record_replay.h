// Recording a run's input and playing it back (file format: recording/recording.h).
// - Recording takes each input message as the program takes it from the queue
//   (keys, mouse, sizes, close, menu commands), each dialog command as its
//   procedure gets it, and each message-box answer, numbered by the frames
//   done so far. Frames are paced to the fixed step, so the run feels live
//   while its clock stays the replay's.
// - Replay ignores the keyboard, mouse and window events of the desktop and
//   feeds the recorded ones at their frames; dialogs and message boxes are
//   answered from the recording, so nothing waits for a person.
// The program's loop tells when it begins a frame and when it has shown it.
#pragma once
#include <cstdint>
#include <string>

#include "platform/recording/recording.h"

namespace platform {

// Opens a new file (or overwrites a regular one; anything else is refused) and
// writes the header. False with the reason when it cannot.
bool StartRecording(const std::string& path, const RecordingHeader& header, std::string& error);

// Reads and checks the whole file first, so a bad one plays nothing: false
// with one line naming the file and the line.
bool LoadRecording(const std::string& path, Recording& out, std::string& error);
void StartReplay(const Recording& recording, const std::string& path);

// A lesson value set from outside the lesson (its panel, --set), recorded
// as a value line; a replay hands such a line to the replayer, which is false
// when the running lesson has no value of that name.
void NoteValueChange(const std::string& name, double number);
using ValueReplayer = bool (*)(const std::string& name, double number);
void SetValueReplayer(ValueReplayer replayer);

bool RecordingInput();
bool ReplayingInput();

// Where a fixed-step clock starts: the same for every recorded or replayed
// run (lessons that read the time then see the same times), the real time
// for the others.
uint64_t SessionClockStart();

// The program's loop begins a frame (events are numbered by the frames begun
// before them; recording first waits out the rest of the fixed step), and
// has shown it.
void BeginFrame();
void FrameShown();

// Ends recording (the end line, then the file is closed) or replay (every
// event must have been played). False, with the reason on standard error,
// when the file was not written whole or the replay went astray.
bool FinishInputSession();

}  // namespace platform
