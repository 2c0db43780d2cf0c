// The image statistics report's host over the controller.
#include "controller/astrometry/img_stats_report_host.h"

#include "controller/app_core.h"
#include "ui/plot_graph_dlg.h"
#include "viewer/img_viewer_dlg.h"

// Passes the report's wishes on to the plot, residual and viewer windows, and does nothing when
// there is no controller. The plot window is shown before its logic is looked up for the caller.
// Centring opens the viewer when there is none, while hiding the crosshair leaves a missing viewer
// closed.
CPlotGraphDlg* AppCoreImgStatsReportHost::ShowPlotGraph() {
  if (!g_pAppCore) return nullptr;
  g_pAppCore->ShowCatalogWindow("WndPlotGraph", true);
  return g_pAppCore->WindowLogic<CPlotGraphDlg>("WndPlotGraph");
}

void AppCoreImgStatsReportHost::ShowGraphResidual() {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow("WndGraphResidual", true);
}

void AppCoreImgStatsReportHost::HideViewerCrosshair() {
  if (CImgViewerDlg* viewer = g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr) viewer->SetShowCrosshair(false);
}

void AppCoreImgStatsReportHost::CenterViewerOn(int x, int y) {
  if (!g_pAppCore) return;
  CImgViewerDlg* viewer = g_pAppCore->GetImgViewerDlg();
  if (!viewer) {
    g_pAppCore->ShowDlgImgViewer();
    // Looked up again because the first pointer was null; if showing the window gave no viewer
    // either, the request is dropped.
    viewer = g_pAppCore->GetImgViewerDlg();
  }
  if (!viewer) return;
  viewer->SetShowCrosshair(false);
  viewer->CenterOn(false, nullptr, nullptr, x, y);
}
