// The active comparison-star list's host over the controller.
#include "controller/app_core_comp_stars_active_host.h"

#include "controller/app_core.h"
#include "photometry/comp_stars_active_dlg.h"
#include "platform/main_thread.h"
#include "viewer/img_viewer_dlg.h"

StarCatalog* AppCoreCompStarsActiveHost::GetStarCatalog() { return g_pAppCore ? g_pAppCore->GetStarCatalog() : nullptr; }

const CImgData* AppCoreCompStarsActiveHost::GetFirstImage() { return g_pAppCore ? g_pAppCore->GetImage(0) : nullptr; }

CCompStarsActiveDlg* AppCoreCompStarsActiveHost::GetDlgCompStarsActive() {
  return g_pAppCore ? g_pAppCore->GetDlgCompStarsActive() : nullptr;
}

void AppCoreCompStarsActiveHost::ShowCompStarsActive(bool show) {
  if (g_pAppCore) g_pAppCore->ShowCompStarsActive(show);
}

// Always reports that there is no chart id and leaves the output string untouched.
bool AppCoreCompStarsActiveHost::GetAAVSOChartId(std::string* /*chartId*/) { return false; }

// Does nothing while the viewer is closed.
void AppCoreCompStarsActiveHost::RefreshViewerStars() {
  if (CImgViewerDlg* viewer = g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr) viewer->LoadCatalogStars(true);
}

// Callable from any thread: the caller waits until the main thread has filled the local copy,
// which is why capturing it by reference works. Without a controller or an open list the result
// stays as constructed, so callers cannot tell a closed window from a list without stars.
CompStarList CopyActiveCompStars() {
  CompStarList copy;
  // The window registry belongs to the main thread: a measurement started elsewhere asks there.
  platform::RunOnMainSync([&copy] {
    CCompStarsActiveDlg* list = g_pAppCore ? g_pAppCore->GetDlgCompStarsActive() : nullptr;
    if (list) copy = list->CopyActiveCompStars();
  });
  return copy;
}
