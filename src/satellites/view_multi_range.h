// CViewMultiRange, the multi-range graph: one point per successful trial of a range search (RMSE
// of the fitted TLE against the trial range), joined in the order added, with an x tick step chosen
// from the ranges, an exponential RMSE window chosen by the vertical strip, picking with a
// highlight and a tooltip, and the picked point's TLE sent to the TLE store. Drawn through a CDC;
// main thread, the point list under its own lock.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ui/cdc.h"

class TLEStoreLookup;

struct MULTI_RANGE_POINT {
  std::string line1, line2;  // the fitted TLE of this trial
  double eccentricity = 0;
  double revsPerDay = 0;
  double range = 0;  // Earth radii (x)
  double rmse = 0;   // degrees (y)
  double eccentricity2 = 0;
  bool picked = false;  // drawn as the picked point
};

// What the graph needs of its view.
class MultiRangeView {
 public:
  virtual ~MultiRangeView() = default;
  virtual int ViewWidth() const = 0;
  virtual int ViewHeight() const = 0;
  virtual void SetNeedsDisplay() = 0;
};

// The fixed x tick step for a span of ranges (Earth radii): 0.25 below 2, 0.5 below 5, then 1, 2,
// 5 per decade below 15, 30, 60 times the decade, up to 10000000 below 1.5e8; none from 1.5e8 on.
std::optional<double> MultiRangeXStep(double span);
// The RMSE window (degrees) of a vertical strip position (0 ... 3): an exponential scale.
void MultiRangeYWindow(double stripLow, double stripHigh, double* low, double* high);
// A y tick label: "%.7f", values below 1e-8 in magnitude as zero.
std::string MultiRangeYLabel(double value);

class CViewMultiRange {
 public:
  // The radius (px) below which a press picks the nearest point.
  static constexpr double kPickRadius = 15;

  CViewMultiRange();
  ~CViewMultiRange();
  CViewMultiRange(const CViewMultiRange&) = delete;
  CViewMultiRange& operator=(const CViewMultiRange&) = delete;

  // Neither is owned; both outlive this object (or are cleared first).
  void SetView(MultiRangeView* view) { m_view = view; }
  void SetStore(TLEStoreLookup* store) { m_store = store; }

  // Appends a point, then sets the x range (and the fixed tick step) from all points' ranges.
  void AddPoint(const std::string& line1, const std::string& line2, double range, double rmse, double eccentricity,
                double revsPerDay);
  void ClearPoints();
  void SetXRange(double minimum, double maximum);
  // The vertical strip's values (0 ... 3).
  void SetVertStripRange(double low, double high);
  void Invalidate();

  // Lays out, then draws on the current drawing context.
  void Draw();
  // Picks the point nearest to (x, y) within kPickRadius of its mapped position; none outside the
  // plot. The picked point, or null.
  const MULTI_RANGE_POINT* PickPoint(int x, int y);
  // Mouse down: pick, keep the press for the tooltip when a point was picked, redraw. Mouse up: no
  // tooltip, no point flagged; the picked point keeps its highlight.
  void OnMouseDown(int x, int y);
  void OnMouseUp();
  // The picked point's TLE into the TLE store as "0 ZEZU_TLE"; nothing without a picked point.
  void AddPickedToTLEStore();

  // View position of a value by the last layout, without the hL/2 shift that drawing adds.
  void ValueToView(double range, double rmse, double* x, double* y) const;

  // Read back for windows and tests.
  std::vector<MULTI_RANGE_POINT> Points() const;
  double XMin() const { return m_xMin; }
  double XMax() const { return m_xMax; }
  bool HasFixedXStep() const { return m_bFixedXStep; }
  double FixedXStep() const { return m_dFixedXStep; }
  double StripLow() const { return m_stripLow; }
  double StripHigh() const { return m_stripHigh; }
  // The RMSE window of the strip.
  double YLow() const;
  double YHigh() const;
  // Plot rectangle of the last layout: left, top, right, bottom.
  void PlotRect(int rect[4]) const;
  // Half the height of a tick label: drawing moves every y down by it.
  double LabelHalfHeight() const { return m_hL / 2; }
  // Index of the picked point, -1 for none.
  int PickedIndex() const { return m_picked; }
  bool HasTooltip() const { return m_pressX >= 0 && m_picked >= 0; }
  std::string TooltipText() const;
  const std::vector<std::string>& DrawnXLabels() const { return m_drawnXLabels; }
  const std::vector<std::string>& DrawnYLabels() const { return m_drawnYLabels; }

 private:
  void CreateResources();
  // Layout of the plot for the view's present size.
  void Layout();
  void Text(const std::string& text, double l, double t, double r, double b, unsigned flags, CFont* font,
            uint32_t colour);
  // A solid brush and a solid pen of that width into the context.
  void SelectFill(uint32_t fill, uint32_t line, int width);
  void DrawXAxis();
  void DrawYAxis();
  void DrawTitles();
  void DrawHighlight();
  void DrawPoints();
  void DrawTooltip();
  bool InsideInset(double x, double y) const;
  // The picked point, or null; the caller holds the lock.
  const MULTI_RANGE_POINT* PickedPoint() const;

  MultiRangeView* m_view = nullptr;
  TLEStoreLookup* m_store = nullptr;
  mutable std::mutex m_lock;  // guards m_points
  std::vector<MULTI_RANGE_POINT> m_points;
  int m_picked = -1;
  int m_pressX = -1, m_pressY = -1;
  double m_xMin = 0, m_xMax = 20;
  double m_stripLow = 0, m_stripHigh = 3;
  bool m_bFixedXStep = false;
  double m_dFixedXStep = 1;
  std::string m_title = "Range vs. RMSE", m_xTitle = "Range (Earth radii)", m_yTitle = "RMSE";
  std::string m_status, m_xLabelFormat = "%.0f", m_yLabelFormat = "%.7f";
  bool m_resourcesMade = false;
  CFont m_fontTitle, m_fontTick, m_fontXTitle, m_fontYTitle, m_fontStatus;
  CDC m_dc;
  // Layout of the last draw.
  int m_viewWidth = 0, m_viewHeight = 0;
  double m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
  double m_xLeft = 0, m_xRight = 0;  // the x mapping's pixel extent
  double m_hL = 0, m_wX = 0;
  std::vector<std::string> m_drawnXLabels, m_drawnYLabels;
};
