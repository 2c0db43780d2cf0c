// The monitor-queue window.
#include "automation/windows/wnd_monitor_queue.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidgetItem>
#include <QVBoxLayout>
#include <set>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "ui/windows/my_table_view.h"

// Shows the queue of monitored datasets and turns menu picks into calls on the logic object, which
// drives the table, path field and timer through the view methods. The refresh timer belongs to
// the window, but its ticks go back to the logic. The host is optional: without it the logic gets
// an empty program path and no auto-run dialog, and Exit closes the window instead of hiding it.
// The controls are built before the logic, which is given its window and view before its settings
// are loaded.
WndMonitorQueue::WndMonitorQueue(std::string windowNibName, std::unique_ptr<BatchWindowsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndMonitorQueue::~WndMonitorQueue() { m_timerRefresh.Stop(); }

void WndMonitorQueue::windowDidLoad() {
  MyWindowController::windowDidLoad();
  window()->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  window()->setFrameAutosaveName("autosave_wnd_monitor_queue");
  buildControls();
  m_pDlgMonitorQueue = std::make_unique<CMonitorQueueDlg>(std::make_unique<ChildDatasetLauncher>(),
                                                          m_pHost ? m_pHost->ProgramPath() : std::string());
  m_pDlgMonitorQueue->SetWnd(this);
  m_pDlgMonitorQueue->SetView(this);
  if (m_pHost) m_pDlgMonitorQueue->SetAutoRunDlg(m_pHost->GetAutoRunDlg());
  // Fills the logic's settings in place, so it must run before the folder path is read from them.
  LoadMonitorQueueSettings(&m_pDlgMonitorQueue->GetSettings());
  m_txtFullPath->setText(QString::fromUtf8(m_pDlgMonitorQueue->GetSettings().folderPath));
  UpdateMenuCheckboxes();
}

void WndMonitorQueue::doClose() {
  // The logic goes first and the timer stops afterwards, which also ends a timer started while the
  // logic was being destroyed. A tick in between finds a null pointer and does nothing.
  m_pDlgMonitorQueue.reset();
  m_timerRefresh.Stop();
  MyWindowController::doClose();
}

void WndMonitorQueue::buildControls() {
  MyWindow* w = window();
  auto* layout = new QVBoxLayout(w);
  m_viewMenuBar = new QMenuBar(w);
  layout->setMenuBar(m_viewMenuBar);
  QMenu* file = m_viewMenuBar->addMenu("File");
  connect(file->addAction("Exit"), &QAction::triggered, this, [this] { onMenuFileExit(); });
  QMenu* monitor = m_viewMenuBar->addMenu("Monitor");
  m_menuMonitorStart = monitor->addAction("Start");
  m_menuMonitorStop = monitor->addAction("Stop");
  m_menuMonitorStart->setCheckable(true);
  m_menuMonitorStop->setCheckable(true);
  // Qt flips a checkable action by itself when it is picked. Choosing Start while monitoring is on
  // would clear its check mark, so UpdateMenuCheckboxes sets both entries again from the real
  // state.
  connect(m_menuMonitorStart, &QAction::triggered, this, [this] {
    if (m_pDlgMonitorQueue) m_pDlgMonitorQueue->StartMonitoring();
    UpdateMenuCheckboxes();
  });
  connect(m_menuMonitorStop, &QAction::triggered, this, [this] {
    if (m_pDlgMonitorQueue) m_pDlgMonitorQueue->StopMonitoring();
    UpdateMenuCheckboxes();
  });
  QMenu* settings = m_viewMenuBar->addMenu("Settings");
  connect(settings->addAction("Configure..."), &QAction::triggered, this, [this] {
    if (m_pHost) m_pHost->ShowWindow("WndSettingsMonitorQueue", true);
  });

  auto* pathRow = new QHBoxLayout;
  m_txtFullPath = new QLineEdit(w);
  m_btnBrowse = new QPushButton("Browse...", w);
  pathRow->addWidget(m_txtFullPath, 1);
  pathRow->addWidget(m_btnBrowse);
  layout->addLayout(pathRow);
  connect(m_btnBrowse, &QPushButton::clicked, this, [this] { onBrowse(); });

  m_tableDatasets = new MyTableView(w);
  // The column count must match the header labels here and the four cells written by ReloadTable.
  m_tableDatasets->setColumnCount(4);
  m_tableDatasets->setHorizontalHeaderLabels({"Num", "Path", "State", "NumImg"});
  // Column 1, "Path", takes the width left by the others.
  m_tableDatasets->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  m_tableDatasets->verticalHeader()->setVisible(false);
  m_tableDatasets->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_tableDatasets->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_tableDatasets->setTextElideMode(Qt::ElideRight);
  auto* menu = new QMenu(m_tableDatasets);
  connect(menu->addAction("Remove"), &QAction::triggered, this, [this] { onRemoveEntry(); });
  m_tableDatasets->setMenu(menu);
  layout->addWidget(m_tableDatasets, 1);
  w->resize(640, 400);
}

void WndMonitorQueue::onMenuFileExit() {
  // The logic is told before the window goes. With a host the window is then hidden by name
  // through ShowWindow rather than closed by requestClose.
  if (m_pDlgMonitorQueue) m_pDlgMonitorQueue->OnExit();
  if (m_pHost) {
    m_pHost->ShowWindow(windowNibName(), false);
  } else {
    requestClose();
  }
}

void WndMonitorQueue::onBrowse() {
  // Cancelling the chooser leaves the path unchanged.
  if (const auto folder = FileChooser::browseForDirectory()) m_txtFullPath->setText(QString::fromStdString(*folder));
}

void WndMonitorQueue::onRemoveEntry() {
  if (m_pDlgMonitorQueue) m_pDlgMonitorQueue->RemoveSelectedEntries();
}

std::string WndMonitorQueue::PathText() { return txtFullPath()->text().toStdString(); }

void WndMonitorQueue::SetPathEditable(bool editable) {
  txtFullPath()->setEnabled(editable);
  m_btnBrowse->setEnabled(editable);
}

void WndMonitorQueue::StartTimer(int intervalMs) {
  m_timerRefresh.Stop();
  // The interval is converted to seconds as a fraction: 250 ms becomes 0.25. Stopping first
  // replaces a running timer instead of adding to it.
  m_timerRefresh.Start(intervalMs / 1000.0, true, [this] {
    if (m_pDlgMonitorQueue) m_pDlgMonitorQueue->OnTimer();
  });
}

void WndMonitorQueue::StopTimer() { m_timerRefresh.Stop(); }

void WndMonitorQueue::UpdateMenuCheckboxes() {
  // Without a logic object monitoring counts as off, so Stop is checked. The two marks are
  // opposites, and exactly one is set.
  const bool on = m_pDlgMonitorQueue && m_pDlgMonitorQueue->IsMonitoring();
  menuMonitorStart()->setChecked(on);
  m_menuMonitorStop->setChecked(!on);
}

void WndMonitorQueue::ReloadTable() {
  MyTableView* table = tableDatasets();
  // The second branch makes the whole conditional a temporary vector, whose life this reference
  // extends to the end of the function. The loop therefore works on a copy of the row list, empty
  // when there is no logic, which leaves the table with no rows.
  const auto& rows = m_pDlgMonitorQueue ? m_pDlgMonitorQueue->Rows() : std::vector<MyItemMonitorEntry>{};
  table->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const MyItemMonitorEntry& row = rows[r];
    // Num counts from 0 and is shown from 1, so Num 0 appears as "1". The entry pointer is
    // followed unchecked and must not be null.
    const QString cells[] = {QString::number(row.Num + 1), QString::fromStdString(row.Path),
                             QString::fromStdString(row.entry->stateText), QString::number(row.entry->numImages)};
    // The table takes ownership of the new item and deletes the one it replaces.
    for (int c = 0; c < 4; ++c) table->setItem(r, c, new QTableWidgetItem(cells[c]));
  }
}

void WndMonitorQueue::SetCellText(int row, int column, const std::string& text) {
  // A row at or past the end is ignored: with 3 rows, an update for row 3 is dropped, as can
  // happen when the table has shrunk.
  if (row < tableDatasets()->rowCount()) SetTableCellText(m_tableDatasets, row, column, text.c_str());
}

std::vector<int> WndMonitorQueue::SelectedRows() {
  // The set returns the rows in ascending order without duplicates, whatever order they were
  // selected in: picking row 4 and then row 1 gives 1, 4.
  std::set<int> rows;
  for (const QModelIndex& index : tableDatasets()->selectionModel()->selectedRows()) rows.insert(index.row());
  return {rows.begin(), rows.end()};
}
