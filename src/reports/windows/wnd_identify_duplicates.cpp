// The duplicate finder's window.
#include "reports/windows/wnd_identify_duplicates.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/list_table.h"
#include "core/windows/my_window.h"

namespace {

// The column order is the order the deletion reads the rows in.
constexpr const char* kIdentifyDuplicatesColumns[] = {"Item",   "Trk_A", "Trk_B", "Date_A", "Date_B",  "DeltaTime",
                                                      "RA_A",   "DEC_A", "RA_B",  "DEC_B",  "Distance"};

// Stands in for the logic's rows while there is no logic. getArrDuplicates returns a reference, so
// the empty list has to live as long as the program rather than be a temporary.
const std::vector<MyObsDuplicate> kIdentifyDuplicatesNoRows;

}  // namespace

WndIdentifyDuplicates::WndIdentifyDuplicates(std::string windowNibName, std::unique_ptr<IdentifyDuplicatesHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndIdentifyDuplicates::~WndIdentifyDuplicates() = default;

// The controls come first, then the logic with its window and view, and then LoadConf, so that the
// two fields show the tolerances just loaded. Later edits of the fields reach the logic only
// through Refresh.
void WndIdentifyDuplicates::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  BuildControls();
  w->setFrameAutosaveName("autosave_wnd_identify_duplicates");
  m_pDlgIdentifyDuplicates = std::make_unique<CIdentifyDuplicatesDlg>(*m_pHost);
  m_pDlgIdentifyDuplicates->SetWnd(this);
  m_pDlgIdentifyDuplicates->SetView(this);
  m_pDlgIdentifyDuplicates->LoadConf();
  m_txtMaxDeltaTime->setText(QString::fromStdString(m_pDlgIdentifyDuplicates->MaxTimeDifferenceText()));
  m_txtMaxDistance->setText(QString::fromStdString(m_pDlgIdentifyDuplicates->MaxDistanceText()));
}

void WndIdentifyDuplicates::BuildControls() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  m_tableDuplicates = new QTableWidget(w);
  SetUpListTable(m_tableDuplicates, kIdentifyDuplicatesColumns);
  // Table row k must stay element k of the logic's rows, because Delete Selected passes on bare
  // row numbers. Sorting by a column would break that match and delete the wrong pairs.
  m_tableDuplicates->setSortingEnabled(false);
  // Spans all six columns of the row below, which holds two labels, two fields and two buttons.
  grid->addWidget(m_tableDuplicates, 0, 0, 1, 6);
  m_txtMaxDeltaTime = new QLineEdit(w);
  m_txtMaxDistance = new QLineEdit(w);
  m_btnRefresh = new QPushButton("Refresh", w);
  m_btnDeleteSelected = new QPushButton("Delete Selected", w);
  grid->addWidget(new QLabel("Max. time difference (s)", w), 1, 0);
  grid->addWidget(m_txtMaxDeltaTime, 1, 1);
  grid->addWidget(new QLabel("Max. distance (\")", w), 1, 2);
  grid->addWidget(m_txtMaxDistance, 1, 3);
  grid->addWidget(m_btnRefresh, 1, 4);
  grid->addWidget(m_btnDeleteSelected, 1, 5);
  w->resize(900, 420);

  connect(m_btnRefresh, &QPushButton::clicked, this, [this] { onRefresh(); });
  connect(m_btnDeleteSelected, &QPushButton::clicked, this, [this] { onDeleteSelected(); });
}

// The reference points into the logic, so it must not be kept past doClose or a new search.
const std::vector<MyObsDuplicate>& WndIdentifyDuplicates::getArrDuplicates() const {
  return m_pDlgIdentifyDuplicates ? m_pDlgIdentifyDuplicates->GetRows() : kIdentifyDuplicatesNoRows;
}

// Passes both tolerances as typed; turning them into numbers is left to the logic.
void WndIdentifyDuplicates::onRefresh() {
  if (!m_pDlgIdentifyDuplicates) return;
  m_pDlgIdentifyDuplicates->Refresh(m_txtMaxDeltaTime->text().toStdString(), m_txtMaxDistance->text().toStdString());
}

void WndIdentifyDuplicates::onDeleteSelected() {
  if (!m_pDlgIdentifyDuplicates) return;
  m_pDlgIdentifyDuplicates->DeleteSelected(SelectedListRows(m_tableDuplicates));
}

// Called by the logic through its view interface when the rows have changed. It rebuilds the table
// from scratch with the table's signals blocked, and no rows leaves just the headers.
void WndIdentifyDuplicates::ReloadDuplicatesTable() {
  const QSignalBlocker block(m_tableDuplicates);
  m_tableDuplicates->clearContents();
  const std::vector<MyObsDuplicate>& rows = getArrDuplicates();
  m_tableDuplicates->setRowCount(static_cast<int>(rows.size()));
  for (size_t k = 0; k < rows.size(); ++k) {
    const MyObsDuplicate& r = rows[k];
    // The eleven cells must follow the order of kIdentifyDuplicatesColumns, as they are matched to
    // the columns by position alone.
    const std::string cells[] = {std::to_string(r.Item), r.Trk_A, r.Trk_B, r.Date_A, r.Date_B, r.DeltaTime,
                                 r.RA_A,                 r.DEC_A, r.RA_B,  r.DEC_B,  r.Distance};
    SetListRow(m_tableDuplicates, static_cast<int>(k), cells);
  }
  // A selection is kept by row number, so an old one would now mark different pairs, and Delete
  // Selected would act on those.
  m_tableDuplicates->clearSelection();
}

// Ends the logic first; from here getArrDuplicates gives the empty list and both buttons do
// nothing.
void WndIdentifyDuplicates::doClose() {
  m_pDlgIdentifyDuplicates.reset();
  MyWindowController::doClose();
}
