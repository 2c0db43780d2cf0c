// The image viewer's coordinates: orientation, conversions between image, display and view
// coordinates, sky positions, navigation and the read-out at the view centre.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "astrometry/star_peak.h"
#include "core/location_favorites_dlg.h"
#include "core/message_box.h"
#include "core/sexagesimal.h"
#include "image/img_data.h"
#include "image/wcs_solution.h"
#include "viewer/frame_values_dlg.h"
#include "viewer/img_viewer_dlg.h"

namespace {

// Nearest whole number, halves up; also right for points left of or above the image.
int RoundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }

}  // namespace

void CImgViewerDlg::GetImageSize(int* width, int* height) const {
  *width = m_iWidth;
  *height = m_iHeight;
}

// The centre is in display coordinates, after flips and rotation; DisplayToImage leads from there
// to the image.
void CImgViewerDlg::GetCenter(int* x, int* y) const {
  *x = m_iCenterX;
  *y = m_iCenterY;
}

// Only stores the display position: no limits, no read-out and no redraw, unlike CenterOn,
// PanCenter and MoveCenter.
void CImgViewerDlg::SetCenter(int x, int y) {
  m_iCenterX = x;
  m_iCenterY = y;
}

// The centre keeps its display coordinates, so under the new orientation it can fall on another
// image pixel; that is why the read-out is renewed as well.
void CImgViewerDlg::SetDisplayTransform(const SETTINGS_TRANSFORM_DISPLAY& transform) {
  m_transform = transform;
  UpdatePixelReadout();
  Refresh();
}

// Gathers flips and rotation for the coordinate conversions, with cosine and sine worked out once
// from the angle in radians.
VIEW_ORIENTATION CImgViewerDlg::GetOrientation() const {
  VIEW_ORIENTATION o;
  o.flipHorizontal = m_transform.flipHorizontal != 0;
  o.flipVertical = m_transform.flipVertical != 0;
  o.rotate = m_transform.rotate != 0;
  // Without rotation the angle, cos and sin are not computed; callers must test rotate before
  // using them.
  if (!o.rotate) return o;
  if (m_transform.rotationMode == kRotateCustom) {
    o.angle = m_transform.customAngle * std::numbers::pi / 180.0;
  } else if (m_transform.rotationMode == kRotateNorthUp) {
    CImgData* first = FirstImage();
    // North-up needs a plate solution. Without one the rotation is switched off and only the flips
    // remain.
    if (!first || !first->HasWCS()) {
      o.rotate = false;
      return o;
    }
    const double r = first->GetRotation();
    // A mirrored image turns the opposite way: a rotation of 170 gives 10 degrees normally and -10
    // degrees when mirrored.
    const double degrees = first->IsMirrored() ? r - 180.0 : 180.0 - r;
    o.angle = degrees * std::numbers::pi / 180.0;
  }
  o.cos = std::cos(o.angle);
  o.sin = std::sin(o.angle);
  return o;
}

// Converts in place, rotating about the image centre first and flipping afterwards. DisplayToImage
// undoes the steps in reverse order, so a change here needs its counterpart there.
void CImgViewerDlg::ImageToDisplay(double& x, double& y) const {
  const VIEW_ORIENTATION o = GetOrientation();
  const double cx = HalfWidth();
  const double cy = HalfHeight();
  if (o.rotate) {
    // Both results need the old x and y, hence the temporaries. The vertical offset enters as cy -
    // y: at 90 degrees the point (cx + 10, cy) moves to (cx, cy + 10).
    const double nx = (x - cx) * o.cos + (cy - y) * o.sin + cx;
    const double ny = cy - ((cy - y) * o.cos - (x - cx) * o.sin);
    x = nx;
    y = ny;
  }
  // Pixel index k shows at k' = size - 1 - k on a flipped axis, as the renderer draws it.
  if (o.flipVertical) y = m_iHeight - 1 - y;
  if (o.flipHorizontal) x = m_iWidth - 1 - x;
}

void CImgViewerDlg::ImageToDisplayRounded(int& x, int& y) const {
  double dx = x;
  double dy = y;
  ImageToDisplay(dx, dy);
  x = RoundHalfUp(dx);
  y = RoundHalfUp(dy);
}

// The inverse of ImageToDisplay: flips first, then the rotation about the same centre.
void CImgViewerDlg::DisplayToImage(double& x, double& y) const {
  const VIEW_ORIENTATION o = GetOrientation();
  // A flip is its own inverse: at width 100, 0 becomes 99 and 99 becomes 0.
  if (o.flipHorizontal) x = m_iWidth - 1 - x;
  if (o.flipVertical) y = m_iHeight - 1 - y;
  if (o.rotate) RotatePoint(x, y, o.cos, o.sin, HalfWidth(), HalfHeight());
}

