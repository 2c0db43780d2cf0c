// The comparison-star finder's host over the controller.
#include "controller/photometry/comp_star_finder_host.h"

#include "controller/app_core.h"
#include "controller/photometry/comp_stars_active_host.h"
#include "controller/app_core/observation_context.h"
#include "image/img_data.h"
#include "photometry/comp_stars_active_dlg.h"
#include "photometry/create_observation.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/star_color_table.h"

// Serves the comparison-star finder from the controller, the viewer and the active comparison-star
// list. Work on that list goes through a temporary AppCoreCompStarsActiveHost, which has no state
// to keep.
StarCatalog* AppCoreCompStarFinderHost::GetStarCatalog() { return g_pAppCore ? g_pAppCore->GetStarCatalog() : nullptr; }

std::vector<const CImgData*> AppCoreCompStarFinderHost::GetImages() {
  AppCoreCompStarsActiveHost list;
  return list.GetImages();
}

bool AppCoreCompStarFinderHost::GetObservationContext(OBSERVATION_CONTEXT* context) {
  return FillObservationContext(context);
}

uint32_t AppCoreCompStarFinderHost::StarColorForBV(double bv) { return LookupStarColor(StarColorTable(), bv); }

// Averages the user markers that are set. One marker gives its own position; two at (10, 20) and
// (30, 40) give (20, 30).
bool AppCoreCompStarFinderHost::GetMarkerCentre(double* x, double* y) {
  const CImgViewerDlg* viewer = AppImgViewerDlg();
  if (viewer == nullptr) return false;
  int placed = 0;
  double sx = 0, sy = 0;
  for (int which : {1, 2}) {
    const USER_MARKER& m = viewer->GetMarker(which);
    if (!m.set) continue;
    sx += m.x;
    sy += m.y;
    ++placed;
  }
  // Avoids a division by zero and leaves both outputs untouched when no marker is set.
  if (placed == 0) return false;
  *x = sx / placed;
  *y = sy / placed;
  return true;
}

void AppCoreCompStarFinderHost::GotoRADec(double ra, double dec) {
  if (CImgViewerDlg* viewer = AppImgViewerDlg()) viewer->GotoRADec(ra, dec);
}

void AppCoreCompStarFinderHost::RefreshImgViewer() {
  if (CImgViewerDlg* viewer = AppImgViewerDlg()) viewer->Refresh();
}

void AppCoreCompStarFinderHost::RefreshViewerStars() {
  if (CImgViewerDlg* viewer = AppImgViewerDlg()) viewer->LoadCatalogStars(true);
}

bool AppCoreCompStarFinderHost::AddCompStarAt(double ra, double dec) {
  AppCoreCompStarsActiveHost list;
  // The leading :: picks the free function. Without it the name would resolve to this two-argument
  // member and the call would not compile.
  return ::AddCompStarAt(list, ra, dec);
}
