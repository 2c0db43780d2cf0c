// The period search window.
#include "lightcurve/windows/wnd_period_search.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/my_window.h"
#include "lightcurve/period_units.h"
#include "ui/windows/my_slider.h"

// Lays out the period search form and relays edits, clicks and slider moves to CPeriodSearchDlg,
// which answers through the Set methods. Text fields are addressed by a PeriodSearchField value
// that field() maps to a widget. Text and slider signals also fire when the program changes the
// value, so m_bFilling marks such changes and keeps them from echoing back to the logic. The logic
// is created after the widgets and initialised only when the connections are in place.
WndPeriodSearch::WndPeriodSearch(std::string windowNibName, std::unique_ptr<PeriodSearchHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndPeriodSearch::~WndPeriodSearch() = default;

void WndPeriodSearch::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  auto* form = new QFormLayout;
  _txtStart = new QLineEdit(w);
  _txtStop = new QLineEdit(w);
  _txtNumSteps = new QLineEdit(w);
  _txtStepSize = new QLineEdit(w);
  _txtStepSize->setReadOnly(true);
  _comboFitOrder = new QComboBox(w);
  // Indexes start at 0 and orders at 1, so index 0 is order 1 and index 99 is order 100.
  // OnPopUpFitOrder and SetFitOrderIndex both deal in the index.
  for (int order = 1; order <= 100; ++order) _comboFitOrder->addItem(QString::number(order));
  _comboTimeUnit = new QComboBox(w);
  // The unit at kTimeUnitSeconds gets index 0 and the rest follow in constant order; OnTimeUnit
  // receives this index.
  for (int unit = kTimeUnitSeconds; unit <= kTimeUnitYears; ++unit) _comboTimeUnit->addItem(GetTimeUnitCaption(unit));
  form->addRow("Start", _txtStart);
  form->addRow("Stop", _txtStop);
  form->addRow("Steps", _txtNumSteps);
  form->addRow("Step size", _txtStepSize);
  form->addRow("Fit order", _comboFitOrder);
  form->addRow("Time unit", _comboTimeUnit);
  layout->addLayout(form);

  auto* amp = new QHBoxLayout;
  _chkAmpThreshold = new QCheckBox("Amplitude threshold", w);
  _txtMinAmp = new QLineEdit(w);
  _txtMaxAmp = new QLineEdit(w);
  amp->addWidget(_chkAmpThreshold);
  amp->addWidget(_txtMinAmp);
  amp->addWidget(_txtMaxAmp);
  layout->addLayout(amp);

  auto* run = new QHBoxLayout;
  _btnFindPeriod = new QPushButton("Find Period", w);
  _progress = new QProgressBar(w);
  run->addWidget(_btnFindPeriod);
  run->addWidget(_progress, 1);
  layout->addLayout(run);

  auto* period = new QHBoxLayout;
  _txtPeriod = new QLineEdit(w);
  _txtPeriod->setMinimumWidth(120);
  for (size_t i = 0; i < kNudges.size(); ++i) {
    // The + flag prints a sign for positive steps too: 0.5 becomes "+0.5" and -0.05 stays "-0.05".
    _btnNudge[i] = new QPushButton(QString::asprintf("%+g", kNudges[i]), w);
    // With eight nudges this holds at i = 4, so the period field lands between the -0.01 and +0.01
    // buttons.
    if (i == kNudges.size() / 2) period->addWidget(_txtPeriod, 4);
    period->addWidget(_btnNudge[i], 1);
  }
  layout->addLayout(period);

  _boxShiftPhase = new QGroupBox(w);
  auto* shift = new QVBoxLayout(_boxShiftPhase);
  _sliderPhase = new MySlider(Qt::Horizontal, _boxShiftPhase);
  shift->addWidget(_sliderPhase);
  layout->addWidget(_boxShiftPhase);
  w->resize(520, 300);
  w->setFrameAutosaveName("autosave_wnd_period_search");

  m_pDlg = std::make_unique<CPeriodSearchDlg>(*m_pHost, this);
  m_pDlg->SetWnd(this);
  // Only these four fields report their edits. The step size is read-only, and the amplitude
  // limits are available to the logic through FieldText.
  const std::pair<QLineEdit*, PeriodSearchField> texts[] = {{_txtStart, PeriodSearchField::kStart},
                                                            {_txtStop, PeriodSearchField::kStop},
                                                            {_txtNumSteps, PeriodSearchField::kSteps},
                                                            {_txtPeriod, PeriodSearchField::kPeriod}};
  for (const auto& [edit, which] : texts) {
    connect(edit, &QLineEdit::textChanged, this, [this, which = which] {
      if (!m_bFilling && m_pDlg) m_pDlg->OnFieldChanged(which);
    });
  }
  // activated fires for a user's choice but not for setCurrentIndex, so the combo boxes need no
  // m_bFilling check.
  connect(_comboFitOrder, &QComboBox::activated, this, [this](int index) {
    if (m_pDlg) m_pDlg->OnPopUpFitOrder(index);
  });
  connect(_comboTimeUnit, &QComboBox::activated, this, [this](int index) {
    if (m_pDlg) m_pDlg->OnTimeUnit(index);
  });
  connect(_btnFindPeriod, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnFindPeriod();
  });
  for (size_t i = 0; i < kNudges.size(); ++i) {
    // delta is copied at connect time, since the loop index is gone when the button is clicked.
    connect(_btnNudge[i], &QPushButton::clicked, this, [this, delta = kNudges[i]] {
      if (m_pDlg) m_pDlg->NudgePeriod(delta);
    });
  }
  connect(_sliderPhase, &QSlider::valueChanged, this, [this](int value) {
    if (!m_bFilling && m_pDlg) m_pDlg->OnPhaseSlider(value);
  });
  connect(_chkAmpThreshold, &QCheckBox::clicked, this, [this](bool checked) {
    if (m_pDlg) m_pDlg->OnChkAmpThreshold(checked);
  });
  // setRange can move a slider's value into the new range and emit valueChanged; the flag stops
  // that from reaching OnPhaseSlider ahead of OnInitDialog.
  m_bFilling = true;
  _progress->setRange(0, 100);
  _sliderPhase->setRange(0, CPeriodSearchDlg::kSliderMax);
  m_bFilling = false;
  m_pDlg->OnInitDialog();
}

