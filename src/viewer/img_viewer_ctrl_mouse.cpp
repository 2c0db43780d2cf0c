// The image viewer's mouse tools: panning, centring with a double click, the drawn region, the
// markers that follow the mouse and the wheel's zoom steps.
#include <cmath>

#include "viewer/img_viewer_ctrl.h"
#include "viewer/img_viewer_dlg.h"

namespace {

// Half the bitmap, 384: the distance from its left or top edge to the pixel that shows the view
// centre.
constexpr double kHalfBitmap = kMainBitmapSize / 2;
// From this zoom on, a pan moves by view points / 8 rather than by the magnification.
constexpr int kPanFastZoom = 256;
constexpr double kPanFastDivisor = 8;
constexpr double kWheelIntervalPrecise = 0.125;
constexpr double kWheelIntervalWheel = 0.0625;

// The time of the last zoom step, one for the whole program.
double g_lastWheelStep = -1e300;

// A view point on one axis to display pixels: through the bitmap, then about the view centre.
int ViewAxisToDisplay(double point, double viewSize, double s, int centre) {
  // The point becomes a whole bitmap pixel first, then a display offset from the centre. In a
  // 768-point view at zoom 64 (s = 2), point 300 gives b = 300, then 150 - 192 = -42, so the
  // result is centre - 42. Both truncations go toward zero, also for negative offsets.
  const double b = std::trunc(kMainBitmapSize * (point / viewSize) + 0.5);
  return static_cast<int>(std::trunc(std::trunc(b / s) - kHalfBitmap / s)) + centre;
}

// Whole numbers of region corners: truncation of value + 0.5.
double RegionWhole(double v) { return std::trunc(v + 0.5); }

}  // namespace

void CImgViewerCtrl::SetMousePoint(double x, double y, double viewWidth, double viewHeight) {
  m_dMouseX = x;
  m_dMouseY = y;
  m_dMouseViewWidth = viewWidth;
  m_dMouseViewHeight = viewHeight;
  // A view without size counts as no mouse, which keeps GetMouseDisplayPos from dividing by a zero
  // width or height.
  m_bHasMouse = viewWidth > 0 && viewHeight > 0;
}

void CImgViewerCtrl::GetMouseDisplayPos(int* x, int* y) const {
  *x = 0;
  *y = 0;
  if (!m_pOwner || !m_bHasMouse) return;
  const double s = m_pOwner->GetZoom() / 32.0;
  int cx = 0, cy = 0;
  m_pOwner->GetCenter(&cx, &cy);
  *x = ViewAxisToDisplay(std::trunc(m_dMouseX), m_dMouseViewWidth, s, cx);
  *y = ViewAxisToDisplay(std::trunc(m_dMouseY), m_dMouseViewHeight, s, cy);
}

void CImgViewerCtrl::OnMouseDown(double x, double y, bool shift, bool option, double viewWidth, double viewHeight) {
  m_bDidPan = false;
  m_dPrevX = x;
  m_dPrevY = y;
  m_bHasPrevPt = true;
  // StartRegion leaves complete at 0, so the test below does not clear the region that this press
  // has just begun.
  if (shift) StartRegion(x, y, viewWidth, viewHeight);
  if (!option && m_region.complete) {
    m_region = DRAWN_REGION{};
    RefreshViewer();
  }
}

// The previous point advances only when a pan happens, so small movements add up until they pass
// the threshold. At zoom 64 the divisor is 2: a movement of 2 points gives exactly 1 and does
// nothing, while 3 points give 1.5, which lround turns into a pan of 2.
bool CImgViewerCtrl::OnDrag(double x, double y) {
  if (!m_pOwner || !m_bHasPrevPt) return false;
  const int zoom = m_pOwner->GetZoom();
  // The two branches meet at zoom 256, where zoom / 32 is also 8; above it the divisor stays at 8,
  // so 24 points pan by 3 at zoom 512 as well.
  const double divisor = zoom < kPanFastZoom ? zoom / 32.0 : kPanFastDivisor;
  const double dx = (x - m_dPrevX) / divisor, dy = (y - m_dPrevY) / divisor;
  if (!(std::fabs(dx) > 1 || std::fabs(dy) > 1)) return false;
  m_bDidPan = true;
  PanBy(-static_cast<int>(std::lround(dx)), -static_cast<int>(std::lround(dy)));
  m_dPrevX = x;
  m_dPrevY = y;
  m_bUpdatingDueToPan = true;
  return true;
}

