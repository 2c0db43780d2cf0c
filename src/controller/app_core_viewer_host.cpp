// The image viewer's host over the controller.
#include "controller/app_core_viewer_host.h"

#include "controller/app_core.h"
#include "review/blink_stacks_dlg.h"
#include "viewer/display_stretch_dlg.h"

CImgData* AppCoreViewerHost::GetImage(int index) { return g_pAppCore ? g_pAppCore->GetImage(index) : nullptr; }

CDisplayStretchDlg* AppCoreViewerHost::GetDisplayStretch() {
  return g_pAppCore ? g_pAppCore->WindowLogic<CDisplayStretchDlg>("WndDisplayStretch") : nullptr;
}

void AppCoreViewerHost::ShowDisplayStretch() {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow("WndDisplayStretch", true);
}

bool AppCoreViewerHost::GetBlinkPosition(int* count, int* index) {
  const CBlinkStacksDlg* blink = g_pAppCore ? g_pAppCore->WindowLogic<CBlinkStacksDlg>("WndBlinkStacks") : nullptr;
  if (blink == nullptr) return false;
  *count = blink->GetStackCount();
  *index = blink->GetCurrentIndex();
  return true;
}
