// The star-extraction window.
#include "astrometry/windows/wnd_star_extraction.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/list_table.h"

// Shows extracted stars in a sortable table and leads from a selected row back to the viewer.
// Loading the window creates the logic over the owned host, then the widgets, whose starting
// values come from that logic. Update runs the logic, turns its stars into m_items and refills the
// table; a click on a title reorders m_items and refills it too. Table row i shows m_items[i],
// which is how a selection finds its star. The handlers test m_pDlg because doClose destroys it.
WndStarExtraction::WndStarExtraction(std::string windowNibName, std::unique_ptr<StarExtractionHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndStarExtraction::~WndStarExtraction() = default;

void WndStarExtraction::windowDidLoad() {
  MyWindowController::windowDidLoad();
  window()->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  window()->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  m_items.clear();
  // Has to exist before buildControls, which reads the mode and the bin index from it without a
  // null check. It gets a borrowed host pointer.
  m_pDlg = std::make_unique<CStarExtractionDlg>(m_pHost.get());
  m_pDlg->SetWnd(this);
  buildControls();
}

void WndStarExtraction::buildControls() {
  MyWindow* w = window();
  auto* layout = new QVBoxLayout(w);
  auto* row = new QHBoxLayout;
  m_comboMode = new QComboBox(w);
  m_comboMode->addItem("Default");
  m_comboMode->addItem("Extended");
  m_comboMode->setCurrentIndex(m_pDlg->GetMode());
  m_comboDownsample = new QComboBox(w);
  // The texts start at 1 but the indexes at 0, so the item "3" has index 2; the logic is given the
  // index, not the number shown.
  for (int i = 1; i <= kStarExtractionLevels; ++i) m_comboDownsample->addItem(QString::number(i));
  m_comboDownsample->setCurrentIndex(m_pDlg->GetDownsampleIndex());
  m_btnUpdate = new QPushButton("Update", w);
  row->addWidget(m_comboMode);
  row->addWidget(m_comboDownsample);
  row->addStretch(1);
  row->addWidget(m_btnUpdate);
  layout->addLayout(row);

  m_tableSources = new QTableWidget(w);
  std::vector<const char*> titles;
  // The titles only point into the column strings, so those strings must stay alive while the
  // vector is in use.
  for (const std::string& column : ExtractedStarColumns()) titles.push_back(column.c_str());
  SetUpListTable(m_tableSources, titles);
  m_tableSources->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addWidget(m_tableSources, 1);
  w->resize(520, 420);

  // Connected after the pop-ups got their starting indexes, so filling them does not send the
  // values back to the logic.
  connect(m_comboDownsample, &QComboBox::currentIndexChanged, this, [this] { onPopUpDownsample(); });
  connect(m_comboMode, &QComboBox::currentIndexChanged, this, [this] { onPopUpMode(); });
  connect(m_btnUpdate, &QPushButton::clicked, this, [this] { onUpdate(); });
  connect(m_tableSources, &QTableWidget::itemSelectionChanged, this, [this] { onSelectionChanged(); });
  // A click on a column title sorts by it ascending; a second click on it reverses the order.
  connect(m_tableSources->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    const auto& columns = ExtractedStarColumns();
    if (section < 0 || section >= static_cast<int>(columns.size())) return;
    const std::string& column = columns[static_cast<size_t>(section)];
    // A third click on the same title gives ascending order again, and a click on another title
    // starts ascending.
    sortByColumn(column, column == m_sortColumn ? !m_bSortAscending : true);
  });
}

void WndStarExtraction::onPopUpDownsample() {
  if (m_pDlg) m_pDlg->SetDownsampleIndex(m_comboDownsample->currentIndex());
}

void WndStarExtraction::onPopUpMode() {
  if (m_pDlg) m_pDlg->SetMode(m_comboMode->currentIndex());
}

void WndStarExtraction::onUpdate() {
  // When Update returns false, the previous items and table rows stay as they are.
  if (!m_pDlg || !m_pDlg->Update()) return;
  m_items = MakeExtractedStarItems(m_pDlg->GetStars());
  // The new items are unsorted, so the old sort column no longer applies; the next title click
  // then starts ascending.
  m_sortColumn.clear();
  reloadTable();
}

void WndStarExtraction::sortByColumn(const std::string& column, bool ascending) {
  SortExtractedStarItems(m_items, column, ascending);
  m_sortColumn = column;
  m_bSortAscending = ascending;
  reloadTable();
}

void WndStarExtraction::reloadTable() {
  if (!m_tableSources) return;
  // Keeps the refill from emitting itemSelectionChanged, which would move the viewer although the
  // user selected nothing.
  const QSignalBlocker block(m_tableSources);
  const auto& columns = ExtractedStarColumns();
  m_tableSources->clearContents();
  m_tableSources->setRowCount(static_cast<int>(m_items.size()));
  std::vector<std::string> cells(columns.size());
  for (size_t i = 0; i < m_items.size(); ++i) {
    for (size_t c = 0; c < columns.size(); ++c) cells[c] = ExtractedStarCellText(m_items[i], columns[c]);
    SetListRow(m_tableSources, static_cast<int>(i), cells);
  }
}

void WndStarExtraction::onSelectionChanged() {
  const std::vector<int> rows = SelectedListRows(m_tableSources);
  if (rows.empty() || !m_pDlg) return;
  const size_t row = static_cast<size_t>(rows.front());
  // The bound test also stops a negative row, which the cast turns into a huge number. An item
  // without a star is skipped.
  if (row < m_items.size() && m_items[row].star) m_pDlg->CenterOnStar(*m_items[row].star);
}

void WndStarExtraction::doClose() {
  // The items go before the logic whose GetStars supplied them, so no item outlives its source.
  m_items.clear();
  m_pDlg.reset();
  MyWindowController::doClose();
}
