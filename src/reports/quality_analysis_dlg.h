// CQualityAnalysisDlg, the logic of the quality analysis window: the residual rows of
// "qa_resids.txt", the filters of "qa_conf.dat", the shown rows in their sort order with their
// statistics, the grading of the observation list, the deletion of badly fitting observations and
// the copy of the results file to a CSV file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/wnd.h"
#include "reports/qa_conf.h"
#include "reports/quality_grading.h"
#include "reports/residual_entry.h"

class QualityAnalysisHost;
class QualityAnalysisView;

// The table's columns in their binding order; the deletions read columns 1 to 4.
constexpr int kQAColumnCount = 9;
constexpr std::array<const char*, kQAColumnCount> kQAColumnIds = {
    "Self", "TrkID", "MPCDate", "RA", "Dec", "residualRA", "residualDec", "MaxResidual", "Station"};
constexpr int kQAColumnTrkID = 1;
constexpr int kQAColumnMaxResidual = 7;

// One table row: its residual row and the texts of its cells, in column order.
struct MyQAResidual {
  RESIDUAL_ENTRY item;
  std::array<std::string, kQAColumnCount> texts;

  // The cell text of a column index; empty outside 0..8.
  const std::string& Text(int column) const;
};
// The row's cells: the self flag "0"/"1", the texts as read and the residuals as "%7.3f".
MyQAResidual MakeQAResidual(const RESIDUAL_ENTRY& row);

class CQualityAnalysisDlg : public CWnd {
 public:
  explicit CQualityAnalysisDlg(QualityAnalysisHost& host);
  ~CQualityAnalysisDlg() override;

  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;
  void SetView(QualityAnalysisView* view) { m_pView = view; }

  // The opening: reads the filter file and the results file, fills the table, shows the
  // statistics and the filters, grades the observation list (when open) and refreshes its table.
  void Initialize();

  // The filter controls: invert one flag (or none for Refresh), take the station text as typed,
  // write the filter file, show the settings, refill the table and its statistics.
  void ToggleSelfFilter(std::string_view stationText);
  void ToggleStationFilter(std::string_view stationText);
  void Refresh(std::string_view stationText);

  // "Delete these observations": for each shown row given (indices into GetShownRows), every row
  // with its track id, RA and Dec (any case) goes, and the list loses its first observation of
  // the track within 1" of that position. Nothing at all happens while the list is not open.
  void DeleteObservations(std::vector<int> shownRows);
  // "Delete all observations from selected track": the first given row's track loses every row
  // (any case) and every list entry of exactly that trkSub.
  void DeleteTrackObservations(std::vector<int> shownRows);

  // Copies the results file over a CSV file chosen in the save panel (its extension replaced by
  // ".csv"); remembers it and enables View CSV on success, forgets it and disables View otherwise.
  void CopyToCSV();
  // Opens the last CSV file written; nothing when none was.
  void ViewCSV();

  // The table's sort: a click on a column's header sorts by it, in its first direction (ascending,
  // MaxResidual descending) or, on its current column, in the other; cells compare as texts.
  void SortByColumn(int column);
  void SetSort(int column, bool ascending);
  int GetSortColumn() const { return m_sortColumn; }
  bool IsSortAscending() const { return m_sortAscending; }

  const std::vector<RESIDUAL_ENTRY>& GetResiduals() const { return m_rows; }
  const std::vector<MyQAResidual>& GetShownRows() const { return m_shown; }
  const RESIDUAL_STATISTICS& GetStatistics() const { return m_statistics; }
  const QA_CONF& GetConf() const { return m_conf; }
  const std::string& GetCsvPath() const { return m_csvPath; }

 private:
  bool IsShown(const RESIDUAL_ENTRY& row) const;
  void FillTable();
  void SortShown();
  void ComputeStatistics();
  void ShowSettings();
  void ApplyFilterChange(std::string_view stationText);
  // After a deletion: the list's table, the rewritten results file, the table and its statistics.
  void FinishDeletion(CObsListADESDlg& list);

  QualityAnalysisHost& m_host;
  QualityAnalysisView* m_pView = nullptr;
  QA_CONF m_conf{};
  std::vector<RESIDUAL_ENTRY> m_rows;
  std::vector<MyQAResidual> m_shown;
  RESIDUAL_STATISTICS m_statistics;
  std::string m_csvPath;
  int m_sortColumn = kQAColumnMaxResidual;
  bool m_sortAscending = false;
};
