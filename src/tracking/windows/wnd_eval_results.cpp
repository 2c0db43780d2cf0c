// The threshold-evaluation results window.
#include "tracking/windows/wnd_eval_results.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QTableWidget>
#include <QVBoxLayout>
#include <optional>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "core/windows/list_table.h"
#include "tracking/windows/view_eval_result.h"
#include "ui/my_submenu.h"
#include "ui/windows/menu_bar_column.h"
#include "ui/windows/menu_bar_release.h"
#include "ui/windows/my_menu_bar_view.h"

namespace {

// Column identifiers of the two tables, in table order.
const char* const kEvalResultColumns[] = {"Num", "FWHM", "SNR", "Mag", "OtherMag"};
// Matches the pairs that FillMetadata writes: first goes under Key, second under Value.
const char* const kEvalMetadataColumns[] = {"Key", "Value"};

// The side of the graph view: the 21 x 21 grid with its axes and read-out.
constexpr int kEvalGraphSide = 440;

}  // namespace

// Takes ownership of the host. Without one the window still opens, and LoadFromEngine is given a
// null pointer.
WndEvalResults::WndEvalResults(std::string windowNibName, std::unique_ptr<EvalThresholdsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndEvalResults::~WndEvalResults() = default;

// The widgets come first because the dialog object needs the graph of m_viewEvalResult. Until
// m_pDlg exists the handlers find it null and do nothing with it.
void WndEvalResults::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  BuildControls();
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  m_pDlg = std::make_unique<CEvalResultsDlg>();
  m_pDlg->SetWnd(this);
  // Handed over before LoadFromEngine, so that the dialog object already has its graph when the
  // rows arrive.
  m_pDlg->SetGraph(m_viewEvalResult->graph());
  m_pDlg->LoadFromEngine(m_pHost ? m_pHost->GetEvalThresholds() : nullptr);
  FillResults();
  FillMetadata();
  UpdateChecks();
}

// Destroys the dialog object before the base class closes the window. A selection change or click
// that still arrives afterwards finds m_pDlg null, which is why the handlers and fill methods test
// it.
void WndEvalResults::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndEvalResults::BuildControls() {
  MyWindow* w = window();
  m_viewMenuBar = BuildMenuBar(w);
  auto* layout = AddMenuBarColumn(w, m_viewMenuBar, 6);

  auto* body = new QHBoxLayout;
  body->setContentsMargins(6, 0, 6, 0);
  auto* left = new QVBoxLayout;
  m_tableResults = new QTableWidget(w);
  SetUpListTable(m_tableResults, kEvalResultColumns);
  // At most one row can be selected, so OnRowSelected may take the front of the list as the whole
  // selection.
  m_tableResults->setSelectionMode(QAbstractItemView::SingleSelection);
  m_tableMetadata = new QTableWidget(w);
  SetUpListTable(m_tableMetadata, kEvalMetadataColumns);
  m_tableMetadata->setMaximumHeight(90);
  left->addWidget(m_tableResults, 1);
  left->addWidget(m_tableMetadata);
  auto* checks = new QHBoxLayout;
  m_chkDetection = new QCheckBox("Detection", w);
  m_chkTimeFactor = new QCheckBox("Time Factor", w);
  checks->addWidget(m_chkDetection);
  checks->addWidget(m_chkTimeFactor);
  checks->addStretch(1);
  left->addLayout(checks);
  // The graph has a fixed size, so extra window width goes to this column. Within it the results
  // table takes the extra height, as the metadata table is capped at 90 pixels.
  body->addLayout(left, 1);
  m_viewEvalResult = new ViewEvalResult(w);
  m_viewEvalResult->setFixedSize(kEvalGraphSide, kEvalGraphSide);
  body->addWidget(m_viewEvalResult);
  layout->addLayout(body, 1);
  w->resize(980, 480);

  connect(m_tableResults, &QTableWidget::itemSelectionChanged, this, [this] { OnRowSelected(); });
  // Connected to clicked, not toggled, so the setChecked calls in UpdateChecks do not lead back
  // into the handlers.
  connect(m_chkDetection, &QCheckBox::clicked, this, [this] { onChkDetection(); });
  connect(m_chkTimeFactor, &QCheckBox::clicked, this, [this] { onChkTimeFactor(); });
}

// The action names given here are plain strings that performMenuAction compares, so the two
// methods must be changed together.
MyMenuBarView* WndEvalResults::BuildMenuBar(QWidget* parent) {
  auto* bar = new MyMenuBarView(parent);
  MySubmenu* file = bar->addSubmenu("File");
  file->addMenuItem("Save results", this, "onFileSave", false, true);
  file->addMenuItem("Load results", this, "onFileLoad", false, true);
  file->addSeparator();
  file->addMenuItem("Export to CSV", this, "onFileExportCsv", false, true);
  MySubmenu* analysis = bar->addSubmenu("Analysis");
  analysis->addMenuItem("Compare with other results", this, "onAnalysisCompare", false, true);
  ReleaseMenuBarOnClose(this, bar);
  return bar;
}

