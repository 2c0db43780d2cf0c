// The sky-coverage chart: geometry, overlays, labels and field markers.
#include "ui/img_sky_coverage.h"

#include <cmath>
#include <cstdio>

#include "ui/cdc_text.h"

namespace {

// The trigonometric functions work in radians, while the chart's public positions are in degrees;
// these two convert between them.
constexpr double kChartDegToRad = 0.017453292519943278;
constexpr double kChartRadToDeg = 57.29577951308238;
// Galactic frame (J2000): the ascending node, the inclination's sine and cosine and the node's
// right ascension.
constexpr double kGalacticNode = 0.5747718292667721;
constexpr double kSinInclination = 0.889987403059984;
constexpr double kCosInclination = 0.45598511203168185;
constexpr double kNodeRightAscension = 3.366033408376341;
// 23.5° / 90°: the ecliptic's swing as a share of half the plot height.
constexpr double kEclipticSwing = 0.2611111111111111;

constexpr uint32_t kChartWhite = 0xFFFFFFFF;
constexpr uint32_t kChartBlack = 0xFF000000;
constexpr unsigned kChartCentredFlags = 0x2101;   // centred horizontally, no background
constexpr unsigned kChartYTitleFlags = 0x2124;    // centred vertically, no background
constexpr const char* kChartFontName = "Menlo";

}  // namespace

CImgSkyCoverage::CImgSkyCoverage() = default;

// The margins are taken off without clamping, so a view narrower than 78 or lower than 60 pixels
// gives a negative width or height. A 438 × 240 view gives 66, 12, 426, 192: an area of 360 × 180,
// one pixel per degree.
SkyCoveragePlotArea CImgSkyCoverage::PlotArea(int viewWidth, int viewHeight) {
  return {kMarginLeft, kMarginTop, viewWidth - kMarginRight, viewHeight - kMarginBottom};
}

// Right ascension grows to the left and declination upwards, so both are subtracted from their
// maximum. In a 360 × 180 area at (66, 12), ra 90 and dec 30 give x = 66 + 270 = 336 and y = 12 +
// 60 = 72.
void CImgSkyCoverage::SkyToView(const SkyCoveragePlotArea& a, double ra, double dec, double* x, double* y) {
  *x = a.left + (360 - ra) / 360 * a.Width();
  *y = a.top + a.Height() * (90 - dec) / 180;
}

// The exact inverse of SkyToView. It divides by the width and height, so the area must not be
// empty; OnMouseUp checks this first.
void CImgSkyCoverage::ViewToSky(const SkyCoveragePlotArea& a, double x, double y, double* ra, double* dec) {
  *ra = 360 - (x - a.left) / a.Width() * 360;
  *dec = 90 - (y - a.top) / a.Height() * 180;
}

void CImgSkyCoverage::GalacticToEquatorial(double l, double b, double* ra, double* dec) {
  // Longitude is counted from the node, about 32.93°. At that longitude with b = 0, x is 0 and the
  // declination comes out as 0: the plane crosses the celestial equator there. For b = 90 the
  // result is about ra 192.86, dec 27.13. The right ascension is not reduced to 0 … 360: atan2
  // spans −180 … 180, so the sum can reach about 372.86.
  const double x = l * kChartDegToRad - kGalacticNode;
  const double br = b * kChartDegToRad;
  *ra = (std::atan2(std::cos(x) * std::cos(br),
                    std::sin(br) * kSinInclination - kCosInclination * std::cos(br) * std::sin(x)) +
         kNodeRightAscension) *
        kChartRadToDeg;
  *dec = std::asin(std::cos(br) * kSinInclination * std::sin(x) + std::sin(br) * kCosInclination) * kChartRadToDeg;
}

// i = 0 gives "-90.0", 3 gives "-67.5" and 24 gives " 90.0"; the field width of 5 pads the shorter
// numbers with spaces.
std::string CImgSkyCoverage::DecLabel(int i) {
  char text[32];
  std::snprintf(text, sizeof text, "%5.1f", i / 24.0 * 180 - 90);
  return text;
}

