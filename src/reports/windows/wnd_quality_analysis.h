// WndQualityAnalysis, the quality analysis window that the observation list opens when its
// analysis ends: the sortable table of residual rows with its delete menu, the statistics, the
// self and station filters, Refresh, Copy to CSV and View CSV. Its logic is CQualityAnalysisDlg,
// created when the window loads and destroyed when it closes.
#pragma once

#include <QPointer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "reports/quality_analysis_dlg.h"
#include "reports/quality_analysis_host.h"
#include "reports/quality_analysis_view.h"
#include "ui/windows/my_table_view.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;

class WndQualityAnalysis : public MyWindowController, public QualityAnalysisView {
  Q_OBJECT

 public:
  WndQualityAnalysis(std::string windowNibName, std::unique_ptr<QualityAnalysisHost> host);
  ~WndQualityAnalysis() override;

  CQualityAnalysisDlg* getDlgQualityAnalysis() const { return m_pDlgQualityAnalysis.get(); }
  // The rows the table shows, in its order (kept by the logic).
  const std::vector<MyQAResidual>& getArrResiduals() const;
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgQualityAnalysis.get()); }
  void doClose() override;

  void onChkSelf();
  void onChkStation();
  void onRefresh();
  void onCopyToCSV();
  void onViewCSV();
  void onMenuDelete();
  void onMenuDeleteWithTrack();

  // QualityAnalysisView.
  void ReloadResidualTable() override;
  void ShowStatistics(const std::string& minimum, const std::string& maximum, const std::string& average,
                      const std::string& median) override;
  void ShowFilterSettings(bool selfFilter, bool stationFilter, const std::string& stationText) override;
  std::optional<std::string> ChooseCsvPath() override;
  void EnableViewCsv(bool enable) override;
  void OpenFileInTextEdit(const std::string& path) override;

  MyTableView* tableResiduals() const { return m_tableResiduals; }
  QLineEdit* txtMin() const { return m_txtMin; }
  QLineEdit* txtMax() const { return m_txtMax; }
  QLineEdit* txtAvg() const { return m_txtAvg; }
  QLineEdit* txtMedian() const { return m_txtMedian; }
  QCheckBox* chkSelf() const { return m_chkSelf; }
  QCheckBox* chkStation() const { return m_chkStation; }
  QLineEdit* txtStation() const { return m_txtStation; }
  QPushButton* btnRefresh() const { return m_btnRefresh; }
  QPushButton* btnCopyCSV() const { return m_btnCopyCSV; }
  QPushButton* btnViewCSV() const { return m_btnViewCSV; }
  QMenu* contextMenu() const { return m_contextMenu; }
  // The context menu's item of that title; null for none.
  QAction* menuAction(const std::string& title) const;

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();
  void initTableSortDescriptors();
  std::string StationText() const;

  std::unique_ptr<QualityAnalysisHost> m_pHost;  // outlives the logic
  std::unique_ptr<CQualityAnalysisDlg> m_pDlgQualityAnalysis;
  QPointer<MyTableView> m_tableResiduals;
  QPointer<QLineEdit> m_txtMin;
  QPointer<QLineEdit> m_txtMax;
  QPointer<QLineEdit> m_txtAvg;
  QPointer<QLineEdit> m_txtMedian;
  QPointer<QCheckBox> m_chkSelf;
  QPointer<QCheckBox> m_chkStation;
  QPointer<QLineEdit> m_txtStation;
  QPointer<QPushButton> m_btnRefresh;
  QPointer<QPushButton> m_btnCopyCSV;
  QPointer<QPushButton> m_btnViewCSV;
  QPointer<QMenu> m_contextMenu;
};
