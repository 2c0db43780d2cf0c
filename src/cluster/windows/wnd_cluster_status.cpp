// The cluster status window.
#include "cluster/windows/wnd_cluster_status.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "ui/windows/my_table_view.h"

// Shows the cluster's status table and passes the button clicks to a logic object, which writes
// back through SetRows, SetCellText, EnableStart and EnableCancel. The host given to the
// constructor is kept and handed to the logic when the window loads. The logic lives from
// windowDidLoad to doClose, so whatever reaches it from a click tests for it first.
WndClusterStatus::WndClusterStatus(std::string windowNibName, std::unique_ptr<ClusterStatusHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndClusterStatus::~WndClusterStatus() = default;

void WndClusterStatus::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(6, 6, 6, 6);
  m_tableStatus = new MyTableView(w);
  // Four columns, matching the four texts of each row in SetRows; a new column has to change both,
  // and the labels below.
  m_tableStatus->setColumnCount(4);
  m_tableStatus->setHorizontalHeaderLabels({"Name", "Type", "Status", "Dataset"});
  m_tableStatus->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  m_tableStatus->verticalHeader()->setVisible(false);
  m_tableStatus->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_tableStatus->setSelectionBehavior(QAbstractItemView::SelectRows);
  layout->addWidget(m_tableStatus);
  auto* buttons = new QHBoxLayout;
  m_btnRefresh = new QPushButton("Refresh", w);
  m_btnCancel = new QPushButton("Cancel", w);
  m_btnStart = new QPushButton("Start", w);
  // Disabled from the start; it becomes usable when EnableCancel(true) is called.
  m_btnCancel->setEnabled(false);
  buttons->addWidget(m_btnRefresh);
  buttons->addStretch(1);
  buttons->addWidget(m_btnCancel);
  buttons->addWidget(m_btnStart);
  layout->addLayout(buttons);
  w->resize(620, 300);
  w->setFrameAutosaveName("autosave_wnd_cluster_status");
  // Created after the table and buttons, because the view methods the logic may call use those
  // widgets without a test.
  m_pDlgClusterStatus = std::make_unique<CClusterStatusDlg>(m_pHost);
  m_pDlgClusterStatus->SetView(this);
  m_pDlgClusterStatus->SetWnd(this);
  connect(m_btnRefresh, &QPushButton::clicked, this, [this] {
    // The button can outlast the logic, which doClose destroys; a click after that does nothing.
    if (m_pDlgClusterStatus) m_pDlgClusterStatus->OnRefresh();
  });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] {
    if (m_pDlgClusterStatus) m_pDlgClusterStatus->OnCancel();
  });
  connect(m_btnStart, &QPushButton::clicked, this, [this] {
    if (m_pDlgClusterStatus) m_pDlgClusterStatus->StartAutoRun();
  });
  // Comes last, when the view, the window and the click handlers are all in place, so the logic
  // can fill the table from here on.
  m_pDlgClusterStatus->OnInitDialog();
}

void WndClusterStatus::doClose() {
  // The logic goes before the base class closes the window, so it can't write to the view during
  // or after the closing.
  m_pDlgClusterStatus.reset();
  MyWindowController::doClose();
}

void WndClusterStatus::SetRows(const std::vector<std::array<std::string, 4>>& rows) {
  // Setting the count first drops surplus rows of a longer earlier table and makes room for
  // setItem, which needs an existing row.
  m_tableStatus->setRowCount(static_cast<int>(rows.size()));
  for (size_t row = 0; row < rows.size(); ++row) {
    for (int column = 0; column < 4; ++column) {
      // The table takes ownership of the new item and deletes the one it replaces, so repeated
      // calls don't pile up items.
      m_tableStatus->setItem(static_cast<int>(row), column,
                             new QTableWidgetItem(QString::fromStdString(rows[row][static_cast<size_t>(column)])));
    }
  }
}

// Changes one cell and leaves the row count as it is, so the row must come from an earlier
// SetRows.
void WndClusterStatus::SetCellText(int row, int column, const std::string& text) {
  SetTableCellText(m_tableStatus, row, column, text.c_str());
}

// Like EnableCancel, usable only once windowDidLoad has created the buttons.
void WndClusterStatus::EnableStart(bool enable) { m_btnStart->setEnabled(enable); }

void WndClusterStatus::EnableCancel(bool enable) { m_btnCancel->setEnabled(enable); }
