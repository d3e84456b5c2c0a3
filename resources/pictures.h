// The pictures of the host's resources, painted by the program itself.
#pragma once
#include "platform/ui/picture.h"

namespace resources {

extern const platform::Picture kAppIcon;     // "IDI_ICON1", also the window icon
extern const platform::Picture kBitmap114;   // readme dialog, left
extern const platform::Picture kBitmap115;   // readme dialog, right
extern const platform::Picture kKorvexIcon;  // Korvex's own: a red glove over the ring

}  // namespace resources
