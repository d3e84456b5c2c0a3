// Between the dialog code and the UI layer inside platform/.
#pragma once

namespace platform {
class Window;
}

namespace platform::ui_internal {

bool CanRunModal(Window* owner);  // a window with a UI to draw a modal dialog in
bool CanShowModeless();           // a display (or a headless run, where nothing is drawn)
void BeginModal();                // keeps the picture last shown as the backdrop
void ModalIdle();                 // one frame of the modal loop: backdrop, UI, swap
void EndModal();
// For a box made to fit: the attached window's client size and a text's size
// wrapped at `wrapWidth` in the UI font. False without a UI.
bool ClientSize(int& width, int& height);
void TextSize(const char* text, float wrapWidth, float& width, float& height);

}  // namespace platform::ui_internal
