// CPlotSatListDlg, the logic of the satellite list: owned copies of the satellites a lookup query
// found, the table rows made from them (sorted as the user asks, each keeping the number it was
// made with) and the hand-overs of chosen rows to the TLE propagator. Main thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/wnd.h"
#include "satellites/artsat_pos.h"

class CTLEPropagatorDlg;

// What the list asks of the program. The controller implements it.
class PlotSatListHost {
 public:
  virtual ~PlotSatListHost() = default;
  // The TLE propagator's logic; null while its window is closed.
  virtual CTLEPropagatorDlg* GetDlgTLEPropagator() = 0;
  virtual void ShowWndTLEPropagator() = 0;
};

// The window's table as the logic sees it.
class PlotSatListView {
 public:
  virtual ~PlotSatListView() = default;
  // Rebuilds the table from Items().
  virtual void ReloadTable() = 0;
};

// One table row: the entry it shows and its values when the row was made.
struct PlotSatListItem {
  size_t entry = 0;  // index into the entry list
  int num = 0;       // 0-based place in the table when the row was made
  std::string catNum, intl, epoch, name;
  double eccentricity = 0, inclination = 0, raan = 0, revsDay = 0, alt = 0;
  int shadow = 0;
};

// The cell text by column identifier ("Num" .. "Shadow"); nothing for another identifier.
std::optional<std::string> PlotSatListCellText(const PlotSatListItem& item, std::string_view column);

class CPlotSatListDlg : public CWnd {
 public:
  // Neither is owned; both outlive this object.
  CPlotSatListDlg(PlotSatListView* view, PlotSatListHost* host);
  ~CPlotSatListDlg() override;

  void HandleMessage(int, int64_t, int64_t) override {}

  // Replaces the entries by whole copies of these, in order.
  void SetList(const ArtSatPosList& entries);
  // The rows anew from the entries, in list order.
  void RefreshTable();
  // Sorts the rows (not the entries) by a column's value and reloads the table; false for an
  // unknown column.
  bool SortItems(std::string_view column, bool ascending);

  // The hand-overs of the selected rows (table indexes): every row in ascending order into the
  // TLE store, or the first row's entry as an attachment. Each opens the propagator when needed.
  void OnAddToTLEPropagator(const std::vector<int>& selectedRows);
  void OnAttachToDataset(const std::vector<int>& selectedRows);
  void OnAttachToSessionPlanner(const std::vector<int>& selectedRows);
  void OnAttachToSatelliteViewer(const std::vector<int>& selectedRows);

  const ArtSatPosList& Entries() const { return m_entries; }
  const std::vector<PlotSatListItem>& Items() const { return m_items; }

 private:
  // The propagator, opened when needed, and copies of the entries of the valid selected rows in
  // ascending row order (a message box of the propagator may let a new answer replace the list);
  // null when either is missing.
  CTLEPropagatorDlg* PrepareHandOver(const std::vector<int>& selectedRows, ArtSatPosList* entries);

  PlotSatListView* m_pView;
  PlotSatListHost* m_pHost;
  ArtSatPosList m_entries;
  std::vector<PlotSatListItem> m_items;
};
