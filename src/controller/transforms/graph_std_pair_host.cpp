// The standard-pair graph's host over the controller.
#include "controller/transforms/graph_std_pair_host.h"

#include "controller/app_core.h"
#include "transforms/std_mag_pairs_dlg.h"
#include "viewer/img_viewer_dlg.h"

// Passes the graph's actions on to other windows: a position to the image viewer, flags to the
// standard-pairs window. Either action is silently dropped when its window is missing.
void AppCoreGraphStdPairHost::GotoRADec(double ra, double dec) {
  if (CImgViewerDlg* viewer = g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr) viewer->GotoRADec(ra, dec);
}

void AppCoreGraphStdPairHost::SetSelectedPairFlags(bool deactivated, bool deleted) {
  auto* dlg = g_pAppCore ? g_pAppCore->WindowLogic<CStdMagPairsDlg>("WndStdMagPairs") : nullptr;
  if (dlg) dlg->SetSelectedFlags(deactivated, deleted);
}
