// The image statistics report window.
#include "astrometry/windows/wnd_img_stats_report.h"

#include <QDesktopServices>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "core/windows/list_table.h"
#include "ui/windows/menu_bar_column.h"
#include "ui/windows/my_menu_bar_view.h"

namespace {

struct PlotMenuEntry {
  const char* title;
  const char* action;
};

constexpr PlotMenuEntry kPlotMenu[] = {
    {"SNR vs Mag", "onMenuPlotSNRVsMag"},         {"SNR vs MagErr", "onMenuPlotSNRVsMagErr"},
    {"SNR vs MaxRes", "onMenuPlotSNRVsMaxRes"},   {"MaxRes vs Mag", "onMenuPlotMaxResVsMag"},
    {"Mag vs FWHM", "onMenuPlotMagVsFWHM"},       {"True vs Calc Mag", "onMenuPlotTrueVsCalcMag"},
    {"Median Residual", "onMenuPlotMedianResidual"},
};

}  // namespace

WndImgStatsReport::WndImgStatsReport(std::string windowNibName, std::unique_ptr<ImgStatsReportHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndImgStatsReport::~WndImgStatsReport() = default;

void WndImgStatsReport::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  m_items.clear();
  m_viewMenuBar = new MyMenuBarView(w);
  auto* layout = AddMenuBarColumn(w, m_viewMenuBar);
  initMenuBar();

  m_txtMedianADMag = new QLabel(w);
  layout->addWidget(m_txtMedianADMag);
  m_tableStats = new QTableWidget(w);
  std::vector<const char*> titles;
  for (const std::string& column : ImgStatsReportColumns()) titles.push_back(column.c_str());
  SetUpListTable(m_tableStats, titles);
  m_tableStats->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addWidget(m_tableStats, 1);
  w->resize(1100, 520);
  connect(m_tableStats, &QTableWidget::itemSelectionChanged, this, [this] { onSelectionChanged(); });
  // A click on a column title sorts by it ascending; a second click on it reverses the order.
  connect(m_tableStats->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    const auto& columns = ImgStatsReportColumns();
    if (section < 0 || section >= static_cast<int>(columns.size())) return;
    const std::string& column = columns[static_cast<size_t>(section)];
    sortByColumn(column, column == m_sortColumn ? !m_bSortAscending : true);
  });

  m_pDlg = std::make_unique<CImgStatsReportDlg>(m_pHost.get(), this);
  m_pDlg->SetWnd(this);
}

void WndImgStatsReport::initMenuBar() {
  MySubmenu* file = m_viewMenuBar->addSubmenu("File");
  file->addMenuItem("Export to CSV", this, "onFileExportToCSV", false, true);
  MySubmenu* plot = m_viewMenuBar->addSubmenu("Plot");
  for (const PlotMenuEntry& entry : kPlotMenu) plot->addMenuItem(entry.title, this, entry.action, false, true);
}

void WndImgStatsReport::performMenuAction(const std::string& action) {
  if (!m_pDlg) return;
  if (action == "onFileExportToCSV") {
    if (auto path = FileChooser::saveFileType("csv", "CSV files")) exportToCSV(*path);
    return;
  }
  if (action == "onMenuPlotMedianResidual") {
    m_pDlg->ShowMedianResidual();
    return;
  }
  constexpr size_t kPlots = sizeof kPlotMenu / sizeof kPlotMenu[0] - 1;
  for (size_t i = 0; i < kPlots; ++i) {
    if (action == kPlotMenu[i].action) m_pDlg->ShowPlot(static_cast<ImgStatsPlot>(i));
  }
}

void WndImgStatsReport::exportToCSV(const std::string& path) {
  if (m_pDlg && m_pDlg->ExportCSV(path) == ImgStatsCsvResult::kWrittenOpen) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
  }
}

void WndImgStatsReport::ReloadReport() {
  m_items.clear();
  if (m_pDlg) {
    for (const auto& row : m_pDlg->GetRows()) m_items.emplace_back(row.get(), static_cast<int>(m_items.size()));
    m_txtMedianADMag->setText(QString::fromStdString(m_pDlg->GetMedianText()));
  }
  m_sortColumn.clear();
  reloadTable();
}

void WndImgStatsReport::sortByColumn(const std::string& column, bool ascending) {
  SortImgStatsReportItems(m_items, column, ascending);
  m_sortColumn = column;
  m_bSortAscending = ascending;
  reloadTable();
}

void WndImgStatsReport::reloadTable() {
  if (!m_tableStats) return;
  const QSignalBlocker block(m_tableStats);
  const auto& columns = ImgStatsReportColumns();
  m_tableStats->clearContents();
  m_tableStats->setRowCount(static_cast<int>(m_items.size()));
  std::vector<std::string> cells(columns.size());
  for (size_t i = 0; i < m_items.size(); ++i) {
    for (size_t c = 0; c < columns.size(); ++c) cells[c] = ImgStatsReportCellText(m_items[i], columns[c]);
    SetListRow(m_tableStats, static_cast<int>(i), cells);
  }
}

void WndImgStatsReport::onSelectionChanged() {
  const std::vector<int> rows = SelectedListRows(m_tableStats);
  if (rows.empty() || !m_pDlg) return;
  const size_t row = static_cast<size_t>(rows.front());
  if (row < m_items.size() && m_items[row].getItemData()) {
    m_pDlg->OnRowSelected(rows.front(), m_items[row].Item, *m_items[row].getItemData());
  }
}

void WndImgStatsReport::doClose() {
  m_items.clear();
  m_pDlg.reset();
  if (m_viewMenuBar) m_viewMenuBar->doRelease();
  MyWindowController::doClose();
}
