// The variable-star windows' host over the controller.
#include "controller/app_core_variable_stars_host.h"

#include "controller/app_core.h"
#include "viewer/img_viewer_dlg.h"

// Passes the variable-star windows' requests on to the controller and the image viewer. When the
// controller or the viewer is absent, a request does nothing and the first image is null.
const CImgData* AppCoreVariableStarsHost::GetFirstImage() { return g_pAppCore ? g_pAppCore->GetImage(0) : nullptr; }

void AppCoreVariableStarsHost::RefreshImgViewer() {
  if (CImgViewerDlg* viewer = AppImgViewerDlg()) viewer->Refresh();
}

void AppCoreVariableStarsHost::CenterViewerOn(int x, int y) {
  if (CImgViewerDlg* viewer = AppImgViewerDlg()) viewer->CenterOnXY(x, y);
}

void AppCoreVariableStarsHost::ShowStarInfoAtPixel(int x, int y) {
  if (CImgViewerDlg* viewer = AppImgViewerDlg()) viewer->ShowStarInfoAtPixel(x, y);
}

// Sends the same key as CAppCore::ShowWndSettingsVariableStars, so the two have to change
// together.
void AppCoreVariableStarsHost::ShowWndSettingsVariableStars(bool show) {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow("WndSettingsVariableStars", show);
}
