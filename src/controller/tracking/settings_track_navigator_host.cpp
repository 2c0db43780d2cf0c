// The track navigator settings window's host over the controller.
#include "controller/tracking/settings_track_navigator_host.h"

#include "controller/app_core.h"
#include "review/track_navigator_dlg.h"

// Hands changed settings to the track navigator if there is one, and otherwise does nothing. The
// settings go in before the optional table refresh, so the rebuilt table can use them.
void AppCoreSettingsTrackNavigatorHost::ApplyToNavigator(const SETTINGS_TRACK_NAVIGATOR& settings, bool rebuildTable) {
  CTrackNavigatorDlg* navigator = g_pAppCore != nullptr ? g_pAppCore->GetDlgTrackNavigator() : nullptr;
  if (navigator == nullptr) return;
  navigator->SetSettings(settings);
  if (rebuildTable) navigator->RefreshTrackTable();
}