void CImgSkyCoverage::MakeFonts() {
  m_fontLabel90.Create(kChartFontName, m_iLabelFontSize, 90);
  m_fontLabel0.Create(kChartFontName, m_iLabelFontSize, 0);
  m_fontTitle90.Create(kChartFontName, m_iTitleFontSize, 90);
  m_fontTitle0.Create(kChartFontName, m_iTitleFontSize, 0);
  m_bFontsReady = true;
}

// The fonts are made again right here, so m_bFontsReady holds on return and the next Draw does not
// create them.
void CImgSkyCoverage::ResetFonts() {
  for (CFont* font : {&m_fontLabel90, &m_fontLabel0, &m_fontTitle90, &m_fontTitle0}) font->ReleaseFont();
  MakeFonts();
}

void CImgSkyCoverage::Redraw() {
  if (m_pView) m_pView->SetNeedsDisplay();
}

void CImgSkyCoverage::Draw() {
  m_iViewWidth = m_pView ? static_cast<int>(m_pView->BoundsWidth()) : 0;
  m_iViewHeight = m_pView ? static_cast<int>(m_pView->BoundsHeight()) : 0;
  // The fonts are made on the first draw and then kept until ResetFonts replaces them.
  if (!m_bFontsReady) MakeFonts();
  m_dc.ClearPath();
  const SkyCoveragePlotArea a = PlotArea(m_iViewWidth, m_iViewHeight);

  // Layers are painted from back to front: white view, black plot area, grid, curves, texts and
  // finally the markers, so that no curve or grid line covers a field. Each local brush is
  // deselected again before it goes out of scope.
  CBrush white, black;
  white.CreateSolid(kChartWhite);
  black.CreateSolid(kChartBlack);
  CBrush* oldBrush = m_dc.SelectBrush(&white);
  m_dc.Rectangle(0, 0, m_iViewWidth, m_iViewHeight);
  m_dc.SelectBrush(oldBrush);
  oldBrush = m_dc.SelectBrush(&black);
  m_dc.Rectangle(a.left, a.top, a.right, a.bottom);
  m_dc.SelectBrush(oldBrush);

  DrawGrid(a);
  // The curves are sampled across the width and divide by it, so they are left out when there is
  // no positive width.
  if (m_settings.ecliptic && a.Width() > 0) DrawEcliptic(a);
  if (m_settings.galacticPlane && a.Width() > 0) DrawGalacticPlane(a);
  DrawTitlesAndLabels(a);
  DrawPoints(a);
}

void CImgSkyCoverage::DrawGrid(const SkyCoveragePlotArea& a) {
  CPen pen;
  pen.Create(PEN_STYLE_SOLID, kGridColor, 1);
  CPen* oldPen = m_dc.SelectPen(&pen);
  m_dc.ClearPath();
  // The steps stay fractional and only the final position is truncated, so errors do not add up: a
  // width of 340 gives a step of about 14.17 and offsets of 14, 28 and 42.
  const double stepX = a.Width() / 24.0, stepY = a.Height() / 24.0;
  // Both end values are included, giving 25 lines each way, with the first and last on the edges
  // of the plot area. All of them go into one path that is stroked once.
  for (int k = 0; k <= 24; ++k) {
    const int x = static_cast<int>(a.left + k * stepX);
    m_dc.PathMoveTo(x, a.top);
    m_dc.PathLineTo(x, a.bottom);
    const int y = static_cast<int>(a.top + k * stepY);
    m_dc.PathMoveTo(a.left, y);
    m_dc.PathLineTo(a.right, y);
  }
  m_dc.StrokePath();
  m_dc.ClearPath();
  m_dc.SelectPen(oldPen);
}

