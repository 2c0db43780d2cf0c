// The channel-selection window's host over the controller.
#include "controller/viewer/channel_select_host.h"

#include "controller/app_core.h"
#include "controller/app_core/shared_hosts.h"
#include "viewer/img_viewer_dlg.h"

// Copies the picture shown by the image viewer into the caller's vector and asks the viewer to
// redraw, reaching it through the global controller. A false result leaves the vector as it was.
bool CopyViewerDisplay(std::vector<uint16_t>* pixels, int* width, int* height) {
  CImgViewerDlg* viewer = g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr;
  if (!viewer) return false;
  const uint16_t* shown = viewer->GetDisplayedPixelsSized(width, height);
  if (!shown || *width <= 0 || *height <= 0) return false;
  // Widening before the multiplication keeps large pictures exact: 50000 by 50000 is 2500000000,
  // past a 32-bit int.
  pixels->assign(shown, shown + static_cast<size_t>(*width) * *height);
  return true;
}

bool AppCoreChannelSelectHost::GetViewerDisplay(std::vector<uint16_t>* pixels, int* width, int* height) {
  return CopyViewerDisplay(pixels, width, height);
}

void AppCoreChannelSelectHost::RefreshImgViewer() {
  if (CImgViewerDlg* viewer = g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr) viewer->Refresh();
}
