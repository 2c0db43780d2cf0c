// The comet photometry's host over the controller and the image viewer.
#include "controller/comets/comet_photometry_host.h"

#include <algorithm>

#include "comets/comet_results_focas_dlg.h"
#include "comets/comet_results_kopr_dlg.h"
#include "controller/app_core.h"
#include "controller/app_core/shared_hosts.h"
#include "controller/app_core/observation_context.h"
#include "viewer/img_viewer_ctrl.h"
#include "viewer/obs_overlay.h"

// Connects the comet photometry to the controller and the image viewer, fetching the viewer or
// window afresh at each call, so that a missing one gives false, null or no action. CaptureViewer
// copies the shown pixels with the exposure, middle time and frame count of the shown range.
// ShowPixelsInViewer goes the other way and leaves the viewer pointing at m_external, a member of
// this object. The destructor therefore detaches that image, but only while the viewer still has
// this one and not another caller's.
AppCoreCometPhotometryHost::~AppCoreCometPhotometryHost() {
  CImgViewerDlg* viewer = AppImgViewerDlg();
  if (viewer && viewer->GetExternalImage() == &m_external) {
    viewer->SetExternalImage(nullptr);
    viewer->SetUseExternalImage(false);
    viewer->Refresh();
  }
}

bool AppCoreCometPhotometryHost::HasViewer() { return AppImgViewerDlg() != nullptr; }

bool AppCoreCometPhotometryHost::CaptureViewer(CometViewerCapture* capture) {
  CImgViewerDlg* viewer = AppImgViewerDlg();
  if (viewer == nullptr) return false;
  int width = 0, height = 0;
  const uint16_t* pixels = viewer->GetDisplayedPixelsSized(&width, &height);
  if (pixels == nullptr || width <= 0 || height <= 0) return false;
  // The pixels are copied, so the capture does not depend on the viewer's own buffer. The width is
  // widened to size_t before the multiplication, which keeps the product from overflowing an int.
  capture->pixels.assign(pixels, pixels + static_cast<size_t>(width) * height);
  capture->width = width;
  capture->height = height;
  // The shown frame range: its total exposure, the middle of its span and how many of its frames
  // the image list selects.
  int start = 0, end = 0;
  viewer->GetFrameIndexes(&start, &end);
  // The indexes can come in either order: 7 and 3 are walked as 3 to 7. The middle time below also
  // needs start to be the lower index.
  if (end < start) std::swap(start, end);
  std::vector<int32_t> selected;
  int first = 0, last = 0;
  const bool haveSelection = viewer->GetHost().GetStackSelection(false, &selected, &first, &last);
  capture->exposure = 0;
  capture->imageCount = 0;
  for (int i = start; i <= end; ++i) {
    if (const CImgData* image = g_pAppCore->GetImage(i)) {
      // The exposure sums every loaded frame of the range, selected or not, while imageCount takes
      // only the selected ones. Three 60-second frames with one of them deselected give an
      // exposure of 180 and a count of 2.
      capture->exposure += image->GetExposure();
      // Without a selection each loaded frame counts. With one, an index beyond the end of the
      // vector counts as not selected, and the size test also keeps the read within bounds.
      const bool isSelected = !haveSelection || (i < static_cast<int>(selected.size()) && selected[i] != 0);
      if (isSelected) ++capture->imageCount;
    }
  }
  // At least 1 is reported, even when the range has no loaded or selected frame.
  capture->imageCount = std::max(1, capture->imageCount);
  // The middle is that of the whole span, not the mean of the two mid times. Mid times of 100 and
  // 400 with exposures of 60 and 20 span 70 to 410, so midTime is 240 and not 250. If either end
  // frame is missing, midTime is 0 and the capture still succeeds.
  const CImgData* startImage = g_pAppCore->GetImage(start);
  const CImgData* endImage = g_pAppCore->GetImage(end);
  // From the start of the first frame's exposure to the end of the last one's.
  capture->midTime = startImage && endImage ? (startImage->GetMidExposureTime() - startImage->GetExposure() / 2 +
                                               endImage->GetMidExposureTime() + endImage->GetExposure() / 2) /
                                                  2
                                            : 0;
  capture->frameIndex = start;
  capture->otherFrameIndex = end;
  return true;
}

void AppCoreCometPhotometryHost::ShowPixelsInViewer(const uint16_t* pixels, int width, int height) {
  CImgViewerDlg* viewer = AppImgViewerDlg();
  if (viewer == nullptr) return;
  m_shown.assign(pixels, pixels + static_cast<size_t>(width) * height);
  // Taken after assign, which may move the vector's storage and leave an earlier pointer dangling.
  // The viewer reads this copy, so the caller may release its own pixels once the call returns.
  m_external.pixels = m_shown.data();
  viewer->SetExternalImage(&m_external);
  viewer->SetUseExternalImage(true);
  // The levels are invalidated before the redraw because the pixels behind them have just changed.
  viewer->InvalidateLevels();
  viewer->Refresh();
}

bool AppCoreCometPhotometryHost::GetViewerCenterRADec(double* ra, double* dec) {
  CImgViewerDlg* viewer = AppImgViewerDlg();
  return viewer && viewer->GetCenterRADec(ra, dec);
}

void AppCoreCometPhotometryHost::GotoRADec(double ra, double dec) {
  if (CImgViewerDlg* viewer = AppImgViewerDlg()) viewer->GotoRADec(ra, dec);
}

