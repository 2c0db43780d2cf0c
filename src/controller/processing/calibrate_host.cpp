// The calibration settings window's host over the controller.
#include "controller/processing/calibrate_host.h"

#include "controller/app_core.h"
#include "image/image_manager_dlg.h"

// Passes the calibration window's requests to the global controller, and does nothing when there
// is none.
int AppCoreCalibrateHost::GetImageCount() {
  // One null pointer covers both a missing controller and a missing image manager, so either
  // counts as 0 images.
  const CImageManagerDlg* manager = g_pAppCore ? g_pAppCore->GetImageManagerDlg() : nullptr;
  return manager ? manager->GetCount() : 0;
}

void AppCoreCalibrateHost::RunCalibrateResize(int step) {
  if (g_pAppCore) g_pAppCore->RunCalibrateResize(step);
}

void AppCoreCalibrateHost::ShowWndLineFixer(bool show) {
  if (g_pAppCore) g_pAppCore->ShowWndLineFixer(show);
}
