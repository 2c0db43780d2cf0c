// CEvalResultsDlg: the logic of the threshold-evaluation results window. It groups the engine's
// records into rows by target size, shows the runs of the selected row in the graph, and saves,
// loads, compares and exports result sets. File panels are the window's; every action here takes
// the chosen path.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/wnd.h"
#include "tracking/eval_result_file.h"

class CMyEvalResultCtrl;
class EvalThresholds;

class CEvalResultsDlg : public CWnd {
 public:
  void HandleMessage(int, int64_t, int64_t) override {}

  // The graph of the window's view (not owned; may be null).
  void SetGraph(CMyEvalResultCtrl* graph) { m_pGraph = graph; }
  // The rows and metadata of the engine's results (none without an engine); the graph shows its
  // empty state.
  void LoadFromEngine(const EvalThresholds* engine);

  int GetMode() const { return m_iMode; }
  // 0 detection share, 1 time factor; the graph takes the mode and is redrawn.
  void SetMode(int mode);

  const std::vector<EvalTargetSize>& GetRows() const { return m_set.rows; }
  const EVAL_THRESHOLD_RUN& GetMetadata() const { return m_set.metadata; }
  // The text of a results-table cell by column identifier ("Num", "FWHM", "SNR", "Mag",
  // "OtherMag"); empty for another identifier or row.
  std::string GetCellText(size_t row, const std::string& column) const;
  // The metadata table's key and value pairs; empty unless the metadata is valid.
  std::vector<std::pair<std::string, std::string>> GetMetadataItems() const;
  // Row `row` selected (or none for an index past the rows): the graph's title and cells.
  void SelectRow(size_t row);
  void ClearSelection() { SelectRow(m_set.rows.size()); }

  // Each action shows its outcome in a message box. Save also ends every row's comparison.
  bool Save(const std::string& path);
  // Replaces the rows and metadata; a file that cannot be read keeps them.
  bool Load(const std::string& path);
  // Marks each row compared when the file holds a row of the same width and SNR (within 0.001).
  bool Compare(const std::string& path);
  bool ExportCsv(const std::string& path);

  // Marks each row of `rows` compared with the first row of `other` whose width and SNR both lie
  // within 0.001 of its own, taking that row's magnitude; the others are uncompared.
  static void CompareRows(std::vector<EvalTargetSize>& rows, const std::vector<EvalTargetSize>& other);

 private:
  // Reads a set, showing the load and compare errors; false when the set was not read.
  static bool ReadSet(const std::string& path, EvalResultSet& out);
  void ShowEmptyGraph();

  int m_iMode = 0;
  EvalResultSet m_set;
  CMyEvalResultCtrl* m_pGraph = nullptr;
};
