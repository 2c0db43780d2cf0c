// CImgSkyCoverage, the all-sky chart of where the observed fields lie: an equirectangular map
// (right ascension 24 h at the left to 0 h at the right, declination +90° at the top) over a black
// plot area with a 24 × 24 grid, the ecliptic and the galactic plane as curves, axis titles and
// labels, a white square per field centre and a dashed ring around the marked ones. It belongs to
// the chart's view and draws through its CDC. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/cdc.h"
#include "ui/settings_sky_coverage.h"
#include "ui/sky_coverage_view.h"

struct SkyCoveragePoint {
  double ra = 0;   // degrees, 0 … 360
  double dec = 0;  // degrees
  bool marked = false;
};

// The plot area of a view: left, top, right, bottom in pixels.
struct SkyCoveragePlotArea {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

class CImgSkyCoverage {
 public:
  static constexpr int kMarginTop = 12, kMarginBottom = 48, kMarginLeft = 66, kMarginRight = 12;
  static constexpr uint32_t kGridColor = 0xFF404040;
  static constexpr uint32_t kEclipticColor = 0xFF0000F0;
  static constexpr uint32_t kGalacticColor = 0xFFF00000;
  static constexpr uint32_t kRingFillColor = 0xFF00FF00;
  static constexpr uint32_t kRingPenColor = 0xFF00FFFF;

  CImgSkyCoverage();

  // The view (not owned); null draws into a 0 × 0 view and reads no mouse.
  void SetView(SkyCoverageView* view) { m_pView = view; }
  // What a click inside the plot area reports: right ascension and declination in degrees.
  void SetClickHandler(std::function<void(double, double)> handler) { m_onClick = std::move(handler); }
  // The logic's settings as they stand (overlays and marker size).
  void SetSettings(const SETTINGS_SKY_COVERAGE& settings) { m_settings = settings; }

  void ClearPoints() { m_points.clear(); }
  void AddPoint(bool marked, double ra, double dec) { m_points.push_back({ra, dec, marked}); }
  const std::vector<SkyCoveragePoint>& Points() const { return m_points; }
  // Releases the four fonts and makes them again.
  void ResetFonts();
  void Redraw();
  void Draw();
  // Reads the mouse position; inside the plot area it reports the sky position to the handler.
  void OnMouseUp();

  static SkyCoveragePlotArea PlotArea(int viewWidth, int viewHeight);
  // A sky position in degrees to view pixels, and back.
  static void SkyToView(const SkyCoveragePlotArea& area, double ra, double dec, double* x, double* y);
  static void ViewToSky(const SkyCoveragePlotArea& area, double x, double y, double* ra, double* dec);
  // Galactic longitude and latitude to right ascension and declination (J2000), all in degrees.
  static void GalacticToEquatorial(double l, double b, double* ra, double* dec);
  // The declination label of grid line i (0 … 24): "%5.1f" of i / 24 × 180 − 90.
  static std::string DecLabel(int i);

 private:
  void MakeFonts();
  void DrawGrid(const SkyCoveragePlotArea& a);
  void DrawEcliptic(const SkyCoveragePlotArea& a);
  void DrawGalacticPlane(const SkyCoveragePlotArea& a);
  void DrawTitlesAndLabels(const SkyCoveragePlotArea& a);
  void DrawPoints(const SkyCoveragePlotArea& a);

  std::vector<SkyCoveragePoint> m_points;
  int m_iLabelFontSize = 10;
  int m_iTitleFontSize = 12;
  std::string m_szYTitle = "Dec (degrees)";
  std::string m_szXTitle = "RA (hours)";
  CFont m_fontLabel90, m_fontLabel0, m_fontTitle90, m_fontTitle0;
  int m_iViewWidth = 0, m_iViewHeight = 0;
  CDC m_dc;
  bool m_bFontsReady = false;
  SETTINGS_SKY_COVERAGE m_settings;
  SkyCoverageView* m_pView = nullptr;
  std::function<void(double, double)> m_onClick;
};
