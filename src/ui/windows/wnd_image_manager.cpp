// The image list's window.
#include "ui/windows/wnd_image_manager.h"

#include "core/windows/my_window.h"

#include <QAction>
#include <QBrush>
#include <QColor>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QMenu>
#include <QTableWidgetItem>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "image/fits_header_dlg.h"
#include "image/image_list_columns.h"
#include "image/image_manager_dlg.h"
#include "image/windows/wnd_select_by_filter.h"
#include "ui/img_info_ctrl.h"
#include "ui/my_submenu.h"
#include "ui/windows/my_menu_bar_view.h"
#include "ui/windows/my_table_view.h"
#include "ui/windows/view_img_info.h"

namespace {

// Menu actions whose entries are enabled by the lock and the list's size.
constexpr const char* kActAdd = "onAddImages";
constexpr const char* kActRemoveSelected = "onRemoveSelected";
constexpr const char* kActRemoveUnselected = "onRemoveUnselected";
constexpr const char* kActRemoveFlagged = "onRemoveFlagged";
constexpr const char* kActClearList = "onClearList";
constexpr const char* kActExclude = "onExclude";
constexpr const char* kActReset = "onReset";
constexpr const char* kActResetAndClear = "onResetAndClear";

// An entry of the Animate menu. performMenuAction finds it by its action string and passes its
// milliseconds to doAnimate.
struct AnimateItem {
  const char* label;
  const char* action;
  int milliseconds;
};
constexpr AnimateItem kAnimateItems[] = {{"50 ms", "onAnimate50", 50},     {"100 ms", "onAnimate100", 100},
                                         {"175 ms", "onAnimate175", 175},  {"250 ms", "onAnimate250", 250},
                                         {"500 ms", "onAnimate500", 500},  {"750 ms", "onAnimate750", 750},
                                         {"1000 ms", "onAnimate1000", 1000}};

// Selection > part p of n.
struct PartItem {
  const char* label;
  const char* action;
  // The part counts from 0: "2/3" is part 1 of 3, and "All" is part 0 of 1, the whole list.
  int part, parts;
};
constexpr PartItem kPartItems[] = {{"All", "onSelectAll", 0, 1},
                                   {"1/3", "onSelectFirstThird", 0, 3},
                                   {"2/3", "onSelectSecondThird", 1, 3},
                                   {"3/3", "onSelectLastThird", 2, 3}};

const QColor kFlaggedRowColor(224, 0, 0);

}  // namespace

