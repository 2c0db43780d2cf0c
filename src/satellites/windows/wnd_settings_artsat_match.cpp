// The satellite matching settings window.
#include "satellites/windows/wnd_settings_artsat_match.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"

#include "core/windows/dialog_button_row.h"

// Edits the settings that decide which satellite sources are matched and how closely. The window
// holds only widgets: the dialog fills them and reads them back through the three view methods at
// the end, and button and check box clicks are forwarded to it. Loading creates the widgets, then
// the dialog, then the connections, and only then lets the dialog initialize the display. The
// tolerance fields are addressed by enum value, so the layout depends on the order of that enum.
WndSettingsArtSatMatch::WndSettingsArtSatMatch(std::string windowNibName)
    : MyWindowController(std::move(windowNibName)) {}

WndSettingsArtSatMatch::~WndSettingsArtSatMatch() = default;

void WndSettingsArtSatMatch::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);

  auto* sources = new QGroupBox("Match against", w);
  auto* sourceLayout = new QVBoxLayout(sources);
  m_chkMatchKnown = new QCheckBox("Known satellites", sources);
  m_chkMatchCustom = new QCheckBox("Custom TLEs marked for matching", sources);
  m_chkMatchVantry = new QCheckBox("Classified satellites list", sources);
  for (QCheckBox* box : {m_chkMatchKnown.data(), m_chkMatchCustom.data(), m_chkMatchVantry.data()})
    sourceLayout->addWidget(box);
  layout->addWidget(sources);

  // One row per group: distance (arcmin), along-track (s), position angle (deg), speed ratio.
  auto* tolerances = new QGroupBox("Tolerances", w);
  auto* grid = new QGridLayout(tolerances);
  const char* headers[] = {"Distance (')", "Along-track (s)", "PA (deg)", "Speed ratio"};
  for (int c = 0; c < 4; ++c) grid->addWidget(new QLabel(headers[c], tolerances), 0, c + 1);
  // Every field is created before any is placed, so GetFieldText and SetFieldText find a widget
  // for each enum value.
  for (int f = 0; f < kArtSatMatchFieldCount; ++f) m_fields[f] = new QLineEdit(tolerances);
  grid->addWidget(new QLabel("ST", tolerances), 1, 0);
  grid->addWidget(new QLabel("Other", tolerances), 2, 0);
  grid->addWidget(new QLabel("User", tolerances), 3, 0);
  for (int c = 0; c < 4; ++c) {
    // Adding c to the first constant of a group relies on its four values being consecutive and in
    // header order: distance, along-track, position angle, speed ratio. With c = 2, the ST
    // position angle goes to row 1, column 3.
    grid->addWidget(m_fields[kMatchDistST + c], 1, c + 1);
    grid->addWidget(m_fields[kMatchDistOther + c], 2, c + 1);
  }
  // The User group has only these two tolerances. They sit in columns 3 and 4 to line up with the
  // "PA (deg)" and "Speed ratio" headers, leaving columns 1 and 2 empty.
  grid->addWidget(m_fields[kMatchPAUser], 3, 3);
  grid->addWidget(m_fields[kMatchSpeedUser], 3, 4);
  // Each button stands at the end of one group's row, and its label names the other group.
  m_btnMakeSameST = new QPushButton("Same as Other", tolerances);
  m_btnMakeSameOther = new QPushButton("Same as ST", tolerances);
  grid->addWidget(m_btnMakeSameST, 1, 5);
  grid->addWidget(m_btnMakeSameOther, 2, 5);
  layout->addWidget(tolerances);

  auto* buttons = new QHBoxLayout;
  m_btnDefaults = new QPushButton("Defaults", w);
  buttons->addWidget(m_btnDefaults);
  layout->addLayout(buttons);
  const DialogButtonRow row = AddDialogButtonRow(buttons, w, "Cancel", "OK");
  m_btnCancel = row.secondary;
  m_btnOK = row.primary;
  w->setFrameAutosaveName("autosave_wnd_settings_artsat_match");

  m_pDlgSettingsArtSatMatch = std::make_unique<CSettingsArtSatMatchDlg>();
  m_pDlgSettingsArtSatMatch->SetView(this);
  m_pDlgSettingsArtSatMatch->SetWnd(this);
  CSettingsArtSatMatchDlg* dlg = m_pDlgSettingsArtSatMatch.get();
  connect(m_btnOK, &QPushButton::clicked, this, [dlg] { dlg->OnOK(); });
  // Cancel goes straight to closing the window and does not call the dialog, unlike OK.
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { requestClose(); });
  connect(m_btnDefaults, &QPushButton::clicked, this, [dlg] { dlg->OnDefaults(); });
  // clicked reports only the user's action, so the setChecked calls in SetMatchChecks do not
  // toggle the settings back.
  connect(m_chkMatchKnown, &QCheckBox::clicked, this, [dlg] { dlg->ToggleMatchKnown(); });
  connect(m_chkMatchCustom, &QCheckBox::clicked, this, [dlg] { dlg->ToggleMatchCustom(); });
  connect(m_chkMatchVantry, &QCheckBox::clicked, this, [dlg] { dlg->ToggleMatchClassified(); });
  connect(m_btnMakeSameST, &QPushButton::clicked, this, [dlg] { dlg->MakeSameST(); });
  connect(m_btnMakeSameOther, &QPushButton::clicked, this, [dlg] { dlg->MakeSameOther(); });
  // Comes last because the dialog needs its view set and all fields and boxes in place before it
  // can show values.
  dlg->Initialize();
}

void WndSettingsArtSatMatch::doClose() {
  m_pDlgSettingsArtSatMatch.reset();
  MyWindowController::doClose();
}

// The enum value is used directly as an array index, so it must be below kArtSatMatchFieldCount,
// and the fields exist only once windowDidLoad has run.
std::string WndSettingsArtSatMatch::GetFieldText(ArtSatMatchField f) { return m_fields[f]->text().toStdString(); }

void WndSettingsArtSatMatch::SetFieldText(ArtSatMatchField f, const std::string& text) {
  m_fields[f]->setText(QString::fromStdString(text));
}

void WndSettingsArtSatMatch::SetMatchChecks(bool known, bool custom, bool classified) {
  m_chkMatchKnown->setChecked(known);
  m_chkMatchCustom->setChecked(custom);
  m_chkMatchVantry->setChecked(classified);
}
