// The star-extraction window's host over the controller.
#include "controller/astrometry/star_extraction_host.h"

#include "controller/app_core.h"
#include "viewer/img_viewer_dlg.h"

// Gives star extraction the controller's images and lets it steer the viewer, looking both up on
// each call so that no pointer is kept. Without a viewer, refreshing and centring do nothing.
CImgData* AppCoreStarExtractionHost::GetImage(int index) { return g_pAppCore ? g_pAppCore->GetImage(index) : nullptr; }

bool AppCoreStarExtractionHost::GetViewerFrame(int* frame) {
  CImgViewerDlg* viewer = g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr;
  // The caller's frame is not written in this case, so it counts only after true.
  if (!viewer) return false;
  int end = 0;
  viewer->GetFrameIndexes(frame, &end);
  return true;
}

void AppCoreStarExtractionHost::RefreshViewer() {
  if (CImgViewerDlg* viewer = g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr) viewer->Refresh();
}

void AppCoreStarExtractionHost::CenterViewerOnXY(int x, int y) {
  if (CImgViewerDlg* viewer = g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr) viewer->CenterOnXY(x, y);
}