WndImageManager::WndImageManager(std::string windowNibName, std::unique_ptr<ImageManagerWindowHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

// Runs while m_pHost still exists, as list() needs it.
WndImageManager::~WndImageManager() { detachFromList(); }

// Asked of the host at each use and never stored; it may be null, so callers test it.
CImageManagerDlg* WndImageManager::list() const { return m_pHost ? m_pHost->GetImageList() : nullptr; }

void WndImageManager::windowDidLoad() {
  MyWindowController::windowDidLoad();
  window()->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  window()->setFrameAutosaveName("autosave_wnd_image_manager");
  // The controls come before the list is attached, since the list reaches them through this view.
  // The reset state is read before ReloadTable, whose closing updateMenuItems depends on it.
  buildControls();
  if (CImageManagerDlg* images = list()) {
    images->AttachWindow(this);
    m_bResetEnabled = images->IsResetEnabled();
    if (m_menuItem_Ephemeris_Follow) m_menuItem_Ephemeris_Follow->setChecked(images->GetSettings().followObject != 0);
  }
  ReloadTable();
}

// The list lets go of this view first, so it no longer calls into a closing window. The timer is
// stopped next, so that no pending selection change is delivered, and the tiles then drop their
// controls.
void WndImageManager::doClose() {
  detachFromList();
  killTimerListImagesChanged();
  for (auto& tile : m_tiles) {
    if (tile) tile->willClose();
  }
  MyWindowController::doClose();
}

// Called from both doClose and the destructor. The comparison keeps it from detaching another view
// that has been attached to the list in the meantime.
void WndImageManager::detachFromList() {
  CImageManagerDlg* images = list();
  if (images && &images->View() == this) images->AttachView(nullptr);
}

void WndImageManager::buildControls() {
  MyWindow* w = window();
  w->resize(900, 420);
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(4, 0, 4, 4);
  m_menuBar = buildMenuBar(w);
  layout->setMenuBar(m_menuBar);

  m_table = new MyTableView(w);
  // The order of these ids defines the column numbers; fillRow and ReloadTable rely on the same
  // order. The ids serve as titles, and ReloadTable later replaces the one for EPH_MAG.
  const std::vector<std::string>& columns = ImageListColumnIds();
  m_table->setColumnCount(static_cast<int>(columns.size()));
  QStringList titles;
  for (const std::string& id : columns) titles << QString::fromStdString(id);
  m_table->setHorizontalHeaderLabels(titles);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_table->setTextElideMode(Qt::ElideRight);
  m_table->verticalHeader()->setVisible(false);
  // Lets eventFilter see the table's key presses before the table does, which is how Delete and
  // Backspace are caught.
  m_table->installEventFilter(this);
  connect(m_table, &QTableWidget::itemSelectionChanged, this, [this] { onTableSelectionChanged(); });
  layout->addWidget(m_table, 1);
  buildContextMenu();

  auto* tiles = new QHBoxLayout;
  // The loop variable is a reference, so each new view is stored in m_tiles, where SetTileText
  // finds it by tile number.
  for (auto& tile : m_tiles) {
    tile = new ViewImgInfo(w);
    tiles->addWidget(tile);
  }
  layout->addLayout(tiles);
}

// Each entry carries an action string that performMenuAction compares by content, so a string
// changed here must be changed there too.
MyMenuBarView* WndImageManager::buildMenuBar(QWidget* parent) {
  auto* bar = new MyMenuBarView(parent);
  MySubmenu* listMenu = bar->addSubmenu("List");
  listMenu->addMenuItem("Add Images...", this, kActAdd, false, true);
  listMenu->addMenuItem("Remove Selected", this, kActRemoveSelected, false, true);
  listMenu->addMenuItem("Remove Unselected", this, kActRemoveUnselected, false, true);
  listMenu->addMenuItem("Remove Flagged", this, kActRemoveFlagged, false, true);
  listMenu->addMenuItem("Clear List", this, kActClearList, false, true);
  listMenu->addMenuItem("Exclude...", this, kActExclude, false, true);
  listMenu->addSeparator();
  listMenu->addMenuItem("Reset", this, kActReset, false, true);
  listMenu->addMenuItem("Reset and Clear", this, kActResetAndClear, false, true);

  MySubmenu* selection = bar->addSubmenu("Selection");
  for (const PartItem& item : kPartItems) {
    selection->addMenuItem(item.label, this, item.action, false, true);
    // Only "All" has one part, so this puts a separator between it and the thirds.
    if (item.parts == 1) selection->addSeparator();
  }
  selection->addSeparator();
  selection->addMenuItem("By Filter...", this, "onSelectByFilter", false, true);

  MySubmenu* gotoMenu = bar->addSubmenu("Goto");
  gotoMenu->addMenuItem("First Image", this, "onGotoFirst", false, true);
  gotoMenu->addMenuItem("Last Image", this, "onGotoLast", false, true);
  gotoMenu->addMenuItem("Max DeltaTime (possible meridian flip)", this, "onGotoMaxDeltaTime", false, true);

  MySubmenu* view = bar->addSubmenu("View");
  view->addMenuItem("FITS Header...", this, "onViewFITSHeader", false, true);

  MySubmenu* animate = bar->addSubmenu("Animate");
  animate->addMenuItem("None", this, "onAnimateNone", false, true);
  animate->addSeparator();
  for (const AnimateItem& item : kAnimateItems) animate->addMenuItem(item.label, this, item.action, false, true);

  MySubmenu* ephemeris = bar->addSubmenu("Ephemeris");
  ephemeris->addMenuItem("Attach from Find_Orb", this, "onAttachFindOrb", false, true);
  ephemeris->addMenuItem("Attach From JPL Horizons", this, "onAttachJPL", false, true);
  ephemeris->addSeparator();
  // Kept so that the check mark can follow the list's followObject setting.
  m_menuItem_Ephemeris_Follow = ephemeris->addMenuItem("Follow Object on Selection", this, "onFollowObject", false, true);
  ephemeris->addMenuItem("Apply Offset from Crosshairs", this, "onApplyOffset", false, true);
  ephemeris->addMenuItem("Reset Offset", this, "onResetOffset", false, true);

  // The entries hold this controller; they go when the window closes.
  setReleaseHook([this] {
    // Nulled because the entry goes with the menu; the code that sets the check mark tests this
    // pointer first.
    m_menuItem_Ephemeris_Follow = nullptr;
    if (m_menuBar) m_menuBar->doRelease();
  });
  return bar;
}

void WndImageManager::buildContextMenu() {
  // The table is the menu's parent and deletes it.
  m_contextMenu = new QMenu(m_table);
  m_menuItem_ContextMenuItem_Remove = m_contextMenu->addAction("Remove", this, [this] {
    // The lock is tested again when the entry is chosen, besides the enabling done in
    // updateMenuItems. The flag entries below have no such test and work on a locked list as well.
    if (CImageManagerDlg* images = list(); images && !m_bResetEnabled) images->RemoveSelectedRows(true);
  });
  m_menuItem_ContextMenuItem_RemoveFlagged = m_contextMenu->addAction("Remove Flagged", this, [this] {
    if (CImageManagerDlg* images = list(); images && !m_bResetEnabled) images->RemoveFlagged();
  });
  m_contextMenu->addSeparator();
  m_contextMenu->addAction("Flag for Removal", this, [this] {
    if (CImageManagerDlg* images = list()) images->ChangeFlagsOfSelected(false, true);
  });
  m_contextMenu->addAction("Clear Flags", this, [this] {
    if (CImageManagerDlg* images = list()) images->ClearFlagsOfSelected();
  });
  m_contextMenu->addSeparator();
  m_contextMenu->addAction("Reset Flags for All", this, [this] {
    if (CImageManagerDlg* images = list()) images->ResetFlagsForAll();
  });
  m_table->setMenu(m_contextMenu);
}

// Maps an action string to its operation. Without a list nothing happens, not even for entries
// that only open a window. Each handled action ends in updateMenuItems, as it may have changed the
// lock or the image count.
void WndImageManager::performMenuAction(const std::string& action) {
  CImageManagerDlg* images = list();
  if (!images) return;
  if (action == kActAdd) {
    setImagesAddedByUser(true);
    // If the user cancels the chooser there are no paths, so the list is neither reset nor
    // extended.
    if (auto paths = FileChooser::handleAddImages()) {
      // A list locked by a finished run is reset first, as List > Reset does, so that the loaded
      // images never stand for another list.
      if (m_bResetEnabled) Reset();
      // No window is to be notified, hence the null pointer and the message code 0.
      addFiles(std::move(*paths), nullptr, 0, false);
    }
  } else if (action == kActRemoveSelected) {
    removeSelectedItems();
  } else if (action == kActRemoveUnselected) {
    removeUnselectedItems();
  } else if (action == kActRemoveFlagged) {
    images->RemoveFlagged();
  } else if (action == kActClearList) {
    ClearList();
  } else if (action == kActExclude) {
    // Only a result of 1 from the modal window applies the exclusion; any other leaves the list as
    // it is.
    if (m_pHost->RunModalWindow("WndExclude") == 1) images->ApplyExclusion();
  } else if (action == kActReset) {
    Reset();
  } else if (action == kActResetAndClear) {
    Reset();
    ClearList();
  } else if (action == "onSelectByFilter") {
    m_pHost->ShowWindow("WndSelectByFilter");
  } else if (action == "onGotoFirst") {
    images->GotoFirst();
  } else if (action == "onGotoLast") {
    images->GotoLast();
  } else if (action == "onGotoMaxDeltaTime") {
    images->GotoMaxTimeGap();
  } else if (action == "onViewFITSHeader") {
    m_pHost->ViewFitsHeader();
  } else if (action == "onAnimateNone") {
    resetAnimation();
  } else if (action == "onAttachFindOrb") {
    m_pHost->ShowWindow("WndExistingObservations");
  } else if (action == "onAttachJPL") {
    m_pHost->ShowWindow("WndJPLInterface");
  } else if (action == "onFollowObject") {
    images->ToggleFollowObject();
    // The mark is read back from the setting after the toggle, so the menu shows what the list
    // really holds.
    if (m_menuItem_Ephemeris_Follow) m_menuItem_Ephemeris_Follow->setChecked(images->GetSettings().followObject != 0);
  } else if (action == "onApplyOffset") {
    images->ApplyEphemerisOffset();
  } else if (action == "onResetOffset") {
    images->ResetEphemerisOffset();
  } else {
    // The action strings are distinct, so at most one entry of the two tables matches.
    // "onSelectSecondThird" leads to SelectPart(1, 3) and "onAnimate250" to doAnimate(250). An
    // unknown string matches nothing.
    for (const PartItem& item : kPartItems) {
      if (action == item.action) images->SelectPart(item.part, item.parts);
    }
    for (const AnimateItem& item : kAnimateItems) {
      if (action == item.action) doAnimate(item.milliseconds);
    }
  }
  updateMenuItems();
}

// Takes over the paths and moves them on to the list; without a list they are dropped.
void WndImageManager::addFiles(std::vector<std::string> paths, CWnd* notify, int msgCode, bool wait) {
  if (CImageManagerDlg* images = list()) images->AddFiles(notify, msgCode, std::move(paths), wait);
}

void WndImageManager::setImagesAddedByUser(bool byUser) {
  if (CImageManagerDlg* images = list()) images->SetImagesAddedByUser(byUser);
}

void WndImageManager::removeSelectedItems() {
  if (CImageManagerDlg* images = list()) images->RemoveSelectedRows(true);
}

// Works by inversion: every entry is marked, the selected ones are unmarked, and the marked ones
// are removed. With five rows and rows 1 and 3 selected, rows 0, 2 and 4 go. With nothing
// selected, the whole list goes.
void WndImageManager::removeUnselectedItems() {
  CImageManagerDlg* images = list();
  if (!images) return;
  images->SetRemoveMarkForAll(true);
  for (int row : getSelectedIndices()) {
    if (IMG_MGR_ENTRY* entry = images->GetEntry(row)) entry->removeMark = false;
  }
  // Must follow the whole loop, because removal shifts the row numbers that getSelectedIndices
  // returned.
  images->RemoveMarked();
  images->RefreshEntries();
}

void WndImageManager::ClearList() {
  if (CImageManagerDlg* images = list()) images->ClearList();
}

// Resets through the host, not through the list alone.
void WndImageManager::Reset() {
  if (m_pHost) m_pHost->ResetAll();
}

// The flag is also the list's lock: while Reset is available, the removing entries are disabled
// and Delete flags rows instead of removing them.
void WndImageManager::EnableResetButton(bool enable) {
  m_bResetEnabled = enable;
  updateMenuItems();
}

void WndImageManager::updateMenuItems() {
  const bool locked = m_bResetEnabled;
  const CImageManagerDlg* images = list();
  // With 5 images and no lock, the removing entries are on and Reset is off. With the lock it is
  // the other way round, and an empty unlocked list has both off.
  const bool editable = !locked && images && images->GetCount() > 0;
  if (m_menuBar) {
    m_menuBar->enableMenuItem(kActReset, locked);
    m_menuBar->enableMenuItem(kActResetAndClear, locked);
    // Adding stays open after a run: it resets the locked list first.
    m_menuBar->enableMenuItem(kActAdd, true);
    for (const char* action : {kActRemoveSelected, kActRemoveUnselected, kActRemoveFlagged, kActClearList, kActExclude}) {
      m_menuBar->enableMenuItem(action, editable);
    }
  }
  // The context menu follows the same rule as the menu bar; both pointers are null until
  // buildContextMenu has run.
  if (m_menuItem_ContextMenuItem_Remove) m_menuItem_ContextMenuItem_Remove->setEnabled(editable);
  if (m_menuItem_ContextMenuItem_RemoveFlagged) m_menuItem_ContextMenuItem_RemoveFlagged->setEnabled(editable);
}

void WndImageManager::doAnimate(int milliseconds) {
  if (CImageManagerDlg* images = list()) images->StartAnimation(milliseconds);
}

void WndImageManager::resetAnimation() {
  if (CImageManagerDlg* images = list()) images->StopAnimation();
}

// Restarting the zero-delay timer merges a burst of selection changes into one delivery, made
// after the current event has been handled.
void WndImageManager::initTimerListImagesChanged() {
  m_timerListImagesChanged.Stop();
  m_timerListImagesChanged.Start(0.0, false, [this] { deliverSelectionChange(); });
}

void WndImageManager::killTimerListImagesChanged() { m_timerListImagesChanged.Stop(); }

// Tells the list about the new selection once per burst. If user and program changes were merged,
// the pending flag is set and the whole delivery counts as the user's.
void WndImageManager::deliverSelectionChange() {
  killTimerListImagesChanged();
  ++m_iSelectionDeliveries;
  CImageManagerDlg* images = list();
  if (!images) return;
  // A change that only the list made (the animation among them) leaves the animation running.
  if (!m_bUserSelectionPending) images->SetSelectionByProgram(true);
  // Cleared before the list is told, so that a user change made during that call counts for the
  // next delivery.
  m_bUserSelectionPending = false;
  images->OnSelectionChanged();
  showSelectionInFITSHeader(images->GetSelectedRows());
}

// Acts only if the header window is found and has its logic. Of several selected rows the first in
// the vector is shown; an empty selection leaves the window's present content.
void WndImageManager::showSelectionInFITSHeader(const std::vector<int>& rows) {
  WindowControllerLink* link = m_pHost ? m_pHost->FindWindow("WndFITSHeader") : nullptr;
  CFITSHeaderDlg* editor = link ? link->Logic().As<CFITSHeaderDlg>() : nullptr;
  if (editor && !rows.empty()) editor->ShowFile(rows.front(), 0);
}

// Qt reports changes by user and program through the same signal; m_bApplyingSelection tells them
// apart. A user's change stops the animation and is reported to the host at once, while the list
// hears of either kind through the timer.
void WndImageManager::onTableSelectionChanged() {
  if (!m_bApplyingSelection) {
    m_bUserSelectionPending = true;
    resetAnimation();
    if (m_pHost) m_pHost->UserChangedSelection();
  }
  initTimerListImagesChanged();
}

// The set yields ascending row numbers without duplicates. Qt's selectedRows counts a row only
// when all its columns are selected.
std::vector<int> WndImageManager::getSelectedIndices() const {
  std::set<int> rows;
  if (m_table) {
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows()) rows.insert(index.row());
  }
  return {rows.begin(), rows.end()};
}

