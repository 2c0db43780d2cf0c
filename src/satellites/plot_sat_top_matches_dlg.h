// CPlotSatTopMatchesDlg, the logic of the top satellite matches window: the ranked candidate
// satellites of one fast-mover track beside the track's own motion, as table rows, and the adding
// of chosen candidates to the TLE store in the order of the ranking. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "satellites/artsat_pos.h"

class PlotSatTopMatchesHost;

// One table row: the candidate it shows (by its place in the ranking) and its column values.
struct MyItemPlotSatTopMatches {
  size_t candidate = 0;
  int Num = 0;
  double Speed = 0, PA = 0;        // the track's
  double ObjSpeed = 0, ObjPA = 0;  // the satellite's at the closest approach
  std::string ObjNum, ObjName;
  double ObjDist = 0;  // at the closest approach
  double Offset = 0;   // timing offset of the closest approach, seconds
};

// The column identifiers, in the table's order.
inline constexpr const char* kTopMatchesColumns[] = {"Num",   "Speed",   "PA",      "ObjSpeed", "ObjPA",
                                                     "ObjNum", "ObjName", "ObjDist", "Offset"};
constexpr int kTopMatchesColumnCount = 9;

// What the logic asks of its window: rebuild the table from the item array.
class PlotSatTopMatchesView {
 public:
  virtual ~PlotSatTopMatchesView() = default;
  virtual void ReloadTable() = 0;
};

class CPlotSatTopMatchesDlg : public CWnd {
 public:
  // The host is not owned and outlives this object.
  explicit CPlotSatTopMatchesDlg(PlotSatTopMatchesHost* host) : m_pHost(host) {}
  void HandleMessage(int, int64_t, int64_t) override {}

  void SetView(PlotSatTopMatchesView* view) { m_pView = view; }

  // A track's candidates (best first; null or empty when no satellite matched) and its motion:
  // whole copies replace the current candidates.
  void SetTrack(const ArtSatPosList* candidates, float speed, float pa);
  // The rows in ranking order, the table's sort dropped.
  void RefreshTable();
  // Sorts the rows by the column's values (texts by their bytes) and reloads the table.
  void SortItems(const std::string& column, bool ascending);
  // The candidates of the selected rows (indices into the rows as shown) to the TLE store, in the
  // order of the ranking; the TLE propagator's window is opened when it is not open.
  void OnAddToTLEPropagator(const std::vector<int>& selectedRows);

  const ArtSatPosList& Candidates() const { return m_candidates; }
  const std::vector<MyItemPlotSatTopMatches>& Items() const { return m_arrItems; }
  // The text of the column (by identifier) of a row.
  static std::string CellText(const MyItemPlotSatTopMatches& item, const std::string& column);

 private:
  PlotSatTopMatchesHost* m_pHost;
  PlotSatTopMatchesView* m_pView = nullptr;
  ArtSatPosList m_candidates;
  double m_speed = 0, m_pa = 0;
  std::vector<MyItemPlotSatTopMatches> m_arrItems;
};
