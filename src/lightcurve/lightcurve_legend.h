// The legend of the light-curve plot: the builder's view of it (one entry per plotted set) and
// CLightcurveLegend, the box to the right of the data area with its title line and one row per
// group of points (set, filter, band, station or designation) with the group's point symbol, or
// the key of a split-halves plot. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lightcurve/lightcurve_element.h"
#include "ui/cdc_objects.h"

class CLightcurveCtrl;
struct LC_GRAPH_SETTINGS;
struct PHOTOMETRY_SET;
struct SETTINGS_LIGHTCURVE_LEGEND;

class LightcurveLegend {
 public:
  virtual ~LightcurveLegend() = default;
  virtual void ClearEntries() = 0;
  // One set's entry: the key its points are drawn under, its number and the Julian dates of its
  // first and last point.
  virtual void AddEntry(PHOTOMETRY_SET* set, int32_t groupKey, int32_t setNumber, double startJd, double endJd) = 0;
};

// One legend entry: a plotted set's station, designation, filter and band codes, and the calendar
// parts (UTC, seconds truncated) of its first and last point.
struct LC_LEGEND_ENTRY {
  std::string station = "?";
  std::string designation = "?";
  double start = 0;
  double end = 0;
  int32_t filterCode = 0;
  int32_t bandCode = 0;
  int32_t groupKey = 0;
  int32_t setNumber = 0;
  int32_t startYear = 0, startMonth = 0, startDay = 0, startHour = 0, startMinute = 0, startSecond = 0;
  int32_t endYear = 0, endMonth = 0, endDay = 0, endHour = 0, endMinute = 0, endSecond = 0;
  int32_t titleYear = 0;
  bool hasMetadata = false;  // false: "?" texts, whose points are keyed 0
};

// One legend row: its text (a set's row led by its sort key), the group key its symbol is drawn
// with and the number of the set it came from first.
struct LC_LEGEND_ROW {
  std::string text;
  int32_t groupKey = 0;
  int32_t setNumber = 0;
};

// The measures of the rows in a box: widest text plus the symbol column, tallest text, cell width,
// row height and the number of columns.
struct LC_LEGEND_ROW_METRICS {
  int textWidth = 0;
  int textHeight = 0;
  int cellWidth = 0;
  int rowHeight = 0;
  int columns = 1;
};

// The date label of a set: the set number right-aligned in the digits of the largest set number,
// alone with short labels; else the number and a blank (when asked), the date text of the label
// style and " UT" (when asked).
std::string FormatLegendDateLabel(const LC_LEGEND_ENTRY& entry, const SETTINGS_LIGHTCURVE_LEGEND& options,
                                  bool shortLabels, int32_t largestSetNumber);
// "1st", "2nd", "3rd", "4th", ... (11st, 12nd, 13rd as well).
std::string FormatOrdinal(int32_t order);
// The caption of a fit order: "1st Order", "4th Order", ...
std::string FormatOrdinalOrder(int32_t order);
// A text beginning with "$" and holding "@#" loses everything up to the first "@#".
std::string StripSortKey(const std::string& text);
// Columns of cells of a width in a box of a width: (box - 4) / cell, at least 1.
int LegendColumnCount(int boxWidth, int cellWidth);

class CLightcurveLegend : public LightcurveLegend, public CLightcurveBox {
 public:
  explicit CLightcurveLegend(CLightcurveCtrl& owner);

  void ClearEntries() override { m_entries.clear(); }
  void AddEntry(PHOTOMETRY_SET* set, int32_t groupKey, int32_t setNumber, double startJd, double endJd) override;
  const std::vector<LC_LEGEND_ENTRY>& Entries() const { return m_entries; }
  void SetFitOrder(int32_t order) { m_iFitOrder = order; }

  // The legend's width from its title and widest sample row; narrows the plot rectangle by it.
  void UpdateSize(const LC_GRAPH_SETTINGS& graph, const SETTINGS_LIGHTCURVE_LEGEND& options);
  int32_t ComputeSize(const LC_GRAPH_SETTINGS& graph, const SETTINGS_LIGHTCURVE_LEGEND& options) const;
  // Right of the data area, as tall as it, until the user places it.
  void Layout();
  void DrawLegend(const LC_GRAPH_SETTINGS& graph, const SETTINGS_LIGHTCURVE_LEGEND& options);
  void CreateResources(const LC_GRAPH_SETTINGS& graph) override;
  void ReleaseResources() override;
  int32_t Width() const { return m_iWidth; }
  // The title line of the legend type ("Year: 2019", "Yr: 2023/2024", "MPC Code", ...).
  std::string HeaderText(uint32_t legendType) const;
  // The rows of the legend type in the order drawn (by text, byte by byte; the first key of a
  // text kept). Sets sort by number through their sort key.
  std::vector<LC_LEGEND_ROW> BuildRows(const LC_GRAPH_SETTINGS& graph, const SETTINGS_LIGHTCURVE_LEGEND& options) const;
  LC_LEGEND_ROW_METRICS MeasureRows(const std::vector<LC_LEGEND_ROW>& rows) const;
  // The key of a split-halves plot: two lines, four with a fit order.
  std::string SplitHalvesText() const;

 private:
  void Years(int32_t* earliest, int32_t* latest, int32_t* largestSet) const;
  void DrawBox();
  int DrawHeader(const LC_GRAPH_SETTINGS& graph);
  void DrawRows(const LC_GRAPH_SETTINGS& graph, const SETTINGS_LIGHTCURVE_LEGEND& options, int symbolSize, int rowsTop);
  void DrawSplitHalves(const LC_GRAPH_SETTINGS& graph, int symbolSize, int rowsTop);

  std::vector<LC_LEGEND_ENTRY> m_entries;
  CBrush m_boxBrush;
  LC_BOX_TEXT_RESOURCES m_resources;  // legend font, frame pen, red highlight pen
  CPen m_halfPens[2];  // the model curve's halves: black, red
  int32_t m_iWidth = 0;
  int32_t m_iSymbolColumn = 32;
  int32_t m_iGap = 20;
  int32_t m_iFitOrder = 0;
};
