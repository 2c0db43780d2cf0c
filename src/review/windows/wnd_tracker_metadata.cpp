// The tracker metadata window.
#include "review/windows/wnd_tracker_metadata.h"

#include <QVBoxLayout>
#include <array>

#include "core/window_catalog.h"
#include "core/windows/list_table.h"
#include "tracking/tracker_metadata.h"

// Shows the tracker metadata as rows of field and value text. The constructor only stores the
// host; windowDidLoad builds the table, gets the metadata from the host, lets the dialog turn it
// into rows and copies those into the table.
WndTrackerMetaData::WndTrackerMetaData(std::string windowNibName, std::unique_ptr<TrackNavigatorHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndTrackerMetaData::~WndTrackerMetaData() = default;

void WndTrackerMetaData::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_tracker_metadata");
  m_pDlg = std::make_unique<CTrackerMetaDataDlg>();
  m_pDlg->SetWnd(this);
  auto* layout = new QVBoxLayout(w);
  m_table = new QTableWidget(w);
  constexpr std::array<const char*, 2> kColumns = {"Field", "Value"};
  SetUpListTable(m_table, kColumns);
  layout->addWidget(m_table);

  // The local shared_ptr keeps the metadata alive while Refresh works on the raw pointer. An empty
  // one reaches Refresh as null.
  const std::shared_ptr<const TRACKER_METADATA> metadata = m_pHost->GetTrackerMetadata();
  m_pDlg->Refresh(metadata.get());
  const auto& rows = m_pDlg->Rows();
  m_table->setRowCount(static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::array<std::string, 2> cells = {rows[i].field, rows[i].value};
    SetListRow(m_table, static_cast<int>(i), cells);
  }
}

void WndTrackerMetaData::doClose() {
  // The dialog is dropped while the window still exists, so from here the getter returns null.
  m_pDlg.reset();
  MyWindowController::doClose();
}