void CImgViewerDlg::DisplayToImageRounded(int& x, int& y) const {
  double dx = x;
  double dy = y;
  DisplayToImage(dx, dy);
  x = RoundHalfUp(dx);
  y = RoundHalfUp(dy);
}

// Drops the fraction towards zero where DisplayToImageRounded rounds: 7.9 gives 7 instead of 8,
// and -0.6 gives 0 instead of -1. Swapping the two would shift results by a pixel.
void CImgViewerDlg::DisplayToPixel(int x, int y, int* ix, int* iy) const {
  double dx = x;
  double dy = y;
  DisplayToImage(dx, dy);
  *ix = static_cast<int>(dx);
  *iy = static_cast<int>(dy);
}

// Takes a view point through three stages: divided by the scale to a bitmap pixel, through the
// zoom mapping to display coordinates, then through DisplayToImage to the image.
void CImgViewerDlg::ViewPointToImage(int bitmapWidth, int bitmapHeight, int zoom, double* x, double* y, double px,
                                     double py, double scaleX, double scaleY) const {
  // The zoom counts in 32nds: 32 gives one bitmap pixel per display pixel, 64 gives two. It must
  // not be 0, since m divides below.
  const double m = zoom / 32.0;
  // Snaps to a whole bitmap pixel: px = 101 at scaleX = 2 gives 51, which at m = 2 lies 25.5
  // display pixels from mapping.x0.
  const int bx = static_cast<int>(px / scaleX + 0.5);
  const int by = static_cast<int>(py / scaleY + 0.5);
  const VIEW_MAPPING mapping = CenteredMapping(m, m_iCenterX, m_iCenterY, m_iWidth, m_iHeight, bitmapWidth, bitmapHeight);
  *x = mapping.x0 + bx / m;
  *y = mapping.y0 + by / m;
  DisplayToImage(*x, *y);
}

bool CImgViewerDlg::PixelToRADec(double* ra, double* dec, double x, double y) const {
  *ra = 0;
  *dec = 0;
  CImgData* first = FirstImage();
  if (!first || !first->HasWCS()) return false;
  // Image point (x, y) is pixel index (x, y), whose centre lies at x + 0.5, y + 0.5 in the
  // measurements' convention: the same conversion as the reported positions.
  return first->PixelCentreToSky(x + 0.5, y + 0.5, ra, dec);
}

// Keeps the fraction of the converted centre, whereas FormatPixelReadout gives the sky position of
// the whole pixel.
bool CImgViewerDlg::GetCenterRADec(double* ra, double* dec) const {
  double x = m_iCenterX;
  double y = m_iCenterY;
  DisplayToImage(x, y);
  return PixelToRADec(ra, dec, x, y);
}

// Takes x and y in image coordinates, optionally moves them to a star, and stores the matching
// display position as the centre. xOut and yOut are filled only when both are given.
void CImgViewerDlg::CenterOn(bool snap, int* xOut, int* yOut, int x, int y) {
  const bool outputs = xOut && yOut;
  if (outputs) {
    *xOut = 0;
    *yOut = 0;
  }
  if (snap) {
    CImgData* first = FirstImage();
    // Snapping without a first or start image leaves the centre where it was and the outputs at 0.
    // Missing pixels are milder: the given point is then used as it is.
    if (!first || !m_pHost->GetImage(m_iSelectedStart)) return;
    int width = 0, height = 0;
    const uint16_t* pixels = GetDisplayedPixelsSized(&width, &height);
    if (pixels && width > 0 && height > 0) {
      // A point from a rotated view can lie outside the image; the search starts inside it.
      x = std::clamp(x, 0, width - 1);
      y = std::clamp(y, 0, height - 1);
      CentroidStar(pixels, width, height, &x, &y);
    }
  }
  // Has to come before the conversion below, which overwrites x and y: callers get image
  // coordinates, the centre gets display coordinates.
  if (outputs) {
    *xOut = x;
    *yOut = y;
  }
  ImageToDisplayRounded(x, y);
  m_iCenterX = x;
  m_iCenterY = y;
  // The pan control counts rows from the opposite edge: at height 100, row 0 is passed as 99.
  if (m_pWindow) m_pWindow->UpdatePanControls(x, m_iHeight - 1 - y);
  UpdatePixelReadout();
  Refresh();
}

void CImgViewerDlg::CenterOnXY(int x, int y) {
  if (FirstImage()) CenterOn(false, nullptr, nullptr, x, y);
}

// Centres on a sky position by way of the first image's plate solution. A missing solution is
// reported in a message box; a missing image or a position that cannot be converted just returns
// false.
bool CImgViewerDlg::GotoRADec(double ra, double dec) {
  CImgData* first = FirstImage();
  if (!first) return false;
  double x = 0, y = 0;
  if (!first->HasWCS()) {
    MessageBox("Error", "WCS information must be present in the FITS header of the first image",
               MessageBoxStyle::kCritical);
    return false;
  }
  if (!first->SkyToPixel(ra, dec, &x, &y)) return false;
  // The plate solution counts pixels from 1 at the first pixel's centre.
  CenterOnXY(static_cast<int>(std::lround(x - 1)), static_cast<int>(std::lround(y - 1)));
  return true;
}

