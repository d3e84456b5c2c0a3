// The platform's standard small toolbar images, painted by the UI layer.
#pragma once
#include "platform/menu.h"
#include "platform/picture.h"

namespace platform::ui_images {

const Picture& StockPicture(StockImage image);

}  // namespace platform::ui_images
