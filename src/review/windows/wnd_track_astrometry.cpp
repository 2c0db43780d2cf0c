// The track astrometry window.
#include "review/windows/wnd_track_astrometry.h"

#include <QVBoxLayout>
#include <string>
#include <iterator>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/list_table.h"

namespace {

// Lists the positions held by a CTrackAstrometryDlg, one table row per logic row. Loading wires
// the table and the button to the logic and then asks it to refresh. The left and right arrow keys
// step to the previous and next track, and selection changes are reported to the logic unless
// ReloadTable is filling the table. The column names here serve both as headings and as the
// identifiers ColumnOf looks up.
constexpr const char* kAstrometryColumns[] = {"Img", "X", "Y", "MPCDate", "RA", "Dec", "DeltaT", "TotalT"};

}  // namespace

WndTrackAstrometry::WndTrackAstrometry(std::string windowNibName, std::unique_ptr<TrackFollowHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndTrackAstrometry::~WndTrackAstrometry() = default;

// Matches exactly, case included, and returns the position in the array: "MPCDate" gives 3 and
// "mpcdate" gives -1.
int WndTrackAstrometry::ColumnOf(const std::string& identifier) {
  for (int c = 0; c < static_cast<int>(std::size(kAstrometryColumns)); ++c) {
    if (identifier == kAstrometryColumns[c]) return c;
  }
  return -1;
}

void WndTrackAstrometry::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  m_tablePositions = new MyTableView(w);
  SetUpListTable(m_tablePositions, kAstrometryColumns);
  m_tablePositions->setFont(QFont("Menlo", 11));
  layout->addWidget(m_tablePositions, 1);
  m_btnAddStack = new QPushButton("Add Stack", w);
  layout->addWidget(m_btnAddStack, 0, Qt::AlignRight);
  w->resize(760, 360);
  w->setFrameAutosaveName("autosave_wnd_track_astrometry");

  m_pDlg = std::make_unique<CTrackAstrometryDlg>(m_pHost.get());
  m_pDlg->SetWnd(this);
  m_pDlg->SetView(this);
  m_tablePositions->setBlockLeftArrow([this] {
    if (m_pDlg) m_pDlg->SelectPreviousTrack();
  });
  m_tablePositions->setBlockRightArrow([this] {
    if (m_pDlg) m_pDlg->SelectNextTrack();
  });
  connect(m_tablePositions, &QTableWidget::itemSelectionChanged, this, [this] {
    if (m_pDlg && !m_bFilling) m_pDlg->OnSelectionChanged();
  });
  connect(m_btnAddStack, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->AddStack();
  });
  // Comes last, when the view is set and the table is ready to be filled.
  m_pDlg->RefreshPositions();
}

void WndTrackAstrometry::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndTrackAstrometry::ReloadTable() {
  if (!m_tablePositions || !m_pDlg) return;
  // Clearing a selection makes the table emit itemSelectionChanged. The flag keeps that from the
  // logic, so OnSelectionChanged is not called for the selection lost in a reload.
  m_bFilling = true;
  m_tablePositions->clearSelection();
  const std::vector<TRACK_ASTROMETRY_ROW>& rows = m_pDlg->GetRows();
  m_tablePositions->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const TRACK_ASTROMETRY_ROW& row = rows[static_cast<size_t>(r)];
    // The order must match kAstrometryColumns. The image index gains 1 for display, so 0 shows as
    // "1", while x and y are shown unshifted.
    const std::string cells[] = {std::to_string(row.img + 1), std::to_string(row.x), std::to_string(row.y),
                                 row.mpcDate, row.ra, row.dec, row.deltaT, row.totalT};
    SetListRow(m_tablePositions, r, cells);
  }
  m_bFilling = false;
}

std::vector<int> WndTrackAstrometry::SelectedRows() { return SelectedListRows(m_tablePositions); }
