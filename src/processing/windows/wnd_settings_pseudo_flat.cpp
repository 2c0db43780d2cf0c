// The pseudo-flat settings window.
#include "processing/windows/wnd_settings_pseudo_flat.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "core/window_catalog.h"

// Puts the pseudo-flat settings on screen and leaves the decisions to its logic object. The logic
// is given this window as its view, through which texts are read or written by field name and the
// check boxes are shown. Button and check box clicks go straight to the logic without any values,
// so what the logic needs from the boxes it gets through the view. Controls must exist before the
// logic is initialised, and closing drops the logic before the base class closes the window.
WndSettingsPseudoFlat::WndSettingsPseudoFlat(std::string windowNibName)
    : MyWindowController(std::move(windowNibName)) {}

WndSettingsPseudoFlat::~WndSettingsPseudoFlat() = default;

void WndSettingsPseudoFlat::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  // Has to precede OnInitDialog, since the view methods write to the controls without testing for
  // null.
  BuildControls();
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  // The window is passed twice, here as the view and through SetWnd as the window.
  m_pDlgSettingsPseudoFlat = std::make_unique<CSettingsPseudoFlatDlg>(this);
  m_pDlgSettingsPseudoFlat->SetWnd(this);
  m_pDlgSettingsPseudoFlat->OnInitDialog();
}

void WndSettingsPseudoFlat::BuildControls() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  m_txtWindowWidth = new QLineEdit(w);
  m_txtNumPasses = new QLineEdit(w);
  m_txtOrderStatistic = new QLineEdit(w);
  m_txtNewBkgndLevel = new QLineEdit(w);
  m_chkMaintainBkgnd = new QCheckBox("Maintain background level", w);
  m_chkSetNewBkgnd = new QCheckBox("Set background level to", w);
  m_btnLoadDefaults = new QPushButton("Load defaults", w);
  m_btnCancel = new QPushButton("Cancel", w);
  m_btnOK = new QPushButton("OK", w);

  int row = 0;
  grid->addWidget(new QLabel("Window width (pixels)", w), row, 0);
  grid->addWidget(m_txtWindowWidth, row++, 1);
  grid->addWidget(new QLabel("Number of passes", w), row, 0);
  grid->addWidget(m_txtNumPasses, row++, 1);
  grid->addWidget(new QLabel("Order statistic (%)", w), row, 0);
  grid->addWidget(m_txtOrderStatistic, row++, 1);
  // Spans both columns, while the next check box shares its row with the level it applies to: this
  // one is on row 3, the pair on row 4 and the buttons on row 5.
  grid->addWidget(m_chkMaintainBkgnd, row++, 0, 1, 2);
  grid->addWidget(m_chkSetNewBkgnd, row, 0);
  grid->addWidget(m_txtNewBkgndLevel, row++, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {m_btnLoadDefaults, m_btnCancel, m_btnOK}) buttons->addWidget(button);
  grid->addLayout(buttons, row++, 0, 1, 2);
  w->resize(340, 220);

  // clicked comes from user action and not from setChecked, so when the logic answers with
  // ShowChecks its handlers are not called again.
  connect(m_chkMaintainBkgnd, &QCheckBox::clicked, this, [this] { m_pDlgSettingsPseudoFlat->OnMaintainBkgndLevel(); });
  connect(m_chkSetNewBkgnd, &QCheckBox::clicked, this, [this] { m_pDlgSettingsPseudoFlat->OnSetNewBkgndLevel(); });
  connect(m_btnLoadDefaults, &QPushButton::clicked, this, [this] { m_pDlgSettingsPseudoFlat->OnLoadDefaults(); });
  connect(m_btnOK, &QPushButton::clicked, this, [this] { m_pDlgSettingsPseudoFlat->OnOK(); });
  // Cancel also goes through the logic, which is asked to close the window.
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { m_pDlgSettingsPseudoFlat->CloseWnd(); });
}

void WndSettingsPseudoFlat::doClose() {
  // The logic points back to this window, so it is destroyed before the base class closes it. From
  // here on getDlgSettingsPseudoFlat returns null.
  m_pDlgSettingsPseudoFlat.reset();
  MyWindowController::doClose();
}

QLineEdit* WndSettingsPseudoFlat::Field(PseudoFlatField field) const {
  switch (field) {
    case PseudoFlatField::kWindowWidth:
      return m_txtWindowWidth;
    case PseudoFlatField::kNumPasses:
      return m_txtNumPasses;
    case PseudoFlatField::kOrderStatistic:
      return m_txtOrderStatistic;
    case PseudoFlatField::kNewBkgndLevel:
      return m_txtNewBkgndLevel;
  }
  // Reached only for a value outside the cases above. A new PseudoFlatField without its own case
  // would end up here and silently read and write the window width.
  return m_txtWindowWidth;
}

std::string WndSettingsPseudoFlat::GetFieldText(PseudoFlatField field) const {
  return Field(field)->text().toStdString();
}

void WndSettingsPseudoFlat::SetFieldText(PseudoFlatField field, const std::string& text) {
  // Relies on Field giving a real control for any value, which holds once BuildControls has run.
  Field(field)->setText(QString::fromStdString(text));
}

// The three flags are independent inputs: the level box follows levelEnabled, not setNewBkgnd, so
// the caller must keep them consistent.
void WndSettingsPseudoFlat::ShowChecks(bool maintainBkgnd, bool setNewBkgnd, bool levelEnabled) {
  m_chkMaintainBkgnd->setChecked(maintainBkgnd);
  m_chkSetNewBkgnd->setChecked(setNewBkgnd);
  m_txtNewBkgndLevel->setEnabled(levelEnabled);
}
