// The ALCDEF export form.
#include "lightcurve/windows/wnd_alcdef_export.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <array>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/dialog_button_row.h"
#include "core/windows/list_table.h"

namespace {

// Shows the export form over a CALCDEFExportDlg, which owns the texts, the observer list and the
// flags. Typed texts stay in the edits until pullTexts copies them into the logic, and pushTexts
// copies them back after the logic has changed them. Radio buttons, check boxes and observers work
// the other way: a click changes the logic at once, and RefreshControls redraws them from it. The
// controls must be built before the logic is loaded and shown.
constexpr std::array<const char*, 2> kAlcdefObserverColumns = {"Num", "Observer"};

std::string LineText(const QLineEdit* edit) { return edit->text().toStdString(); }

}  // namespace

WndALCDEFExport::WndALCDEFExport(std::string windowNibName, std::unique_ptr<LightcurveFormsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndALCDEFExport::~WndALCDEFExport() = default;

void WndALCDEFExport::windowDidLoad() {
  MyWindowController::windowDidLoad();
  window()->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  window()->setFrameAutosaveName("autosave_wnd_alcdef_export");
  buildControls();
  m_pDlg = std::make_unique<CALCDEFExportDlg>(*m_pHost);
  m_pDlg->SetWnd(this);
  // The first set has to be loaded before pushTexts and RefreshControls, which copy the logic's
  // values into the controls.
  m_pDlg->LoadFirstSet();
  pushTexts();
  RefreshControls();
}

void WndALCDEFExport::doClose() {
  // The slots test this pointer, and RefreshControls returns early once it is null.
  m_pDlg.reset();
  m_arrItems.clear();
  MyWindowController::doClose();
}

// Widgets get w as parent, so Qt deletes them with the window and the QPointer members turn null
// by themselves.
void WndALCDEFExport::buildControls() {
  MyWindow* w = window();
  auto* layout = new QVBoxLayout(w);
  auto* form = new QFormLayout;
  m_txtContactName = new QLineEdit(w);
  m_txtContactInfo = new QLineEdit(w);
  m_txtMPC_Code = new QLineEdit(w);
  m_btnApplyFromMPC = new QPushButton("Apply", w);
  auto* codeRow = new QHBoxLayout;
  codeRow->addWidget(m_txtMPC_Code, 1);
  codeRow->addWidget(m_btnApplyFromMPC);
  m_txtObsName = new QLineEdit(w);
  m_txtLon = new QLineEdit(w);
  m_txtLat = new QLineEdit(w);
  m_chkLonEast = new QRadioButton("East", w);
  m_chkLonWest = new QRadioButton("West", w);
  m_chkLatNorth = new QRadioButton("North", w);
  m_chkLatSouth = new QRadioButton("South", w);
  auto* lonRow = new QHBoxLayout;
  lonRow->addWidget(m_txtLon, 1);
  lonRow->addWidget(m_chkLonEast);
  lonRow->addWidget(m_chkLonWest);
  auto* latRow = new QHBoxLayout;
  latRow->addWidget(m_txtLat, 1);
  latRow->addWidget(m_chkLatNorth);
  latRow->addWidget(m_chkLatSouth);
  // Radio buttons that share a parent exclude one another by default. All four belong to w, so
  // without a group for each pair a click on North would uncheck East or West.
  for (auto [a, b] : {std::pair{m_chkLonEast.data(), m_chkLonWest.data()}, {m_chkLatNorth.data(), m_chkLatSouth.data()}}) {
    auto* group = new QButtonGroup(w);
    group->addButton(a);
    group->addButton(b);
  }
  form->addRow("Contact Name", m_txtContactName);
  form->addRow("Email/Postal mail", m_txtContactInfo);
  form->addRow("MPC code", codeRow);
  form->addRow("Observatory Name", m_txtObsName);
  form->addRow("Longitude", lonRow);
  form->addRow("Latitude", latRow);
  layout->addLayout(form);

  m_tableObservers = new MyTableView(w);
  SetUpListTable(m_tableObservers, kAlcdefObserverColumns);
  layout->addWidget(m_tableObservers, 1);
  auto* addRow = new QHBoxLayout;
  m_txtObserverName = new QLineEdit(w);
  m_btnAdd = new QPushButton("Add", w);
  m_btnRemoveSelected = new QPushButton("Remove", w);
  m_btnRemoveSelected->setEnabled(false);
  addRow->addWidget(m_txtObserverName, 1);
  addRow->addWidget(m_btnAdd);
  addRow->addWidget(m_btnRemoveSelected);
  layout->addLayout(addRow);
  m_txtComments = new MyTextView(w);
  // The comments are typed by the user and read back in pullTexts, so this view has to accept
  // input.
  m_txtComments->setReadOnly(false);
  layout->addWidget(m_txtComments, 1);
  m_chkRevisedData = new QCheckBox("Revised data", w);
  m_chkSubmitPDS = new QCheckBox("Submit to PDS", w);
  m_chkAllowSharing = new QCheckBox("Allow sharing", w);
  for (QCheckBox* box : {m_chkRevisedData.data(), m_chkSubmitPDS.data(), m_chkAllowSharing.data()}) {
    layout->addWidget(box);
  }
  const DialogButtonRow buttons = AddDialogButtonRow(layout, w, "Cancel", "OK");
  m_btnCancel = buttons.secondary;
  m_btnOK = buttons.primary;

  // Each action changes the logic, then the controls show its state again.
  auto onClick = [this](QAbstractButton* button, void (CALCDEFExportDlg::*action)()) {
    // The member pointer is captured by value because the slot runs long after onClick has
    // returned.
    connect(button, &QAbstractButton::clicked, this, [this, action] {
      if (m_pDlg) (m_pDlg.get()->*action)();
      RefreshControls();
    });
  };
  // Qt has already switched the box when clicked arrives. The logic flips its own flag, and the
  // refresh then sets the box to that flag, so the logic has the last word.
  onClick(m_chkRevisedData, &CALCDEFExportDlg::ToggleRevisedData);
  onClick(m_chkSubmitPDS, &CALCDEFExportDlg::ToggleSubmitPds);
  onClick(m_chkAllowSharing, &CALCDEFExportDlg::ToggleAllowSharing);
  auto onRadio = [this](QRadioButton* button, void (CALCDEFExportDlg::*set)(bool), bool value) {
    connect(button, &QRadioButton::clicked, this, [this, set, value] {
      if (m_pDlg) (m_pDlg.get()->*set)(value);
      RefreshControls();
    });
  };
  // Each pair is one bool in the logic: East is SetWest(false), West is SetWest(true), and South
  // works the same way.
  onRadio(m_chkLonEast, &CALCDEFExportDlg::SetWest, false);
  onRadio(m_chkLonWest, &CALCDEFExportDlg::SetWest, true);
  onRadio(m_chkLatNorth, &CALCDEFExportDlg::SetSouth, false);
  onRadio(m_chkLatSouth, &CALCDEFExportDlg::SetSouth, true);
  connect(m_btnApplyFromMPC, &QPushButton::clicked, this, [this] {
    if (!m_pDlg) return;
    // Pulling first gives the logic the code just typed and also saves the other edits, which
    // pushTexts would otherwise overwrite with older values.
    pullTexts();
    if (m_pDlg->ApplyLocationFromMPCCode()) pushTexts();
    RefreshControls();
  });
  connect(m_btnAdd, &QPushButton::clicked, this, [this] {
    // A refused name stays in the edit so that it can be corrected.
    if (!m_pDlg || !m_pDlg->AddObserver(LineText(m_txtObserverName))) return;
    m_txtObserverName->clear();
    RefreshControls();
  });
  connect(m_btnRemoveSelected, &QPushButton::clicked, this, [this] {
    const std::vector<int> rows = SelectedListRows(m_tableObservers);
    if (!m_pDlg || rows.empty()) return;
    // Removes one observer per click, the first of the selected rows. The table is rebuilt in the
    // order of Observers(), so the row number is the list index.
    m_pDlg->RemoveObserver(static_cast<size_t>(rows.front()));
    RefreshControls();
    // The rebuild has dropped the selected row, so there is nothing left to remove until the user
    // selects again.
    m_btnRemoveSelected->setEnabled(false);
  });
  connect(m_tableObservers, &QTableWidget::itemSelectionChanged, this,
          [this] { m_btnRemoveSelected->setEnabled(!SelectedListRows(m_tableObservers).empty()); });
  connect(m_btnOK, &QPushButton::clicked, this, [this] {
    if (!m_pDlg) return;
    pullTexts();
    // If OnOK returns false the form stays open with the entries as typed.
    if (m_pDlg->OnOK()) requestClose();
  });
  // Closes without pullTexts, so edits not yet pulled never reach the logic.
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { requestClose(); });
}