// Needs an owner; OnDrag has tested for one before it calls.
void CImgViewerCtrl::PanBy(int dx, int dy) { m_pOwner->PanCenter(dx, dy); }

// Needs an owner, which both callers test first. The last two arguments are the size of one bitmap
// pixel in view points, for example 2 for a view 1536 points wide.
void CImgViewerCtrl::ViewToImage(double x, double y, double viewWidth, double viewHeight, double* ix,
                                 double* iy) const {
  m_pOwner->ViewPointToImage(kMainBitmapSize, kMainBitmapSize, m_pOwner->GetZoom(), ix, iy, x, y,
                             viewWidth / kMainBitmapSize, viewHeight / kMainBitmapSize);
}

// The old region is dropped even when there is no owner. Start and end begin at the same point,
// and OnButtonUp takes sides that are still equal as having no extent.
void CImgViewerCtrl::StartRegion(double x, double y, double viewWidth, double viewHeight) {
  m_region = DRAWN_REGION{};
  if (!m_pOwner) return;
  m_region.shown = 1;
  double ix = 0, iy = 0;
  ViewToImage(x, y, viewWidth, viewHeight, &ix, &iy);
  m_region.startX = m_region.endX = ix;
  m_region.startY = m_region.endY = iy;
  m_region.viewWidth = viewWidth;
  m_region.viewHeight = viewHeight;
}

void CImgViewerCtrl::OnShiftDrag(double x, double y, double viewWidth, double viewHeight) {
  if (!m_pOwner) return;
  // A drag after a finished region begins a new one at the current point. If no region is shown
  // and none is complete, the drag is ignored.
  if (m_region.complete) StartRegion(x, y, viewWidth, viewHeight);
  if (!m_region.shown) return;
  ViewToImage(x, y, viewWidth, viewHeight, &m_region.endX, &m_region.endY);
  UpdateRegionCorners();
  RefreshViewer();
}

// Sorts the two drag ends, so the drag may run in any direction, and rounds them. A drag from
// (20.6, 5.2) to (10.4, 8.5) gives the corners (10, 5), (21, 5), (21, 9), (10, 9). Neighbours in
// the arrays must be neighbours on the outline, because DrawRegion joins them in index order.
void CImgViewerCtrl::UpdateRegionCorners() {
  const double x0 = RegionWhole(std::min(m_region.startX, m_region.endX));
  const double x1 = RegionWhole(std::max(m_region.startX, m_region.endX));
  const double y0 = RegionWhole(std::min(m_region.startY, m_region.endY));
  const double y1 = RegionWhole(std::max(m_region.startY, m_region.endY));
  const double xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
  for (int k = 0; k < 4; ++k) {
    m_region.cornerX[k] = xs[k];
    m_region.cornerY[k] = ys[k];
  }
}

// While a marker follows the mouse, a release means one of three things: the end of a pan, after
// which the same marker is followed again; the final placing, when a follow mode is set; or, with
// kFollowNone, the placing of the ruler's first marker, after which the second one follows.
void CImgViewerCtrl::OnButtonUp() {
  if (m_bFollowing) {
    if (m_bDidPan) {
      FollowMarker(m_iFollowedMarker);
    } else if (m_iFollowMode != kFollowNone) {
      m_bFollowing = false;
      m_iFollowMode = kFollowNone;
      m_iFollowedMarker = 0;
      // The marker was placed where the mouse left it; a tail measurement waiting for it ends.
      if (m_pOwner) m_pOwner->RefreshMarkerWindow();
      if (m_pOwner) m_pOwner->GetHost().OnRulerDone();
    } else {
      m_iFollowMode = kFollowRuler;
      FollowMarker(2);
    }
  }
  if (m_region.shown) {
    // A side without extent is widened to six pixels about its point: start and end at 100 become
    // 97 and 103.
    if (m_region.startX == m_region.endX) {
      m_region.startX -= 3;
      m_region.endX += 3;
    }
    if (m_region.startY == m_region.endY) {
      m_region.startY -= 3;
      m_region.endY += 3;
    }
    m_region.complete = 1;
  }
  m_bUpdatingDueToPan = false;
}

