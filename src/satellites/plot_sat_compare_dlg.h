// CPlotSatCompareDlg, the logic of the satellite position comparison window: the paired points of
// the two plotted satellites as table rows and the summary line; selecting a row moves the
// satellite viewer to that row's time. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "satellites/fill_satellite_comparison.h"

class PlotSatViewerHost;

// One table row and the comparison row it shows.
struct MyItemPlotSatCompare {
  size_t row = 0;
  int Num = 0;
  std::string Date;
  double ElapsedInMin = 0;
  std::string Coord1, Coord2;
  double Distance = 0;  // arcseconds
  double Dist3D = 0;    // km
};

// The column identifiers, in the table's order.
inline constexpr const char* kCompareColumns[] = {"Num", "Date", "ElapsedInMin", "Coord1", "Coord2", "Distance", "Dist3D"};
constexpr int kCompareColumnCount = 7;

// What the logic asks of its window.
class PlotSatCompareView {
 public:
  virtual ~PlotSatCompareView() = default;
  virtual void ReloadTable() = 0;
  virtual void SetSummaryText(const std::string& text) = 0;
};

class CPlotSatCompareDlg : public CWnd {
 public:
  // The host is not owned and outlives this object.
  explicit CPlotSatCompareDlg(PlotSatViewerHost* host) : m_pHost(host) {}
  void HandleMessage(int, int64_t, int64_t) override {}

  void SetView(PlotSatCompareView* view) { m_pView = view; }

  void ClearRows() { m_rows.clear(); }
  void AddRow(const PLOT_SAT_COMPARE& row) { m_rows.push_back(row); }
  void SetSummary(const PLOT_SAT_COMPARE_SUMMARY& summary) { m_summary = summary; }
  // The items from the rows, then the summary.
  void RefreshTable();
  void ShowSummary();
  // Moves the open satellite viewer to the time of the shown row; nothing without the viewer or
  // for a row that does not exist.
  void OnSelectionChanged(int row);

  const std::vector<PLOT_SAT_COMPARE>& Rows() const { return m_rows; }
  const std::vector<MyItemPlotSatCompare>& Items() const { return m_arrItems; }
  std::string SummaryText() const;
  static std::string CellText(const MyItemPlotSatCompare& item, const std::string& column);

 private:
  PlotSatViewerHost* m_pHost;
  PlotSatCompareView* m_pView = nullptr;
  PLOT_SAT_COMPARE_SUMMARY m_summary;
  std::vector<PLOT_SAT_COMPARE> m_rows;
  std::vector<MyItemPlotSatCompare> m_arrItems;
};
