// The threshold-evaluation settings window.
#include "tracking/windows/wnd_eval_thresholds.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "core/window_catalog.h"

// Edits a threshold sweep in fourteen text fields, while a CEvalThresholdsDlg keeps the settings
// and the slots. SettingsToControls copies texts to the fields at load and after a successful
// Load; FieldTexts carries them back only for Save and Start, so typing alone changes no setting.
// Clicks on the boxes go to the dialog object first, and UpdateChecks then redraws them from it.
// The window owns its host, which may be null, and asks it for the default injected speed and to
// start the evaluation.
WndEvalThresholds::WndEvalThresholds(std::string windowNibName, std::unique_ptr<EvalThresholdsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndEvalThresholds::~WndEvalThresholds() = default;

void WndEvalThresholds::windowDidLoad() {
  MyWindowController::windowDidLoad();
  window()->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  window()->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  m_pDlg = std::make_unique<CEvalThresholdsDlg>();
  m_pDlg->SetWnd(this);
  BuildControls();
  // Must precede SettingsToControls, which shows the texts that result from it. Without a host the
  // injected speed passed in is 0.0.
  m_pDlg->Init(m_pHost ? m_pHost->GetDefaultInjectedSpeed() : 0.0);
  SettingsToControls();
}

void WndEvalThresholds::BuildControls() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  // The loop variable is a reference to the pointer, so the new widget is stored in the array
  // itself; a plain copy would leave the entries null.
  for (QLineEdit*& edit : m_fields) edit = new QLineEdit(w);
  m_txtNumTargetsPerLoop = new QLineEdit(w);
  m_txtNumTargetsPerLoop->setReadOnly(true);
  m_txtSlotLabel = new QLineEdit(w);
  m_chkFWHM_Arcseconds = new QCheckBox("Arcseconds", w);
  m_chkFWHM_Pixels = new QCheckBox("Pixels", w);
  m_chkMag = new QCheckBox("Measure magnitudes", w);
  for (QCheckBox*& box : m_chkSlots) box = new QCheckBox(w);
  m_btnLoad = new QPushButton("Load", w);
  m_btnSave = new QPushButton("Save", w);
  m_btnStart = new QPushButton("Start", w);

  static constexpr const char* kRows[4] = {"FWHM", "SNR", "Sensitivity", "Granularity"};
  grid->addWidget(new QLabel("Start", w), 0, 1);
  grid->addWidget(new QLabel("Stop", w), 0, 2);
  grid->addWidget(new QLabel("Step", w), 0, 3);
  for (int row = 0; row < 4; ++row) {
    grid->addWidget(new QLabel(kRows[row], w), row + 1, 0);
    // Fields 0 to 11 fill the grid row by row. The SNR step has row 1 and col 2, so it is field 3
    // * 1 + 2 = 5 and sits in grid row 2, column 3.
    for (int col = 0; col < 3; ++col) grid->addWidget(m_fields[static_cast<size_t>(3 * row + col)], row + 1, col + 1);
  }
  grid->addWidget(new QLabel("FWHM unit", w), 5, 0);
  grid->addWidget(m_chkFWHM_Pixels, 5, 1);
  grid->addWidget(m_chkFWHM_Arcseconds, 5, 2);
  grid->addWidget(m_chkMag, 5, 3);
  grid->addWidget(new QLabel("Injected speed (arcsec/min)", w), 6, 0);
  // The last two fields, 12 and 13, lie outside the range grid. The order of m_fields must stay
  // that of the dialog object's texts, as both are matched by index alone.
  grid->addWidget(m_fields[12], 6, 1);
  grid->addWidget(new QLabel("Injected PA (deg)", w), 6, 2);
  grid->addWidget(m_fields[13], 6, 3);
  grid->addWidget(new QLabel("Targets per loop", w), 7, 0);
  grid->addWidget(m_txtNumTargetsPerLoop, 7, 1);
  for (int slot = 0; slot < kEvalSlotCount; ++slot) {
    // Slots start at grid row 8 and the slot label has row 13, which leaves rows 8 to 12 for five
    // slots; a sixth would overlap the label.
    grid->addWidget(m_chkSlots[static_cast<size_t>(slot)], 8 + slot, 0, 1, 2);
  }
  grid->addWidget(new QLabel("Slot label", w), 13, 0);
  grid->addWidget(m_txtSlotLabel, 13, 1, 1, 3);
  grid->addWidget(m_btnLoad, 14, 1);
  grid->addWidget(m_btnSave, 14, 2);
  grid->addWidget(m_btnStart, 14, 3);
  w->resize(560, 480);

  connect(m_chkFWHM_Arcseconds, &QCheckBox::clicked, this, [this] { onChkFWHM_Arcseconds(); });
  connect(m_chkFWHM_Pixels, &QCheckBox::clicked, this, [this] { onChkFWHM_Pixels(); });
  connect(m_chkMag, &QCheckBox::clicked, this, [this] { onChkMag(); });
  for (int slot = 0; slot < kEvalSlotCount; ++slot) {
    // The slot is captured by value, because the loop variable is gone by the time a click
    // arrives.
    connect(m_chkSlots[static_cast<size_t>(slot)], &QCheckBox::clicked, this, [this, slot] { onChkSlot(slot); });
  }
  connect(m_btnLoad, &QPushButton::clicked, this, [this] { onLoad(); });
  connect(m_btnSave, &QPushButton::clicked, this, [this] { onSave(); });
  connect(m_btnStart, &QPushButton::clicked, this, [this] { onStart(); });
}

