// The track filter window's host over the controller.
#include "controller/review/track_filter_host.h"

#include "controller/app_core.h"
#include "review/track_navigator_dlg.h"

void AppCoreTrackFilterHost::ReapplyNavigatorFilter() {
  CTrackNavigatorDlg* navigator = g_pAppCore != nullptr ? g_pAppCore->GetDlgTrackNavigator() : nullptr;
  if (navigator != nullptr) navigator->ApplyTrackFilter();
}
