// The satellite position comparison window's logic.
#include "satellites/plot_sat_compare_dlg.h"

#include <cstdio>

#include "core/sexagesimal.h"
#include "core/time_utils.h"
#include "satellites/plot_sat_dlg.h"
#include "satellites/plot_sat_viewer_host.h"

namespace {

// "(ra, dec)" in the standard sexagesimal forms.
std::string CompareCoordinates(double ra, double dec) {
  char raText[kRADecTextSize], decText[kRADecTextSize];
  FormatRADec(raText, true, false, false, false, ra);
  FormatRADec(decText, false, false, false, false, dec);
  return std::string("(") + raText + ", " + decText + ")";
}

// Rounds for display only; the items keep the full values.
std::string CompareNumber(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

}  // namespace

// Rebuilds all items from m_rows, and only then has the view reload, so the view finds the
// finished list. ClearRows, AddRow and SetSummary change only the stored data; this call brings
// the table and the summary line up to date.
void CPlotSatCompareDlg::RefreshTable() {
  m_arrItems.clear();
  for (size_t r = 0; r < m_rows.size(); ++r) {
    const PLOT_SAT_COMPARE& row = m_rows[r];
    MyItemPlotSatCompare item;
    // The index leads OnSelectionChanged back to the comparison row, so the items fit only the
    // rows they were built from. After a change of m_rows, refresh before handling a selection.
    item.row = r;
    item.Num = static_cast<int>(m_arrItems.size()) + 1;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    SplitUnixTime(FloorUnixSeconds(row.time1), &year, &month, &day, &hour, &minute, &second);
    char date[64];
    std::snprintf(date, sizeof date, "%i-%02i-%02iT%02i:%02i:%02i", year, month, day, hour, minute, second);
    item.Date = date;
    // Seconds to minutes: 90 becomes 1.5.
    item.ElapsedInMin = row.elapsed / 60.0;
    item.Coord1 = CompareCoordinates(row.ra1, row.dec1);
    item.Coord2 = CompareCoordinates(row.ra2, row.dec2);
    item.Distance = row.separation;
    item.Dist3D = row.distance3D;
    m_arrItems.push_back(std::move(item));
  }
  if (m_pView != nullptr) m_pView->ReloadTable();
  ShowSummary();
}

// The sign of the offset is shown as a word and the number without it: -90 s reads "1.5 min
// early", and zero counts as "late". Separations are divided by 60 to turn arcseconds into
// arcminutes, so 90 is shown as 1.50.
std::string CPlotSatCompareDlg::SummaryText() const {
  const PLOT_SAT_COMPARE_SUMMARY& s = m_summary;
  if (!s.available) return "24-hour comparison not available (may need a longer duration; try 72 hours)";
  char text[320];
  std::snprintf(text, sizeof text,
                "@24-hour: Coord2 is %.1f min %s; dist=[%.2f] arcmin (M1=[%.1f@%.1f] M2=[%.1f@%.1f]); "
                "dist@sametime=[%.2f] arcmin",
                (s.offset < 0 ? -s.offset : s.offset) / 60.0, s.offset < 0 ? "early" : "late",
                s.smallestSeparation / 60.0, s.referenceRate, s.referencePA, s.matchedRate, s.matchedPA,
                s.sameTimeSeparation / 60.0);
  return text;
}

void CPlotSatCompareDlg::ShowSummary() {
  if (m_pView != nullptr) m_pView->SetSummaryText(SummaryText());
}

// The names compared here have to match kCompareColumns; an unknown column gives an empty cell.
std::string CPlotSatCompareDlg::CellText(const MyItemPlotSatCompare& item, const std::string& column) {
  if (column == "Num") return std::to_string(item.Num);
  if (column == "Date") return item.Date;
  if (column == "ElapsedInMin") return CompareNumber(item.ElapsedInMin);
  if (column == "Coord1") return item.Coord1;
  if (column == "Coord2") return item.Coord2;
  if (column == "Distance") return CompareNumber(item.Distance);
  if (column == "Dist3D") return CompareNumber(item.Dist3D);
  return {};
}

void CPlotSatCompareDlg::OnSelectionChanged(int row) {
  // The negative test comes before the cast to size_t, which would turn -1 into a huge index. The
  // shown item's time1 is used, the time of the first coordinate pair.
  if (row < 0 || static_cast<size_t>(row) >= m_arrItems.size() || m_pHost == nullptr) return;
  if (CPlotSatDlg* viewer = m_pHost->GetDlgPlotSat()) viewer->ShowTime(m_rows[m_arrItems[row].row].time1);
}
