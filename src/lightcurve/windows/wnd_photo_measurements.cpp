// The measurements window.
#include "lightcurve/windows/wnd_photo_measurements.h"

#include "core/windows/my_window.h"

#include <QDesktopServices>
#include <QHeaderView>
#include <QKeyEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "core/windows/list_table.h"
#include "ui/windows/context_menu_entries.h"
#include "ui/windows/menu_bar_release.h"

namespace {

// Shows photometry points as a table and turns menu, keyboard and selection input into calls on
// CPhotoMeasurementsDlg, which drives the table back through the view methods. Menu entries carry
// action names that performMenuAction compares as strings. m_bFilling is set while code refills or
// clears the table, so that the resulting selection signals do not reach the logic. The logic
// lives from windowDidLoad until doClose, and a single-shot timer lets it complete a selection
// later.
struct MeasurementsMenuEntry {
  const char* label;  // null: separator
  const char* action;
};

// The action strings must match the comparisons in performMenuAction exactly; a name with no
// branch there does nothing.
const MeasurementsMenuEntry kMeasurementsContext[] = {
    {"Move to New Set", "onMenuMoveToNewSet"},
    {"View Comp Stars", "onMenuViewCompStars"},
    {nullptr, nullptr},
    {"Delete", "onMenuDelete"},
};

}  // namespace

WndPhotoMeasurements::WndPhotoMeasurements(std::string windowNibName, std::unique_ptr<PhotoMeasurementsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

// The logic holds a reference to this object as its view, so it is destroyed here, while the table
// pointer and the other members are still alive.
WndPhotoMeasurements::~WndPhotoMeasurements() { m_pDlgPhotoMeasurements.reset(); }

int WndPhotoMeasurements::ColumnOf(const std::string& identifier) {
  return ListColumnOf(kPhotoMeasurementColumns, identifier);
}

void WndPhotoMeasurements::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  w->resize(1200, 320);
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(4, 0, 4, 4);

  _viewMenuBar = new MyMenuBarView(w);
  _viewMenuBar->addSubmenu("File")->addMenuItem("Save CSV...", this, "onMenuFileSaveCSV", false, true);
  ReleaseMenuBarOnClose(this, _viewMenuBar);
  layout->setMenuBar(_viewMenuBar);

  _tablePhotometry = new MyTableView(w);
  _tablePhotometry->setObjectName("tablePhotometry");
  SetUpListTable(_tablePhotometry, kPhotoMeasurementColumns);
  _tablePhotometry->horizontalHeader()->setStretchLastSection(false);
  _tablePhotometry->installEventFilter(this);
  layout->addWidget(_tablePhotometry, 1);

  m_contextMenu = new QMenu(_tablePhotometry);
  AddContextMenuEntries(m_contextMenu, kMeasurementsContext, this, this);
  _tablePhotometry->setMenu(m_contextMenu);

  m_timerForceVisible = new QTimer(this);
  m_timerForceVisible->setSingleShot(true);
  connect(m_timerForceVisible, &QTimer::timeout, this, [this] { onTimerForceVisible(); });

  // The table and the timer are created before the logic, so a view call it makes from here on
  // finds both.
  m_pDlgPhotoMeasurements = std::make_unique<CPhotoMeasurementsDlg>(*m_pHost, *this);
  m_pDlgPhotoMeasurements->SetWnd(this);
  connect(_tablePhotometry, &QTableWidget::itemSelectionChanged, this, [this] {
    // SelectRow leaves the flag off during its own selection step, so that change reaches the
    // logic just as a click does.
    if (!m_bFilling && m_pDlgPhotoMeasurements) m_pDlgPhotoMeasurements->OnSelectionChanged();
  });
}

void WndPhotoMeasurements::doClose() {
  // The timer stops first, so no deferred selection comes due while the window is being taken
  // down.
  killTimerForceVisible();
  m_pDlgPhotoMeasurements.reset();
  m_arrItems.clear();
  MyWindowController::doClose();
}

