// WndPlotSatCompare, the satellite position comparison window: the table of the two plotted
// satellites' paired points and the summary line, over a CPlotSatCompareDlg made when the window
// loads; selecting a row moves the open satellite viewer to that row's time.
#pragma once

#include <QFont>
#include <QPointer>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "satellites/plot_sat_compare_dlg.h"
#include "satellites/plot_sat_viewer_host.h"

class MyTableView;
class QLineEdit;

class WndPlotSatCompare : public MyWindowController, public PlotSatCompareView {
  Q_OBJECT

 public:
  WndPlotSatCompare(std::string windowNibName, std::unique_ptr<PlotSatViewerHost> host);
  ~WndPlotSatCompare() override;

  CPlotSatCompareDlg* getDlgPlotSatCompare() const { return m_pDlgPlotSatCompare.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgPlotSatCompare.get()); }
  MyTableView* tblCompare() const { return m_tblCompare; }
  QLineEdit* txt24HourMatch() const { return m_txt24HourMatch; }

  void ReloadTable() override;
  void SetSummaryText(const std::string& text) override;

 protected:
  void windowDidLoad() override;
  void doClose() override;

 private:
  void tableViewSelectionDidChange();

  std::unique_ptr<PlotSatViewerHost> m_pHost;
  std::unique_ptr<CPlotSatCompareDlg> m_pDlgPlotSatCompare;
  QFont m_font;
  MyTableView* m_tblCompare = nullptr;
  QPointer<QLineEdit> m_txt24HourMatch;
};
