// The AAVSO chart window's host over the controller.
#include "controller/photometry/aavso_chart_host.h"

#include "controller/app_core.h"
#include "transforms/apply_transforms.h"
#include "viewer/img_viewer_dlg.h"

// Links the AAVSO chart window to the first image, the star catalog and the image viewer. The
// image and catalog pointers may be null and have to be tested. Viewer requests look the viewer up
// again each time, so they are harmless no-ops once it is closed.
std::string AppCoreAAVSOChartHost::GetChartHost() { return VspChartHost(); }

const CImgData* AppCoreAAVSOChartHost::GetFirstImage() { return g_pAppCore ? g_pAppCore->GetImage(0) : nullptr; }

StarCatalog* AppCoreAAVSOChartHost::GetStarCatalog() { return g_pAppCore ? g_pAppCore->GetStarCatalog() : nullptr; }

bool AppCoreAAVSOChartHost::IsImgViewerOpen() { return g_pAppCore && g_pAppCore->GetImgViewerDlg() != nullptr; }

void AppCoreAAVSOChartHost::GotoRADec(double ra, double dec) {
  if (CImgViewerDlg* viewer = g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr) viewer->GotoRADec(ra, dec);
}

void AppCoreAAVSOChartHost::RefreshViewerStars() {
  if (CImgViewerDlg* viewer = g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr) viewer->LoadCatalogStars(true);
}
