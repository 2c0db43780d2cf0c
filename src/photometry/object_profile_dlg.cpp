// The object profile window's logic: the measurement's cut-out and table, the settings and the
// refresh timer, and the drawing of the profile.
#include "photometry/object_profile_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ui/cdc.h"

namespace {

// Turns a measurement from the image viewer into a cut-out, a sub-pixel centre, noise levels and
// table rows, and paints them as a radial profile. SetProfile fills the members that Draw reads,
// and until the first accepted measurement Draw paints only the black background and its frame. A
// settings change is saved and then asks the host for a fresh measurement instead of repainting;
// the refresh timer asks in the same way. SetProfile tells the view about the table only, so the
// picture is repainted through Refresh.
constexpr int kObjProfileHalf = kObjProfileCutout / 2;
constexpr int kObjProfileBottom = 30;  // the bottom line lies this far above the view's foot
// 2 * sqrt(2 * ln 2), the full width at half maximum of a Gaussian whose sigma is 1.
constexpr double kObjProfileFwhmPerSigma = 2.35482;

// The format must take exactly one double; output beyond 63 characters is cut off.
std::string ObjProfileFormat(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Draws with a pen of the colour (0xAABBGGRR as written in the tables; alpha dropped) and width.
class ObjProfilePen {
 public:
  ObjProfilePen(CDC& dc, uint32_t colour, int width) : m_dc(dc) {
    m_pen.Create(PEN_STYLE_SOLID, colour & 0xFFFFFF, width);
    m_old = m_dc.SelectPen(&m_pen);
  }
  // The destructor body runs before m_pen is destroyed, so the old pen is back in the dc while
  // this one still exists.
  ~ObjProfilePen() { m_dc.SelectPen(m_old); }
  ObjProfilePen(const ObjProfilePen&) = delete;
  ObjProfilePen& operator=(const ObjProfilePen&) = delete;

 private:
  CDC& m_dc;
  CPen m_pen;
  CPen* m_old = nullptr;
};

}  // namespace

void CObjectProfileDlg::LoadSettings() { ReadObjProfileSettings(&m_settings); }

void CObjectProfileDlg::SettingsChanged() {
  WriteObjProfileSettings(m_settings);
  m_pHost->RequestMeasurement();
}

void CObjectProfileDlg::SetRefreshMode(int mode) {
  m_settings.refreshMode = mode;
  // RefreshInterval reads the stored mode, so the mode has to be set before the timer restarts.
  StartRefreshTimer();
  SettingsChanged();
}

void CObjectProfileDlg::ToggleOverlayApertures() {
  m_settings.overlayApertures = m_settings.overlayApertures ? 0 : 1;
  SettingsChanged();
}

void CObjectProfileDlg::ToggleHalfGaussian() {
  m_settings.halfGaussian = m_settings.halfGaussian ? 0 : 1;
  SettingsChanged();
}

void CObjectProfileDlg::SetZoom(int zoom) {
  m_settings.zoom = zoom;
  SettingsChanged();
}

double CObjectProfileDlg::RefreshInterval() const {
  switch (m_settings.refreshMode) {
    case 0:
      return 0;
    case 1:
      return 0.1;
    case 2:
      return 0.2;
    case 3:
      return 0.4;
    case 4:
      return 0.8;
    default:
      // Catches every mode outside 0 to 4, negative ones included.
      return 2.0;
  }
}

void CObjectProfileDlg::StartRefreshTimer() {
  m_timer.Stop();
  const double seconds = RefreshInterval();
  // Manual mode ends here with the old timer already stopped.
  if (seconds <= 0) return;
  m_timer.Start(seconds, true, [this] { m_pHost->RequestMeasurement(); });
}

void CObjectProfileDlg::SetProfile(const uint16_t* pixels, int width, int height, const APERTURE_RESULT& r, double x,
                                   double y, double sigma) {
  // A rejected measurement leaves the previous profile and table as they were.
  if (!m_pHost->HasReferenceImage() || pixels == nullptr) return;
  m_peak = r.peakValue;
  m_sigma = sigma;
  m_lower = r.lowerLevel;
  // Capped at the peak so that floorLevel in Draw cannot exceed 1, which would turn the curve
  // upside down.
  m_upper = std::min(r.upperLevel, std::floor(m_peak));

  // With x = 100.7 the cut-out starts at column 75, which puts the object's pixel at cut-out
  // column 25. floor, unlike a plain cast, also rounds negative coordinates down.
  const int left = static_cast<int>(std::floor(x)) - kObjProfileHalf;
  const int top = static_cast<int>(std::floor(y)) - kObjProfileHalf;
  for (int row = 0; row < kObjProfileCutout; ++row) {
    for (int column = 0; column < kObjProfileCutout; ++column) {
      const int ix = left + column, iy = top + row;
      const bool inside = ix >= 0 && iy >= 0 && ix < width && iy < height;
      // Places beyond the image edge are stored as 0, so m_cutout is rewritten completely and
      // keeps nothing of the previous object.
      m_cutout[row * kObjProfileCutout + column] = inside ? pixels[static_cast<size_t>(iy) * width + ix] : 0;
    }
  }
  // The object's position in cut-out coordinates: its pixel is column and row 25, which spans
  // [25, 26) there.
  m_centerX = (x - std::floor(x)) + kObjProfileHalf;
  m_centerY = (y - std::floor(y)) + kObjProfileHalf;
  m_bHasProfile = true;

  double scale = 0;
  const bool solved = m_pHost->GetReferencePixelScale(&scale);
  // FWHM is converted from pixels to arcseconds and so needs the plate solution: at 1.5 arcseconds
  // per pixel a sigma of 2 gives 1.5 * 2 * 2.35482 = 7.06.
  m_rows = {
      {"SNR", ObjProfileFormat("%.2f", r.snr)},
      {"Flux", ObjProfileFormat("%.0f", r.flux * m_pHost->GetCameraGain())},
      {"C", ObjProfileFormat("%.3f", sigma)},
      {"FWHM", solved ? ObjProfileFormat("%.2f", scale * sigma * kObjProfileFwhmPerSigma) + "\"" : "<no WCS>"},
      {"Peak_ADU", ObjProfileFormat("%.0f", m_peak)},
      {"Median", ObjProfileFormat("%.0f", r.skyMedian)},
      {"Average", ObjProfileFormat("%.0f", r.skyMean)},
      {"Std_Dev", ObjProfileFormat("%.2f", r.skySigma)},
      {"Noise_Max", ObjProfileFormat("%.0f", r.upperLevel)},
      {"Noise_Min", ObjProfileFormat("%.0f", r.lowerLevel)},
      {"X", ObjProfileFormat("%.2f", x)},
      {"Y", ObjProfileFormat("%.2f", y)},
  };
  const bool reload = !m_bTableLoaded;
  m_bTableLoaded = true;
  if (m_pView) m_pView->ProfileRowsChanged(reload);
}

void CObjectProfileDlg::Refresh() {
  if (m_pView) m_pView->RedrawProfile();
}

// Curve and points share one vertical scale: m_lower lies on the bottom line and the peak 0.75 * h
// above it. In a view 400 high these are y = 370 and y = 70.
void CObjectProfileDlg::Draw(CDC& dc, int w, int h) {
  {
    CBrush black;
    black.CreateSolid(PackedRgb(0, 0, 0));
    CBrush* oldBrush = dc.SelectBrush(&black);
    ObjProfilePen frame(dc, PackedRgb(255, 255, 255), 1);
    dc.Rectangle(0, 0, w, h);
    // The old brush goes back before `black` is destroyed at the end of the block.
    dc.SelectBrush(oldBrush);
  }
  if (!m_bHasProfile) return;
  const int k = ObjProfileZoomScale(m_settings.zoom);
  const bool half = m_settings.halfGaussian != 0;
  const int mid = w / 2;
  const int base = h - kObjProfileBottom;
  // Below one ADU of contrast the levels are taken over one ADU, as for the points.
  const double range = std::max(1.0, m_peak - m_lower);

  {
    ObjProfilePen red(dc, 0xFF0000FF, 1);
    // The curve's level far from the centre, as a fraction of the peak height. Lower 900, upper
    // 1100 and peak 2900 give 200 / 2000 = 0.1.
    const double floorLevel = (m_upper - m_lower) / range;
    dc.ClearPath();
    for (int i = 0; i < w; ++i) {
      const double d = half ? i : i - mid;
      // d / k turns view pixels into image pixels, the unit of m_sigma. With k = 16 and sigma 2, d
      // = 32 is one sigma out and g is 0.607.
      const double g = std::exp(-(d / k) * (d / k) / (2 * m_sigma * m_sigma));
      const int py = h - static_cast<int>(((1 - floorLevel) * g + floorLevel) * 0.75 * h) - kObjProfileBottom;
      if (i == 0) {
        dc.PathMoveTo(i, py);
      } else {
        dc.PathLineTo(i, py);
      }
    }
    dc.StrokePath();
  }
  {
    ObjProfilePen line(dc, 0xFFEFFC96, 1);
    dc.MoveTo(0, base);
    dc.LineTo(w - 1, base);
  }
  {
    ObjProfilePen white(dc, PackedRgb(255, 255, 255), 1);
    CBrush brush;
    brush.CreateSolid(PackedRgb(255, 255, 255));
    CBrush* oldBrush = dc.SelectBrush(&brush);
    for (int row = 0; row < kObjProfileCutout; ++row) {
      for (int column = 0; column < kObjProfileCutout; ++column) {
        double distance = std::hypot(column + 0.5 - m_centerX, row + 0.5 - m_centerY);
        // The sign only sorts points to the left or right of the middle. It follows the column,
        // not the centroid.
        if (column < kObjProfileHalf) distance = -distance;
        const int px = half ? std::abs(static_cast<int>(distance * k) - k / 2)
                            : static_cast<int>(distance * k + mid) - k / 2;
        // Keeps the three-pixel mark clear of the frame's left and right sides.
        if (px <= 2 || px >= w - 3) continue;
        const double value = CutoutPixel(column, row);
        // Values under m_lower are held on the bottom line. The 30 pixels of the bottom margin are
        // taken off in the Rectangle call, so this py is not yet the mark's position.
        const int py = h - static_cast<int>(std::max(0.0, value - m_lower) / range * 0.75 * h);
        if (py > 32 && py - 27 < h) dc.Rectangle(px, py - 30, px + 3, py - 27);
      }
    }
    dc.SelectBrush(oldBrush);
  }
  if (m_settings.overlayApertures) {
    // Asked for at each draw, so the lines follow the current aperture settings, not those of the
    // stored measurement.
    const APERTURE_SETTINGS a = m_pHost->GetApertureSettings();
    const double r = (a.radius1[0] + a.radius2[0]) / 2;
    // The radii add up outwards: a mean radius of 5, a dead zone of 3 and an annulus of 4 give
    // lines at 5 (green), 8 (red) and 12 (blue) image pixels.
    const std::pair<double, uint32_t> lines[] = {
        {r, 0xFF00FF00}, {r + a.deadZone[0], 0xFF0000FF}, {r + a.deadZone[0] + a.skyAnnulus[0], 0xFFFF8000}};
    for (const auto& [radius, colour] : lines) {
      ObjProfilePen pen(dc, colour, 2);
      const int offset = static_cast<int>(k * radius);
      const int xs[2] = {half ? offset : mid - offset, mid + offset};
      // The half view has its centre at the left edge and needs one line per radius; the full view
      // draws a mirrored pair.
      for (int i = 0; i < (half ? 1 : 2); ++i) {
        if (xs[i] < 0 || xs[i] > w - 1) continue;
        dc.MoveTo(xs[i], 0);
        dc.LineTo(xs[i], base);
      }
    }
  }
}
