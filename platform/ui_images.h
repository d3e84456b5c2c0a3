// Pictures the UI layer paints itself: the program icon, the readme
// dialog's two bitmaps and the standard toolbar images.
#pragma once

namespace platform::ui_images {

enum class Picture { AppIcon, Bitmap114, Bitmap115, Bitmap108, ToolOpen, ToolRedo, ToolHelp, Count };

int Size(Picture picture);  // square, in pixels
// Writes Size x Size RGBA pixels, rows `stride` bytes apart.
void Paint(Picture picture, unsigned char* rgba, int stride);

}  // namespace platform::ui_images
