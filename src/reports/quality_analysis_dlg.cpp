// The quality analysis window's logic.
#include "reports/quality_analysis_dlg.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <strings.h>
#include <utility>

#include "core/file_utils.h"
#include "core/path_utils.h"
#include "core/status_log.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/quality_analysis_host.h"
#include "reports/quality_analysis_view.h"

namespace {

// Filters, sorts and summarises residual rows, and deletes observations chosen from them. m_rows
// holds the rows read from the results file; FillTable copies those that pass IsShown into
// m_shown, which the sort, the statistics and the row indices of the deletions refer to. A filter
// change therefore ends with FillTable and then ComputeStatistics, and a deletion does the same
// after changing m_rows and the observation list. Without a view the filters and deletions still
// work and the display calls are skipped.
std::string QualityNumberText(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

bool QualityTextsEqual(const char* a, const char* b) { return strcasecmp(a, b) == 0; }

}  // namespace

const std::string& MyQAResidual::Text(int column) const {
  // The function returns a reference, so an invalid column needs a string that outlives the call.
  static const std::string kNone;
  return column >= 0 && column < kQAColumnCount ? texts[static_cast<size_t>(column)] : kNone;
}

MyQAResidual MakeQAResidual(const RESIDUAL_ENTRY& row) {
  MyQAResidual item;
  item.item = row;
  item.texts = {row.self ? "1" : "0",
                row.trackId,
                row.mpcDate,
                row.ra,
                row.dec,
                QualityNumberText("%7.3f", row.residualRA),
                QualityNumberText("%7.3f", row.residualDec),
                QualityNumberText("%7.3f", row.maxResidual),
                row.station};
  return item;
}

CQualityAnalysisDlg::CQualityAnalysisDlg(QualityAnalysisHost& host) : m_host(host) { ResetQAConf(m_conf); }

CQualityAnalysisDlg::~CQualityAnalysisDlg() = default;

void CQualityAnalysisDlg::HandleMessage(int, int64_t, int64_t) {}

void CQualityAnalysisDlg::Initialize() {
  // The filters must be in m_conf before FillTable tests rows against them; if no valid file is
  // found, the constructor's reset values stay.
  LoadQAConf(m_conf);
  m_rows = ReadResidualEntries(QualityResidualsPath());
  FillTable();
  ComputeStatistics();
  ShowSettings();
  if (CObsListADESDlg* list = m_host.GetDlgObsListADES()) {
    // Grading takes all of m_rows, so the filters do not affect the grades.
    GradeObservations(list->GetEntries(), m_rows);
    list->RefreshTable();
  }
}

bool CQualityAnalysisDlg::IsShown(const RESIDUAL_ENTRY& row) const {
  if (m_conf.selfFilter != 0 && !row.self) return false;
  if (m_conf.stationFilter != 0 && !QualityTextsEqual(row.station, m_conf.stationText)) return false;
  return true;
}

void CQualityAnalysisDlg::FillTable() {
  m_shown.clear();
  for (const RESIDUAL_ENTRY& row : m_rows) {
    if (IsShown(row)) m_shown.push_back(MakeQAResidual(row));
  }
  SortShown();
  if (m_pView) m_pView->ReloadResidualTable();
}

void CQualityAnalysisDlg::SortShown() {
  const int column = m_sortColumn;
  // The residual texts are padded to seven characters, so "  2.500" sorts before " 12.000" as the
  // numbers do. Equal cells keep their previous order, and swapping the operands for descending
  // keeps the comparison strict.
  std::stable_sort(m_shown.begin(), m_shown.end(), [&](const MyQAResidual& a, const MyQAResidual& b) {
    return m_sortAscending ? a.Text(column) < b.Text(column) : b.Text(column) < a.Text(column);
  });
}

void CQualityAnalysisDlg::SortByColumn(int column) {
  if (column < 0 || column >= kQAColumnCount) return;
  // A first click on RA sorts ascending and a second one descending; MaxResidual starts descending
  // to put the largest residuals on top.
  SetSort(column, column == m_sortColumn ? !m_sortAscending : column != kQAColumnMaxResidual);
}

void CQualityAnalysisDlg::SetSort(int column, bool ascending) {
  if (column < 0 || column >= kQAColumnCount) return;
  m_sortColumn = column;
  m_sortAscending = ascending;
  SortShown();
  if (m_pView) m_pView->ReloadResidualTable();
}

void CQualityAnalysisDlg::ComputeStatistics() {
  std::vector<const RESIDUAL_ENTRY*> shown;
  shown.reserve(m_shown.size());
  for (const MyQAResidual& item : m_shown) shown.push_back(&item.item);
  m_statistics = ComputeResidualStatistics(shown);
  if (m_pView) {
    const RESIDUAL_STATISTICS& s = m_statistics;
    m_pView->ShowStatistics(QualityNumberText("%f", s.minimum), QualityNumberText("%f", s.maximum),
                            QualityNumberText("%f", s.average), QualityNumberText("%f", s.median));
  }
}

void CQualityAnalysisDlg::ShowSettings() {
  if (m_pView) m_pView->ShowFilterSettings(m_conf.selfFilter != 0, m_conf.stationFilter != 0, m_conf.stationText);
}

void CQualityAnalysisDlg::ToggleSelfFilter(std::string_view stationText) {
  m_conf.selfFilter = m_conf.selfFilter != 0 ? 0 : 1;
  ApplyFilterChange(stationText);
}

void CQualityAnalysisDlg::ToggleStationFilter(std::string_view stationText) {
  m_conf.stationFilter = m_conf.stationFilter != 0 ? 0 : 1;
  ApplyFilterChange(stationText);
}

void CQualityAnalysisDlg::Refresh(std::string_view stationText) { ApplyFilterChange(stationText); }

void CQualityAnalysisDlg::ApplyFilterChange(std::string_view stationText) {
  // The text goes into m_conf first because the save, the display and the row filter all read it
  // from there.
  SetQAStationText(m_conf, stationText);
  SaveQAConf(m_conf);  // a filter that cannot be kept still applies to this window
  ShowSettings();
  FillTable();
  ComputeStatistics();
}

void CQualityAnalysisDlg::DeleteObservations(std::vector<int> shownRows) {
  CObsListADESDlg* list = m_host.GetDlgObsListADES();
  if (list == nullptr) return;
  std::sort(shownRows.begin(), shownRows.end());
  // Each call to the list below can remove one observation, so a row given twice must not cause a
  // second deletion.
  shownRows.erase(std::unique(shownRows.begin(), shownRows.end()), shownRows.end());
  std::erase_if(shownRows, [&](int row) { return row < 0 || row >= static_cast<int>(m_shown.size()); });
  if (shownRows.empty()) return;
  for (const int row : shownRows) {
    // m_shown stays unchanged until FinishDeletion, so the indices and this reference hold while
    // m_rows shrinks.
    const RESIDUAL_ENTRY& cells = m_shown[static_cast<size_t>(row)].item;
    std::erase_if(m_rows, [&](const RESIDUAL_ENTRY& r) {
      return QualityTextsEqual(r.trackId, cells.trackId) && QualityTextsEqual(r.ra, cells.ra) &&
             QualityTextsEqual(r.dec, cells.dec);
    });
    list->DeleteMatchingObservation(cells.trackId, cells.mpcDate, cells.ra, cells.dec);
  }
  FinishDeletion(*list);
}

void CQualityAnalysisDlg::DeleteTrackObservations(std::vector<int> shownRows) {
  CObsListADESDlg* list = m_host.GetDlgObsListADES();
  if (list == nullptr) return;
  std::erase_if(shownRows, [&](int row) { return row < 0 || row >= static_cast<int>(m_shown.size()); });
  if (shownRows.empty()) return;
  // The topmost row decides, whatever the selection order: given 5 and 2, row 2 names the track.
  const int first = *std::min_element(shownRows.begin(), shownRows.end());
  const std::string trackId = m_shown[static_cast<size_t>(first)].item.trackId;
  std::erase_if(m_rows, [&](const RESIDUAL_ENTRY& r) { return QualityTextsEqual(r.trackId, trackId.c_str()); });
  list->DeleteTrackObservations(trackId.c_str());
  FinishDeletion(*list);
}

void CQualityAnalysisDlg::FinishDeletion(CObsListADESDlg& list) {
  list.RefreshTable();
  // A failed write is only logged; the table is still refilled from the reduced rows.
  if (!WriteResidualEntries(QualityResidualsPath(), m_rows)) {
    AddStatusString("Quality analysis: could not rewrite " + std::string(kQualityResidualsFileName));
  }
  FillTable();
  ComputeStatistics();
}

void CQualityAnalysisDlg::CopyToCSV() {
  if (m_pView == nullptr) return;
  std::optional<std::string> chosen = m_pView->ChooseCsvPath();
  if (!chosen) return;
  std::string path = std::move(*chosen);
  RemovePathExtension(path);
  path += ".csv";
  // The results file is copied as a whole, so filters and sort order have no effect on the CSV. A
  // chosen "night.txt" is written as "night.csv".
  if (CopyFileOverwrite(QualityResidualsPath(), path)) {
    m_csvPath = path;
    m_pView->EnableViewCsv(true);
  } else {
    // An empty path makes ViewCSV do nothing, so an earlier copy is no longer offered after a
    // failure.
    m_csvPath.clear();
    m_pView->EnableViewCsv(false);
  }
}

void CQualityAnalysisDlg::ViewCSV() {
  if (m_pView && !m_csvPath.empty()) m_pView->OpenFileInTextEdit(m_csvPath);
}
