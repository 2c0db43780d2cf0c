// The variable-star windows' host over the controller.
#include "controller/photometry/variable_stars_host.h"

#include <cmath>

#include "controller/app_core.h"
#include "viewer/img_viewer_dlg.h"

// Links the variable-star windows to the first image, the viewer and their settings window. Star
// positions are converted to the viewer's pixel count before they are passed on.
const CImgData* AppCoreVariableStarsHost::GetFirstImage() { return g_pAppCore ? g_pAppCore->GetImage(0) : nullptr; }

void AppCoreVariableStarsHost::RefreshImgViewer() {
  if (CImgViewerDlg* viewer = AppImgViewerDlg()) viewer->Refresh();
}

// The stars' pixels are the plate solution's, counted from 1; the viewer's count from 0.
void AppCoreVariableStarsHost::CenterViewerOn(double x, double y) {
  if (CImgViewerDlg* viewer = AppImgViewerDlg()) {
    // Shifts first, then rounds to the nearest pixel: x = 101.7 becomes 100.7 and then 101, where
    // a plain cast would give 100.
    viewer->CenterOnXY(static_cast<int>(std::lround(x - 1)), static_cast<int>(std::lround(y - 1)));
  }
}

void AppCoreVariableStarsHost::ShowStarInfoAtPixel(double x, double y) {
  if (CImgViewerDlg* viewer = AppImgViewerDlg()) {
    // Uses the same conversion as CenterViewerOn, so both address the same pixel for a star.
    viewer->ShowStarInfoAtPixel(static_cast<int>(std::lround(x - 1)), static_cast<int>(std::lround(y - 1)));
  }
}

void AppCoreVariableStarsHost::ShowWndSettingsVariableStars(bool show) {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow("WndSettingsVariableStars", show);
}
