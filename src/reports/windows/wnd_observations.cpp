// The observations window.
#include "reports/windows/wnd_observations.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidgetItem>
#include <QVBoxLayout>
#include <algorithm>

#include "core/window_catalog.h"
#include "core/windows/my_window.h"

namespace {

// Lists the rows of a CObservationsDlg and offers buttons and keys to reset the list, delete rows
// or pass them on to the observation list. The logic owns the rows; after an action that may
// change them, reloadTable rebuilds the whole table, so table row numbers match the logic's
// indexes. Selecting or clicking a row starts a one-shot timer whose handler makes the topmost
// selected row current and shows it. The logic lives from windowDidLoad to doClose, and the
// handlers test for it.
const char* const kObservationsColumns[] = {"Obs", "ImgStart", "ImgStop", "MPCDate", "RA",
                                            "Dec", "Mag",      "Speed",   "PA"};
// Must equal the number of titles above. It is also how many cells reloadTable reads from each
// row, so ObservationsRowCells has to supply at least nine.
constexpr int kObservationsColumnCount = 9;

}  // namespace

WndObservations::WndObservations(std::string windowNibName, std::unique_ptr<ObservationsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

// Stops the timer and drops the logic before the members go, for a window destroyed without
// doClose.
WndObservations::~WndObservations() {
  m_timerSelection.stop();
  m_pDlgObservations.reset();
}

void WndObservations::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  w->resize(760, 300);
  m_pDlgObservations = std::make_unique<CObservationsDlg>();
  m_pDlgObservations->SetWnd(this);
  m_pDlgObservations->SetHost(m_pHost.get());
  // Lets the logic refresh the table when it adds rows by itself. A call before the table exists
  // would be harmless, since reloadTable returns early.
  m_pDlgObservations->SetRowsAddedHandler([this] { reloadTable(); });

  auto* layout = new QVBoxLayout(w);
  _tableObservations = new MyTableView(w);
  _tableObservations->setColumnCount(kObservationsColumnCount);
  QStringList titles;
  for (const char* id : kObservationsColumns) titles << id;
  _tableObservations->setHorizontalHeaderLabels(titles);
  _tableObservations->setEditTriggers(QAbstractItemView::NoEditTriggers);
  _tableObservations->setSelectionBehavior(QAbstractItemView::SelectRows);
  _tableObservations->setSelectionMode(QAbstractItemView::ExtendedSelection);
  _tableObservations->setTextElideMode(Qt::ElideRight);
  _tableObservations->setShowGrid(false);
  _tableObservations->verticalHeader()->setVisible(false);
  // Routes the table's key presses through eventFilter, where Delete and Backspace are caught.
  _tableObservations->installEventFilter(this);
  layout->addWidget(_tableObservations, 1);

  auto* buttons = new QHBoxLayout;
  _chkAutoReset = new QCheckBox("Auto Reset", w);
  _btnReset = new QPushButton("Reset", w);
  _btnDelete = new QPushButton("Delete", w);
  _btnAddToTargetList = new QPushButton("Add to Observation List", w);
  buttons->addWidget(_chkAutoReset);
  buttons->addStretch(1);
  buttons->addWidget(_btnReset);
  buttons->addWidget(_btnDelete);
  buttons->addWidget(_btnAddToTargetList);
  layout->addLayout(buttons);
  // The clicked signal comes from the user, not from setChecked, so updating the box in code
  // cannot toggle the setting again.
  connect(_chkAutoReset, &QCheckBox::clicked, this, [this] { onChkAutoReset(); });
  connect(_btnReset, &QPushButton::clicked, this, [this] { onResetList(); });
  connect(_btnDelete, &QPushButton::clicked, this, [this] { onDeleteSelected(); });
  connect(_btnAddToTargetList, &QPushButton::clicked, this, [this] { onAddToTargetList(); });

  m_timerSelection.setSingleShot(true);
  // The short delay merges the selection change and the click that one mouse press can cause into
  // a single ShowObservation.
  m_timerSelection.setInterval(1);
  connect(&m_timerSelection, &QTimer::timeout, this, [this] { onSelectionTimer(); });
  connect(_tableObservations, &QTableWidget::itemSelectionChanged, this, [this] { m_timerSelection.start(); });
  connect(_tableObservations, &QTableWidget::cellClicked, this, [this](int, int) { m_timerSelection.start(); });

  _chkAutoReset->setChecked(m_pDlgObservations->GetAutoReset());
  reloadTable();
}

