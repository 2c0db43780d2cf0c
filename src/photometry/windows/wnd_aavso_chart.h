// WndAAVSOChart, the AAVSO chart window: the chart identifier, the magnitude and field limits
// with the refresh button, and the table of the chart's stars inside the image, over
// CAAVSOChartDlg, which it owns.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "photometry/aavso_chart_dlg.h"
#include "photometry/aavso_chart_host.h"

class MyTableView;

class WndAAVSOChart : public MyWindowController, public AAVSOChartView {
  Q_OBJECT

 public:
  WndAAVSOChart(std::string windowNibName, std::unique_ptr<AAVSOChartHost> host);
  ~WndAAVSOChart() override;

  CAAVSOChartDlg* getDlgAAVSOChart() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  MyTableView* tableStars() const { return m_table; }
  QLineEdit* txtChartID() const { return m_txtChartID; }
  QLineEdit* txtFOVLimit() const { return m_txtFOVLimit; }
  QLineEdit* txtMagLimit() const { return m_txtMagLimit; }
  QPushButton* btnRefresh() const { return m_btnRefresh; }

  // AAVSOChartView
  void ShowChartId(const std::string& chartId) override;
  std::string ChartIdText() override;
  void ShowLimits(double magLimit, double fovLimit) override;
  void FillTable(const std::vector<STD_CHART_STAR>& stars) override;

 protected:
  void windowDidLoad() override;
  void doClose() override;

 private:
  std::unique_ptr<AAVSOChartHost> m_pHost;
  std::unique_ptr<CAAVSOChartDlg> m_pDlg;
  QPointer<MyTableView> m_table;
  QPointer<QLineEdit> m_txtChartID, m_txtFOVLimit, m_txtMagLimit;
  QPointer<QPushButton> m_btnRefresh;
};
