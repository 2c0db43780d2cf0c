// The track viewer window.
#include "review/windows/wnd_track_viewer.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/list_table.h"
#include "review/track_nav_cells.h"
#include "ui/windows/menu_bar_column.h"
#include "ui/windows/menu_bar_release.h"

namespace {

// Builds the track table window and passes events between its widgets and CTrackViewerDlg, which
// holds the logic. windowDidLoad creates the widgets first and the dialog after them, so the
// dialog's calls through the TrackViewerView overrides find something to fill. In the other
// direction, header clicks, row selection, the frame buttons and both menus end in dialog methods,
// with a check for a null m_pDlg before loading and after closing. The colour code addresses the
// confidence column by position, so the 3 must follow the order of TrackViewerColumns.
const int kTrackViewerConfColumn = 3;

// The position of the text in names is the index given to TrackNavConfidenceColour, so "Med" asks
// for colour 3. The match is exact and case-sensitive; other text gets white.
QColor TrackViewerConfColour(const std::string& conf) {
  static const char* const names[] = {"---", "None", "Low", "Med", "High"};
  for (int i = 0; i < 5; ++i) {
    if (conf == names[i]) {
      // The colour is packed as 0xRRGGBB: 0x204060 gives red 0x20, green 0x40 and blue 0x60.
      const uint32_t rgb = TrackNavConfidenceColour(i);
      return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    }
  }
  return Qt::white;
}

}  // namespace

WndTrackViewer::WndTrackViewer(std::string windowNibName, std::unique_ptr<TrackViewerHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

// The view is detached first so the dialog cannot call back into a window that is being destroyed.
// After doClose m_pDlg is already null and nothing is left to do here.
WndTrackViewer::~WndTrackViewer() {
  if (m_pDlg) m_pDlg->SetView(nullptr);
  m_pDlg.reset();
}

void WndTrackViewer::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  m_viewMenuBar = new MyMenuBarView(w);
  auto* layout = AddMenuBarColumn(w, m_viewMenuBar);
  buildMenuBar();

  auto* upper = new QHBoxLayout;
  m_tableTracks = new MyTableView(w);
  std::vector<const char*> titles;
  // titles only borrows the characters of the column names, so those strings must live until
  // SetUpListTable has returned.
  for (const std::string& column : TrackViewerColumns()) titles.push_back(column.c_str());
  SetUpListTable(m_tableTracks, titles);
  upper->addWidget(m_tableTracks, 1);
  auto* imageSide = new QVBoxLayout;
  m_viewImg = new ViewImgDatasetTrack(w);
  m_viewImg->setMinimumSize(256, 256);
  imageSide->addWidget(m_viewImg, 1);
  auto* buttons = new QHBoxLayout;
  m_btnPrevFrame = new QPushButton("<", w);
  m_btnNextFrame = new QPushButton(">", w);
  m_btnResume = new QPushButton("Pause Animation", w);
  m_txtFrame = new QLabel(w);
  buttons->addWidget(m_btnPrevFrame);
  buttons->addWidget(m_btnNextFrame);
  buttons->addWidget(m_btnResume);
  buttons->addWidget(m_txtFrame, 1);
  imageSide->addLayout(buttons);
  upper->addLayout(imageSide, 1);
  layout->addLayout(upper, 3);
  m_txtOutput = new MyTextView(w);
  layout->addWidget(m_txtOutput, 1);
  w->resize(900, 640);

  // Each column sorts ascending by its identifier.
  connect(m_tableTracks->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    const auto& columns = TrackViewerColumns();
    if (m_pDlg && section >= 0 && section < static_cast<int>(columns.size())) {
      m_pDlg->SortItems(columns[static_cast<size_t>(section)]);
    }
  });
  connect(m_tableTracks, &QTableWidget::itemSelectionChanged, this, [this] { onSelectionChanged(); });
  connect(m_btnPrevFrame, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnPrevFrame();
  });
  connect(m_btnNextFrame, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnNextFrame();
  });
  connect(m_btnResume, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnResumeButton();
  });

  // From here on the order matters: the widgets exist before SetView hands the window over, and
  // the settings are read before the menu checks and the resume button are derived from them.
  m_pDlg = std::make_unique<CTrackViewerDlg>(m_pHost.get());
  m_pDlg->SetWnd(this);
  m_pDlg->SetView(this);
  m_pDlg->SetImgDatasetTrack(m_viewImg->getImgDatasetTrack());
  m_pDlg->ReadSettings();
  m_pDlg->UpdateMenuChecks();
  // An animation interval of 0 leaves the button disabled, as there is no running animation to
  // pause.
  SetResumeButton("Pause Animation", m_pDlg->Settings().animationMs != 0);
  m_pDlg->AddReadyLine();
  buildContextMenu();
}

// A submenu starts whenever an entry's title differs from the one before, so entries of one
// submenu must be adjacent in TrackViewerMenu(). Titles A, A, B, A would call addSubmenu three
// times.
void WndTrackViewer::buildMenuBar() {
  MySubmenu* submenu = nullptr;
  for (const TrackViewerMenuEntry& entry : TrackViewerMenu()) {
    if (submenu == nullptr || submenu->getTitle() != entry.submenu) submenu = m_viewMenuBar->addSubmenu(entry.submenu);
    if (entry.label == "-") {
      submenu->addSeparator();
    } else {
      // The action string is the key for the item: UpdateMenuChecks uses the same string to find
      // the item whose check mark it sets.
      submenu->addMenuItem(entry.label, this, entry.action, false, true);
    }
  }
  ReleaseMenuBarOnClose(this, m_viewMenuBar);
}

