// CGraphPlotFrame, the plot frame that the comparison-star graph and the standard-pair graph share:
// fonts, layout, title, frame, tick marks and labels, axis titles, the status text in place of the
// plot and the data-to-pixel mapping over the tick spans. Drawn through a CDC; main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/cdc.h"

// What a graph needs of its view.
class GraphPlotView {
 public:
  virtual ~GraphPlotView() = default;
  virtual int ViewWidth() const = 0;
  virtual int ViewHeight() const = 0;
  virtual void SetNeedsDisplay() = 0;
};

// Ticks along one axis: n + 1 marks (none when n is below 0) 2 × label apart from `first`.
struct CompGraphTicks {
  int n = -1;
  int first = 0;
  int last = 0;
};
// X ticks over a plot from left to right with labels w wide: n = int((right - left - w) / 2w),
// the first at left + w / 2.
CompGraphTicks CompGraphXTicks(int left, int right, int w);
// Y ticks with labels h high: n = int((bottom - top - h - tickLength) / 2h), the first (the
// bottom one) at bottom - tickLength - h / 2, going up.
CompGraphTicks CompGraphYTicks(int top, int bottom, int h, int tickLength);

class CGraphPlotFrame {
 public:
  CGraphPlotFrame(const CGraphPlotFrame&) = delete;
  CGraphPlotFrame& operator=(const CGraphPlotFrame&) = delete;

  void SetView(GraphPlotView* view) { m_view = view; }

  void SetInvertY(bool on) { m_invertY = on; }
  void SetTitle(const std::string& text) { m_title = text; }
  void SetYTitle(const std::string& text) { m_yTitle = text; }
  void SetXTitle(const std::string& text) { m_xTitle = text; }
  void SetXLabelFormat(const std::string& text) { m_xLabelFormat = text; }
  void SetXMin(double v) { m_xMin = v; }
  void SetXMax(double v) { m_xMax = v; }
  void SetYMin(double v) { m_yMin = v; }
  void SetYMax(double v) { m_yMax = v; }
  double GetXMin() const { return m_xMin; }
  double GetXMax() const { return m_xMax; }
  double GetYMin() const { return m_yMin; }
  double GetYMax() const { return m_yMax; }
  // The status text in place of the plot (on), or the plot (off); redraws.
  void SetStatus(bool on, const std::string& text);
  // On: "Loading... (percent%)"; off: "Loading complete" and the plot again.
  void SetProgress(bool on, int percent, bool redraw);
  void Redraw();

  bool IsStatusShown() const { return m_showStatus; }
  const std::string& Status() const { return m_status; }
  const std::string& Title() const { return m_title; }
  const std::string& YTitle() const { return m_yTitle; }
  const std::string& XTitle() const { return m_xTitle; }
  bool IsInvertY() const { return m_invertY; }
  // Plot rectangle of the last layout: left, top, right, bottom.
  void PlotRect(int rect[4]) const;
  int XFirstTick() const { return m_xFirstTick; }
  int XLastTick() const { return m_xLastTick; }
  int YTopTick() const { return m_yTopTick; }
  int YBottomTick() const { return m_yBottomTick; }
  const std::vector<std::string>& DrawnXLabels() const { return m_drawnXLabels; }
  const std::vector<std::string>& DrawnYLabels() const { return m_drawnYLabels; }
  // Data to view pixels by the last draw's ticks (truncated as drawn).
  void DataToPixel(double x, double y, int* px, int* py) const;

 protected:
  CGraphPlotFrame(std::string title, std::string xTitle, std::string yTitle);
  ~CGraphPlotFrame() = default;

  // Fonts; the caller then lays out.
  void CreateFrameObjects();
  // Layout with the plot's right edge 40 pixels inside the view.
  void LayoutFrame();
  // Starts a draw pass: view size and drawn labels cleared.
  void BeginDraw();
  // The whole view in the background colour with a one-pixel black border.
  void DrawBackground();
  void DrawStatus();
  // Title, frame, tick marks, tick labels and axis titles.
  void DrawFrame();
  void Text(const std::string& text, double l, double t, double r, double b, unsigned flags, CFont* font);
  void Measure(const std::string& text, const CFont& font, double* w, double* h) const;
  void LabelSize(const std::string& format, double a, double b, double offset, double scale, int* w, int* h) const;
  void PixelToData(double px, double py, double* x, double* y) const;

  GraphPlotView* m_view = nullptr;
  uint32_t m_backgroundColour = 0xFFFFFFFF;
  double m_xOffset = 0, m_xScale = 1, m_yOffset = 0, m_yScale = 1;
  bool m_hasPoints = false;
  double m_xMax = 1, m_xMin = 0, m_yMax = 1, m_yMin = 0;
  std::string m_xLabelFormat = "%.2f", m_yLabelFormat = "%.2f";
  bool m_connectPoints = false, m_invertY = false, m_showTickLabels = true, m_showAxisTitles = true,
       m_showFootnote = true, m_showTitle = true;
  std::string m_footnote, m_yTitle, m_xTitle;
  int m_yTopTick = 0, m_yBottomTick = 0, m_xFirstTick = 0, m_xLastTick = 0;
  int m_titleTop = 10, m_xTickLength = 10, m_yTickLength = 10, m_xTitleHeight = 0;
  int m_left = -1, m_bottom = -1, m_right = -1, m_top = -1;
  int m_viewWidth = 0, m_viewHeight = 0;
  int m_pointSize = 2;
  int m_footnoteFontSize = 10, m_tickFontSize = 9, m_statusFontSize = 9, m_titleFontSize = 11,
      m_axisTitleFontSize = 9;
  bool m_showStatus = true;
  std::string m_status = "Ready.", m_title;
  bool m_drawingObjectsMade = false;
  CFont m_fontTitle, m_fontStatus, m_fontTick, m_fontXTitle, m_fontYTitle, m_fontFootnote;
  CDC m_dc;

  std::vector<std::string> m_drawnXLabels, m_drawnYLabels;
};
