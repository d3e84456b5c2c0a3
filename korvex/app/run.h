// Korvex's run: start-up, the message loop and the end, for the program and
// for tests that run it unattended.
#pragma once
#include "shell/options.h"

namespace korvex {

// Returns the exit code: 0 after an ordinary end, 1 when the frame or the
// rendering context could not be made (or a recording not written whole, or
// a replay gone astray). `replay` is what PrepareInputSession read for --replay.
int RunKorvex(const shell::RunSettings& settings, const platform::Recording& replay = {});
// Yes to the exit question, the exit command, a lesson started: the loop ends.
bool EndRequested();
// Start values of every module state (tests run the program many times).
void ResetKorvexForTests();
// What --help and the manual page say about the program.
shell::ProgramText KorvexProgramText();

}  // namespace korvex
