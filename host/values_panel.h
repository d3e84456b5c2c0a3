// The lesson values panel (View > Lesson Values..., F9): a modeless window
// beside the main one with a control for each value of the current lesson's
// table, kept up to date every frame, and Reset. The lesson runs on and its
// keys still work on the picture.
#pragma once
#include "platform/ui/dialog.h"

namespace host {

constexpr int kValuesPanelId = 120;
constexpr int kValuesResetButton = 900;
// Row i's controls: its name, its slider, check box or choice, its typed
// value and its meaning.
constexpr int ValueControlId(int row, int part) {
    return 1000 + 4 * row + part;
}
enum ValuePart { kValueName, kValueControl, kValueText, kValueMeaning };

void ShowValuesPanel();
void CloseValuesPanel();
// Each frame: the controls follow the values; a lesson switch shows the new
// lesson's values.
void UpdateValuesPanel();
platform::Dialog* ValuesPanel();  // nullptr while not shown

}  // namespace host
