// The satellite lookup's logic.
#include "satellites/plot_sat_lookup_dlg.h"

#include <algorithm>
#include <cstring>

#include "core/utf8_text.h"
#include "satellites/artsat_paths.h"
#include "satellites/plot_sat_dlg.h"

namespace {

// Clears the whole record, padding and reserved bytes included, because the slot file stores rows
// byte for byte and stray memory would otherwise end up in it.
PLOT_SAT_LOOKUP_FILTER BlankLookupRow() {
  PLOT_SAT_LOOKUP_FILTER row;
  std::memset(&row, 0, sizeof row);
  return row;
}

}  // namespace

CPlotSatLookupDlg::CPlotSatLookupDlg(PlotSatLookupView* view, PlotSatLookupHost* host) : m_pView(view), m_pHost(host) {
  SetPlotSatLookupDefaults(&m_settings);
}

CPlotSatLookupDlg::~CPlotSatLookupDlg() = default;

// The settings come first: they supply the slot, already checked against the five slots, that
// names the file to read.
void CPlotSatLookupDlg::Initialize() {
  LoadSettings();
  LoadFilters(m_settings.slot);
}

void CPlotSatLookupDlg::LoadSettings() {
  LoadPlotSatLookupSettings(&m_settings);
  // The slot names a file: a stored index outside the five slots falls back to the first.
  if (m_settings.slot < 0 || m_settings.slot >= kLookupFilterSlotCount) m_settings.slot = 0;
}

void CPlotSatLookupDlg::SaveSettings() { SavePlotSatLookupSettings(m_settings); }

// The read result is not needed: ReadLookupFilterSlot resets m_slot before it opens the file, so a
// failed read leaves no rows and both flags off, not the previous slot's content.
void CPlotSatLookupDlg::LoadFilters(int slot) { ReadLookupFilterSlot(GetLookupFiltersPath(slot), &m_slot); }

void CPlotSatLookupDlg::SaveFilters(int slot) { WriteLookupFilterSlot(GetLookupFiltersPath(slot), m_slot); }

// The edit is written to the slot the selector shows. An index outside the slots, such as -1 for
// no selection, keeps the stored slot.
void CPlotSatLookupDlg::SaveEdit() {
  const int slot = m_pView->GetSlotIndex();
  if (slot >= 0 && slot < kLookupFilterSlotCount) m_settings.slot = slot;
  SaveFilters(m_settings.slot);
  SaveSettings();
}

// Changes the list and the table only. Saving is left to the callers, which first record their
// selector choices in the settings.
void CPlotSatLookupDlg::AddRow(const PLOT_SAT_LOOKUP_FILTER& row) {
  m_slot.rows.push_back(row);
  RefreshTable(true);
}

void CPlotSatLookupDlg::OnAddFilterBasic(int operatorIndex, int typeIndex) {
  PLOT_SAT_LOOKUP_FILTER row = BlankLookupRow();
  row.mode = static_cast<int32_t>(LookupRowMode::kRule);
  row.oper = operatorIndex;
  row.type = typeIndex;
  AddRow(row);
  // The choices must be stored before SaveEdit, which writes the settings file.
  m_settings.lastBasicMode = row.mode;
  m_settings.basicOperator = operatorIndex;
  m_settings.type = typeIndex;
  SaveEdit();
}

void CPlotSatLookupDlg::OnAddFilterAdvanced(int parameterIndex, int operatorIndex, const std::string& valueText) {
  PLOT_SAT_LOOKUP_FILTER row = BlankLookupRow();
  row.mode = static_cast<int32_t>(LookupRowMode::kRule);
  row.parameter = parameterIndex;
  row.oper = operatorIndex;
  // Marks the row as an advanced rule. The zero left by BlankLookupRow would make it a basic rule
  // for type 0, "Starlink", and hide the parameter and value.
  row.type = -1;
  CopyUtf8Bounded(row.value, valueText.c_str(), sizeof row.value);
  AddRow(row);
  m_settings.lastAdvancedMode = row.mode;
  m_settings.parameter = parameterIndex;
  m_settings.advancedOperator = operatorIndex;
  CopyUtf8Bounded(m_settings.value, valueText.c_str(), sizeof m_settings.value);
  SaveEdit();
}

// A connector's remaining fields stay zero; LookupRowTexts shows them as "---" and does not read
// them.
void CPlotSatLookupDlg::AddConnector(LookupRowMode mode) {
  PLOT_SAT_LOOKUP_FILTER row = BlankLookupRow();
  row.mode = static_cast<int32_t>(mode);
  AddRow(row);
  SaveEdit();
}

void CPlotSatLookupDlg::OnLogicalGroupOpen() { AddConnector(LookupRowMode::kGroupOpen); }
void CPlotSatLookupDlg::OnLogicalGroupClose() { AddConnector(LookupRowMode::kGroupClose); }
void CPlotSatLookupDlg::OnLogicalAnd() { AddConnector(LookupRowMode::kAnd); }
void CPlotSatLookupDlg::OnLogicalOr() { AddConnector(LookupRowMode::kOr); }

