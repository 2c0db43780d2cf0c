// The Z.A.Z.O. settings window.
#include "tracking/windows/wnd_config_tracker_fast.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

#include "core/window_catalog.h"
#include "tracking/fast_search_params.h"

// Keeps the settings in a CConfigTrackerFastDlg and uses the widgets as a view of it.
// windowDidLoad creates that object before the widgets, because every click handler dereferences
// it without a null test. A click on a limit box or a preset goes to the dialog object first, and
// UpdateControls then redraws check marks and enabled fields from its settings. The four range
// texts take another path: they are filled once at load and read back only in onOK.
WndConfigTrackerFast::WndConfigTrackerFast(std::string windowNibName)
    : MyWindowController(std::move(windowNibName)) {}

WndConfigTrackerFast::~WndConfigTrackerFast() = default;

void WndConfigTrackerFast::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  m_pDlg = std::make_unique<CConfigTrackerFastDlg>();
  m_pDlg->SetWnd(this);
  setModal(true);
  // Set up front, so that a close which does not pass through endModal(1) counts as a cancel.
  setReturnCode(0);
  BuildControls();
  // Has to run before the getters below, so that the fields show the state it leaves behind.
  m_pDlg->OnLoad();
  // This box is set only here. UpdateControls leaves it out, so later it shows whatever the user's
  // click made of it.
  m_chkMakeUnique->setChecked(m_pDlg->IsPerObservatory());
  m_txtSpeedStart->setText(QString::fromStdString(m_pDlg->GetSpeedStartText()));
  m_txtSpeedStop->setText(QString::fromStdString(m_pDlg->GetSpeedStopText()));
  m_txtPAStart->setText(QString::fromStdString(m_pDlg->GetPAStartText()));
  m_txtPAStop->setText(QString::fromStdString(m_pDlg->GetPAStopText()));
  UpdateControls();
}

void WndConfigTrackerFast::BuildControls() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  m_chkLimitSpeed = new QCheckBox("Limit speed (\"/min)", w);
  m_txtSpeedStart = new QLineEdit(w);
  m_txtSpeedStop = new QLineEdit(w);
  m_chkLimitPA = new QCheckBox("Limit PA (deg)", w);
  m_txtPAStart = new QLineEdit(w);
  m_txtPAStop = new QLineEdit(w);
  m_btnStandard = new QRadioButton("Standard", w);
  m_btnMaximum = new QRadioButton("Maximum", w);
  m_chkMakeUnique = new QCheckBox("Settings unique to this observatory", w);
  m_btnOK = new QPushButton("OK", w);
  m_btnCancel = new QPushButton("Cancel", w);
  m_btnOK->setDefault(true);

  int row = 0;
  grid->addWidget(m_chkLimitSpeed, row, 0);
  grid->addWidget(m_txtSpeedStart, row, 1);
  grid->addWidget(new QLabel("to", w), row, 2);
  // The last widget of a row advances the counter: speed is row 0, PA row 1, sensitivity row 2,
  // the observatory box row 3 and the buttons row 4.
  grid->addWidget(m_txtSpeedStop, row++, 3);
  grid->addWidget(m_chkLimitPA, row, 0);
  grid->addWidget(m_txtPAStart, row, 1);
  grid->addWidget(new QLabel("to", w), row, 2);
  grid->addWidget(m_txtPAStop, row++, 3);
  grid->addWidget(new QLabel("Sensitivity:", w), row, 0);
  grid->addWidget(m_btnStandard, row, 1);
  grid->addWidget(m_btnMaximum, row++, 3);
  grid->addWidget(m_chkMakeUnique, row++, 0, 1, 4);
  grid->addWidget(m_btnCancel, row, 2);
  grid->addWidget(m_btnOK, row, 3);
  w->resize(420, 180);

  // The boxes report clicked, which setChecked does not emit, so UpdateControls can set them
  // without calling the handlers again.
  connect(m_chkLimitSpeed, &QCheckBox::clicked, this, [this] { onLimitSpeed(); });
  connect(m_chkLimitPA, &QCheckBox::clicked, this, [this] { onLimitPA(); });
  connect(m_btnStandard, &QRadioButton::clicked, this, [this] { onStandard(); });
  connect(m_btnMaximum, &QRadioButton::clicked, this, [this] { onMaximum(); });
  connect(m_chkMakeUnique, &QCheckBox::clicked, this, [this] { onMakeUnique(); });
  connect(m_btnOK, &QPushButton::clicked, this, [this] { onOK(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });
}

// Leaves the range texts alone, so what the user has typed survives a click on a box. With
// limitSpeed 0 the speed box is cleared and both speed fields are greyed out, but their texts
// stay.
void WndConfigTrackerFast::UpdateControls() {
  const SETTINGS_FAST_TRACKER& s = m_pDlg->GetSettings();
  m_chkLimitSpeed->setChecked(s.limitSpeed != 0);
  m_chkLimitPA->setChecked(s.limitPA != 0);
  m_txtSpeedStart->setEnabled(s.limitSpeed != 0);
  m_txtSpeedStop->setEnabled(s.limitSpeed != 0);
  m_txtPAStart->setEnabled(s.limitPA != 0);
  m_txtPAStop->setEnabled(s.limitPA != 0);
  // The two radio buttons share a parent and are therefore auto-exclusive: Qt ignores the
  // unchecking of the checked one, and checking the other clears it.
  m_btnStandard->setChecked(s.preset == kFastPresetStandard);
  m_btnMaximum->setChecked(s.preset == kFastPresetMaximum);
}

void WndConfigTrackerFast::onLimitSpeed() {
  m_pDlg->OnLimitSpeed();
  UpdateControls();
}

void WndConfigTrackerFast::onLimitPA() {
  m_pDlg->OnLimitPA();
  UpdateControls();
}

void WndConfigTrackerFast::onStandard() {
  m_pDlg->OnStandard();
  UpdateControls();
}

void WndConfigTrackerFast::onMaximum() {
  m_pDlg->OnMaximum();
  UpdateControls();
}

void WndConfigTrackerFast::onMakeUnique() { m_pDlg->OnMakeUnique(); }

// Passes all four texts, those of greyed-out fields included.
void WndConfigTrackerFast::onOK() {
  // A file that cannot be written closes the window all the same; the run reads the file's
  // previous content.
  m_pDlg->OnOK(m_txtSpeedStart->text().toStdString(), m_txtSpeedStop->text().toStdString(),
               m_txtPAStart->text().toStdString(), m_txtPAStop->text().toStdString());
  endModal(1);
}

// Texts typed so far are dropped, since they reach the dialog object only through onOK.
void WndConfigTrackerFast::onCancel() { endModal(0); }
