// The sky-survey overlay window's host over the controller.
#include "controller/astrometry/view_poss_host.h"

#include "controller/app_core.h"
#include "viewer/img_viewer_dlg.h"

CImgData* AppCoreViewPOSSHost::GetReferenceImage() { return g_pAppCore ? g_pAppCore->GetImage(0) : nullptr; }

void AppCoreViewPOSSHost::RefreshImgViewer() {
  CImgViewerDlg* viewer = g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr;
  if (viewer) viewer->Refresh();
}
