#include "flight/view_dialog.h"

#include "flight/flight.h"

namespace flight {

void ShowViewDialog() { state.viewDialogShown = true; }

void HideViewDialog() { state.viewDialogShown = false; }

}  // namespace flight
