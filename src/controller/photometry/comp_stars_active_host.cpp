// The active comparison-star list's host over the controller.
#include "controller/photometry/comp_stars_active_host.h"

#include "controller/app_core.h"
#include "controller/app_core/shared_hosts.h"
#include "controller/app_core/observation_context.h"
#include "image/img_data.h"
#include "photometry/create_observation.h"
#include "photometry/aavso_chart_dlg.h"
#include "photometry/comp_stars_active_dlg.h"
#include "platform/main_thread.h"
#include "viewer/img_viewer_dlg.h"

// Gives the active comparison-star list its images, catalog, aperture and viewer, and lets other
// code take a copy of the list. The host methods read g_pAppCore directly on the calling thread,
// while the copy is taken on the main thread. Missing objects lead to null, empty or default
// results.
StarCatalog* AppCoreCompStarsActiveHost::GetStarCatalog() { return g_pAppCore ? g_pAppCore->GetStarCatalog() : nullptr; }

const CImgData* AppCoreCompStarsActiveHost::GetFirstImage() { return g_pAppCore ? g_pAppCore->GetImage(0) : nullptr; }

CCompStarsActiveDlg* AppCoreCompStarsActiveHost::GetDlgCompStarsActive() {
  return g_pAppCore ? g_pAppCore->GetDlgCompStarsActive() : nullptr;
}

void AppCoreCompStarsActiveHost::ShowCompStarsActive(bool show) {
  if (g_pAppCore) g_pAppCore->ShowCompStarsActive(show);
}

bool AppCoreCompStarsActiveHost::GetAAVSOChartId(std::string* chartId) {
  const auto* chart = g_pAppCore ? g_pAppCore->WindowLogic<CAAVSOChartDlg>("WndAAVSOChart") : nullptr;
  // False when the chart window's logic is not found; otherwise the chart decides whether it has
  // an identifier to give.
  return chart != nullptr && chart->GetChartID(chartId);
}

void AppCoreCompStarsActiveHost::RefreshViewerStars() {
  if (CImgViewerDlg* viewer = g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr) viewer->LoadCatalogStars(true);
}

// The vector is a new one, but its pointers refer to the controller's images. They must not be
// deleted or kept beyond the life of those images.
std::vector<const CImgData*> AppCoreCompStarsActiveHost::GetImages() {
  std::vector<const CImgData*> images;
  if (g_pAppCore) {
    for (CImgData* image : g_pAppCore->GetImages()) images.push_back(image);
  }
  return images;
}

// Falls back to 1 and not 0, so that work can still be divided by the count.
int AppCoreCompStarsActiveHost::GetProcessorCount() { return g_pAppCore ? g_pAppCore->GetProcessorCount() : 1; }

bool AppCoreCompStarsActiveHost::GetObservationContext(OBSERVATION_CONTEXT* context) {
  return FillObservationContext(context);
}

const uint16_t* AppCoreCompStarsActiveHost::GetReferenceMedianStack() {
  CImgData* first = g_pAppCore ? g_pAppCore->GetImage(0) : nullptr;
  return first ? first->GetMedianStack() : nullptr;
}

double AppCoreCompStarsActiveHost::GetApertureRadius() {
  // Takes the first entry of radius1. A result of 0 also stands for a missing controller.
  return g_pAppCore ? g_pAppCore->GetApertureSettings().radius1[0] : 0;
}

bool AppCoreCompStarsActiveHost::IsImgViewerOpen() { return g_pAppCore && g_pAppCore->GetImgViewerDlg() != nullptr; }

void AppCoreCompStarsActiveHost::GotoRADec(double ra, double dec) {
  if (CImgViewerDlg* viewer = g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr) viewer->GotoRADec(ra, dec);
}

// Returns a copy, so the caller can work on it without the window. An empty result may mean no
// window or no stars.
CompStarList CopyActiveCompStars() {
  CompStarList copy;
  // The window registry belongs to the main thread: a measurement started elsewhere asks there.
  platform::RunOnMainSync([&copy] {
    // The look-up and the copy both run inside the synchronous call. The local captured by
    // reference therefore stays alive until the copy is complete.
    CCompStarsActiveDlg* list = g_pAppCore ? g_pAppCore->GetDlgCompStarsActive() : nullptr;
    if (list) copy = list->GetCompStarList();
  });
  return copy;
}
