// CViewKOPR, the growth-curve plot's engine: the points a comet photometry run adds from its
// worker (aperture size, magnitude, Afrho), the data extents, and the ranges and tick steps of the
// magnitude (left), Afrho (right) and aperture (x) axes.
#pragma once

#include <mutex>
#include <string>
#include <vector>

struct KOPR_POINT {
  double x = 0;  // aperture radius or diameter in the x axis's unit
  double magnitude = 0;
  double afrho = 0;  // cm
  bool pickedMagnitude = false;
  bool pickedAfrho = false;
};

// How one y axis's range is chosen and what was chosen.
struct KoprAxis {
  bool autoscale = true;
  bool rounding = true;
  double span = 0;  // data span, set by AddPoint
  double step = 0;  // rounded tick step, set by AddPoint
  double tickSpacing = 0;
  double axisMin = 0, axisMax = 0, axisStep = 0;
  int tickCount = 0;
};

constexpr int kKoprUnitPixels = 100;
constexpr int kKoprUnitArcmin = 101;

class CViewKOPR {
 public:
  CViewKOPR();

  // Any thread (the run's worker): appends one point and rescales the axes. A change of radius mode
  // (1 radius, 0 diameter) or unit retitles the x axis and changes its number format.
  void AddPoint(int radiusMode, int unitCode, double x, double magnitude, double afrho);
  // The range of the left (magnitude) or right (Afrho) axis for a value band from plotTop to
  // plotBottom, labelHeight being the height of one tick label.
  void ComputeAxis(bool left, int plotTop, int plotBottom, int labelHeight);

  // Copies, taken under the lock.
  std::vector<KOPR_POINT> GetPoints() const;
  KoprAxis GetAxis(bool left) const;
  std::string GetXTitle() const;
  std::string GetXFormat() const;
  // The x range and tick step; fixedStep false when the span is too wide for the step table.
  void GetXRange(double* xMin, double* xMax, double* xStep, bool* fixedStep) const;

 private:
  void UpdateExtents();
  void UpdateSteps();

  mutable std::mutex m_lock;  // guards every field below
  int m_radiusMode = 1;
  int m_unitCode = kKoprUnitPixels;
  std::string m_xTitle = "Radius (px)";
  std::string m_xFormat = "%.0f";
  std::vector<KOPR_POINT> m_points;
  KoprAxis m_left, m_right;
  bool m_xFixedStep = true;
  double m_xStep = 10000;
  bool m_extentsValid = false;
  double m_xMax = 240000, m_xMin = 0;
  double m_magMax = 20, m_magMin = 2;
  double m_afrhoMax = 10000, m_afrhoMin = 0;
};
