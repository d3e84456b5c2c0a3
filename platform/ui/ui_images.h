// The platform's standard small toolbar images, painted by the UI layer.
#pragma once
#include "platform/ui/menu.h"
#include "platform/ui/message_box.h"
#include "platform/ui/picture.h"

namespace platform::ui_images {

const Picture& StockPicture(StockImage image);
// A message box's icon (32 pixels), nullptr for none.
const Picture* MessageIconPicture(MessageIcon icon);

}  // namespace platform::ui_images
