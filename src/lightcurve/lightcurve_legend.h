// The legend of the light-curve plot: the builder's view of it (one entry per plotted set) and
// CLightcurveLegend, the box to the right of the data area with its title line and one row per set
// with the set's point symbol and date label. Main thread only.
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
  virtual void Clear() = 0;
  // One set's entry: its curve key, its number and the Julian dates of its first and last point.
  virtual void AddEntry(PHOTOMETRY_SET* set, int32_t curveKey, int32_t setNumber, double firstJd, double lastJd) = 0;
};

// One legend entry: a plotted set with the calendar parts (UTC, seconds truncated) of its first and
// last point.
struct LC_LEGEND_ENTRY {
  PHOTOMETRY_SET* set = nullptr;
  int32_t curveKey = 0;
  int32_t setNumber = 0;
  double firstJd = 0;
  double lastJd = 0;
  int32_t startYear = 0, startMonth = 0, startDay = 0, startHour = 0, startMinute = 0, startSecond = 0;
  int32_t endYear = 0, endMonth = 0, endDay = 0, endHour = 0, endMinute = 0, endSecond = 0;
};

// The date label of a set: the set number right-aligned in the digits of the largest set number,
// alone with short labels; else the number and a blank (when asked), the date text of the label
// style and " UT" (when asked).
std::string FormatLegendDateLabel(const LC_LEGEND_ENTRY& entry, const SETTINGS_LIGHTCURVE_LEGEND& options,
                                  bool shortLabels, int32_t largestSetNumber);
// "1st Order", "2nd Order", "3rd Order", "4th Order", ... (11st, 12nd, 13rd as well).
std::string FormatOrdinalOrder(int32_t order);

class CLightcurveLegend : public LightcurveLegend, public CLightcurveBox {
 public:
  explicit CLightcurveLegend(CLightcurveCtrl& owner);

  void Clear() override { m_entries.clear(); }
  void AddEntry(PHOTOMETRY_SET* set, int32_t curveKey, int32_t setNumber, double firstJd, double lastJd) override;
  const std::vector<LC_LEGEND_ENTRY>& Entries() const { return m_entries; }
  void SetFitOrder(int32_t order) { m_iFitOrder = order; }

  // The legend's width from its title and widest sample row; narrows the plot rectangle by it.
  void UpdateSize(const LC_GRAPH_SETTINGS& graph, const SETTINGS_LIGHTCURVE_LEGEND& options);
  // Right of the data area, as tall as it, until the user places it.
  void Layout();
  void DrawLegend(const LC_GRAPH_SETTINGS& graph, const SETTINGS_LIGHTCURVE_LEGEND& options);
  void CreateResources(const LC_GRAPH_SETTINGS& graph) override;
  void ReleaseResources() override;
  int32_t Width() const { return m_iWidth; }
  // The title line of the legend type ("Year: 2019", "Yr: 2023/2024", ...).
  std::string HeaderText(uint32_t legendType) const;

 private:
  struct Row {
    std::string text;  // as drawn
    int32_t setNumber = 0;
  };
  // The rows in the order drawn: sets by number under the default grouping; the other groupings
  // list no rows yet.
  std::vector<Row> BuildRows(const LC_GRAPH_SETTINGS& graph, const SETTINGS_LIGHTCURVE_LEGEND& options) const;
  void Years(int32_t* earliest, int32_t* latest, int32_t* largestSet) const;
  void DrawBox();
  int DrawHeader(const LC_GRAPH_SETTINGS& graph);
  void DrawRows(const LC_GRAPH_SETTINGS& graph, const SETTINGS_LIGHTCURVE_LEGEND& options, int symbolSize, int rowsTop);

  std::vector<LC_LEGEND_ENTRY> m_entries;
  CBrush m_boxBrush;
  CFont m_font;
  CPen m_framePen;
  int32_t m_iWidth = 0;
  int32_t m_iSymbolColumn = 32;
  int32_t m_iGap = 20;
  int32_t m_iFitOrder = 0;
};
