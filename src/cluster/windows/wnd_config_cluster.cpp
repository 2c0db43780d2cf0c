// The cluster allocation window.
#include "cluster/windows/wnd_config_cluster.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <utility>

#include "core/message_box.h"
#include "core/window_catalog.h"
#include "core/windows/dialog_button_row.h"
#include "core/windows/list_table.h"
#include "ui/windows/my_table_view.h"

namespace {

// Shows two node tables side by side and moves nodes between them on behalf of a logic object,
// which owns both lists. Loading builds the controls, initialises the logic and fills the tables.
// Allocate and Deallocate pass the selected row numbers to the logic and then redraw both tables,
// so the widgets hold no state of their own beyond the selection. OK ends the modal run only if
// the logic accepts the choice.
constexpr const char* kAllocationColumns[] = {"Name", "Type"};

// Row k shows nodes[k], which is what lets the handlers pass selected row numbers back as list
// indexes. Setting the row count first also drops leftover rows: going from 5 nodes to 3 removes
// rows 3 and 4, and an empty list empties the table.
void FillAllocationTable(MyTableView* table, const std::vector<DeallocatedNode>& nodes) {
  table->setRowCount(static_cast<int>(nodes.size()));
  for (size_t row = 0; row < nodes.size(); ++row) {
    const std::string cells[] = {nodes[row].name, nodes[row].type};
    SetListRow(table, static_cast<int>(row), cells);
  }
}

}  // namespace

WndConfigCluster::WndConfigCluster(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndConfigCluster::~WndConfigCluster() = default;

void WndConfigCluster::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  // runModal makes it modal before a run; from the menu it opens as a plain window.
  setReturnCode(0);
  m_pDlgConfigCluster = std::make_unique<CConfigClusterDlg>();
  m_pDlgConfigCluster->SetWnd(this);

  auto* layout = new QVBoxLayout(w);
  auto* grid = new QGridLayout();
  layout->addLayout(grid);
  m_tableAvailable = new MyTableView(w);
  m_tableUseNodes = new MyTableView(w);
  SetUpListTable(m_tableAvailable, kAllocationColumns);
  SetUpListTable(m_tableUseNodes, kAllocationColumns);
  m_btnAllocate = new QPushButton("Allocate >>", w);
  m_btnDeallocate = new QPushButton("<< Deallocate", w);
  auto* moveButtons = new QVBoxLayout();
  moveButtons->addStretch();
  moveButtons->addWidget(m_btnAllocate);
  moveButtons->addWidget(m_btnDeallocate);
  moveButtons->addStretch();
  grid->addWidget(new QLabel("Available nodes", w), 0, 0);
  grid->addWidget(new QLabel("Nodes used for the dataset", w), 0, 2);
  grid->addWidget(m_tableAvailable, 1, 0);
  grid->addLayout(moveButtons, 1, 1);
  grid->addWidget(m_tableUseNodes, 1, 2);
  const DialogButtonRow row = AddDialogButtonRow(layout, w, "Cancel", "OK");
  m_btnCancel = row.secondary;
  m_btnOK = row.primary;
  w->resize(640, 360);
  w->setFrameAutosaveName("autosave_wnd_config_cluster");

  connect(m_btnAllocate, &QPushButton::clicked, this, [this] { onAllocate(); });
  connect(m_btnDeallocate, &QPushButton::clicked, this, [this] { onDeallocate(); });
  connect(m_btnOK, &QPushButton::clicked, this, [this] { onOK(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });

  // Runs before the first fill, so the tables show the lists as initialisation leaves them.
  m_pDlgConfigCluster->OnInitDialog();
  ReloadTables();
}

// Both tables are refilled because a move takes a node out of one list and puts it in the other.
void WndConfigCluster::ReloadTables() {
  FillAllocationTable(m_tableAvailable, m_pDlgConfigCluster->Available());
  FillAllocationTable(m_tableUseNodes, m_pDlgConfigCluster->UseNodes());
}

void WndConfigCluster::onAllocate() {
  m_pDlgConfigCluster->OnAllocate(SelectedListRows(m_tableAvailable));
  ReloadTables();
}

void WndConfigCluster::onDeallocate() {
  m_pDlgConfigCluster->OnDeallocate(SelectedListRows(m_tableUseNodes));
  ReloadTables();
}

// A refused choice shows the error and returns before endModal, so the window stays open with both
// lists as they were and the user can go on allocating.
void WndConfigCluster::onOK() {
  if (!m_pDlgConfigCluster->OnOK()) {
    MessageBox("Error", kAllocationNeedsNodeError, MessageBoxStyle::kCritical);
    return;
  }
  endModal(1);
}

void WndConfigCluster::onCancel() { endModal(0); }
