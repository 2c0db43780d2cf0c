// The image viewer's host over the controller.
#include "controller/app_core_viewer_host.h"

#include "controller/app_core.h"
#include "astrometry/star_catalog.h"
#include "review/blink_stacks_dlg.h"
#include "viewer/display_stretch_dlg.h"
#include "viewer/img_viewer_dlg.h"

// Answers the image viewer's requests from the controller, which is asked anew at each call, so
// nothing is stored here between calls. Without the controller or the wanted window, shows do
// nothing and queries give null or false.
CImgData* AppCoreViewerHost::GetImage(int index) { return g_pAppCore ? g_pAppCore->GetImage(index) : nullptr; }

CDisplayStretchDlg* AppCoreViewerHost::GetDisplayStretch() {
  return g_pAppCore ? g_pAppCore->WindowLogic<CDisplayStretchDlg>("WndDisplayStretch") : nullptr;
}

void AppCoreViewerHost::ShowDisplayStretch() {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow("WndDisplayStretch", true);
}

void AppCoreViewerHost::RefreshImgViewer() {
  CImgViewerDlg* viewer = g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr;
  if (viewer) viewer->Refresh();
}

void AppCoreViewerHost::ShowCatalogWindow(const std::string& name, bool show) {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow(name.c_str(), show);
}

void AppCoreViewerHost::LoadStarCatalog() {
  if (g_pAppCore) g_pAppCore->LoadStarCatalog(false);
}

// The catalogue object can exist without holding stars, so a non-null pointer alone doesn't give
// true.
bool AppCoreViewerHost::HasCatalogStars() {
  const StarCatalog* catalog = g_pAppCore ? g_pAppCore->GetStarCatalog() : nullptr;
  return catalog != nullptr && catalog->HasStars();
}

bool AppCoreViewerHost::GetBlinkPosition(int* count, int* index) {
  const CBlinkStacksDlg* blink = g_pAppCore ? g_pAppCore->WindowLogic<CBlinkStacksDlg>("WndBlinkStacks") : nullptr;
  // Returns with count and index unwritten, so a caller may read them only after a true result.
  if (blink == nullptr) return false;
  *count = blink->GetStackCount();
  *index = blink->GetCurrentIndex();
  return true;
}