void WndPeriodSearch::doClose() {
  // reset() empties m_pDlg before the logic's destructor runs, so a signal raised during that
  // destructor finds null and is dropped.
  m_pDlg.reset();
  MyWindowController::doClose();
}

// Maps a field name to its widget; the result is also null when the widget has already been
// deleted, so callers test it.
QLineEdit* WndPeriodSearch::field(PeriodSearchField which) const {
  switch (which) {
    case PeriodSearchField::kStart: return _txtStart;
    case PeriodSearchField::kStop: return _txtStop;
    case PeriodSearchField::kSteps: return _txtNumSteps;
    case PeriodSearchField::kStepSize: return _txtStepSize;
    case PeriodSearchField::kPeriod: return _txtPeriod;
    case PeriodSearchField::kMinAmp: return _txtMinAmp;
    case PeriodSearchField::kMaxAmp: return _txtMaxAmp;
  }
  return nullptr;
}

void WndPeriodSearch::SetFieldText(PeriodSearchField which, const std::string& text) {
  // setText emits textChanged synchronously, while the flag is still up. The flag is a plain bool,
  // not a counter, so one guarded fill must not enclose another.
  m_bFilling = true;
  if (QLineEdit* edit = field(which)) edit->setText(QString::fromStdString(text));
  m_bFilling = false;
}

std::string WndPeriodSearch::FieldText(PeriodSearchField which) const {
  QLineEdit* edit = field(which);
  // A missing widget and an empty field both give an empty string.
  return edit != nullptr ? edit->text().toStdString() : std::string();
}

void WndPeriodSearch::SetFitOrderIndex(int index) {
  if (_comboFitOrder) _comboFitOrder->setCurrentIndex(index);
}

void WndPeriodSearch::SetTimeUnitIndex(int index) {
  if (_comboTimeUnit) _comboTimeUnit->setCurrentIndex(index);
}

void WndPeriodSearch::SetFindButton(const std::string& title, bool enabled) {
  if (!_btnFindPeriod) return;
  _btnFindPeriod->setText(QString::fromStdString(title));
  _btnFindPeriod->setEnabled(enabled);
}

void WndPeriodSearch::SetProgress(int percent) {
  // QProgressBar ignores values outside the 0 to 100 range set in windowDidLoad: 101 would leave
  // the bar as it was.
  if (_progress) _progress->setValue(percent);
}

void WndPeriodSearch::SetPhaseSlider(int value) {
  m_bFilling = true;
  // The slider clamps the value to 0 through kSliderMax.
  if (_sliderPhase) _sliderPhase->setValue(value);
  m_bFilling = false;
}

void WndPeriodSearch::SetShiftPhaseTitle(const std::string& title) {
  if (_boxShiftPhase) _boxShiftPhase->setTitle(QString::fromStdString(title));
}

void WndPeriodSearch::SetAmpThreshold(bool checked) {
  // setChecked does not emit clicked, so OnChkAmpThreshold is not run; the limit fields change
  // state only through SetAmpLimitsEnabled.
  if (_chkAmpThreshold) _chkAmpThreshold->setChecked(checked);
}

void WndPeriodSearch::SetAmpLimitsEnabled(bool enabled) {
  if (_txtMinAmp) _txtMinAmp->setEnabled(enabled);
  if (_txtMaxAmp) _txtMaxAmp->setEnabled(enabled);
}
