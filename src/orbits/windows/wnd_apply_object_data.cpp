// The apply-object window.
#include "orbits/windows/wnd_apply_object_data.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <cstdio>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/list_table.h"
#include "orbits/known_objects_csv.h"

namespace {

// Builds the apply-object window and forwards its clicks to a CApplyObjectDlg, which sees the
// window only as an ApplyObjectView. Data flows both ways through that pair: the dialog can read
// the two search texts and set the fields, and ReloadTable fetches the current matches from the
// dialog to fill the table. The controls have to be built before the dialog exists, and the dialog
// has to go before the window closes. The two check boxes mirror one option value and are set
// together.
constexpr const char* kApplyObjectColumns[] = {"Number", "Name", "e", "i"};

// "%f" gives six decimals, so 0.0123456 becomes "0.012346". The buffer holds 63 characters and the
// terminator; snprintf cuts a longer number there instead of overrunning.
std::string ApplyObjectDecimalText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", value);
  return text;
}

}  // namespace

WndApplyObjectData::WndApplyObjectData(std::string windowNibName, std::unique_ptr<ApplyObjectHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndApplyObjectData::~WndApplyObjectData() = default;

void WndApplyObjectData::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  BuildControls();
  w->setFrameAutosaveName("autosave_wnd_apply_object_data");
  // The dialog is handed this window as its view, and the view overrides dereference the controls,
  // so BuildControls must have run by now.
  m_pDlg = std::make_unique<CApplyObjectDlg>(*m_pHost, *this);
  m_pDlg->SetWnd(this);
  m_pDlg->SetApplyOption(kApplyOptionSelected);
  m_pDlg->SetReqAttach(102);
  m_pDlg->SetObjectNumberNameDesig("", "", "");
  // Nothing in this window switches the search controls on again; that is left to a later
  // EnableControls(true) through the view. Switching them off after LoadObjects could undo such a
  // call made during the load.
  EnableControls(false);
  m_pDlg->LoadObjects();
}

void WndApplyObjectData::BuildControls() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  // Only the last widget placed in a row advances the counter, so a label, its field and its
  // button share one row. The table, check boxes and button bar span all three columns.
  int row = 0;
  m_txtObjectNumber = new QLineEdit(w);
  m_btnSearchNumber = new QPushButton("Search Number", w);
  grid->addWidget(new QLabel("Number", w), row, 0);
  grid->addWidget(m_txtObjectNumber, row, 1);
  grid->addWidget(m_btnSearchNumber, row++, 2);
  m_txtObjectName = new QLineEdit(w);
  m_btnSearchName = new QPushButton("Search Name", w);
  grid->addWidget(new QLabel("Name", w), row, 0);
  grid->addWidget(m_txtObjectName, row, 1);
  grid->addWidget(m_btnSearchName, row++, 2);
  m_tableFoundObjects = new QTableWidget(w);
  SetUpListTable(m_tableFoundObjects, kApplyObjectColumns);
  grid->addWidget(m_tableFoundObjects, row++, 0, 1, 3);
  m_chkApplyFromSelected = new QCheckBox("Apply the selected object", w);
  m_chkApplyFromObservations = new QCheckBox("Compute the orbit from observations", w);
  grid->addWidget(m_chkApplyFromSelected, row++, 0, 1, 3);
  grid->addWidget(m_chkApplyFromObservations, row++, 0, 1, 3);
  m_btnOK = new QPushButton("OK", w);
  m_btnCancel = new QPushButton("Cancel", w);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_btnCancel);
  buttons->addWidget(m_btnOK);
  grid->addLayout(buttons, row++, 0, 1, 3);
  w->resize(520, 420);

  connect(m_btnSearchNumber, &QPushButton::clicked, this, [this] {
    // These connections are made while m_pDlg is still null, and doClose empties it again while
    // the buttons may still exist, hence the test in the handlers.
    if (m_pDlg) m_pDlg->RefreshFoundObjects(true);
  });
  connect(m_btnSearchName, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->RefreshFoundObjects(false);
  });
  connect(m_tableFoundObjects, &QTableWidget::itemSelectionChanged, this, [this] {
    if (m_pDlg) m_pDlg->OnRowSelected(FirstSelectedRow());
  });
  connect(m_tableFoundObjects, &QTableWidget::cellDoubleClicked, this, [this] {
    if (m_pDlg) m_pDlg->ApplySelectedObject();
  });
  // setChecked does not emit clicked, so ShowApplyOption can set both boxes without calling back
  // into SetApplyOption.
  connect(m_chkApplyFromSelected, &QCheckBox::clicked, this, [this] {
    if (m_pDlg) m_pDlg->SetApplyOption(kApplyOptionSelected);
  });
  connect(m_chkApplyFromObservations, &QCheckBox::clicked, this, [this] {
    if (m_pDlg) m_pDlg->SetApplyOption(kApplyOptionFromObservations);
  });
  connect(m_btnOK, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->ApplySelectedObject();
  });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { requestClose(); });
}

// Destroys the dialog while its view and host are still alive. m_pHost stays until this object is
// destroyed.
void WndApplyObjectData::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

std::string WndApplyObjectData::GetNumberText() const { return m_txtObjectNumber->text().toStdString(); }

std::string WndApplyObjectData::GetNameText() const { return m_txtObjectName->text().toStdString(); }

void WndApplyObjectData::SetNumberAndName(const std::string& number, const std::string& name) {
  m_txtObjectNumber->setText(QString::fromStdString(number));
  m_txtObjectName->setText(QString::fromStdString(name));
}

void WndApplyObjectData::EnableControls(bool enabled) {
  m_txtObjectNumber->setEnabled(enabled);
  m_txtObjectName->setEnabled(enabled);
  m_btnSearchNumber->setEnabled(enabled);
  m_btnSearchName->setEnabled(enabled);
}

// Reads the matches through m_pDlg, so it can't be called from within the dialog's own
// constructor, when the pointer is not yet set.
void WndApplyObjectData::ReloadTable() {
  // Clearing the table also drops the selection. Without the block that would reach OnRowSelected
  // in the middle of the rebuild.
  const QSignalBlocker block(m_tableFoundObjects);
  m_tableFoundObjects->clearContents();
  const auto& matches = m_pDlg->GetMatches();
  m_tableFoundObjects->setRowCount(static_cast<int>(matches.size()));
  // Row k shows matches[k], so a selected row number is also an index into the matches as they
  // stood at this reload. The cells follow the order of kApplyObjectColumns.
  for (size_t k = 0; k < matches.size(); ++k) {
    const OBJ_KNOWN& record = *matches[k];
    const std::string cells[] = {KnownObjectNumberText(record), KnownObjectNameText(record),
                                 ApplyObjectDecimalText(record.e), ApplyObjectDecimalText(record.i)};
    SetListRow(m_tableFoundObjects, static_cast<int>(k), cells);
  }
}

// Gives -1 when no row is selected, which is also what OnRowSelected receives after the selection
// is cleared.
int WndApplyObjectData::FirstSelectedRow() const {
  const std::vector<int> rows = SelectedListRows(m_tableFoundObjects);
  return rows.empty() ? -1 : rows.front();
}

// An option equal to neither constant clears both boxes.
void WndApplyObjectData::ShowApplyOption(int option) {
  m_chkApplyFromSelected->setChecked(option == kApplyOptionSelected);
  m_chkApplyFromObservations->setChecked(option == kApplyOptionFromObservations);
}