// Both the File menu and the context menu arrive here. After doClose the logic is null and the
// action is dropped.
void WndPhotoMeasurements::performMenuAction(const std::string& action) {
  if (!m_pDlgPhotoMeasurements) return;
  CPhotoMeasurementsDlg& dlg = *m_pDlgPhotoMeasurements;
  if (action == "onMenuFileSaveCSV") {
    dlg.SaveCsv();
  } else if (action == "onMenuMoveToNewSet") {
    dlg.MoveToNewSet();
  } else if (action == "onMenuViewCompStars") {
    dlg.ViewCompStars();
  } else if (action == "onMenuDelete") {
    dlg.DeleteSelected();
  }
}

bool WndPhotoMeasurements::tableHasFocusAndSelection() const {
  return m_pDlgPhotoMeasurements && _tablePhotometry && IsFirstResponder(_tablePhotometry) &&
         !SelectedListRows(_tablePhotometry).empty();
}

void WndPhotoMeasurements::shouldRespondToDelete(bool* respond) {
  // The flag is only raised and never lowered, so a yes already stored by the caller is kept.
  if (tableHasFocusAndSelection()) *respond = true;
}

void WndPhotoMeasurements::handleDelete() {
  // Focus and selection are tested again, because they may have changed since
  // shouldRespondToDelete was asked.
  if (tableHasFocusAndSelection()) m_pDlgPhotoMeasurements->DeleteSelected();
}

bool WndPhotoMeasurements::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _tablePhotometry && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Backspace counts as Delete. With no selected row the key is not consumed and goes on to the
    // base class.
    if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && m_pDlgPhotoMeasurements &&
        !SelectedListRows(_tablePhotometry).empty()) {
      m_pDlgPhotoMeasurements->DeleteSelected();
      return true;
    }
  }
  return MyWindowController::eventFilter(watched, event);
}

void WndPhotoMeasurements::RowsReloaded(const std::vector<std::vector<std::string>>& rows) {
  if (!_tablePhotometry) return;
  // Clearing the selection and changing the row count can both emit itemSelectionChanged, so the
  // flag covers the whole refill.
  m_bFilling = true;
  m_arrItems = rows;
  _tablePhotometry->clearSelection();
  _tablePhotometry->setRowCount(static_cast<int>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r) SetListRow(_tablePhotometry, static_cast<int>(r), rows[r]);
  m_bFilling = false;
}

std::vector<int> WndPhotoMeasurements::SelectedRows() { return SelectedListRows(_tablePhotometry); }

void WndPhotoMeasurements::SelectRow(int row) {
  // With five rows, 0 to 4 are accepted; -1 and 5 return early and leave the present selection as
  // it was.
  if (!_tablePhotometry || row < 0 || row >= _tablePhotometry->rowCount()) return;
  // Clearing first is silent, so that the selection sends the one notice the logic's echo flag
  // stands for.
  ClearSelection();
  SelectListRows(_tablePhotometry, {row});
  if (QTableWidgetItem* cell = _tablePhotometry->item(row, 0)) _tablePhotometry->scrollToItem(cell);
}

void WndPhotoMeasurements::ClearSelection() {
  if (!_tablePhotometry) return;
  m_bFilling = true;
  _tablePhotometry->clearSelection();
  m_bFilling = false;
}

void WndPhotoMeasurements::ArmDeferredSelection(int milliseconds) { setTimerForceVisible(milliseconds); }

void WndPhotoMeasurements::setTimerForceVisible(int milliseconds) {
  // A new request replaces a pending one: arming 200 ms and soon after 500 ms gives one call, 500
  // ms after the second request.
  killTimerForceVisible();
  if (m_timerForceVisible) m_timerForceVisible->start(milliseconds);
}

void WndPhotoMeasurements::killTimerForceVisible() {
  if (m_timerForceVisible) m_timerForceVisible->stop();
}

void WndPhotoMeasurements::onTimerForceVisible() {
  // The test covers a timeout that is handled when the logic no longer exists.
  if (m_pDlgPhotoMeasurements) m_pDlgPhotoMeasurements->OnDeferredSelection();
}

std::optional<std::string> WndPhotoMeasurements::ChooseSaveFile(const std::string& extension, const std::string& title) {
  return FileChooser::saveFileType(extension, title);
}

void WndPhotoMeasurements::OpenInTextEditor(const std::string& path) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}
