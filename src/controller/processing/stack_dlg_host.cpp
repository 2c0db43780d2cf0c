// The stack window's host over the controller.
#include "controller/processing/stack_dlg_host.h"

#include "controller/app_core.h"
#include "viewer/img_viewer_dlg.h"

CImgData* AppCoreStackDlgHost::GetFirstImage() { return g_pAppCore ? g_pAppCore->GetImage(0) : nullptr; }

void AppCoreStackDlgHost::CreateStack(double rateX0, double rateY0, double rateX1, double rateY1) {
  CImgViewerDlg* viewer = g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr;
  // The whole set, no known object, the overlay reset.
  if (viewer) viewer->CreateStack(nullptr, true, true, rateX0, rateY0, rateX1, rateY1);
}
