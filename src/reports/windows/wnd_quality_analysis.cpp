// The quality analysis window.
#include "reports/windows/wnd_quality_analysis.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QUrl>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "core/windows/list_table.h"
#include "core/windows/my_window.h"

namespace {

// Displays residual rows, their statistics and the filter controls for a CQualityAnalysisDlg,
// which does the filtering, sorting, deleting and CSV work. Clicks are forwarded to the logic with
// the station text or the selected rows, and results return through view methods such as
// ReloadResidualTable and ShowStatistics. Controls must be built before the logic is initialised,
// because those view methods write to them directly. Once doClose has destroyed the logic, the
// handlers do nothing and the row list reads as empty.
const std::vector<MyQAResidual> kQualityAnalysisNoRows;

QLineEdit* QualityStatisticField(QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setReadOnly(true);
  field->setMinimumWidth(90);
  return field;
}

}  // namespace

WndQualityAnalysis::WndQualityAnalysis(std::string windowNibName, std::unique_ptr<QualityAnalysisHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndQualityAnalysis::~WndQualityAnalysis() = default;

void WndQualityAnalysis::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  BuildControls();
  w->setFrameAutosaveName("autosave_wnd_quality_analysis");
  // The logic takes the host by reference, so a non-null host is required.
  m_pDlgQualityAnalysis = std::make_unique<CQualityAnalysisDlg>(*m_pHost);
  m_pDlgQualityAnalysis->SetWnd(this);
  m_pDlgQualityAnalysis->SetView(this);
  // Needs the logic, whose sort column and direction it reads. It comes before Initialize, so the
  // header is ready when the first results are shown.
  initTableSortDescriptors();
  m_pDlgQualityAnalysis->Initialize();
}

// Creates the widgets and connects them before the logic exists, which is why each slot tests the
// logic pointer.
void WndQualityAnalysis::BuildControls() {
  MyWindow* w = window();
  auto* layout = new QVBoxLayout(w);
  m_tableResiduals = new MyTableView(w);
  SetUpListTable(m_tableResiduals, kQAColumnIds);
  // Qt must not reorder the rows itself. Table row k has to stay element k of the logic's shown
  // rows, since the delete commands send back bare row numbers.
  m_tableResiduals->setSortingEnabled(false);
  m_tableResiduals->setFont(QFont("Menlo", 11));
  layout->addWidget(m_tableResiduals, 1);

  auto* statistics = new QHBoxLayout;
  m_txtMin = QualityStatisticField(w);
  m_txtMax = QualityStatisticField(w);
  m_txtAvg = QualityStatisticField(w);
  m_txtMedian = QualityStatisticField(w);
  const std::pair<const char*, QLineEdit*> fields[] = {
      {"Min", m_txtMin}, {"Max", m_txtMax}, {"Average", m_txtAvg}, {"Median", m_txtMedian}};
  for (const auto& [title, field] : fields) {
    statistics->addWidget(new QLabel(title, w));
    statistics->addWidget(field);
  }
  statistics->addStretch(1);
  layout->addLayout(statistics);

  auto* controls = new QHBoxLayout;
  m_chkSelf = new QCheckBox("Only my observations", w);
  m_chkStation = new QCheckBox("Only station", w);
  m_txtStation = new QLineEdit(w);
  m_txtStation->setMaximumWidth(80);
  m_btnRefresh = new QPushButton("Refresh", w);
  m_btnCopyCSV = new QPushButton("Copy to CSV...", w);
  m_btnViewCSV = new QPushButton("View CSV", w);
  // Stays disabled until the logic calls EnableViewCsv.
  m_btnViewCSV->setEnabled(false);
  controls->addWidget(m_chkSelf);
  controls->addWidget(m_chkStation);
  controls->addWidget(m_txtStation);
  controls->addWidget(m_btnRefresh);
  controls->addStretch(1);
  controls->addWidget(m_btnCopyCSV);
  controls->addWidget(m_btnViewCSV);
  layout->addLayout(controls);
  w->resize(980, 460);

  // Uses clicked because setChecked does not emit it; ShowFilterSettings can then update the boxes
  // without toggling the filters back. The station field has no connection of its own, so typed
  // text takes effect on the next box click or Refresh.
  connect(m_chkSelf, &QCheckBox::clicked, this, [this] { onChkSelf(); });
  connect(m_chkStation, &QCheckBox::clicked, this, [this] { onChkStation(); });
  connect(m_btnRefresh, &QPushButton::clicked, this, [this] { onRefresh(); });
  connect(m_btnCopyCSV, &QPushButton::clicked, this, [this] { onCopyToCSV(); });
  connect(m_btnViewCSV, &QPushButton::clicked, this, [this] { onViewCSV(); });

  m_contextMenu = new QMenu(m_tableResiduals);
  m_contextMenu->addAction("Delete these observations", this, [this] { onMenuDelete(); });
  m_contextMenu->addAction("Delete all observations from selected track", this, [this] { onMenuDeleteWithTrack(); });
  m_tableResiduals->setMenu(m_contextMenu);
}

// Shows the logic's current sort order in the header and sends header clicks to it.
void WndQualityAnalysis::initTableSortDescriptors() {
  QHeaderView* header = m_tableResiduals->horizontalHeader();
  header->setSectionsClickable(true);
  header->setSortIndicatorShown(true);
  const CQualityAnalysisDlg& dlg = *m_pDlgQualityAnalysis;
  header->setSortIndicator(dlg.GetSortColumn(), dlg.IsSortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
  connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
    if (!m_pDlgQualityAnalysis) return;
    // Only the column is passed; the logic settles the direction, and the next reload copies it
    // back to the header.
    m_pDlgQualityAnalysis->SortByColumn(column);
  });
}