void CImgSkyCoverage::DrawEcliptic(const SkyCoveragePlotArea& a) {
  CPen pen;
  pen.Create(PEN_STYLE_SOLID, kEclipticColor, 3);
  CPen* oldPen = m_dc.SelectPen(&pen);
  m_dc.ClearPath();
  const double half = a.Height() / 2.0;
  for (int x = a.left; x < a.left + a.Width(); ++x) {
    // View y grows downwards, so a positive sine lies below the middle. With a height of 180, half
    // is 90 and the swing 23.5 pixels: a quarter of the way across, at ra 270, the curve is at
    // declination −23.5°.
    const double y = a.top + half + kEclipticSwing * half * std::sin(2 * M_PI * (x - a.left) / a.Width());
    if (x == a.left) {
      m_dc.PathMoveTo(x, static_cast<int>(y));
    } else {
      m_dc.PathLineTo(x, static_cast<int>(y));
    }
  }
  m_dc.StrokePath();
  m_dc.ClearPath();
  m_dc.SelectPen(oldPen);
}

void CImgSkyCoverage::DrawGalacticPlane(const SkyCoveragePlotArea& a) {
  CPen pen;
  pen.Create(PEN_STYLE_SOLID, kGalacticColor, 3);
  CPen* oldPen = m_dc.SelectPen(&pen);
  m_dc.ClearPath();
  const int pw = a.Width(), ph = a.Height();
  double px = 0, py = 0;
  // One sample per pixel of width, evenly spaced in galactic longitude rather than in x, so x has
  // to be computed for each sample.
  for (int k = 0; k < pw; ++k) {
    double ra = 0, dec = 0;
    GalacticToEquatorial(360.0 * k / pw, 0, &ra, &dec);
    double fraction = (360 - ra) / 360;
    // GalacticToEquatorial can return more than 360°, which makes the fraction negative: ra 370
    // gives −0.028, and adding 1 puts it at 0.972, near the right edge, where ra 10 belongs.
    if (fraction < 0) fraction += 1;
    const double x = a.left + fraction * pw;
    const double y = a.top + ph * (90 - dec) / 180;
    // Where the curve wraps across the chart it starts again rather than crossing it.
    if (k > 0 && std::fabs(x - px) < pw / 2.0 && std::fabs(y - py) < ph / 2.0) {
      m_dc.PathLineTo(static_cast<int>(x), static_cast<int>(y));
    } else {
      m_dc.PathMoveTo(static_cast<int>(x), static_cast<int>(y));
    }
    // Kept for the next sample's jump test, whether this one drew a line or started a new piece.
    px = x;
    py = y;
  }
  m_dc.StrokePath();
  m_dc.ClearPath();
  m_dc.SelectPen(oldPen);
}

