// The observation position editor's host over the controller's image viewer.
#include "controller/review/modify_observation_host.h"

#include "controller/app_core.h"
#include "viewer/img_viewer_dlg.h"

namespace {

// Lets the position editor convert coordinates and apply edits through the image viewer that is
// open at the time. The viewer is looked up for each call and not stored, so closing it between
// calls leaves no stale pointer. It is never opened from here: without one, the coordinates stay
// unchanged and false is returned.
CImgViewerDlg* EditedImageViewer() { return g_pAppCore != nullptr ? g_pAppCore->GetImgViewerDlg() : nullptr; }

}  // namespace

bool AppCoreModifyObservationHost::ImageToDisplay(double& x, double& y) {
  CImgViewerDlg* viewer = EditedImageViewer();
  if (viewer == nullptr) return false;
  viewer->ImageToDisplay(x, y);
  return true;
}

bool AppCoreModifyObservationHost::DisplayToImage(double& x, double& y) {
  CImgViewerDlg* viewer = EditedImageViewer();
  if (viewer == nullptr) return false;
  viewer->DisplayToImage(x, y);
  return true;
}

void AppCoreModifyObservationHost::RefreshViewer() {
  if (CImgViewerDlg* viewer = EditedImageViewer()) viewer->Refresh();
}

bool AppCoreModifyObservationHost::ApplyObservationEdit(int mode, int kind, double* x, double* y) {
  CImgViewerDlg* viewer = EditedImageViewer();
  if (viewer == nullptr) return false;
  viewer->ApplyObservationEdit(mode, kind, x, y);
  return true;
}
