// The repository view.
#include "reports/windows/wnd_repository_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/list_table.h"
#include "ui/windows/my_table_view.h"

namespace {

// Lists the object files of a repository and lets the user pick or view one. CRepositoryViewDlg
// supplies the rows, the titles and the mode; its opened callback runs rebuildTable, which refills
// the table and adapts the buttons. In mode 1 the window is a chooser: Cancel is shown, Select
// needs a selected row and a double click selects. In other modes Cancel is hidden, the button
// stays enabled and a double click views the file. The order of these headings must match the
// cells built in rebuildTable.
constexpr const char* kRepositoryViewColumns[] = {"Item", "Filename", "NumObs", "Arc", "DateFirst", "DateLast"};

}  // namespace

WndRepositoryView::WndRepositoryView(std::string windowNibName, std::unique_ptr<RepositoryViewHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndRepositoryView::~WndRepositoryView() = default;

void WndRepositoryView::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->resize(900, 380);
  auto* grid = new QGridLayout(w);
  m_tableRepository = new QTableWidget(w);
  SetUpListTable(m_tableRepository, kRepositoryViewColumns);
  m_tableRepository->setSelectionMode(QAbstractItemView::SingleSelection);
  m_tableRepository->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  m_tableRepository->setContextMenuPolicy(Qt::CustomContextMenu);
  grid->addWidget(m_tableRepository, 0, 0);
  m_contextMenu = new QMenu(m_tableRepository);
  connect(m_contextMenu->addAction("View"), &QAction::triggered, this, [this] { onMenuView(); });
  connect(m_contextMenu->addAction("View Orbit"), &QAction::triggered, this, [this] { onMenuViewOrbit(); });
  connect(m_tableRepository, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // For a scroll area such as this table the signal gives viewport coordinates, so the viewport
    // does the mapping; mapping from the table would shift the menu by the header's size.
    m_contextMenu->popup(m_tableRepository->viewport()->mapToGlobal(at));
  });
  auto* buttons = new QHBoxLayout;
  m_btnCancel = new QPushButton("Cancel", w);
  m_btnSelect = new QPushButton("Select", w);
  buttons->addStretch();
  buttons->addWidget(m_btnCancel);
  buttons->addWidget(m_btnSelect);
  grid->addLayout(buttons, 1, 0);
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  // The logic takes the host by reference, so this window needs a non-null host.
  m_pDlg = std::make_unique<CRepositoryViewDlg>(*m_pHost);
  m_pDlg->SetWnd(this);
  connect(m_btnSelect, &QPushButton::clicked, this, [this] { onOK(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });
  connect(m_tableRepository, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { onDoubleClick(row); });
  connect(m_tableRepository, &QTableWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
  // Registered before Open, so that this first opening can already fill the table; rebuildTable
  // uses the table and both buttons, which therefore have to exist by now.
  m_pDlg->SetOnOpened([this] { rebuildTable(); });
  m_pDlg->Open(1, "");
}

void WndRepositoryView::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndRepositoryView::rebuildTable() {
  if (!m_pDlg) return;
  const int mode = m_pDlg->GetMode();
  const std::vector<MyRepoItem> rows = m_pDlg->BuildRows();
  // Drops the old selection, so a row chosen in the previous listing does not carry over to
  // another file at the same position.
  m_tableRepository->clearSelection();
  m_tableRepository->setRowCount(static_cast<int>(rows.size()));
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    const MyRepoItem& r = rows[static_cast<size_t>(row)];
    // Item counts from 0 and is shown from 1, so item 0 appears as "1".
    const std::string cells[] = {std::to_string(r.Item + 1), r.Filename, std::to_string(r.NumObs),
                                 r.Arc, r.DateFirst, r.DateLast};
    SetListRow(m_tableRepository, row, cells);
    // Runs after SetListRow, since item() returns null for a cell not yet filled. Column 1, the
    // file name, keeps its default alignment.
    for (int column : {0, 2, 3, 4, 5}) m_tableRepository->item(row, column)->setTextAlignment(Qt::AlignCenter);
  }
  window()->setWindowTitle(m_pDlg->WindowTitle());
  m_btnSelect->setText(m_pDlg->SelectTitle());
  m_btnCancel->setVisible(mode == 1);
  // Needed even with no selection change, because the mode may have changed and decides whether
  // Select is enabled.
  UpdateButtons();
}

int WndRepositoryView::SelectedRow() const {
  const std::vector<int> rows = SelectedListRows(m_tableRepository);
  return rows.empty() ? -1 : rows.front();
}

void WndRepositoryView::UpdateButtons() {
  if (m_pDlg) m_btnSelect->setEnabled(m_pDlg->GetMode() != 1 || SelectedRow() >= 0);
}

void WndRepositoryView::onOK() {
  if (!m_pDlg) return;
  const int row = SelectedRow();
  // Column 1 holds the file name. Without a selected row an empty name is stored, which can happen
  // outside mode 1, where the button does not require a selection.
  m_pDlg->SetChosenFile(row >= 0 ? GetTableCellText(m_tableRepository, row, 1) : std::string());
  if (isModal()) {
    // The modal result is 1 here and 0 from onCancel, which leaves the chosen file as it was; a
    // non-modal window just asks to close.
    endModal(1);
  } else {
    requestClose();
  }
}

void WndRepositoryView::onCancel() {
  if (isModal()) {
    endModal(0);
  } else {
    requestClose();
  }
}

void WndRepositoryView::onDoubleClick(int row) {
  if (!m_pDlg) return;
  if (m_pDlg->GetMode() == 1) {
    // onOK works from the table's selection and not from the row passed in; the view branch uses
    // that row directly.
    onOK();
  } else {
    m_pDlg->View(row, false);
  }
}

void WndRepositoryView::onMenuView() {
  // View receives -1 when no row is selected; the second argument is what separates this entry
  // from "View Orbit".
  if (m_pDlg) m_pDlg->View(SelectedRow(), false);
}

void WndRepositoryView::onMenuViewOrbit() {
  if (m_pDlg) m_pDlg->View(SelectedRow(), true);
}
