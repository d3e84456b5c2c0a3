// The host's side of the frame inspector: which draws are recorded, the
// unattended --inspect and --inspect-picture outputs, and the picture the
// view shows while the inspector is open.
#pragma once

namespace host {

// The lesson's draw for one idle pass (the last pass of an unattended run
// when `lastPass`): recorded when an inspection wants it, replayed up to the
// chosen call while the inspector is open. Returns what the draw returned.
int DrawLessonPass(bool lastPass);

// False, with the reason printed, when an --inspect output was not written.
bool InspectionOutputsWritten();

// The inspector window (View > Inspect Frame..., F12): pauses the lesson,
// records its next draw and shows it call by call; closing it plays again if
// the lesson was playing.
void OpenFrameInspector();
void CloseFrameInspector();
bool FrameInspectorOpen();

}  // namespace host
