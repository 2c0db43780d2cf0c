// The threshold-evaluation results logic.
#include "tracking/eval_results_dlg.h"

#include <cmath>

#include "core/format_text.h"
#include "core/message_box.h"
#include "tracking/eval_thresholds.h"
#include "tracking/my_eval_result_ctrl.h"

// Keeps one result set, m_set, that the table, the graph and the file actions all work on.
// LoadFromEngine and Load replace it, Compare and Save change only its comparison fields, and
// SelectRow shows the runs of one row. Whatever replaces the set or compares it ends with
// ShowEmptyGraph, so the graph does not go on showing an earlier selection. Without a graph the
// data actions still work and the drawing steps are skipped.
void CEvalResultsDlg::LoadFromEngine(const EvalThresholds* engine) {
  m_set = EvalResultSet{};
  if (engine != nullptr) {
    GroupEvalResults(engine->GetResults(), m_set.rows);
    m_set.metadata = engine->GetRunInfo();
  }
  ShowEmptyGraph();
}

void CEvalResultsDlg::SetMode(int mode) {
  // Stored before the graph is checked, so GetMode gives the new mode even with no graph attached.
  m_iMode = mode;
  if (m_pGraph == nullptr) return;
  m_pGraph->SetMode(mode);
  m_pGraph->Redraw();
}

std::string CEvalResultsDlg::GetCellText(size_t row, const std::string& column) const {
  if (row >= m_set.rows.size()) return {};
  const EvalTargetSize& r = m_set.rows[row];
  if (column == "Num") return FormatText("%i", static_cast<int>(row + 1));
  if (column == "FWHM") return FormatText("%.2f", r.FWHM);
  if (column == "SNR") return FormatText("%.2f", r.SNR);
  if (column == "Mag") return FormatText("%.2f", r.Mag);
  if (column == "OtherMag") {
    // The bracket holds this row's magnitude minus the other's: 18.50 here against 18.20 there
    // reads "18.20 (0.30)".
    return r.compared ? FormatText("%.2f (%.2f)", r.OtherMag, r.Mag - r.OtherMag) : std::string("---");
  }
  return {};
}

std::vector<std::pair<std::string, std::string>> CEvalResultsDlg::GetMetadataItems() const {
  if (!m_set.metadata.HasInfo) return {};
  return {{"Time Elapsed (sec)", FormatText("%i", static_cast<int>(m_set.metadata.EndTime - m_set.metadata.StartTime))},
          {"Iterations", FormatText("%i", m_set.metadata.Iterations)}};
}

void CEvalResultsDlg::SelectRow(size_t row) {
  if (m_pGraph == nullptr) return;
  // ClearSelection passes the row count itself and so ends up here, as does a stale index after a
  // smaller set was loaded.
  if (row >= m_set.rows.size()) {
    ShowEmptyGraph();
    return;
  }
  const EvalTargetSize& r = m_set.rows[row];
  m_pGraph->SetTitle(r.Mag_Measured ? FormatText("Detection of FWHM=%.2f, SNR=%.2f [Mag=%.2f]", r.FWHM, r.SNR, r.Mag)
                                    : FormatText("Detection of FWHM=%.2f, SNR=%.2f", r.FWHM, r.SNR));
  // The graph is given the address of runs owned by m_set, so code that replaces or resizes the
  // rows must rebuild the graph afterwards.
  m_pGraph->Rebuild(&r.runs);
  m_pGraph->Redraw();
}

void CEvalResultsDlg::ShowEmptyGraph() {
  if (m_pGraph == nullptr) return;
  m_pGraph->SetTitle(CMyEvalResultCtrl::kEmptyTitle);
  m_pGraph->Rebuild(nullptr);
  m_pGraph->Redraw();
}

bool CEvalResultsDlg::Save(const std::string& path) {
  // The comparison is cleared before the write, so it is gone even when the save fails, and the
  // OtherMag column goes back to "---".
  for (EvalTargetSize& row : m_set.rows) {
    row.compared = false;
    row.OtherMag = 0;
  }
  if (!WriteEvalResultFile(path, m_set)) {
    MessageBox("Error", "Export failed\r\nMake sure the data file is not currently open by another process",
               MessageBoxStyle::kCritical);
    return false;
  }
  MessageBox("Info", "Save OK", MessageBoxStyle::kInfo);
  return true;
}

bool CEvalResultsDlg::ReadSet(const std::string& path, EvalResultSet& out) {
  switch (ReadEvalResultFile(path, out)) {
    case EvalResultFileStatus::kOk:
      return true;
    case EvalResultFileStatus::kCannotOpen:
      MessageBox("Error", "Unable to open file.", MessageBoxStyle::kCritical);
      return false;
    case EvalResultFileStatus::kBadVersion:
      MessageBox("Error", "Unsupported file version.", MessageBoxStyle::kCritical);
      return false;
    case EvalResultFileStatus::kIncomplete:
      MessageBox("Error", "The file is incomplete or damaged.", MessageBoxStyle::kCritical);
      return false;
  }
  return false;
}

bool CEvalResultsDlg::Load(const std::string& path) {
  // Read into a local set first, so m_set changes only after a complete read.
  EvalResultSet loaded;
  if (!ReadSet(path, loaded)) return false;
  m_set = std::move(loaded);
  ShowEmptyGraph();
  return true;
}

void CEvalResultsDlg::CompareRows(std::vector<EvalTargetSize>& rows, const std::vector<EvalTargetSize>& other) {
  for (EvalTargetSize& row : rows) {
    // Cleared first so that a match from an earlier comparison does not linger when this one finds
    // none.
    row.compared = false;
    row.OtherMag = 0;
    for (const EvalTargetSize& o : other) {
      // Magnitude is left out of the match because it is the value being compared. Widths 2.5000
      // and 2.5008 match, 2.5000 and 2.5020 do not. If several rows of the other set fit, the
      // first in its order wins.
      if (std::fabs(o.FWHM - row.FWHM) <= 0.001 && std::fabs(o.SNR - row.SNR) <= 0.001) {
        row.compared = true;
        row.OtherMag = o.Mag;
        break;
      }
    }
  }
}

bool CEvalResultsDlg::Compare(const std::string& path) {
  EvalResultSet other;
  // A failed read returns before CompareRows, so an earlier comparison stays in place.
  if (!ReadSet(path, other)) return false;
  CompareRows(m_set.rows, other.rows);
  ShowEmptyGraph();
  return true;
}

bool CEvalResultsDlg::ExportCsv(const std::string& path) {
  if (!WriteEvalResultsCsv(path, m_set.rows)) {
    MessageBox("Error", "Export failed\r\nMake sure the CSV file is not currently open by another process",
               MessageBoxStyle::kCritical);
    return false;
  }
  MessageBox("Info", "Export OK", MessageBoxStyle::kInfo);
  return true;
}