// Needs m_pDlg, which callers check first. Texts() returns a reference, so the assignments change
// the logic's own texts.
void WndALCDEFExport::pullTexts() {
  ALCDEF_EXPORT_TEXTS& t = m_pDlg->Texts();
  t.contactName = LineText(m_txtContactName);
  t.contactInfo = LineText(m_txtContactInfo);
  t.mpcCode = LineText(m_txtMPC_Code);
  t.obsName = LineText(m_txtObsName);
  t.lon = LineText(m_txtLon);
  t.lat = LineText(m_txtLat);
  t.comments = m_txtComments->toPlainText().toStdString();
}

// Replaces the content of all seven text controls, so typed text that was not pulled before is
// lost.
void WndALCDEFExport::pushTexts() {
  const ALCDEF_EXPORT_TEXTS& t = m_pDlg->Texts();
  m_txtContactName->setText(QString::fromStdString(t.contactName));
  m_txtContactInfo->setText(QString::fromStdString(t.contactInfo));
  m_txtMPC_Code->setText(QString::fromStdString(t.mpcCode));
  m_txtObsName->setText(QString::fromStdString(t.obsName));
  m_txtLon->setText(QString::fromStdString(t.lon));
  m_txtLat->setText(QString::fromStdString(t.lat));
  m_txtComments->setPlainText(QString::fromStdString(t.comments));
}

