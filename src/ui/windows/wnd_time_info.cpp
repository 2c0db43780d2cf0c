// The details sheet of an observatory profile.
#include "ui/windows/wnd_time_info.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdlib>

#include "core/format_text.h"
#include "core/message_box.h"
#include "core/window_catalog.h"
#include "core/windows/dialog_button_row.h"

namespace {

// The longest text the sheet reads from a field.
constexpr int kTimeInfoTextLimit = 255;

// A field's text as a number, read as far as it makes one (0 for none).
double TimeInfoFieldValue(const QLineEdit* field) {
  // Text beyond the limit is cut off before parsing. atof stops at the first character that does
  // not fit, so "1.5 s" gives 1.5, while "abc" and an empty field give 0.
  const std::string text = field->text().left(kTimeInfoTextLimit).toStdString();
  return std::atof(text.c_str());
}

void SetTimeInfoField(QLineEdit* field, const char* format, double value) {
  field->setText(QString::fromStdString(FormatText(format, value)));
}

}  // namespace

// Fills the record at once, so the sheet has defined values to show even if applyObsInfo is not
// called before loading.
WndTimeInfo::WndTimeInfo(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {
  InitObservatoryInfo(m_settings);
}

WndTimeInfo::~WndTimeInfo() = default;

void WndTimeInfo::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  BuildControls();
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  setModal(true);
  // Starts with the same code as onCancel, so only onFinished reports success.
  setReturnCode(0);
  // Shows the record now, since an applyObsInfo made before loading could only store it.
  updateControls(true);
}

