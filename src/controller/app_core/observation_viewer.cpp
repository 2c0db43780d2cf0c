// The image viewer for showing a measured observation.
#include "controller/app_core/observation_viewer.h"

#include "controller/app_core.h"
#include "image/img_data.h"
#include "viewer/img_viewer_dlg.h"

CImgViewerDlg* ViewerForObservation() {
  const CImgData* first = g_pAppCore ? g_pAppCore->GetImage(0) : nullptr;
  // Tested before the window is touched, so a refused request never opens a viewer.
  if (first == nullptr || first->IsTrackFileOnly()) return nullptr;
  CImgViewerDlg* viewer = g_pAppCore->GetImgViewerDlg();
  if (viewer == nullptr) {
    g_pAppCore->ShowDlgImgViewer();
    // Looked up again after opening; the result is returned unchecked, so callers test for null.
    viewer = g_pAppCore->GetImgViewerDlg();
  }
  return viewer;
}
