// The favourites window's host over the controller.
#include "controller/core/location_favorites_host.h"

#include "controller/app_core.h"
#include "viewer/img_viewer_dlg.h"

// Gives the favourites window a copy of the active observatory and moves the open viewer to a
// position. Without a controller the caller still gets an initialised record, with defined set to
// false if it was passed.
OBSERVATORY_INFO AppCoreLocationFavoritesHost::GetObservatoryCopy(bool* defined) {
  if (g_pAppCore) return g_pAppCore->GetObservatoryCopy(defined);
  if (defined) *defined = false;
  OBSERVATORY_INFO none;
  InitObservatoryInfo(none);
  return none;
}

bool AppCoreLocationFavoritesHost::GotoViewerRaDec(double ra, double dec) {
  CImgViewerDlg* viewer = g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr;
  if (!viewer) return false;
  viewer->GotoRADec(ra, dec);
  return true;
}