void WndTimeInfo::BuildControls() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  int row = 0;

  grid->addWidget(new QLabel("DATE-OBS marks the", w), row++, 0, 1, 2);
  m_chkBeginning = new QRadioButton("Beginning of Exposure", w);
  m_chkMiddle = new QRadioButton("Middle of Exposure", w);
  m_chkEnd = new QRadioButton("End of Exposure", w);
  auto* referenceGroup = new QButtonGroup(w);
  int reference = 0;
  for (QRadioButton* b : {m_chkBeginning, m_chkMiddle, m_chkEnd}) {
    referenceGroup->addButton(b);
    grid->addWidget(b, row++, 0, 1, 2);
    // The number is captured by value, giving the buttons 0, 1 and 2 in list order, the values
    // updateControls compares against. The clicked signal comes from the user and not from
    // setChecked, so updateControls does not call back in here.
    connect(b, &QRadioButton::clicked, this, [this, reference] { onRadioDateObsReference(reference); });
    ++reference;
  }

  // Adds a row whose check box switches its field. The pointer to member says which flag of the
  // record the box stands for, so one onToggle serves all six rows.
  const auto addSwitchedField = [&](const char* caption, QCheckBox** box, QLineEdit** field,
                                    bool OBSERVATORY_INFO::*flag) {
    *box = new QCheckBox(caption, w);
    *field = new QLineEdit(w);
    grid->addWidget(*box, row, 0);
    grid->addWidget(*field, row++, 1);
    connect(*box, &QCheckBox::clicked, this, [this, flag] { onToggle(flag); });
  };
  const auto addField = [&](const char* caption, QLineEdit** field) {
    *field = new QLineEdit(w);
    grid->addWidget(new QLabel(caption, w), row, 0);
    grid->addWidget(*field, row++, 1);
  };
  addSwitchedField("DATE-OBS offset (s)", &m_chkOffset, &m_txtOffset, &OBSERVATORY_INFO::enable_date_obs_offset);
  addSwitchedField("Report rmsTime (s)", &m_chkRMSTime, &m_txtRMSTime, &OBSERVATORY_INFO::enable_rms_time);
  addSwitchedField("Report uncTime (s)", &m_chkUncTime, &m_txtUncTime, &OBSERVATORY_INFO::enable_unc_time);
  addField("Camera gain (e-/ADU)", &m_txtGain);
  addField("Readout noise (e-)", &m_txtReadout);
  addField("Thermal noise (e-/s)", &m_txtThermal);
  addSwitchedField("Apply Q factor", &m_chkApplyQFactor, &m_txtQFactor, &OBSERVATORY_INFO::apply_qfactor);
  addSwitchedField("Override BSCALE", &m_chkOverrideBScale, &m_txtBScale, &OBSERVATORY_INFO::override_bscale);
  addSwitchedField("Override BZERO", &m_chkOverrideBZero, &m_txtBZero, &OBSERVATORY_INFO::override_bzero);

  const auto addCombo = [&](const char* caption, QComboBox** combo, QStringList items) {
    *combo = new QComboBox(w);
    (*combo)->addItems(items);
    grid->addWidget(new QLabel(caption, w), row, 0);
    grid->addWidget(*combo, row++, 1);
  };
  // The item's position is the stored value, so the order of the texts matters: choosing "0.001 s"
  // stores 1.
  addCombo("Time stamp precision", &m_comboPrecisionTimestamp, {"0.01 s", "0.001 s", "0.0001 s"});
  addCombo("Position precision", &m_comboPrecisionPosition, {"Standard", "High"});
  addCombo("Magnitude precision", &m_comboPrecisionMagnitude, {"Standard", "High"});
  addCombo("Camera type", &m_comboCameraType, {"CCD", "CMOS"});
  // The activated signal reports choices by the user, not setCurrentIndex, so showing a record
  // does not write back into it.
  connect(m_comboPrecisionTimestamp, &QComboBox::activated, this, [this](int index) {
    if (index >= 0 && index < 3) m_settings.date_obs_precision = index;
  });
  connect(m_comboPrecisionPosition, &QComboBox::activated, this,
          [this](int index) { m_settings.position_precision = index == 0 ? 0 : 1; });
  connect(m_comboPrecisionMagnitude, &QComboBox::activated, this,
          [this](int index) { m_settings.magnitude_precision = index == 0 ? 0 : 1; });
  connect(m_comboCameraType, &QComboBox::activated, this,
          [this](int index) { m_settings.camera_type = index == 0 ? OBS_CAMERA_CCD : OBS_CAMERA_CMOS; });

  const DialogButtonRow buttons = MakeDialogButtonRow(w, "Cancel", "Finished");
  m_btnCancel = buttons.secondary;
  m_btnFinished = buttons.primary;
  grid->addLayout(buttons.layout, row, 0, 1, 2);
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });
  connect(m_btnFinished, &QPushButton::clicked, this, [this] { onFinished(); });
}

// Before the window is loaded there are no controls to update, so the record is only kept;
// windowDidLoad shows it later.
void WndTimeInfo::applyObsInfo(const OBSERVATORY_INFO& info) {
  m_settings = info;
  if (isWindowLoaded()) updateControls(true);
}

