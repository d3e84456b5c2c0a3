// The small modeless dialog that shifts the ride-along camera.
#pragma once

namespace flight {

constexpr int kViewDialogResource = 115;
constexpr int kViewFore = 1001, kViewAft = 1002, kViewPort = 1004, kViewStbd = 1005,
              kViewTop = 1006, kViewBtm = 1007;

}  // namespace flight

namespace platform {
class Dialog;
struct Picture;
}  // namespace platform
namespace flight {
// Bitmap 108, the picture between the dialog's buttons; the program offers
// it to the UI layer with its own pictures.
extern const platform::Picture kChaseViewPicture;
// The dialog while it exists, else nullptr.
platform::Dialog* ViewDialog();
void DestroyViewDialog();
}  // namespace flight
