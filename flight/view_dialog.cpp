// The ride-along camera's button dialog: modeless, owned by the main window
// (and so gone with it), created again on the next request.
#include "flight/view_dialog.h"

#include "flight/flight.h"
#include "lessons/common/lesson_kit.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"

namespace flight {

namespace {

using platform::ControlKind;
using P = platform::PicturePoint;
using platform::InConvex;
using platform::Rgba;
using platform::Solid;

// The ride-along view: a saucer seen from above and behind, with an arrow
// pointing the way it flies.
Rgba ChaseView(P p) {
    Rgba c = Solid(0.06f, 0.08f, 0.16f);
    float hx = (p.x - 0.5f) / 0.42f, hy = (p.y - 0.66f) / 0.16f;
    if (hx * hx + hy * hy <= 1) c = Solid(0.55f + 0.3f * (1 - p.y), 0.58f, 0.62f);
    float dx = (p.x - 0.5f) / 0.18f, dy = (p.y - 0.58f) / 0.16f;
    if (dx * dx + dy * dy <= 1 && p.y <= 0.62f) c = Solid(0.45f, 0.8f, 1.0f);
    const P arrow[] = {{0.5f, 0.06f}, {0.66f, 0.3f}, {0.34f, 0.3f}};
    if (InConvex(p, arrow, 3) || (p.x >= 0.45f && p.x <= 0.55f && p.y >= 0.28f && p.y <= 0.4f))
        c = Solid(0.3f, 0.95f, 0.4f);
    return c;
}

constexpr platform::ControlTemplate kViewControls[] = {
    {ControlKind::PushButton, kViewFore, "Fore", 58, 8, 52, 24},
    {ControlKind::PushButton, kViewTop, "Top", 116, 8, 52, 24},
    {ControlKind::PushButton, kViewPort, "Port", 8, 38, 52, 24},
    {ControlKind::Picture, -1, "", 72, 34, 32, 32, 0, &kChaseViewPicture},
    {ControlKind::PushButton, kViewStbd, "Stbd", 116, 38, 52, 24},
    {ControlKind::PushButton, kViewAft, "Aft", 58, 68, 52, 24},
    {ControlKind::PushButton, kViewBtm, "Btm", 116, 68, 52, 24},
};
// No caption, and the keys stay with the flight whatever is clicked.
const platform::DialogTemplate kViewDialog = {
    .resourceId = kViewDialogResource,
    .caption = "",
    .width = 176,
    .height = 100,
    .controls = kViewControls,
    .controlCount = int(sizeof kViewControls / sizeof kViewControls[0]),
    .keyless = true,
};

platform::Dialog* viewDialog = nullptr;

}  // namespace

const platform::Picture kChaseViewPicture = {32, ChaseView};

namespace {

int ViewDialogProc(platform::Dialog&, platform::DialogEvent event, int id, int notification) {
    if (event != platform::DialogEvent::Command || notification != platform::kClicked) return 0;
    ApplyViewButton(id);
    return 1;
}

}  // namespace

void ShowViewDialog() {
    // A dialog of an earlier window (full-screen toggle) is not reused.
    if (platform::DialogAlive(viewDialog) && viewDialog->Owner() != lessons::MainWindow())
        DestroyViewDialog();
    if (!platform::DialogAlive(viewDialog)) {
        viewDialog = lessons::MainWindow() ? platform::CreateModeless(kViewDialog, ViewDialogProc,
                                                                      lessons::MainWindow())
                                           : nullptr;
        if (!viewDialog) {
            platform::ShowMessage("CreateHelpDialog returned NULL", "Warning!",
                                  platform::MessageIcon::Information);
            state.viewDialogShown = false;
            return;
        }
    }
    viewDialog->SetVisible(true);
    viewDialog->WantsFocus();  // the flight keys stay with the main window
    state.viewDialogShown = true;
}

void HideViewDialog() {
    if (platform::DialogAlive(viewDialog)) viewDialog->SetVisible(false);
    state.viewDialogShown = false;
}

void DestroyViewDialog() {
    if (platform::DialogAlive(viewDialog)) platform::DestroyModeless(viewDialog);
    viewDialog = nullptr;
    state.viewDialogShown = false;
}

platform::Dialog* ViewDialog() {
    return platform::DialogAlive(viewDialog) ? viewDialog : nullptr;
}

}  // namespace flight
