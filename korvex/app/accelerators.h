// Accelerator table 128: the only way keys reach Korvex. A key-down with
// exactly the row's modifiers gives the row's command.
#pragma once
#include "platform/window/window.h"

namespace korvex {

// The command of the key in `message` (a key-down), or 0.
int TranslateAccelerator(const platform::Message& message);

}  // namespace korvex