void WndImageManager::DeselectAll() {
  if (!m_table) return;
  // Qt emits the selection signal inside clearSelection, so the flag needs to be up just for this
  // call.
  m_bApplyingSelection = true;
  m_table->clearSelection();
  m_bApplyingSelection = false;
}

// With extend the rows join the present selection; without it they replace it, and an empty vector
// then clears it. Row numbers outside the table are skipped.
void WndImageManager::SelectRows(const std::vector<int>& rows, bool extend) {
  if (!m_table) return;
  m_bApplyingSelection = true;
  QItemSelection selection;
  // Rows are selected from column 0 to the last one, as getSelectedIndices finds only fully
  // selected rows.
  const int lastColumn = m_table->columnCount() - 1;
  for (int row : rows) {
    if (row < 0 || row >= m_table->rowCount()) continue;
    selection.select(m_table->model()->index(row, 0), m_table->model()->index(row, lastColumn));
  }
  // One call for all rows, so the table changes from the old selection to the new one in a single
  // step.
  m_table->selectionModel()->select(selection, extend ? QItemSelectionModel::Select
                                                      : QItemSelectionModel::ClearAndSelect);
  m_bApplyingSelection = false;
}

void WndImageManager::ScrollRowToVisible(int row) {
  if (m_table && row >= 0 && row < m_table->rowCount()) m_table->scrollTo(m_table->model()->index(row, 0));
}

