// The node file browser window.
#include "cluster/windows/wnd_view_node.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/list_table.h"
#include "ui/windows/my_table_view.h"

// Browses the files of a node: the logic object receives the user's actions and hands back
// listings through SetRows. Loading builds the table and buttons, connects them, then creates the
// logic from the host, which must not be null. Row numbers are the link between the two sides, so
// the table has to show the entries in the order the logic gave them. Closing destroys the logic
// first, after which the handlers do nothing.
WndViewNode::WndViewNode(std::string windowNibName, std::unique_ptr<ViewNodeHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndViewNode::~WndViewNode() = default;

void WndViewNode::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  m_tableFiles = new MyTableView(w);
  SetUpListTable(m_tableFiles, kViewNodeColumns);
  layout->addWidget(m_tableFiles);
  auto* buttons = new QHBoxLayout();
  m_btnNavUp = new QPushButton("Up", w);
  m_btnRefresh = new QPushButton("Refresh", w);
  m_btnViewLog = new QPushButton("View Log", w);
  m_btnDelete = new QPushButton("Delete", w);
  buttons->addWidget(m_btnNavUp);
  buttons->addWidget(m_btnRefresh);
  buttons->addStretch(1);
  buttons->addWidget(m_btnViewLog);
  buttons->addWidget(m_btnDelete);
  layout->addLayout(buttons);
  w->resize(520, 360);
  w->setFrameAutosaveName("autosave_wnd_view_node");

  // The clicked cell's coordinates are dropped; the handler reads the selection instead, relying
  // on the double click having selected its row.
  connect(m_tableFiles, &QTableWidget::cellDoubleClicked, this, [this](int, int) { onDoubleClickTable(); });
  connect(m_btnNavUp, &QPushButton::clicked, this, [this] { onNavUp(); });
  connect(m_btnRefresh, &QPushButton::clicked, this, [this] { onRefresh(); });
  connect(m_btnViewLog, &QPushButton::clicked, this, [this] { onViewLog(); });
  connect(m_btnDelete, &QPushButton::clicked, this, [this] { onDelete(); });

  m_pDlgViewNode = std::make_unique<CViewNodeDlg>(*m_pHost);
  m_pDlgViewNode->SetView(this);
  m_pDlgViewNode->SetWnd(this);
  // A new browser stands at the root until its first listing says otherwise.
  EnableNavUp(!m_pDlgViewNode->IsRoot());
}

void WndViewNode::doClose() {
  // Destroyed before the window closes, because it keeps a pointer to this view.
  m_pDlgViewNode.reset();
  MyWindowController::doClose();
}

// Returns -1 when nothing is selected; opening and deleting both pass that on to the logic. Only
// one row is acted on, even if several are selected.
int WndViewNode::FirstSelectedRow() const {
  const std::vector<int> rows = SelectedListRows(m_tableFiles);
  return rows.empty() ? -1 : rows.front();
}

void WndViewNode::onDoubleClickTable() {
  if (m_pDlgViewNode) m_pDlgViewNode->OnDoubleClickTable(FirstSelectedRow());
}

void WndViewNode::onNavUp() {
  if (m_pDlgViewNode) m_pDlgViewNode->OnNavUp();
}

void WndViewNode::onRefresh() {
  if (m_pDlgViewNode) m_pDlgViewNode->OnRefresh();
}

void WndViewNode::onViewLog() {
  if (m_pDlgViewNode) m_pDlgViewNode->OnViewLog();
}

void WndViewNode::onDelete() {
  if (m_pDlgViewNode) m_pDlgViewNode->OnDelete(FirstSelectedRow());
}

void WndViewNode::SetRows(const std::vector<MyItemDiskElement>& rows) {
  // The selection follows row positions, so it is cleared before new entries move in; otherwise
  // Delete could act on a file the user never picked.
  m_tableFiles->clearSelection();
  m_tableFiles->setRowCount(static_cast<int>(rows.size()));
  for (size_t row = 0; row < rows.size(); ++row) {
    // The order of these cells must match kViewNodeColumns, which sets the headings.
    const std::string cells[] = {rows[row].Name, rows[row].Type, rows[row].Size};
    SetListRow(m_tableFiles, static_cast<int>(row), cells);
  }
}

// Needs the button to exist, which is why loading calls it only after building the controls.
void WndViewNode::EnableNavUp(bool enable) { m_btnNavUp->setEnabled(enable); }
