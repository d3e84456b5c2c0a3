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

}  // namespace platform::ui_internal
