// The interface's scale as the desktop gives it: GDK_SCALE first, else the
// X resources' Xft.dpi over 96, in quarter steps from 1 to 4.
#include <gtest/gtest.h>

#include "platform/ui/ui.h"

namespace {

TEST(UiScale, FollowsTheDesktopsScale) {
    const struct {
        const char* gdkScale;
        int dpi;
        float scale;
    } cases[] = {
        {nullptr, 0, 1},       {"2", 0, 2},      {"2", 96, 2}, {nullptr, 192, 2}, {"", 144, 1.5f},
        {nullptr, 120, 1.25f}, {nullptr, 72, 1}, {"9", 0, 4},  {"junk", 192, 1},  {nullptr, 100, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::ui::DesktopScale(c.gdkScale, c.dpi), c.scale)
            << (c.gdkScale ? c.gdkScale : "unset") << " " << c.dpi;
}

}  // namespace
