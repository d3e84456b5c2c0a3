// Between the parts of Korvex's application: the message path, the frame
// bookkeeping of the main loop, and the document title.
#pragma once
#include <cstdint>
#include <string>

#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"

namespace korvex {

// Every message box of the program goes through here, so the keys dialog
// knows when one is open.
platform::MessageAnswer ShowKorvexMessage(
    const std::string& text, const std::string& caption, platform::MessageIcon icon,
    platform::MessageButtons buttons = platform::MessageButtons::Ok);

// The main loop's hooks into a presented frame.
void NoteSceneDrawTime(uint64_t counts);
void BeforeSwap();  // the screenshot of the last frame
void NoteFramePresented();

// The document title from the catalogue in the shown language (and
// `lessonTitle` with it when the catalogue names the lesson).
void UpdateDocumentTitle();

// The keys dialog once it has been made, else nullptr.
platform::Dialog* KeysDialog();

// The scene as it stands, not moved, without the interface or a swap.
void PaintSceneOnly();

// The scene objects and the shared quadric go (the context is current).
void ReleaseScene();

}  // namespace korvex
