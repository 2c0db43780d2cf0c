// QualityAnalysisView: what the quality analysis logic tells and asks its window.
#pragma once

#include <optional>
#include <string>

class QualityAnalysisView {
 public:
  virtual ~QualityAnalysisView() = default;
  // The shown rows (CQualityAnalysisDlg::GetShownRows) were rebuilt or reordered.
  virtual void ReloadResidualTable() = 0;
  // Minimum, maximum, average and median of the shown rows, each as "%f".
  virtual void ShowStatistics(const std::string& minimum, const std::string& maximum, const std::string& average,
                              const std::string& median) = 0;
  virtual void ShowFilterSettings(bool selfFilter, bool stationFilter, const std::string& stationText) = 0;
  // The save panel for the CSV copy; no value when cancelled.
  virtual std::optional<std::string> ChooseCsvPath() = 0;
  virtual void EnableViewCsv(bool enable) = 0;
  virtual void OpenFileInTextEdit(const std::string& path) = 0;
};
