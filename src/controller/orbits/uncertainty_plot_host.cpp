// The uncertainty plot's host over the controller.
#include "controller/orbits/uncertainty_plot_host.h"

#include "controller/app_core.h"
#include "viewer/img_viewer_dlg.h"

// Gives the uncertainty plot the images, time rule and orbital elements held by the controller,
// and passes redraw and centring requests to the viewer. Without a controller it reports no
// images, null pointers and a default time rule; viewer requests are dropped when no viewer is
// found.
int AppCoreUncertaintyPlotHost::GetImageCount() { return g_pAppCore != nullptr ? g_pAppCore->GetImageCount() : 0; }

const CImgData* AppCoreUncertaintyPlotHost::GetImage(int index) {
  return g_pAppCore != nullptr ? g_pAppCore->GetImage(index) : nullptr;
}

MID_EXPOSURE_RULE AppCoreUncertaintyPlotHost::GetTimeRule() {
  return g_pAppCore != nullptr ? g_pAppCore->GetMidExposureRule() : MID_EXPOSURE_RULE{};
}

MPCORB* AppCoreUncertaintyPlotHost::GetElementStore() { return g_pAppCore != nullptr ? g_pAppCore->GetMPCORB() : nullptr; }

void AppCoreUncertaintyPlotHost::RedrawViewer() {
  if (CImgViewerDlg* viewer = AppImgViewerDlg()) viewer->Refresh();
}

void AppCoreUncertaintyPlotHost::CenterViewerOn(int x, int y) {
  if (CImgViewerDlg* viewer = AppImgViewerDlg()) viewer->CenterOnXY(x, y);
}
