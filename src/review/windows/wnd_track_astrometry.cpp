// The track astrometry window.
#include "review/windows/wnd_track_astrometry.h"

#include <QHeaderView>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "core/window_catalog.h"

namespace {

const char* const kAstrometryColumns[] = {"Img", "X", "Y", "MPCDate", "RA", "Dec", "DeltaT", "TotalT"};
constexpr int kAstrometryColumnCount = 8;

}  // namespace

WndTrackAstrometry::WndTrackAstrometry(std::string windowNibName, std::unique_ptr<TrackFollowHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndTrackAstrometry::~WndTrackAstrometry() = default;

int WndTrackAstrometry::ColumnOf(const std::string& identifier) {
  for (int c = 0; c < kAstrometryColumnCount; ++c) {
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
  m_tablePositions->setColumnCount(kAstrometryColumnCount);
  for (int c = 0; c < kAstrometryColumnCount; ++c) {
    auto* header = new QTableWidgetItem(kAstrometryColumns[c]);
    header->setData(Qt::UserRole, kAstrometryColumns[c]);
    m_tablePositions->setHorizontalHeaderItem(c, header);
  }
  m_tablePositions->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_tablePositions->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_tablePositions->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_tablePositions->verticalHeader()->hide();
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
  m_pDlg->RefreshPositions();
}

void WndTrackAstrometry::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndTrackAstrometry::ReloadTable() {
  if (!m_tablePositions || !m_pDlg) return;
  m_bFilling = true;
  m_tablePositions->clearSelection();
  const std::vector<TRACK_ASTROMETRY_ROW>& rows = m_pDlg->GetRows();
  m_tablePositions->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const TRACK_ASTROMETRY_ROW& row = rows[static_cast<size_t>(r)];
    const QString cells[kAstrometryColumnCount] = {
        QString::number(row.img + 1),          QString::number(row.x),
        QString::number(row.y),                QString::fromStdString(row.mpcDate),
        QString::fromStdString(row.ra),        QString::fromStdString(row.dec),
        QString::fromStdString(row.deltaT),    QString::fromStdString(row.totalT)};
    for (int c = 0; c < kAstrometryColumnCount; ++c) m_tablePositions->setItem(r, c, new QTableWidgetItem(cells[c]));
  }
  m_bFilling = false;
}

std::vector<int> WndTrackAstrometry::SelectedRows() {
  std::vector<int> rows;
  if (!m_tablePositions) return rows;
  for (const QModelIndex& index : m_tablePositions->selectionModel()->selectedRows()) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}
