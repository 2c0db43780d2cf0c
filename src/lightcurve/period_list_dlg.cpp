// The period list's rows, their sort and the selection handed to the period search.
#include "lightcurve/period_list_dlg.h"

#include <algorithm>

#include "lightcurve/period_units.h"

// Turns the candidate periods into table rows and hands a selected row back to the period search.
// Refresh clears the rows and adds one per candidate, the first becoming the reference for the
// ratios of the rest. Sorting rearranges the rows alone, and a selection is an index into them as
// sorted.
void CPeriodListDlg::Refresh() {
  m_rows.clear();
  for (LC_PERIOD& candidate : m_candidates) AddRow(candidate);
  if (m_view != nullptr) {
    m_view->ReloadTable();
    m_view->SetPeriodColumnTitle(std::string("Period (") + GetTimeUnitName(m_timeUnit) + ")");
  }
}

void CPeriodListDlg::AddRow(LC_PERIOD& candidate) {
  // Counts the rows so far, so numbering and reference restart only after the rows are cleared.
  candidate.number = static_cast<int32_t>(m_rows.size());
  if (candidate.number == 0) {
    m_referencePeriod = candidate.period;
    m_referenceRmse = candidate.rmse;
    candidate.factorX = 1.0;
    candidate.factorY = 1.0;
  } else {
    // With a reference of 0.25 days, a candidate of 0.5 days gets 2.0; a zero reference gives 0
    // instead of a division by zero.
    candidate.factorX = m_referencePeriod != 0 ? candidate.period / m_referencePeriod : 0.0;
    candidate.factorY = m_referenceRmse != 0 ? candidate.rmse / m_referenceRmse : 0.0;
  }
  MyItemPeriodList row;
  row.Num = candidate.number + 1;
  row.Period = ScalePeriodFromDays(m_timeUnit, candidate.period);
  row.Amp = candidate.amplitude;
  row.RMSE = candidate.rmse;
  row.FactorX = candidate.factorX;
  row.FactorY = candidate.factorY;
  row.itemData = candidate;
  m_rows.push_back(row);
}

void CPeriodListDlg::SortRows(const std::string& column, bool ascending) {
  std::stable_sort(m_rows.begin(), m_rows.end(), [&](const MyItemPeriodList& a, const MyItemPeriodList& b) {
    // Descending order swaps the operands, which keeps the comparison strict and leaves equal rows
    // in their present order.
    return ascending ? a.SortValue(column) < b.SortValue(column) : b.SortValue(column) < a.SortValue(column);
  });
  if (m_view != nullptr) m_view->ReloadTable();
}

void CPeriodListDlg::OnSelectionChanged() {
  PeriodWindowsSearch* search = m_host.GetPeriodSearch();
  if (search == nullptr || m_view == nullptr) return;
  const std::vector<int> selected = m_view->SelectedRows();
  if (selected.empty() || selected.front() < 0 || selected.front() >= static_cast<int>(m_rows.size())) return;
  const MyItemPeriodList& row = m_rows[static_cast<size_t>(selected.front())];
  // The row's period is in the list's unit, which the search keeps equal to its own.
  search->SetPeriod(true, PeriodToDays(m_timeUnit, row.Period), row.RMSE);
}