// The mark is kept in the row itself, so it travels with the row through swaps and
// SelectMarkedRows can find it at its new place.
void CPlotSatLookupDlg::MarkRows(const std::vector<int>& selectedRows) {
  for (PLOT_SAT_LOOKUP_FILTER& row : m_slot.rows) row.selected = 0;
  for (int r : selectedRows)
    if (r >= 0 && static_cast<size_t>(r) < m_slot.rows.size()) m_slot.rows[static_cast<size_t>(r)].selected = 1;
}

void CPlotSatLookupDlg::SelectMarkedRows() {
  std::vector<int> marked;
  for (size_t i = 0; i < m_slot.rows.size(); ++i)
    if (m_slot.rows[i].selected != 0) marked.push_back(static_cast<int>(i));
  m_pView->SelectRows(marked);
}

void CPlotSatLookupDlg::OnMoveUp(const std::vector<int>& selectedRows) {
  MarkRows(selectedRows);
  auto& rows = m_slot.rows;
  // A marked row passes the unmarked row above it; a block touching the top stays.
  for (size_t i = 1; i < rows.size(); ++i) {
    // Going downwards moves a block by one place: with C and D marked, A B C D becomes A C B D at
    // i = 2 and A C D B at i = 3.
    if (rows[i].selected != 0 && rows[i - 1].selected == 0) std::swap(rows[i], rows[i - 1]);
  }
  RefreshTable(false);
  SaveEdit();
  // Selection comes last because it has to apply to the reloaded table.
  SelectMarkedRows();
}

void CPlotSatLookupDlg::OnMoveDown(const std::vector<int>& selectedRows) {
  MarkRows(selectedRows);
  auto& rows = m_slot.rows;
  // Runs from the bottom so each marked row moves once: with A and B marked, A B C D becomes A C B
  // D and then C A B D. From the top, B would be carried on to the end. An empty list ends at
  // once, as 0 > 1 is false.
  for (size_t i = rows.size(); i-- > 1;) {
    if (rows[i - 1].selected != 0 && rows[i].selected == 0) std::swap(rows[i - 1], rows[i]);
  }
  RefreshTable(false);
  SaveEdit();
  SelectMarkedRows();
}

void CPlotSatLookupDlg::OnDelete(const std::vector<int>& selectedRows) {
  MarkRows(selectedRows);
  // Erasing by mark avoids indexes that shift as rows disappear.
  std::erase_if(m_slot.rows, [](const PLOT_SAT_LOOKUP_FILTER& row) { return row.selected != 0; });
  RefreshTable(false);
  SaveEdit();
}

// Both flags stay as they are. Selecting the slot again brings the rows back from its file, while
// the next edit saves the emptied list over it.
void CPlotSatLookupDlg::OnResetFilters() {
  m_slot.rows.clear();
  RefreshTable(false);
}

// Replaces the rows and flags in memory without saving them first. Only the settings are written,
// since the slot's content has just been read.
void CPlotSatLookupDlg::OnSelectSlot(int slot) {
  if (slot < 0 || slot >= kLookupFilterSlotCount) return;
  m_settings.slot = slot;
  LoadFilters(slot);
  RefreshTable(false);
  ShowFlags();
  SaveSettings();
}

// Writes the rows now in memory to the given slot and makes it current, so choosing another slot
// here copies the filter into it.
void CPlotSatLookupDlg::OnSave(int slot) {
  if (slot < 0 || slot >= kLookupFilterSlotCount) return;
  m_settings.slot = slot;
  SaveFilters(slot);
  SaveSettings();
}

void CPlotSatLookupDlg::OnChkEnsureVisible() {
  m_slot.ensureVisible = m_slot.ensureVisible != 0 ? 0 : 1;
  ShowFlags();
  SaveEdit();
}

void CPlotSatLookupDlg::OnChkHistoricalTLE() {
  m_slot.historicalTLE = m_slot.historicalTLE != 0 ? 0 : 1;
  ShowFlags();
  SaveEdit();
}

void CPlotSatLookupDlg::ShowFlags() { m_pView->SetFlagChecks(EnsureVisible(), HistoricalTLE()); }

void CPlotSatLookupDlg::OnPerformQuery() {
  CPlotSatDlg* viewer = m_pHost->GetDlgPlotSat();
  if (viewer == nullptr) {
    m_pHost->ShowWndPlotSat();
    viewer = m_pHost->GetDlgPlotSat();
  }
  if (viewer == nullptr) return;
  // Only the slot index is passed, not the rows held in m_slot.
  viewer->StartLookupQuery(m_settings.slot, false);
}

// The texts are rebuilt before the view reloads, because it reads them through Rows(). Row numbers
// come from the position, so they stay consecutive after a move or delete.
void CPlotSatLookupDlg::RefreshTable(bool scrollToEnd) {
  m_rows.clear();
  for (size_t i = 0; i < m_slot.rows.size(); ++i) m_rows.push_back(LookupRowTexts(m_slot.rows[i], i));
  m_pView->ReloadTable(scrollToEnd);
}