void CImgSkyCoverage::DrawTitlesAndLabels(const SkyCoveragePlotArea& a) {
  const uint32_t oldText = m_dc.SetTextColor(kChartBlack);
  const uint32_t oldBk = m_dc.SetBkColor(kChartWhite);
  // All texts below are measured with this upright title font, including the rotated title, so w
  // is the length along the text and h its line height.
  const auto& titleFont = m_fontTitle0.Font();
  double w = 0, h = 0;

  CFont* oldFont = m_dc.SelectFont(&m_fontTitle0);
  tagHDC hdc;
  m_dc.GetAttributes(hdc);
  // Only the height matters here: it moves the axis title one text line down, leaving room for the
  // hour labels directly under the plot.
  MeasureText("test", titleFont, &w, &h);
  double rect[4] = {static_cast<double>(a.left), a.bottom + h + 3, static_cast<double>(a.right), a.bottom + 1000.0};
  DrawText(m_szXTitle.c_str(), -1, rect, kChartCentredFlags, hdc);

  // Right-ascension labels: "24" at the left edge down to "0" at the right edge.
  for (int i = 0; i <= 24; i += 3) {
    const std::string text = std::to_string(i);
    MeasureText(text, titleFont, &w, &h);
    // Hour 24 falls on the left edge, 6 at three quarters of the width and 0 on the right edge,
    // matching SkyToView. The rectangle is as wide as the text and centred on the grid line.
    const double x = a.left + (1 - i / 24.0) * a.Width();
    double r[4] = {x - w / 2, a.bottom + 3.0, x + w / 2, a.bottom + 1000.0};
    DrawText(text.c_str(), -1, r, kChartCentredFlags, hdc);
  }
  m_dc.SelectFont(oldFont);

  oldFont = m_dc.SelectFont(&m_fontTitle90);
  // Fetched again after each font selection, because DrawText takes its attributes from hdc.
  m_dc.GetAttributes(hdc);
  MeasureText(m_szYTitle, titleFont, &w, &h);
  // The font is turned by 90°, so the title's length w counts vertically here and shifts the top
  // of the rectangle down.
  double yRect[4] = {3, a.top + w, 200, static_cast<double>(a.bottom)};
  DrawText(m_szYTitle.c_str(), -1, yRect, kChartYTitleFlags, hdc);
  m_dc.SelectFont(oldFont);

  // Declination labels, measured in the title font and drawn in the label font.
  oldFont = m_dc.SelectFont(&m_fontLabel0);
  m_dc.GetAttributes(hdc);
  for (int i = 0; i <= 24; i += 3) {
    const std::string text = DecLabel(i);
    MeasureText(text, titleFont, &w, &h);
    // i = 24, the label for +90°, is at the top. The rectangle ends at the plot's left edge and is
    // centred on the grid line's height.
    const double y = a.top + (1 - i / 24.0) * a.Height();
    double r[4] = {a.left - w, y - h / 2, static_cast<double>(a.left), y + h / 2};
    DrawText(text.c_str(), -1, r, kChartCentredFlags, hdc);
  }
  m_dc.SelectFont(oldFont);
  m_dc.SetBkColor(oldBk);
  m_dc.SetTextColor(oldText);
}

void CImgSkyCoverage::DrawPoints(const SkyCoveragePlotArea& a) {
  // The marker grows by s on each side: with s = 3 the square spans 10 pixels and the ring around
  // it 18.
  const int s = m_settings.plotSize;
  CBrush ringBrush;
  ringBrush.CreateSolid(kRingFillColor);
  CPen ringPen;
  ringPen.Create(PEN_STYLE_DASHED, kRingPenColor, 1);
  for (const SkyCoveragePoint& p : m_points) {
    double fx = 0, fy = 0;
    SkyToView(a, p.ra, p.dec, &fx, &fy);
    const int x = static_cast<int>(fx), y = static_cast<int>(fy);
    // The ring is filled, so it is drawn before the square, which would otherwise be covered. Its
    // pen and brush are put back at once, so that the square uses the ones m_dc had before.
    if (p.marked) {
      CBrush* oldBrush = m_dc.SelectBrush(&ringBrush);
      CPen* oldPen = m_dc.SelectPen(&ringPen);
      m_dc.Ellipse(x - (s + 6), y - (s + 6), x + s + 6, y + s + 6);
      m_dc.SelectPen(oldPen);
      m_dc.SelectBrush(oldBrush);
    }
    m_dc.Rectangle(x - (s + 2), y - (s + 2), x + s + 2, y + s + 2);
  }
}

void CImgSkyCoverage::OnMouseUp() {
  double x = 0, y = 0;
  if (!m_pView || !m_pView->MousePosition(&x, &y)) return;
  // The area comes from the view's present bounds, not from the size stored by the last Draw.
  const SkyCoveragePlotArea a =
      PlotArea(static_cast<int>(m_pView->BoundsWidth()), static_cast<int>(m_pView->BoundsHeight()));
  if (a.Width() <= 0 || a.Height() <= 0) return;
  // The edges count as inside: a click on the left edge reports ra 360, one on the right edge 0.
  if (x < a.left || x > a.right || y < a.top || y > a.bottom) return;
  double ra = 0, dec = 0;
  ViewToSky(a, x, y, &ra, &dec);
  if (m_onClick) m_onClick(ra, dec);
}