// Reads the texts as typed, without checking them. The loop runs over the size of texts and
// indexes m_fields unchecked, so texts must not grow beyond the fourteen fields.
CEvalThresholdsDlg::FieldTexts WndEvalThresholds::FieldTexts() const {
  CEvalThresholdsDlg::FieldTexts texts;
  for (size_t k = 0; k < texts.size(); ++k) texts[k] = m_fields[k]->text().toStdString();
  return texts;
}

void WndEvalThresholds::SettingsToControls() {
  const CEvalThresholdsDlg::FieldTexts texts = m_pDlg->GetFieldTexts();
  for (size_t k = 0; k < texts.size(); ++k) m_fields[k]->setText(QString::fromStdString(texts[k]));
  // A constant text in a read-only field; FieldTexts does not read it back.
  m_txtNumTargetsPerLoop->setText("100");
  UpdateChecks();
  UpdateSlotLabel();
}

// Redraws the boxes and slot titles but not the slot label field, so a label being typed survives
// a click on a unit or magnitude box. fwhmPixels 0 checks Arcseconds and 1 checks Pixels. With
// slot 2 selected only the third slot box is checked, even if the user clicked the selected box
// and Qt had cleared it.
void WndEvalThresholds::UpdateChecks() {
  const SETTINGS_EVAL_THRESHOLDS& s = m_pDlg->GetSettings();
  m_chkFWHM_Arcseconds->setChecked(s.fwhmPixels == 0);
  m_chkFWHM_Pixels->setChecked(s.fwhmPixels == 1);
  m_chkMag->setChecked(s.magMeasured != 0);
  for (int slot = 0; slot < kEvalSlotCount; ++slot) {
    QCheckBox* box = m_chkSlots[static_cast<size_t>(slot)];
    box->setChecked(slot == m_pDlg->GetSelectedSlot());
    box->setText(QString::fromStdString(m_pDlg->GetSlotTitle(slot)));
  }
}

void WndEvalThresholds::UpdateSlotLabel() {
  m_txtSlotLabel->setText(QString::fromStdString(m_pDlg->GetSlotLabel()));
}

void WndEvalThresholds::onChkFWHM_Arcseconds() {
  m_pDlg->OnFWHMInArcseconds();
  UpdateChecks();
}

void WndEvalThresholds::onChkFWHM_Pixels() {
  m_pDlg->OnFWHMInPixels();
  UpdateChecks();
}

void WndEvalThresholds::onChkMag() {
  m_pDlg->OnMagnitudes();
  UpdateChecks();
}

// Selecting a slot replaces the label text but leaves the fourteen fields as they are; they change
// only when a load succeeds.
void WndEvalThresholds::onChkSlot(int slot) {
  m_pDlg->OnSelectSlot(slot);
  UpdateChecks();
  UpdateSlotLabel();
}

void WndEvalThresholds::onLoad() {
  // When OnLoad returns false the typed texts stay untouched.
  if (m_pDlg->OnLoad()) SettingsToControls();
}

void WndEvalThresholds::onSave() {
  // After a successful save the slot titles are read again, since the label was passed along with
  // the fields.
  if (m_pDlg->OnSave(FieldTexts(), m_txtSlotLabel->text().toStdString())) UpdateChecks();
}

void WndEvalThresholds::onStart() {
  // The texts go to OnStart even without a host. The evaluation starts only if OnStart accepts
  // them and a host exists, and the test order keeps that sequence.
  if (m_pDlg->OnStart(FieldTexts()) && m_pHost) m_pHost->StartEvaluation();
}
