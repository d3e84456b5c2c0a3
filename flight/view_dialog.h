// The small modeless dialog that shifts the ride-along camera.
#pragma once

namespace flight {

constexpr int kViewDialogResource = 115;
constexpr int kViewFore = 1001, kViewAft = 1002, kViewPort = 1004, kViewStbd = 1005,
              kViewTop = 1006, kViewBtm = 1007;

}  // namespace flight

namespace platform {
class Dialog;
}
namespace flight {
// The dialog while it exists, else nullptr.
platform::Dialog* ViewDialog();
void DestroyViewDialog();
}  // namespace flight