void WndObservations::doClose() {
  m_timerSelection.stop();
  m_pDlgObservations.reset();
  MyWindowController::doClose();
}

// Does nothing unless both table and logic exist, so callbacks may arrive early or late.
void WndObservations::reloadTable() {
  if (!_tableObservations || !m_pDlgObservations) return;
  // Blocks the table's signals until the method returns. Otherwise clearing and refilling could
  // start the selection timer.
  const QSignalBlocker quiet(_tableObservations);
  const std::vector<OBSERVATIONS_ROW>& rows = m_pDlgObservations->GetRows();
  _tableObservations->clearSelection();
  _tableObservations->setRowCount(static_cast<int>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::vector<std::string> cells = ObservationsRowCells(rows[r]);
    for (int c = 0; c < kObservationsColumnCount; ++c) {
      auto* cell = new QTableWidgetItem(QString::fromStdString(cells[c]));
      if (c == 0) cell->setTextAlignment(Qt::AlignCenter);
      _tableObservations->setItem(static_cast<int>(r), c, cell);
    }
  }
  // Keeps the last row in view: with three rows it scrolls to row 2. An empty list has no item to
  // scroll to.
  if (!rows.empty()) _tableObservations->scrollToItem(_tableObservations->item(static_cast<int>(rows.size()) - 1, 0));
}

// Returns zero-based row numbers in ascending order, because Qt gives no order for them. The table
// must exist.
std::vector<int> WndObservations::selectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : _tableObservations->selectionModel()->selectedRows()) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

void WndObservations::onSelectionTimer() {
  if (!m_pDlgObservations || !_tableObservations) return;
  const std::vector<int> rows = selectedRows();
  // With nothing selected, the current observation stays as it was.
  if (rows.empty()) return;
  // The rows are sorted, so the topmost one wins: selecting rows 4 and 2 makes 2 current.
  m_pDlgObservations->SetCurrentIndex(rows.front());
  m_pDlgObservations->ShowObservation();
}

void WndObservations::onResetList() {
  if (!m_pDlgObservations) return;
  m_pDlgObservations->ResetList();
  reloadTable();
}

void WndObservations::onDeleteSelected() {
  if (!m_pDlgObservations) return;
  // The row numbers match the logic's list only until it changes, so they are read right before
  // the deletion and the table is reloaded right after.
  m_pDlgObservations->DeleteSelected(selectedRows());
  reloadTable();
}

// The test order matters: selectedRows uses the table, so it runs only once the table is known to
// exist.
bool WndObservations::tableTakesDelete() const {
  return m_pDlgObservations && _tableObservations && IsFirstResponder(_tableObservations) && !selectedRows().empty();
}

void WndObservations::shouldRespondToDelete(bool* respond) {
  // Only ever sets the flag to true, so a yes already stored by another responder is not
  // withdrawn.
  if (tableTakesDelete()) *respond = true;
}

void WndObservations::handleDelete() {
  // Checks again, since the call can come straight from eventFilter without shouldRespondToDelete
  // having been asked.
  if (tableTakesDelete()) onDeleteSelected();
}

bool WndObservations::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _tableObservations && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Both keys are accepted because the main delete key on a Mac keyboard arrives in Qt as
    // Backspace.
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
      handleDelete();
      // The key is consumed even when no row is selected and nothing was deleted. Other keys go on
      // to the base class.
      return true;
    }
  }
  return MyWindowController::eventFilter(watched, event);
}

void WndObservations::onChkAutoReset() {
  if (!m_pDlgObservations) return;
  m_pDlgObservations->ToggleAutoReset();
  // The click has already flipped the box. Setting it from the logic makes it show the stored
  // setting even if the two had drifted apart.
  _chkAutoReset->setChecked(m_pDlgObservations->GetAutoReset());
}

void WndObservations::onAddToTargetList() {
  if (!m_pDlgObservations) return;
  m_pDlgObservations->AddToADESList();
  // The logic may have changed its own rows while passing them on, so the table is read afresh.
  reloadTable();
}
