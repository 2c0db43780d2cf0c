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

namespace {

QTableWidgetItem* Cell(const QString& text, bool centred) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  if (centred) item->setTextAlignment(Qt::AlignCenter);
  return item;
}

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
  m_tableRepository->setColumnCount(6);
  m_tableRepository->setHorizontalHeaderLabels({"Item", "Filename", "NumObs", "Arc", "DateFirst", "DateLast"});
  m_tableRepository->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_tableRepository->setSelectionMode(QAbstractItemView::SingleSelection);
  m_tableRepository->verticalHeader()->setVisible(false);
  m_tableRepository->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  m_tableRepository->setContextMenuPolicy(Qt::CustomContextMenu);
  grid->addWidget(m_tableRepository, 0, 0);
  m_contextMenu = new QMenu(m_tableRepository);
  connect(m_contextMenu->addAction("View"), &QAction::triggered, this, [this] { onMenuView(); });
  connect(m_contextMenu->addAction("View Orbit"), &QAction::triggered, this, [this] { onMenuViewOrbit(); });
  connect(m_tableRepository, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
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
  m_pDlg = std::make_unique<CRepositoryViewDlg>(*m_pHost);
  m_pDlg->SetWnd(this);
  connect(m_btnSelect, &QPushButton::clicked, this, [this] { onOK(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });
  connect(m_tableRepository, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { onDoubleClick(row); });
  connect(m_tableRepository, &QTableWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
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
  m_tableRepository->clearSelection();
  m_tableRepository->setRowCount(static_cast<int>(rows.size()));
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    const MyRepoItem& r = rows[static_cast<size_t>(row)];
    m_tableRepository->setItem(row, 0, Cell(QString::number(r.Item + 1), true));
    m_tableRepository->setItem(row, 1, Cell(QString::fromStdString(r.Filename), false));
    m_tableRepository->setItem(row, 2, Cell(QString::number(r.NumObs), true));
    m_tableRepository->setItem(row, 3, Cell(QString::fromStdString(r.Arc), true));
    m_tableRepository->setItem(row, 4, Cell(QString::fromStdString(r.DateFirst), true));
    m_tableRepository->setItem(row, 5, Cell(QString::fromStdString(r.DateLast), true));
  }
  window()->setWindowTitle(m_pDlg->WindowTitle());
  m_btnSelect->setText(m_pDlg->SelectTitle());
  m_btnCancel->setVisible(mode == 1);
  UpdateButtons();
}

int WndRepositoryView::SelectedRow() const {
  const QModelIndexList rows = m_tableRepository->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.front().row();
}

void WndRepositoryView::UpdateButtons() {
  if (m_pDlg) m_btnSelect->setEnabled(m_pDlg->GetMode() != 1 || SelectedRow() >= 0);
}

void WndRepositoryView::onOK() {
  if (!m_pDlg) return;
  const int row = SelectedRow();
  const QTableWidgetItem* cell = row >= 0 ? m_tableRepository->item(row, 1) : nullptr;
  m_pDlg->SetChosenFile(cell ? cell->text().toStdString() : "");
  if (isModal()) {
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
    onOK();
  } else {
    m_pDlg->View(row, false);
  }
}

void WndRepositoryView::onMenuView() {
  if (m_pDlg) m_pDlg->View(SelectedRow(), false);
}

void WndRepositoryView::onMenuViewOrbit() {
  if (m_pDlg) m_pDlg->View(SelectedRow(), true);
}
