// The batch window.
#include "automation/windows/wnd_batch_mode.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidgetItem>
#include <QVBoxLayout>
#include <set>
#include <utility>

#include "automation/windows/auto_run_log_viewer.h"
#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "ui/windows/my_table_view.h"

// Shows the list of folders for a batch run and starts the run. The list belongs to the
// CBatchModeDlg, which is made when the window loads and dropped when it closes. Buttons pass the
// user's choices to that object, and ReloadTable copies its items into the table and brings the
// buttons up to date. The controls exist before the logic does, so the handlers test for null.
WndBatchMode::WndBatchMode(std::string windowNibName, std::unique_ptr<BatchWindowsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndBatchMode::~WndBatchMode() = default;

void WndBatchMode::windowDidLoad() {
  MyWindowController::windowDidLoad();
  window()->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  window()->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  buildControls();
  m_pDlgBatchMode = std::make_unique<CBatchModeDlg>(std::make_unique<ChildDatasetLauncher>(),
                                                    m_pHost ? m_pHost->ProgramPath() : std::string());
  m_pDlgBatchMode->SetWnd(this);
  m_pDlgBatchMode->SetView(this);
  // Shows the list as the new logic has it and gives Begin and Remove their first state.
  ReloadTable();
}

void WndBatchMode::doClose() {
  // The logic was given pointers to this window, so it goes before the base class closes it.
  m_pDlgBatchMode.reset();
  MyWindowController::doClose();
}

void WndBatchMode::buildControls() {
  MyWindow* w = window();
  auto* layout = new QVBoxLayout(w);
  m_tableDir = new MyTableView(w);
  m_tableDir->setColumnCount(2);
  m_tableDir->setHorizontalHeaderLabels({"Num", "Path"});
  m_tableDir->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  m_tableDir->verticalHeader()->setVisible(false);
  // The table only mirrors the logic's list; an edit made in a cell would not reach it.
  m_tableDir->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Remove relies on selectedRows(), which reports only rows selected in full, so a click on one
  // cell has to select its whole row.
  m_tableDir->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_tableDir->setTextElideMode(Qt::ElideRight);
  layout->addWidget(m_tableDir, 1);
  auto* listRow = new QHBoxLayout;
  m_btnAddDir = new QPushButton("Add Directories...", w);
  m_btnAddPrevious = new QPushButton("Add Previous", w);
  m_btnRemove = new QPushButton("Remove", w);
  m_btnSettings = new QPushButton("Settings...", w);
  m_btnViewLog = new QPushButton("View Log", w);
  for (QPushButton* b : {m_btnAddDir.data(), m_btnAddPrevious.data(), m_btnRemove.data(), m_btnSettings.data(),
                         m_btnViewLog.data()})
    listRow->addWidget(b);
  layout->addLayout(listRow);
  auto* endRow = new QHBoxLayout;
  m_btnCancel = new QPushButton("Cancel", w);
  m_btnBegin = new QPushButton("Begin", w);
  m_btnBegin->setDefault(true);
  endRow->addStretch(1);
  endRow->addWidget(m_btnCancel);
  endRow->addWidget(m_btnBegin);
  layout->addLayout(endRow);
  w->resize(640, 360);

  connect(m_btnAddDir, &QPushButton::clicked, this, [this] {
    if (const auto folders = FileChooser::browseForMultipleDirectories(); folders && m_pDlgBatchMode)
      m_pDlgBatchMode->AddDirectories(*folders);
  });
  connect(m_btnAddPrevious, &QPushButton::clicked, this, [this] {
    if (m_pDlgBatchMode) m_pDlgBatchMode->AddPreviousDirectories();
  });
  connect(m_btnRemove, &QPushButton::clicked, this, [this] {
    // The set puts the row numbers in ascending order whatever the order of selection: rows 4 and
    // 1 are passed on as 1, 4.
    std::set<int> rows;
    for (const QModelIndex& index : m_tableDir->selectionModel()->selectedRows()) rows.insert(index.row());
    if (m_pDlgBatchMode) m_pDlgBatchMode->RemoveSelected({rows.begin(), rows.end()});
  });
  connect(m_btnSettings, &QPushButton::clicked, this, [this] {
    if (m_pHost) m_pHost->ShowWindow("WndSettingsBatchMode", true);
  });
  connect(m_btnViewLog, &QPushButton::clicked, this, [] { OpenAutoRunLog(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { requestClose(); });
  connect(m_btnBegin, &QPushButton::clicked, this, [this] {
    if (m_pDlgBatchMode) m_pDlgBatchMode->Begin();
  });
  // A selection can change while the list stays the same, so Remove has to be updated here as well
  // as in ReloadTable.
  connect(m_tableDir, &QTableWidget::itemSelectionChanged, this, [this] { refreshButtons(); });
}

// Begin depends on the list and Remove on the table's selection. The controls must exist by now,
// but the logic may be missing, which disables Begin.
void WndBatchMode::refreshButtons() {
  m_btnBegin->setEnabled(m_pDlgBatchMode && !m_pDlgBatchMode->Items().empty());
  m_btnRemove->setEnabled(!m_tableDir->selectionModel()->selectedRows().isEmpty());
}

void WndBatchMode::ReloadTable() {
  MyTableView* table = tableDir();
  // Works on a copy of the list; without the logic the table becomes empty.
  const std::vector<std::string> items = m_pDlgBatchMode ? m_pDlgBatchMode->Items() : std::vector<std::string>{};
  // Selection goes by row, so without this a row that now shows another folder could stay selected
  // and be removed by mistake.
  table->clearSelection();
  table->setRowCount(static_cast<int>(items.size()));
  for (int r = 0; r < static_cast<int>(items.size()); ++r) {
    // Numbers start at 1, so row 0 shows 1. The table owns the new items and deletes those they
    // replace.
    table->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
    table->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(items[r])));
  }
  refreshButtons();
}