// Brings the controls in line with m_settings. With fillTexts false the fields keep what has been
// typed, which reaches the record only in validateInput: after typing 2.5 and clicking a check
// box, refilling would bring back the old number.
void WndTimeInfo::updateControls(bool fillTexts) {
  m_chkBeginning->setChecked(m_settings.date_obs_reference == 0);
  m_chkMiddle->setChecked(m_settings.date_obs_reference == 1);
  m_chkEnd->setChecked(m_settings.date_obs_reference == 2);
  const struct {
    QCheckBox* box;
    QLineEdit* field;
    bool on;
  } switched[] = {
      {m_chkOffset, m_txtOffset, m_settings.enable_date_obs_offset},
      {m_chkRMSTime, m_txtRMSTime, m_settings.enable_rms_time},
      {m_chkUncTime, m_txtUncTime, m_settings.enable_unc_time},
      {m_chkApplyQFactor, m_txtQFactor, m_settings.apply_qfactor},
      {m_chkOverrideBScale, m_txtBScale, m_settings.override_bscale},
      {m_chkOverrideBZero, m_txtBZero, m_settings.override_bzero},
  };
  // An unchecked row greys its field but keeps the text, and validateInput still reads it, so the
  // value survives switching the option off.
  for (const auto& s : switched) {
    s.box->setChecked(s.on);
    s.field->setEnabled(s.on);
  }
  if (fillTexts) {
    // The formats also set the precision that is kept, because validateInput reads the texts back:
    // an offset of 0.12345 shows as 0.123 and is stored as 0.123 on finishing.
    SetTimeInfoField(m_txtOffset, "%4.3f", m_settings.date_obs_offset);
    SetTimeInfoField(m_txtRMSTime, "%4.3f", m_settings.rms_time);
    SetTimeInfoField(m_txtUncTime, "%4.3f", m_settings.unc_time);
    SetTimeInfoField(m_txtGain, "%.2f", m_settings.camera_gain);
    SetTimeInfoField(m_txtReadout, "%.2f", m_settings.camera_readout_noise);
    SetTimeInfoField(m_txtThermal, "%.2f", m_settings.camera_thermal_noise);
    SetTimeInfoField(m_txtQFactor, "%.3f", m_settings.value_qfactor);
    SetTimeInfoField(m_txtBScale, "%.3f", m_settings.value_bscale);
    SetTimeInfoField(m_txtBZero, "%.3f", m_settings.value_bzero);
  }
  m_comboPrecisionTimestamp->setCurrentIndex(m_settings.date_obs_precision);
  m_comboPrecisionPosition->setCurrentIndex(m_settings.position_precision);
  m_comboPrecisionMagnitude->setCurrentIndex(m_settings.magnitude_precision);
  // The type is turned into a list position by subtracting the first constant, which needs
  // OBS_CAMERA_CMOS to be one above OBS_CAMERA_CCD.
  m_comboCameraType->setCurrentIndex(m_settings.camera_type - OBS_CAMERA_CCD);
}

void WndTimeInfo::onRadioDateObsReference(int reference) {
  m_settings.date_obs_reference = reference;
  updateControls(false);
}

// Flips the stored flag rather than reading the box. The two agree because updateControls sets
// every box from its flag after each change.
void WndTimeInfo::onToggle(bool OBSERVATORY_INFO::*flag) {
  m_settings.*flag = !(m_settings.*flag);
  updateControls(false);
}

// Reads the fields straight into m_settings and stops at the first refused value, so the numbers
// read before it are already stored while the later ones are not. The typed texts remain for
// correction.
bool WndTimeInfo::validateInput() {
  m_settings.date_obs_offset = TimeInfoFieldValue(m_txtOffset);
  m_settings.rms_time = TimeInfoFieldValue(m_txtRMSTime);
  // Only negative values are refused; 0 passes, and so does an empty field, which reads as 0. The
  // offset above has no such test and may be negative.
  if (m_settings.rms_time < 0) {
    MessageBox("Error", "'rmsTime' must be a positive value.", MessageBoxStyle::kCritical);
    return false;
  }
  m_settings.unc_time = TimeInfoFieldValue(m_txtUncTime);
  if (m_settings.unc_time < 0) {
    MessageBox("Error", "'uncTime' must be a positive value.", MessageBoxStyle::kCritical);
    return false;
  }
  m_settings.value_qfactor = TimeInfoFieldValue(m_txtQFactor);
  m_settings.value_bscale = TimeInfoFieldValue(m_txtBScale);
  m_settings.value_bzero = TimeInfoFieldValue(m_txtBZero);
  m_settings.camera_gain = TimeInfoFieldValue(m_txtGain);
  m_settings.camera_readout_noise = TimeInfoFieldValue(m_txtReadout);
  m_settings.camera_thermal_noise = TimeInfoFieldValue(m_txtThermal);
  return true;
}

void WndTimeInfo::onFinished() {
  // The code 1 is what RunObservatorySheet in the settings window needs to accept the record;
  // after a failed check the sheet stays open.
  if (validateInput()) endModal(1);
}

// Clicks may already have changed m_settings, but with code 0 the settings window leaves its own
// record alone.
void WndTimeInfo::onCancel() { endModal(0); }
