// The colour calibration window's host over the controller.
#include "controller/processing/color_calibration_host.h"

#include "controller/app_core.h"
#include "viewer/img_viewer_dlg.h"

void AppCoreColorCalibrationHost::RefreshImgViewer() {
  CImgViewerDlg* viewer = g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr;
  if (viewer) viewer->Refresh();
}
