// The standard stars window.
#include "transforms/windows/wnd_standard_stars.h"

#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/list_table.h"

// Shows the standard stars in a table and tells the dialog object when the user's selection
// changes. windowDidLoad makes the table, connects it, then creates the dialog and has it fill the
// rows, which arrive through ReloadTable. While ReloadTable runs, m_bReloading keeps the selection
// signals it causes away from the dialog.
WndStandardStars::WndStandardStars(std::string windowNibName, std::unique_ptr<StandardStarsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndStandardStars::~WndStandardStars() = default;

void WndStandardStars::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_standard_stars");
  auto* layout = new QVBoxLayout(w);
  m_tableStars = new QTableWidget(w);
  std::vector<const char*> columns;
  for (const std::string& c : kStandardStarColumns) columns.push_back(c.c_str());
  SetUpListTable(m_tableStars, columns);
  layout->addWidget(m_tableStars);
  w->resize(900, 360);
  connect(m_tableStars, &QTableWidget::itemSelectionChanged, this, [this] {
    // The pointer test is needed because the connection is made before the dialog exists and
    // remains after doClose has reset it.
    if (!m_bReloading && m_pDlgStandardStars) m_pDlgStandardStars->OnSelectionChanged();
  });
  m_pDlgStandardStars = std::make_unique<CStandardStarsDlg>(this, m_pHost.get());
  m_pDlgStandardStars->SetWnd(this);
  // Called only once the member is set; earlier, ReloadTable would return without showing a row.
  m_pDlgStandardStars->FillTable();
}

void WndStandardStars::doClose() {
  m_pDlgStandardStars.reset();
  MyWindowController::doClose();
}

void WndStandardStars::ReloadTable() {
  if (!m_pDlgStandardStars) return;
  m_bReloading = true;
  const std::vector<MyItemStandardStar>& rows = m_pDlgStandardStars->Rows();
  m_tableStars->clearContents();
  m_tableStars->setRowCount(static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) SetListRow(m_tableStars, static_cast<int>(i), rows[i].texts);
  m_tableStars->clearSelection();
  m_bReloading = false;
}

std::vector<int> WndStandardStars::SelectedRows() const { return SelectedListRows(m_tableStars); }
