// Korvex's run: start-up, the message loop and the end, for the program and
// for tests that run it unattended.
#pragma once
#include "shell/options.h"

namespace korvex {

// Returns the exit code: 0 after an ordinary end, 1 when the frame or the
// rendering context could not be made.
int RunKorvex(const shell::RunSettings& settings);
// Yes to the exit question, the exit command, a lesson started: the loop ends.
bool EndRequested();
// Start values of every module state (tests run the program many times).
void ResetKorvexForTests();

}  // namespace korvex