// Needs a list and a row below its count, which ReloadTable ensures.
void WndImageManager::fillRow(int row) {
  const IMG_MGR_ENTRY* entry = list()->GetEntry(row);
  const std::vector<std::string>& columns = ImageListColumnIds();
  const bool flagged = (entry->flags & IMG_MGR_FLAG_REMOVE) != 0;
  for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
    const std::string& id = columns[static_cast<size_t>(column)];
    QTableWidgetItem* item = m_table->item(row, column);
    // Cells are created once and reused by later reloads. setItem gives the table ownership, and
    // the flags leave out editing.
    if (!item) {
      item = new QTableWidgetItem;
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      m_table->setItem(row, column, item);
    }
    item->setText(QString::fromStdString(ImageListCellText(*entry, id)));
    item->setTextAlignment(IsImageListColumnCentred(id) ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
    // The empty brush matters for reused cells: it takes the colour off a row whose flag was
    // cleared.
    item->setBackground(flagged ? QBrush(kFlaggedRowColor) : QBrush());
  }
}

void WndImageManager::ReloadTable() {
  if (!m_table) return;
  CImageManagerDlg* images = list();
  const int count = images ? images->GetCount() : 0;
  // Shrinking the table can remove selected rows and so change the selection; the flag keeps that
  // from passing as a user's change, which would stop the animation.
  m_bApplyingSelection = true;
  m_table->setRowCount(count);
  for (int row = 0; row < count; ++row) fillRow(row);
  m_bApplyingSelection = false;
  if (images) {
    const auto& columns = ImageListColumnIds();
    const auto mag = std::find(columns.begin(), columns.end(), "EPH_MAG");
    // The position found is used as a column number, so EPH_MAG must remain among the column ids.
    m_table->horizontalHeaderItem(static_cast<int>(mag - columns.begin()))
        ->setText(QString::fromStdString(images->GetEphemerisColumnTitle()));
  }
  updateMenuItems();
}

