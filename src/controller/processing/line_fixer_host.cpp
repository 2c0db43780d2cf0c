// The line fixer window's host over the controller.
#include "controller/processing/line_fixer_host.h"

#include "controller/app_core.h"
#include "viewer/img_viewer_dlg.h"

// Does nothing without a controller or an open viewer.
void AppCoreLineFixerHost::ShowLineFixedInViewer() {
  if (CImgViewerDlg* viewer = g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr) viewer->PreviewLineFix();
}

// The stack display is switched off before the refresh, so the redraw already uses the new state.
void AppCoreLineFixerHost::RevertViewer() {
  CImgViewerDlg* viewer = g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr;
  if (!viewer) return;
  viewer->SetShowStack(false);
  viewer->Refresh();
}