void WndALCDEFExport::RefreshControls() {
  if (!m_pDlg) return;
  m_arrItems.clear();
  // Starting from no rows keeps the table and m_arrItems in step, but it also drops the selection,
  // even when the refresh came from a radio button or check box.
  m_tableObservers->setRowCount(0);
  for (const std::string& name : m_pDlg->Observers()) {
    // The number is taken before the item is added, so it counts from 1: the observer in table row
    // 0 gets "1", the next one "2".
    m_arrItems.push_back({std::to_string(m_arrItems.size() + 1), name});
    const int row = m_tableObservers->rowCount();
    m_tableObservers->insertRow(row);
    const std::array<std::string, 2> cells = {m_arrItems.back().Num, name};
    SetListRow(m_tableObservers, row, cells);
  }
  // In an exclusive group, unchecking the checked button has no effect; checking its partner is
  // what clears it. Going from West to East, this line changes nothing and the next one moves the
  // mark. setChecked does not emit clicked, so the slots do not run again.
  m_chkLonWest->setChecked(m_pDlg->West());
  m_chkLonEast->setChecked(!m_pDlg->West());
  m_chkLatSouth->setChecked(m_pDlg->South());
  m_chkLatNorth->setChecked(!m_pDlg->South());
  m_chkRevisedData->setChecked(m_pDlg->RevisedData());
  m_chkSubmitPDS->setChecked(m_pDlg->SubmitPds());
  m_chkAllowSharing->setChecked(m_pDlg->AllowSharing());
}