// A name that matches no branch is ignored without a message, so a misspelled or newly added menu
// item would simply do nothing.
void WndEvalResults::performMenuAction(const std::string& action) {
  if (action == "onFileSave") {
    onFileSave();
  } else if (action == "onFileLoad") {
    onFileLoad();
  } else if (action == "onFileExportCsv") {
    onFileExportCsv();
  } else if (action == "onAnalysisCompare") {
    onAnalysisCompare();
  }
}

// Rebuilds the table from the dialog object, with no rows if that is gone. Signals are blocked
// because clearing the selection would otherwise call OnRowSelected in the middle of the refill.
// The dialog object is therefore not told that the table's selection was cleared.
void WndEvalResults::FillResults() {
  const size_t count = m_pDlg ? m_pDlg->GetRows().size() : 0;
  m_tableResults->blockSignals(true);
  m_tableResults->clearSelection();
  m_tableResults->setRowCount(static_cast<int>(count));
  for (size_t row = 0; row < count; ++row) {
    std::vector<std::string> cells;
    // Cells are fetched by column name, so kEvalResultColumns fixes both the headings and the cell
    // order: each row asks for Num, FWHM, SNR, Mag and OtherMag in turn.
    for (const char* column : kEvalResultColumns) cells.push_back(m_pDlg->GetCellText(row, column));
    SetListRow(m_tableResults, static_cast<int>(row), cells);
  }
  m_tableResults->blockSignals(false);
}

// Needs no signal blocking, since BuildControls connects nothing to this table.
void WndEvalResults::FillMetadata() {
  const auto items = m_pDlg ? m_pDlg->GetMetadataItems() : std::vector<std::pair<std::string, std::string>>{};
  m_tableMetadata->setRowCount(static_cast<int>(items.size()));
  for (size_t row = 0; row < items.size(); ++row) {
    const std::string cells[] = {items[row].first, items[row].second};
    SetListRow(m_tableMetadata, static_cast<int>(row), cells);
  }
}

// Makes the two check boxes behave like radio buttons: mode 0 checks Detection, mode 1 checks Time
// Factor, and another mode would clear both. Without a dialog object mode 0 is shown.
void WndEvalResults::UpdateChecks() {
  const int mode = m_pDlg ? m_pDlg->GetMode() : 0;
  m_chkDetection->setChecked(mode == 0);
  m_chkTimeFactor->setChecked(mode == 1);
}

// An empty selection is passed on as well, so the dialog object does not keep a row that the table
// no longer marks.
void WndEvalResults::OnRowSelected() {
  if (!m_pDlg) return;
  const std::vector<int> rows = SelectedListRows(m_tableResults);
  if (rows.empty()) {
    m_pDlg->ClearSelection();
  } else {
    m_pDlg->SelectRow(static_cast<size_t>(rows.front()));
  }
}

void WndEvalResults::onChkDetection() {
  if (m_pDlg) m_pDlg->SetMode(0);
  // A click on the box that is already checked makes Qt uncheck it. Reading the mode back, still
  // 0, checks it again, so the pair never ends up empty.
  UpdateChecks();
}

void WndEvalResults::onChkTimeFactor() {
  if (m_pDlg) m_pDlg->SetMode(1);
  UpdateChecks();
}

// The chooser returns no path when the user cancels, and nothing is saved then. The refill
// afterwards runs whatever Save made of the file, and clears the table's selection.
void WndEvalResults::onFileSave() {
  const std::optional<std::string> path = FileChooser::saveFileType("dat", "Data Files");
  if (!path || !m_pDlg) return;
  m_pDlg->Save(*path);
  FillResults();
}

void WndEvalResults::onFileLoad() {
  const std::optional<std::string> path = FileChooser::openFileType("dat", "Data Files");
  // A cancelled or failed load returns before either table is touched, so the old rows stay on
  // screen.
  if (!path || !m_pDlg || !m_pDlg->Load(*path)) return;
  FillResults();
  FillMetadata();
}

void WndEvalResults::onFileExportCsv() {
  const std::optional<std::string> path = FileChooser::saveFileType("csv", "CSV files");
  if (path && m_pDlg) m_pDlg->ExportCsv(*path);
}

// Only the results table is refilled after a successful comparison; the metadata shown stays that
// of the loaded set.
void WndEvalResults::onAnalysisCompare() {
  const std::optional<std::string> path = FileChooser::openFileType("dat", "Data Files");
  if (!path || !m_pDlg || !m_pDlg->Compare(*path)) return;
  FillResults();
}
