// WndImgStatsReport, the image statistics report window: its "File" and "Plot" menus, the median
// text and the sortable table of the rows; a selected row centres the image viewer on its star.
// The host (owned) reaches the plot window, the residual graph and the viewer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "astrometry/img_stats_report_dlg.h"
#include "astrometry/my_item_img_stats_report.h"
#include "core/windows/my_window_controller.h"
#include "ui/my_menu_item.h"

class MyMenuBarView;
class QLabel;
class QTableWidget;

class WndImgStatsReport : public MyWindowController, public MyMenuReceiver, public ImgStatsReportView {
  Q_OBJECT

 public:
  WndImgStatsReport(std::string windowNibName, std::unique_ptr<ImgStatsReportHost> host);
  ~WndImgStatsReport() override;

  CImgStatsReportDlg* getDlgImgStatsReport() const { return m_pDlg.get(); }
  const std::vector<MyItemImgStatsReport>& getArrItems() const { return m_items; }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  // The menu entries, by action name.
  void performMenuAction(const std::string& action) override;
  // "Export to CSV" to that file, without the save panel.
  void exportToCSV(const std::string& path);
  // Sorts the rows by the column (its identifier) and reloads the table.
  void sortByColumn(const std::string& column, bool ascending);

  // ImgStatsReportView.
  void ReloadReport() override;

  QTableWidget* tableStats() const { return m_tableStats; }
  QLabel* txtMedianADMag() const { return m_txtMedianADMag; }
  MyMenuBarView* viewMenuBar() const { return m_viewMenuBar; }

 protected:
  void windowDidLoad() override;

 private:
  void initMenuBar();
  void reloadTable();
  void onSelectionChanged();

  std::unique_ptr<ImgStatsReportHost> m_pHost;
  std::unique_ptr<CImgStatsReportDlg> m_pDlg;
  std::vector<MyItemImgStatsReport> m_items;
  std::string m_sortColumn;
  bool m_bSortAscending = true;
  QTableWidget* m_tableStats = nullptr;
  QLabel* m_txtMedianADMag = nullptr;
  MyMenuBarView* m_viewMenuBar = nullptr;
};
