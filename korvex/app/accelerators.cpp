/*
 * Looks up the key and modifiers of an ordinary or system key-down in the accelerator table; any
 * other kind of message gives 0.
 */
#include "korvex/app/accelerators.h"

#include "resources/korvex_resources.h"

namespace korvex {

int TranslateAccelerator(const platform::Message& message) {
    if (message.kind != platform::MessageKind::KeyDown &&
        message.kind != platform::MessageKind::SysKeyDown)
        return 0;
    return platform::BoundCommand(korvex_resources::AcceleratorTable(),
                                  static_cast<int>(message.wParam),
                                  platform::MessageModifiers(message));
}

}  // namespace korvex