void CImgViewerCtrl::OnDoubleClick(double x, double y, double frameWidth, double frameHeight) {
  if (!m_pOwner || frameWidth <= 0 || frameHeight <= 0) return;
  const double s = m_pOwner->GetZoom() / 32.0;
  int cx = 0, cy = 0, width = 0, height = 0;
  m_pOwner->GetCenter(&cx, &cy);
  m_pOwner->GetImageSize(&width, &height);
  int dx = ViewAxisToDisplay(x, frameWidth, s, cx);
  int dy = ViewAxisToDisplay(y, frameHeight, s, cy);
  // The bounds are tested on display pixels, so this has to come before the conversion to image
  // pixels below. With rotation on, the test is skipped.
  if (!m_pOwner->GetOrientation().rotate && (dx < 0 || dy < 0 || dx >= width || dy >= height)) return;
  m_pOwner->DisplayToImageRounded(dx, dy);
  m_pOwner->CenterOn(true, nullptr, nullptr, dx, dy);
  m_pOwner->GetHost().SelectVariableStarNear(dx, dy);
}

// Sets the marker before reading its position, then keeps that position in display pixels along
// with the mouse point of the moment.
void CImgViewerCtrl::FollowMarker(int which) {
  if (!m_pOwner) return;
  m_bFollowing = true;
  m_dFollowMouseX = m_dMouseX;
  m_dFollowMouseY = m_dMouseY;
  m_pOwner->SetMarker(which, false, false);
  const USER_MARKER& marker = m_pOwner->GetMarker(which);
  m_dFollowStartX = marker.x;
  m_dFollowStartY = marker.y;
  m_pOwner->ImageToDisplay(m_dFollowStartX, m_dFollowStartY);
  m_iFollowedMarker = which;
  // The next OnMouseMove is swallowed, so the marker does not jump to the mouse on the first event
  // after following starts or resumes.
  m_bSkipNextMove = true;
}

void CImgViewerCtrl::OnMouseMove() {
  if (!m_pOwner || !m_bFollowing || m_iFollowedMarker == 0) return;
  if (m_bSkipNextMove) {
    m_bSkipNextMove = false;
    return;
  }
  int x = 0, y = 0;
  GetMouseDisplayPos(&x, &y);
  m_pOwner->DisplayToImageRounded(x, y);
  USER_MARKER& marker = m_pOwner->GetMarker(m_iFollowedMarker);
  marker.x = x;
  marker.y = y;
  RefreshViewer();
}

// Marker 2 is unset until the first one is placed. The follow mode is left alone: it has to be
// kFollowNone for OnButtonUp to pass on to marker 2.
void CImgViewerCtrl::OnCreateRuler() {
  if (!m_pOwner) return;
  FollowMarker(1);
  m_pOwner->GetMarker(2).set = 0;
}

// A refused event does not move the clock, so a steady stream of events still yields steps. For a
// wheel with a step at 1.00 s, an event at 1.05 s is refused and one at 1.07 s accepted.
bool CImgViewerCtrl::AcceptWheelStep(double time, bool preciseDeltas) {
  const double interval = preciseDeltas ? kWheelIntervalPrecise : kWheelIntervalWheel;
  if (time - g_lastWheelStep <= interval) return false;
  g_lastWheelStep = time;
  return true;
}

// The far negative time lets the next event pass, whatever clock its time comes from.
void CImgViewerCtrl::ResetWheelClock() { g_lastWheelStep = -1e300; }

void CImgViewerCtrl::RefreshViewer() {
  if (m_pOwner) m_pOwner->Refresh();
}