// Shifts by display pixels without limits, so the centre may leave the image; MoveCenter is the
// variant that holds it inside.
void CImgViewerDlg::PanCenter(int dx, int dy) {
  m_iCenterX += dx;
  m_iCenterY += dy;
  if (m_pWindow) m_pWindow->UpdatePanControls(m_iCenterX, m_iHeight - 1 - m_iCenterY);
  UpdatePixelReadout();
  Refresh();
}

void CImgViewerDlg::MoveCenter(int dx, int dy) {
  m_iCenterX += dx;
  m_iCenterY += dy;
  // Limits apply only to an unrotated view. A 200 x 100 image turned by 90 degrees reaches beyond
  // rows 0 to 99, and clamping would make its ends unreachable.
  if (!GetOrientation().rotate) {
    // The inner max keeps the upper bound at 0 for an empty image; std::clamp is undefined when
    // the upper bound is below the lower.
    m_iCenterX = std::clamp(m_iCenterX, 0, std::max(0, m_iWidth - 1));
    m_iCenterY = std::clamp(m_iCenterY, 0, std::max(0, m_iHeight - 1));
  }
  if (m_pWindow) m_pWindow->UpdatePanControls(m_iCenterX, m_iHeight - 1 - m_iCenterY);
  UpdatePixelReadout();
  Refresh();
}

std::string CImgViewerDlg::FormatPixelReadout() {
  int ix = 0, iy = 0;
  DisplayToPixel(m_iCenterX, m_iCenterY, &ix, &iy);
  char pixel[64];
  std::snprintf(pixel, sizeof pixel, "(%i, %i)", ix, iy);
  int adu = 0;
  const uint16_t* pixels = GetDisplayedPixels(false);
  // The centre can lie outside the image after panning or rotating; the ADU value then stays 0.
  if (pixels && ix >= 0 && iy >= 0 && ix < m_iWidth && iy < m_iHeight) {
    // Rows are stored one after another. The cast makes the product size_t, so a large image
    // cannot overflow int.
    adu = pixels[static_cast<size_t>(iy) * m_iWidth + ix];
  }
  char text[256];
  double ra = 0, dec = 0;
  if (PixelToRADec(&ra, &dec, ix, iy)) {
    char raText[kRADecTextSize];
    char decText[kRADecTextSize];
    FormatRADec(raText, true, false, false, false, ra);
    FormatRADec(decText, false, false, false, false, dec);
    std::snprintf(text, sizeof text, "Pixel=%s\r\nRA= %s\r\nDE=%s\r\nADU=[%i]\r\n", pixel, raText, decText, adu);
  } else {
    std::snprintf(text, sizeof text, "Pixel=%s\r\nRA=[ no wcs ]\r\nDE=[ no wcs ]\r\nADU=[%i]\r\n", pixel, adu);
  }
  return text;
}

// The frame values are updated before the window test, so that dialog follows the centre even when
// no viewer window exists.
void CImgViewerDlg::UpdatePixelReadout() {
  if (CFrameValuesDlg* values = m_pHost->GetDlgFrameValues()) {
    int ix = 0, iy = 0;
    DisplayToPixel(m_iCenterX, m_iCenterY, &ix, &iy);
    values->Update(ix, iy, GetDisplayedPixels(false), m_iWidth, m_iHeight);
  }
  if (!m_pWindow) return;
  m_pWindow->SetCrosshairInfo(FormatPixelReadout());
}

// Refreshes the frame values alone, with the rounded pixel: a centre that maps to 7.6 shows pixel
// 8 here and pixel 7 in UpdatePixelReadout.
void CImgViewerDlg::UpdateFrameValuesAtCenter() {
  CFrameValuesDlg* values = m_pHost->GetDlgFrameValues();
  if (values == nullptr) return;
  int x = m_iCenterX, y = m_iCenterY;
  DisplayToImageRounded(x, y);
  values->Update(x, y, GetDisplayedPixels(false), m_iWidth, m_iHeight);
}

void CImgViewerDlg::AddCenterToFavorites() {
  // Opens the dialog on demand and then asks the host again, since opening it may fail.
  if (m_pHost->GetDlgLocationFavorites() == nullptr) m_pHost->ShowLocationFavorites();
  CLocationFavoritesDlg* favorites = m_pHost->GetDlgLocationFavorites();
  if (favorites == nullptr) return;
  double ra = 0, dec = 0;
  // Without a sky position the favourite is still added, at 0, 0.
  if (!GetCenterRADec(&ra, &dec)) ra = dec = 0;
  favorites->AddFavorite(ra, dec);
}
