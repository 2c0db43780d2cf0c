// CPeriodListDlg, the logic of the period list: the candidate periods of the last search, best
// first, with their amplitudes, RMSEs and ratios to the best; a selected row becomes the period
// search window's current period.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "lightcurve/lc_period.h"
#include "lightcurve/my_item_period_list.h"
#include "lightcurve/period_windows_host.h"

class PeriodListView {
 public:
  virtual ~PeriodListView() = default;
  // The table shows the logic's rows again.
  virtual void ReloadTable() = 0;
  virtual void SetPeriodColumnTitle(const std::string& title) = 0;
  // Selected rows in the displayed order.
  virtual std::vector<int> SelectedRows() = 0;
};

class CPeriodListDlg : public CWnd {
 public:
  CPeriodListDlg(PeriodWindowsHost& host, PeriodListView* view) : m_host(host), m_view(view) {}
  void HandleMessage(int, int64_t, int64_t) override {}

  // The candidate list the period search fills (SelectBestPeriod empties it and appends the
  // candidates, lowest RMSE first); Refresh then shows it.
  LcPeriodList& GetCandidates() { return m_candidates; }
  const LcPeriodList& GetCandidates() const { return m_candidates; }
  void SetTimeUnit(int32_t unit) { m_timeUnit = unit; }
  int32_t GetTimeUnit() const { return m_timeUnit; }

  // The rows rebuilt from the candidates in list order, the table reloaded and the period column
  // titled with the unit.
  void Refresh();
  // Appends the row of a candidate; sets its number and factors.
  void AddRow(LC_PERIOD& candidate);
  // Sorts the shown rows by a column identifier (the candidate list keeps its order).
  void SortRows(const std::string& column, bool ascending);
  // The first selected row becomes the period search's current period; nothing while that
  // window is closed or no row is selected.
  void OnSelectionChanged();

  const std::vector<MyItemPeriodList>& Rows() const { return m_rows; }

 private:
  PeriodWindowsHost& m_host;
  PeriodListView* m_view;
  int32_t m_timeUnit = 3;  // days
  LcPeriodList m_candidates;
  std::vector<MyItemPeriodList> m_rows;
  double m_referencePeriod = 0;  // days, of the first row
  double m_referenceRmse = 0;
};
