// WndEvalResults, the threshold-evaluation results window: the rows of the evaluation by target
// size, its metadata, the graph of the selected row with the detection and time-factor boxes, and
// the menus that save, load, export and compare result sets.
#pragma once

#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "tracking/eval_results_dlg.h"
#include "tracking/eval_thresholds_host.h"
#include "ui/my_menu_item.h"

class MyMenuBarView;
class QCheckBox;
class QTableWidget;
class ViewEvalResult;

class WndEvalResults : public MyWindowController, public MyMenuReceiver {
  Q_OBJECT

 public:
  explicit WndEvalResults(std::string windowNibName, std::unique_ptr<EvalThresholdsHost> host = nullptr);
  ~WndEvalResults() override;

  CEvalResultsDlg* getDlgEvalResults() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;
  void performMenuAction(const std::string& action) override;

  void onFileSave();
  void onFileLoad();
  void onFileExportCsv();
  void onAnalysisCompare();
  void onChkDetection();
  void onChkTimeFactor();

  MyMenuBarView* viewMenuBar() const { return m_viewMenuBar; }
  QTableWidget* tableResults() const { return m_tableResults; }
  QTableWidget* tableMetadata() const { return m_tableMetadata; }
  QCheckBox* chkDetection() const { return m_chkDetection; }
  QCheckBox* chkTimeFactor() const { return m_chkTimeFactor; }
  ViewEvalResult* viewEvalResult() const { return m_viewEvalResult; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();
  MyMenuBarView* BuildMenuBar(QWidget* parent);
  void FillResults();
  void FillMetadata();
  void UpdateChecks();
  void OnRowSelected();

  std::unique_ptr<EvalThresholdsHost> m_pHost;  // may be null
  std::unique_ptr<CEvalResultsDlg> m_pDlg;
  MyMenuBarView* m_viewMenuBar = nullptr;
  QTableWidget* m_tableResults = nullptr;
  QTableWidget* m_tableMetadata = nullptr;
  QCheckBox* m_chkDetection = nullptr;
  QCheckBox* m_chkTimeFactor = nullptr;
  ViewEvalResult* m_viewEvalResult = nullptr;
};