bool AppCoreCometPhotometryHost::GetObjectData(CometObjectData* data) {
  CImgViewerDlg* viewer = AppImgViewerDlg();
  const ObsOverlay* overlay = viewer ? viewer->GetObsOverlay() : nullptr;
  if (overlay == nullptr) return false;
  data->altitude = overlay->GetObjectAltitude();
  data->deltaAU = overlay->GetObjectEarthDistance();
  data->rAU = overlay->GetObjectSunDistance();
  // The return value only tells that an overlay exists. Whether its figures are valid is told by
  // applied, so a caller has to look at both.
  data->applied = overlay->IsObjectDataValid();
  return true;
}

bool AppCoreCometPhotometryHost::GetDrawnRegion(DrawnRegion* region) {
  CImgViewerDlg* viewer = AppImgViewerDlg();
  if (viewer == nullptr || viewer->GetViewCtrl() == nullptr) return false;
  // Three corners are enough to give the region. A rectangle from (10, 20) to (50, 80) has x
  // corners 10, 50, 50, 10 and y corners 20, 20, 80, 80, so elements 0, 0, 1 and 2 give 10, 20,
  // 50, 80.
  DRAWN_REGION drawn{};
  viewer->GetViewCtrl()->GetDrawnRegion(&drawn);
  // Corners: min x, max x, max x, min x and min y, min y, max y, max y.
  *region = {drawn.cornerX[0], drawn.cornerY[0], drawn.cornerX[1], drawn.cornerY[2]};
  return true;
}

bool AppCoreCometPhotometryHost::StartRuler() {
  CImgViewerDlg* viewer = AppImgViewerDlg();
  if (viewer == nullptr || viewer->GetViewCtrl() == nullptr) return false;
  viewer->GetViewCtrl()->OnCreateRuler();
  return true;
}

bool AppCoreCometPhotometryHost::GetMarkers(double* x1, double* y1, double* x2, double* y2) {
  CImgViewerDlg* viewer = AppImgViewerDlg();
  if (viewer == nullptr) return false;
  const USER_MARKER& m1 = viewer->GetMarker(1);
  const USER_MARKER& m2 = viewer->GetMarker(2);
  *x1 = m1.x, *y1 = m1.y, *x2 = m2.x, *y2 = m2.y;
  // True means that a viewer supplied the two positions; when it is false the four outputs are
  // left untouched.
  return true;
}

void AppCoreCometPhotometryHost::ClearMarkers() {
  CImgViewerDlg* viewer = AppImgViewerDlg();
  if (viewer == nullptr || viewer->GetDlgMarker() == nullptr) return;
  viewer->ClearMarker(1);
  viewer->ClearMarker(2);
}

bool AppCoreCometPhotometryHost::RefreshViewer() {
  CImgViewerDlg* viewer = AppImgViewerDlg();
  if (viewer == nullptr) return false;
  viewer->Refresh();
  return true;
}

void AppCoreCometPhotometryHost::ShowApertureSettings() {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow("WndApertureSettings", true);
}

void AppCoreCometPhotometryHost::SelectComparisonStars() {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow("WndCompStarFinder", true);
}

void AppCoreCometPhotometryHost::ShowICQSettings() {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow("WndCometICQSettings", true);
}

void AppCoreCometPhotometryHost::ShowResultsWindows() {
  if (g_pAppCore == nullptr) return;
  // This is where the two results windows get opened. RefreshFocasResults, RedrawGrowthCurvePlot
  // and GetGrowthCurveSink only look for them, and do nothing or return null if they are not
  // there.
  g_pAppCore->ShowCatalogWindow("WndCometResultsFocas", true);
  g_pAppCore->ShowCatalogWindow("WndCometResultsKOPR", true);
}

void AppCoreCometPhotometryHost::RefreshFocasResults() {
  if (g_pAppCore == nullptr) return;
  if (auto* dlg = g_pAppCore->WindowLogic<CCometResultsFocasDlg>("WndCometResultsFocas")) dlg->Refresh();
}

void AppCoreCometPhotometryHost::RedrawGrowthCurvePlot() {
  if (g_pAppCore == nullptr) return;
  if (auto* dlg = g_pAppCore->WindowLogic<CCometResultsKOPRDlg>("WndCometResultsKOPR")) dlg->Redraw();
}

std::shared_ptr<GrowthCurveSink> AppCoreCometPhotometryHost::GetGrowthCurveSink() {
  // The handle shares the plot engine, so the run can go on adding points after the window closed.
  auto* dlg = g_pAppCore ? g_pAppCore->WindowLogic<CCometResultsKOPRDlg>("WndCometResultsKOPR") : nullptr;
  return dlg ? dlg->GetPointSink() : nullptr;
}

CImgData* AppCoreCometPhotometryHost::GetImage(int index) { return g_pAppCore ? g_pAppCore->GetImage(index) : nullptr; }

const StarCatalog* AppCoreCometPhotometryHost::GetStarCatalog() {
  return g_pAppCore ? g_pAppCore->GetStarCatalog() : nullptr;
}

bool AppCoreCometPhotometryHost::GetObservationContext(OBSERVATION_CONTEXT* context) {
  return FillObservationContext(context);
}

// The leading :: selects the free function. Without it the name would resolve to this method,
// which would call itself without end.
CompStarList AppCoreCometPhotometryHost::CopyActiveCompStars() { return ::CopyActiveCompStars(); }
