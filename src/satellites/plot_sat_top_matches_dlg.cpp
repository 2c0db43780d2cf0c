// The top satellite matches window's logic.
#include "satellites/plot_sat_top_matches_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <variant>

#include "satellites/plot_sat_top_matches_host.h"
#include "satellites/tle_propagator_dlg.h"

namespace {

// A text field of a candidate without one trailing line feed and then one trailing carriage return.
std::string TopMatchText(const char* field, size_t room) {
  // strnlen stops at the field's size, so a field filled to its last byte without a NUL is not
  // read past its end.
  std::string text(field, strnlen(field, room));
  if (!text.empty() && text.back() == '\n') text.pop_back();
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return text;
}

std::string TopMatchNumber(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The value a column sorts by.
std::variant<double, std::string> TopMatchSortValue(const MyItemPlotSatTopMatches& item, const std::string& column) {
  // Numbers are compared as doubles, so 9 sorts before 10, which their texts would reverse. A
  // column always yields the same variant alternative, so two rows compare by value. Any name not
  // listed here sorts by Offset, with its sign.
  if (column == "Num") return static_cast<double>(item.Num);
  if (column == "Speed") return item.Speed;
  if (column == "PA") return item.PA;
  if (column == "ObjSpeed") return item.ObjSpeed;
  if (column == "ObjPA") return item.ObjPA;
  if (column == "ObjNum") return item.ObjNum;
  if (column == "ObjName") return item.ObjName;
  if (column == "ObjDist") return item.ObjDist;
  return item.Offset;
}

}  // namespace

void CPlotSatTopMatchesDlg::SetTrack(const ArtSatPosList* candidates, float speed, float pa) {
  // The old list is released before the copying starts, so candidates must not point to this
  // object's own list. m_arrItems is left alone and its indices still refer to the replaced
  // candidates, so RefreshTable has to follow before rows are used.
  FreeArtSatList(&m_candidates);
  m_speed = speed;
  m_pa = pa;
  if (candidates == nullptr) return;
  for (const ARTSAT_POS& candidate : *candidates) {
    ARTSAT_POS copy;
    CopyArtSatPos(&copy, candidate);
    m_candidates.push_back(std::move(copy));
  }
}

void CPlotSatTopMatchesDlg::RefreshTable() {
  m_arrItems.clear();
  for (size_t i = 0; i < m_candidates.size(); ++i) {
    ARTSAT_POS& candidate = m_candidates[i];
    // The row number and the track's motion are also written into the candidate itself, so they go
    // along when OnAddToTLEPropagator passes it on.
    candidate.row = static_cast<int32_t>(m_arrItems.size());
    candidate.speedRef = m_speed;
    candidate.paRef = m_pa;
    MyItemPlotSatTopMatches item;
    // This index ties the row to its candidate once SortItems has moved the rows. m_candidates
    // itself is never reordered.
    item.candidate = i;
    item.Num = candidate.row;
    item.Speed = m_speed;
    item.PA = m_pa;
    item.ObjSpeed = candidate.speedClosest;
    item.ObjPA = candidate.paClosest;
    item.ObjNum = TopMatchText(candidate.objectNumber, sizeof candidate.objectNumber);
    item.ObjName = TopMatchText(candidate.name, sizeof candidate.name);
    item.ObjDist = candidate.distClosest;
    item.Offset = candidate.timingOffset;
    m_arrItems.push_back(std::move(item));
  }
  if (m_pView != nullptr) m_pView->ReloadTable();
}

void CPlotSatTopMatchesDlg::SortItems(const std::string& column, bool ascending) {
  // Being stable, the sort keeps rows with equal values in their present order, so sorting by one
  // column and then another leaves ties ordered by the first.
  std::stable_sort(m_arrItems.begin(), m_arrItems.end(),
                   [&](const MyItemPlotSatTopMatches& a, const MyItemPlotSatTopMatches& b) {
                     // Descending order swaps the operands instead of negating the result. A
                     // negated "less" would be true for equal values, which std::stable_sort does
                     // not allow.
                     return ascending ? TopMatchSortValue(a, column) < TopMatchSortValue(b, column)
                                      : TopMatchSortValue(b, column) < TopMatchSortValue(a, column);
                   });
  if (m_pView != nullptr) m_pView->ReloadTable();
}

std::string CPlotSatTopMatchesDlg::CellText(const MyItemPlotSatTopMatches& item, const std::string& column) {
  // Num is stored from 0 and shown from 1.
  if (column == "Num") return std::to_string(item.Num + 1);
  if (column == "Speed") return TopMatchNumber("%.2f", item.Speed);
  if (column == "PA") return TopMatchNumber("%.1f", item.PA);
  if (column == "ObjSpeed") return TopMatchNumber("%.2f", item.ObjSpeed);
  if (column == "ObjPA") return TopMatchNumber("%.1f", item.ObjPA);
  if (column == "ObjNum") return item.ObjNum;
  if (column == "ObjName") return item.ObjName;
  if (column == "ObjDist") return TopMatchNumber("%.2f", item.ObjDist);
  // The sign becomes a letter and the magnitude follows: -2.5 reads "L 2.5", 2.5 reads "E 2.5",
  // and zero counts as "E".
  if (column == "Offset") return TopMatchNumber(item.Offset < 0 ? "L %.1f" : "E %.1f", std::fabs(item.Offset));
  return {};
}

void CPlotSatTopMatchesDlg::OnAddToTLEPropagator(const std::vector<int>& selectedRows) {
  // Choosing goes through marks on the candidates rather than through the rows directly. That
  // makes a repeated row harmless and gives ranking order whatever the table's sort: if rows 0 and
  // 2 show candidates 4 and 1, candidate 1 is added first. Old marks must be cleared or earlier
  // choices would be added again.
  for (ARTSAT_POS& candidate : m_candidates) candidate.selected = 0;
  for (int row : selectedRows)
    if (row >= 0 && static_cast<size_t>(row) < m_arrItems.size()) m_candidates[m_arrItems[row].candidate].selected = 1;
  if (m_pHost == nullptr) return;
  CTLEPropagatorDlg* propagator = m_pHost->GetDlgTLEPropagator();
  if (propagator == nullptr) {
    m_pHost->ShowWndTLEPropagator();
    // The pointer was null while the window was closed, so it is fetched again after opening. If
    // it is still null, nothing is added, though the marks stay set.
    propagator = m_pHost->GetDlgTLEPropagator();
  }
  if (propagator == nullptr) return;
  for (const ARTSAT_POS& candidate : m_candidates)
    if (candidate.selected != 0) propagator->AddTLE(&candidate);
}