// Does nothing while the tile's view does not exist or once willClose has destroyed its control.
void WndImageManager::SetTileText(ImgInfoTile tile, const std::string& text) {
  ViewImgInfo* view = m_tiles[static_cast<size_t>(tile)];
  CImgInfoCtrl* ctrl = view ? view->getImgInfoCtrl() : nullptr;
  if (!ctrl) return;
  ctrl->SetText(text);
  ctrl->ResetResources();
  ctrl->Invalidate();
}

void WndImageManager::ListChanged() {
  WindowControllerLink* link = m_pHost ? m_pHost->FindWindow("WndSelectByFilter") : nullptr;
  // The cast gives null both when no window was found and when it is of another type, so one test
  // covers both.
  if (auto* byFilter = dynamic_cast<WndSelectByFilter*>(link)) byFilter->refreshFilters();
}

bool WndImageManager::hasFocus() {
  return m_table && isWindowLoaded() && IsFirstResponder(m_table);
}

// Only ever sets the result to true; otherwise the caller's value stays.
void WndImageManager::shouldRespondToDelete(bool* respond) {
  if (hasFocus() && !getSelectedIndices().empty()) *respond = true;
}

// On a locked list the selected rows are flagged and stay in place; on an unlocked one they are
// removed. Without focus on the table nothing happens.
void WndImageManager::handleDelete() {
  if (!hasFocus()) return;
  CImageManagerDlg* images = list();
  if (!images) return;
  if (m_bResetEnabled) {
    images->ChangeFlagsOfSelected(true, false);
  } else {
    removeSelectedItems();
  }
  updateMenuItems();
}

bool WndImageManager::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_table && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
      handleDelete();
      // The key press ends here even if handleDelete did nothing, so the table never handles these
      // two keys itself.
      return true;
    }
  }
  return MyWindowController::eventFilter(watched, event);
}
