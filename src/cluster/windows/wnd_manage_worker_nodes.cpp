// The manage-worker-nodes window.
#include "cluster/windows/wnd_manage_worker_nodes.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/list_table.h"
#include "ui/windows/my_table_view.h"

// Lists remote worker nodes and forwards the button clicks to a logic object, which writes its
// results back through SetRows and SetCellText. Loading builds the table and buttons first, then
// creates the logic, attaches this view and initialises it. The host must not be null, as loading
// dereferences it. Closing destroys the logic before the window, and the click handlers do nothing
// while there is no logic.
WndManageWorkerNodes::WndManageWorkerNodes(std::string windowNibName, std::unique_ptr<ManageWorkerNodesHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndManageWorkerNodes::~WndManageWorkerNodes() = default;

void WndManageWorkerNodes::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  m_tableNodes = new MyTableView(w);
  SetUpListTable(m_tableNodes, kWorkerNodeColumns);
  layout->addWidget(m_tableNodes);
  auto* buttons = new QHBoxLayout();
  m_btnPing = new QPushButton("Ping", w);
  m_btnViewNode = new QPushButton("View", w);
  m_btnResetNode = new QPushButton("Reset", w);
  m_btnDeleteAll = new QPushButton("Delete All", w);
  m_btnDelete = new QPushButton("Delete", w);
  m_btnAdd = new QPushButton("Add", w);
  // The first three buttons sit on the left and the stretch pushes the last three, which edit the
  // list, to the right.
  for (QPushButton* b : {m_btnPing.data(), m_btnViewNode.data(), m_btnResetNode.data()}) buttons->addWidget(b);
  buttons->addStretch(1);
  for (QPushButton* b : {m_btnDeleteAll.data(), m_btnDelete.data(), m_btnAdd.data()}) buttons->addWidget(b);
  layout->addLayout(buttons);
  w->resize(1150, 320);
  w->setFrameAutosaveName("autosave_wnd_manage_worker_nodes");

  connect(m_btnPing, &QPushButton::clicked, this, [this] { onPing(); });
  connect(m_btnViewNode, &QPushButton::clicked, this, [this] { onViewNode(); });
  connect(m_btnResetNode, &QPushButton::clicked, this, [this] { onResetNode(); });
  connect(m_btnDeleteAll, &QPushButton::clicked, this, [this] { onDeleteAll(); });
  connect(m_btnDelete, &QPushButton::clicked, this, [this] { onDelete(); });
  connect(m_btnAdd, &QPushButton::clicked, this, [this] { onAdd(); });

  m_pDlgManageWorkerNodes = std::make_unique<CManageWorkerNodesDlg>(*m_pHost);
  m_pDlgManageWorkerNodes->SetView(this);
  m_pDlgManageWorkerNodes->SetWnd(this);
  // Comes after SetView and SetWnd, so that rows or messages produced during initialisation have a
  // view and a window to go to.
  m_pDlgManageWorkerNodes->OnInitDialog();
}

// The logic holds a pointer to this view, so it is destroyed while the table still exists.
void WndManageWorkerNodes::doClose() {
  m_pDlgManageWorkerNodes.reset();
  MyWindowController::doClose();
}

// View and Reset act on a single node, so further selected rows are ignored. With nothing selected
// the result is -1, which is passed on for the logic to handle.
int WndManageWorkerNodes::FirstSelectedRow() const {
  const std::vector<int> rows = SelectedListRows(m_tableNodes);
  return rows.empty() ? -1 : rows.front();
}

void WndManageWorkerNodes::onPing() {
  if (m_pDlgManageWorkerNodes) m_pDlgManageWorkerNodes->OnPing();
}

void WndManageWorkerNodes::onViewNode() {
  if (m_pDlgManageWorkerNodes) m_pDlgManageWorkerNodes->OnViewNode(FirstSelectedRow());
}

void WndManageWorkerNodes::onResetNode() {
  if (m_pDlgManageWorkerNodes) m_pDlgManageWorkerNodes->OnResetNode(FirstSelectedRow());
}

void WndManageWorkerNodes::onAdd() {
  if (m_pDlgManageWorkerNodes) m_pDlgManageWorkerNodes->OnAdd();
}

void WndManageWorkerNodes::onDelete() {
  // Unlike View and Reset, Delete passes the whole selection, which may be empty.
  if (m_pDlgManageWorkerNodes) m_pDlgManageWorkerNodes->OnDelete(SelectedListRows(m_tableNodes));
}

void WndManageWorkerNodes::onDeleteAll() {
  if (m_pDlgManageWorkerNodes) m_pDlgManageWorkerNodes->OnDeleteAll();
}

void WndManageWorkerNodes::SetRows(const std::vector<std::array<std::string, kWorkerNodeColumns.size()>>& rows) {
  // A table keeps its selection by row position when its contents change. Without this, a selected
  // row 2 would stay selected while showing a different node, and the next Delete or Reset would
  // hit that one.
  m_tableNodes->clearSelection();
  m_tableNodes->setRowCount(static_cast<int>(rows.size()));
  for (size_t row = 0; row < rows.size(); ++row) SetListRow(m_tableNodes, static_cast<int>(row), rows[row]);
}

// Changes one cell in place and, unlike SetRows, does not clear the selection.
void WndManageWorkerNodes::SetCellText(int row, int column, const std::string& text) {
  SetTableCellText(m_tableNodes, row, column, text.c_str());
}
