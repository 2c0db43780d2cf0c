// The standard fields and standard stars windows' hosts over the controller.
#include "controller/transforms/standard_fields_host.h"

#include <cmath>

#include "controller/app_core.h"
#include "image/img_data.h"
#include "transforms/standard_fields_dlg.h"
#include "viewer/img_viewer_dlg.h"

// Links the standard fields and standard stars windows to the first image, the viewer and each
// other, with requests dropped when their target is missing. The image solution is copied out, so
// the caller's record does not depend on the image afterwards.
bool AppCoreStandardFieldsHost::GetFirstImageSolution(WCS_SOLUTION* wcs, int* width, int* height) {
  const CImgData* image = g_pAppCore ? g_pAppCore->GetImage(0) : nullptr;
  // Tested before any output is written, so on false wcs, width and height keep their old values.
  if (!image || !image->HasWCS()) return false;
  *wcs = *image->GetWCS();
  image->GetSize(width, height);
  return true;
}

void AppCoreStandardFieldsHost::RefreshImageViewer() {
  if (CImgViewerDlg* viewer = g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr) viewer->Refresh();
}

void AppCoreStandardFieldsHost::ShowWndStandardStars() {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow("WndStandardStars", true);
}

CStandardFieldsDlg* AppCoreStandardStarsHost::GetDlgStandardFields() {
  return g_pAppCore ? g_pAppCore->WindowLogic<CStandardFieldsDlg>("WndStandardFields") : nullptr;
}

void AppCoreStandardStarsHost::CenterViewerOnXY(double x, double y) {
  // Rounding picks the nearest pixel, where a plain cast would cut off the fraction: 10.7 becomes
  // 11, not 10, and a half goes away from zero.
  if (CImgViewerDlg* viewer = g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr)
    viewer->CenterOnXY(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}