// Returns a reference, so the fallback has to be a lasting empty vector and not a temporary. The
// result should not be kept across a refilter, a sort or a close.
const std::vector<MyQAResidual>& WndQualityAnalysis::getArrResiduals() const {
  return m_pDlgQualityAnalysis ? m_pDlgQualityAnalysis->GetShownRows() : kQualityAnalysisNoRows;
}

// The text is passed on exactly as typed, without trimming or a change of case.
std::string WndQualityAnalysis::StationText() const { return m_txtStation->text().toStdString(); }

void WndQualityAnalysis::onChkSelf() {
  // The logic flips its own filter state and is not told the state of the box. The station text
  // goes along so that it works with what is typed now.
  if (m_pDlgQualityAnalysis) m_pDlgQualityAnalysis->ToggleSelfFilter(StationText());
}

void WndQualityAnalysis::onChkStation() {
  if (m_pDlgQualityAnalysis) m_pDlgQualityAnalysis->ToggleStationFilter(StationText());
}

void WndQualityAnalysis::onRefresh() {
  if (m_pDlgQualityAnalysis) m_pDlgQualityAnalysis->Refresh(StationText());
}

void WndQualityAnalysis::onCopyToCSV() {
  if (m_pDlgQualityAnalysis) m_pDlgQualityAnalysis->CopyToCSV();
}

void WndQualityAnalysis::onViewCSV() {
  if (m_pDlgQualityAnalysis) m_pDlgQualityAnalysis->ViewCSV();
}

void WndQualityAnalysis::onMenuDelete() {
  // The numbers are positions in the shown rows, after filtering and sorting, not in the full set
  // of residuals.
  if (m_pDlgQualityAnalysis) m_pDlgQualityAnalysis->DeleteObservations(SelectedListRows(m_tableResiduals));
}

void WndQualityAnalysis::onMenuDeleteWithTrack() {
  if (m_pDlgQualityAnalysis) m_pDlgQualityAnalysis->DeleteTrackObservations(SelectedListRows(m_tableResiduals));
}

// Finds a context menu action by its exact title. Returns null if the title is unknown or the menu
// does not exist.
QAction* WndQualityAnalysis::menuAction(const std::string& title) const {
  if (!m_contextMenu) return nullptr;
  for (QAction* action : m_contextMenu->actions()) {
    if (action->text().toStdString() == title) return action;
  }
  return nullptr;
}

// Rebuilds the table in the order of the logic's shown rows. Without logic the row list is empty
// and the table ends with no rows.
void WndQualityAnalysis::ReloadResidualTable() {
  if (!m_tableResiduals) return;
  // Keeps the table from emitting its own signals while it is half filled.
  const QSignalBlocker block(m_tableResiduals);
  m_tableResiduals->clearContents();
  const std::vector<MyQAResidual>& rows = getArrResiduals();
  m_tableResiduals->setRowCount(static_cast<int>(rows.size()));
  for (size_t k = 0; k < rows.size(); ++k) SetListRow(m_tableResiduals, static_cast<int>(k), rows[k].texts);
  m_tableResiduals->resizeColumnsToContents();
  // A selection belongs to positions, not observations. Left in place after a sort or filter, it
  // could make a delete command hit other rows than the ones the user picked.
  m_tableResiduals->clearSelection();
  if (m_pDlgQualityAnalysis) {
    // Qt's header moves its indicator by itself on a click, so it is set again here from the order
    // the logic actually used.
    m_tableResiduals->horizontalHeader()->setSortIndicator(
        m_pDlgQualityAnalysis->GetSortColumn(),
        m_pDlgQualityAnalysis->IsSortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
  }
}

// Takes finished texts; number formatting and the wording for an empty set are left to the caller.
void WndQualityAnalysis::ShowStatistics(const std::string& minimum, const std::string& maximum,
                                        const std::string& average, const std::string& median) {
  m_txtMin->setText(QString::fromStdString(minimum));
  m_txtMax->setText(QString::fromStdString(maximum));
  m_txtAvg->setText(QString::fromStdString(average));
  m_txtMedian->setText(QString::fromStdString(median));
}

// Overwrites the station field too, so text typed but not yet applied is replaced by the caller's
// value.
void WndQualityAnalysis::ShowFilterSettings(bool selfFilter, bool stationFilter, const std::string& stationText) {
  m_chkSelf->setChecked(selfFilter);
  m_chkStation->setChecked(stationFilter);
  m_txtStation->setText(QString::fromStdString(stationText));
}

// An empty result means that the user cancelled.
std::optional<std::string> WndQualityAnalysis::ChooseCsvPath() { return FileChooser::saveFileType("CSV", "CSV files"); }

void WndQualityAnalysis::EnableViewCsv(bool enable) { m_btnViewCSV->setEnabled(enable); }

void WndQualityAnalysis::OpenFileInTextEdit(const std::string& path) {
  // Opens the file with whatever application the system has set for its type. Going through
  // fromLocalFile turns the path into a proper file URL, even with spaces in it.
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

void WndQualityAnalysis::doClose() {
  // The logic goes first, while the widgets it may refer to through the view are still there.
  m_pDlgQualityAnalysis.reset();
  MyWindowController::doClose();
}
