// CImgStatsReportDlg, the logic of the image statistics report: the IMG_STAT rows a collection
// sends (at most Max Stars), the median absolute magnitude difference, the CSV export, the seven
// plots, and the centring of the viewer on a selected row. The residual graph reads the rows.
// Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "astrometry/img_stat.h"
#include "astrometry/img_stats_report_host.h"
#include "core/wnd.h"
#include "ui/graph_residual_source.h"

// The report's window as its logic sees it.
class ImgStatsReportView {
 public:
  virtual ~ImgStatsReportView() = default;
  // The rows were rebuilt: remake the table from GetRows() and show GetMedianText().
  virtual void ReloadReport() = 0;
};

// The plots of the "Plot" menu, in menu order.
enum class ImgStatsPlot { kSnrVsMag, kSnrVsMagErr, kSnrVsMaxRes, kMaxResVsMag, kMagVsFwhm, kTrueVsCalcMag };

// What a CSV export ended with.
enum class ImgStatsCsvResult { kNotWritten, kWritten, kWrittenOpen };

class CImgStatsReportDlg : public CWnd, public GraphResidualSource {
 public:
  // Neither is owned; both outlive this object (the view may be null).
  CImgStatsReportDlg(ImgStatsReportHost* host, ImgStatsReportView* view) : m_pHost(host), m_pView(view) {}

  // MSG_IMG_STATS_ROW and MSG_IMG_STATS_DONE; every other message is ignored.
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // Numbers the rows 1, 2, ... in arrival order, computes the median text and reloads the view.
  void RebuildTable();
  const std::vector<std::unique_ptr<IMG_STAT>>& GetRows() const { return m_rows; }
  const std::string& GetMedianText() const { return m_medianText; }

  // Writes the CSV (header and one line per row, CR LF line ends) through a temporary file; after
  // a successful write asks whether to open it. Nothing is told when the file cannot be written.
  ImgStatsCsvResult ExportCSV(const std::string& path);
  // The CSV text of the rows as it is written.
  std::string FormatCSV() const;

  void ShowPlot(ImgStatsPlot plot);
  void ShowMedianResidual();

  // A row was selected (its item number, 0-based, and its star).
  void OnRowSelected(int tableRow, int item, const IMG_STAT& stat);
  // The next selection change is the program's own and does not move the viewer.
  void IgnoreNextSelection() { m_bIgnoreNextSelection = true; }
  int GetSelectedRow() const { return m_iSelectedRow; }
  int GetSelectedNumber() const { return m_iSelectedNumber; }

  // GraphResidualSource.
  void GetResidualRows(std::vector<GraphResidualRow>* rows) const override;
  uint64_t GetResidualRowsRevision() const override { return m_revision; }

 private:
  bool m_bIgnoreNextSelection = false;
  int32_t m_iSelectedRow = 0;
  int32_t m_iSelectedNumber = 1;
  std::vector<std::unique_ptr<IMG_STAT>> m_rows;
  std::string m_medianText;
  uint64_t m_revision = 0;
  ImgStatsReportHost* m_pHost;  // not owned
  ImgStatsReportView* m_pView;  // not owned
};