// The menu is a child of the table and is deleted with it. It can still exist after doClose has
// dropped the dialog, hence the test in each action.
void WndTrackViewer::buildContextMenu() {
  m_contextMenu = new QMenu(m_tableTracks);
  m_contextMenu->addAction("Fast Follow", this, [this] {
    if (m_pDlg) m_pDlg->FastFollow();
  });
  m_contextMenu->addAction("Add Observations", this, [this] {
    if (m_pDlg) m_pDlg->AddObservations();
  });
  m_contextMenu->addAction("View Digest2 Score...", this, [this] {
    if (m_pDlg) m_pDlg->ViewDigest2();
  });
  m_contextMenu->addAction("View Orbit...", this, [this] {
    if (m_pDlg) m_pDlg->ViewOrbit();
  });
  m_contextMenu->addAction("View Full Stack", this, [this] {
    if (m_pDlg) m_pDlg->ShowFullStack(true, false);
  });
  m_tableTracks->setMenu(m_contextMenu);
}

void WndTrackViewer::performMenuAction(const std::string& action) {
  if (m_pDlg) m_pDlg->PerformMenuAction(action);
}

void WndTrackViewer::ReloadTable() {
  if (!m_tableTracks) return;
  // Clearing and resizing can change the selection. Without the blocker, itemSelectionChanged
  // would reach onSelectionChanged and the dialog while the table is half filled.
  const QSignalBlocker block(m_tableTracks);
  const auto& columns = TrackViewerColumns();
  m_tableTracks->clearContents();
  const std::vector<MyItemTrackViewer> none;
  // Without a dialog the empty list stands in, and the table shrinks to zero rows.
  const std::vector<MyItemTrackViewer>& items = m_pDlg ? m_pDlg->GetItems() : none;
  m_tableTracks->setRowCount(static_cast<int>(items.size()));
  std::vector<std::string> cells(columns.size());
  for (size_t i = 0; i < items.size(); ++i) {
    for (size_t c = 0; c < columns.size(); ++c) cells[c] = TrackViewerCellText(items[i], columns[c]);
    SetListRow(m_tableTracks, static_cast<int>(i), cells);
    // A row that is not selected shows its confidence on its colour, in black.
    if (QTableWidgetItem* conf = m_tableTracks->item(static_cast<int>(i), kTrackViewerConfColumn)) {
      conf->setBackground(TrackViewerConfColour(items[i].Conf));
      conf->setForeground(Qt::black);
    }
  }
}

// Recolours the confidence cells first, then tells the dialog which rows are selected. With only
// row 2 selected, row 2 gets an empty brush and the other rows get their confidence colour.
void WndTrackViewer::onSelectionChanged() {
  const std::vector<int> rows = SelectedListRows(m_tableTracks);
  // Selected rows show their confidence as plain text, the others on its colour.
  if (m_pDlg) {
    const auto& items = m_pDlg->GetItems();
    // Both bounds are needed because the dialog's list may differ in length from the rows last
    // loaded into the table.
    for (int r = 0; r < m_tableTracks->rowCount() && r < static_cast<int>(items.size()); ++r) {
      QTableWidgetItem* conf = m_tableTracks->item(r, kTrackViewerConfColumn);
      if (conf == nullptr) continue;
      const bool selected = std::find(rows.begin(), rows.end(), r) != rows.end();
      // An empty QBrush removes the cell's own background, so the normal selection highlight
      // shows.
      conf->setBackground(selected ? QBrush() : QBrush(TrackViewerConfColour(items[static_cast<size_t>(r)].Conf)));
    }
    m_pDlg->OnSelectionChanged(rows);
  }
}

// Asks the dialog for the state of each action anew. Separators carry no check mark and are
// skipped.
void WndTrackViewer::UpdateMenuChecks() {
  if (!m_viewMenuBar || !m_pDlg) return;
  for (const TrackViewerMenuEntry& entry : TrackViewerMenu()) {
    if (entry.label != "-") m_viewMenuBar->checkMenuItem(entry.action, m_pDlg->IsMenuChecked(entry.action));
  }
  m_viewMenuBar->update();
}

void WndTrackViewer::SetResumeButton(const std::string& title, bool enabled) {
  // The QPointer members are null until windowDidLoad has built the widgets and again once Qt has
  // deleted them, so the view methods do nothing at those times.
  if (!m_btnResume) return;
  m_btnResume->setText(QString::fromStdString(title));
  m_btnResume->setEnabled(enabled);
}

void WndTrackViewer::SetFrameLabel(const std::string& text) {
  if (m_txtFrame) m_txtFrame->setText(QString::fromStdString(text));
}

void WndTrackViewer::SetOutputText(const std::string& text) {
  if (m_txtOutput) m_txtOutput->setString(text);
}

// The dialog goes before the image view is told to close, because it was given that view's image
// track in windowDidLoad. Afterwards getDlgTrackViewer returns null.
void WndTrackViewer::doClose() {
  if (m_pDlg) m_pDlg->SetView(nullptr);
  m_pDlg.reset();
  if (m_viewImg) m_viewImg->willClose();
  MyWindowController::doClose();
}
