// The controller's side of the threshold evaluation: Action > Evaluate Thresholds with its checks,
// and the default injected speed of the settings window.
#include <string>

#include "controller/app_core.h"
#include "core/message_box.h"
#include "core/window_controller_link.h"
#include "image/image_manager_dlg.h"
#include "image/img_data.h"
#include "tracking/eval_thresholds.h"

// Action > Evaluate Thresholds: refused with an alert without images or without a plate
// solution of the first; otherwise the settings window opens.
void CAppCore::ShowEvalThresholds() {
  const int n = m_pImageManagerDlg->GetCount();
  if (n <= 10 && m_settingsTracker.allowFewImages == 0) {
    MessageBox("Error", "Please provide at least 11 images", MessageBoxStyle::kCritical);
    return;
  }
  if (n <= 3) {
    MessageBox("Error", "Please provide a minimum of 4 images", MessageBoxStyle::kCritical);
    return;
  }
  std::string path;
  bool solved = false;
  if (m_pImageManagerDlg->GetPath(0, path)) {
    CImgData scratch;
    solved = scratch.LoadWCSFromFile(path);
  }
  if (!solved) {
    MessageBox("Error",
               "First image lacks world coordinate system (WCS) information\r\n"
               "Please plate solve the first image (Action -> Plate Solve)\r\n"
               "See user guide for more details",
               MessageBoxStyle::kCritical);
    return;
  }
  ShowCatalogWindow("WndEvalThresholds", true);
}

// Arcseconds per minute at which an object moves one pixel per median exposure of the image
// list, on the plate scale of the first listed file; 0 without one or without its plate
// solution. Main thread.
double CAppCore::GetDefaultInjectedSpeed() {
  std::string path;
  if (!m_pImageManagerDlg->GetPath(0, path)) return 0;
  CImgData first;
  if (!first.LoadWCSFromFile(path)) return 0;
  first.SetWCSValid(true);
  first.UpdateScaleAndRotation();
  double exposure = 0, offset = 0;
  GetMedianExposureAndOffset(&exposure, &offset);
  return EvalThresholds::DefaultInjectedSpeed(first.GetPixelScale(), exposure);
}
