// The colour calibration window.
#include "processing/windows/wnd_color_calibration.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <utility>

#include "core/window_catalog.h"
#include "ui/windows/double_clicked_slider.h"

namespace {

// Presents ten sliders and passes their movement to CColorCalibrationDlg, which writes back
// through the view methods. A user's move runs through onHScroll to OnSliderMoved, while
// SetSliderPositions raises m_bFilling so that positions set by the logic do not return as moves.
// The widgets have to exist before the logic, which is handed this window as its view. The button
// and switch handlers look the logic up at each click, so they do nothing before it is created or
// after doClose has dropped it. The multipliers differ from the other sliders in range, 0 to 2000,
// and in their neutral position, 1000.
bool IsMultiplySlider(int which) { return which >= kColorSliderMulR && which <= kColorSliderMulB; }

}  // namespace

WndColorCalibration::WndColorCalibration(std::string windowNibName, std::unique_ptr<ColorCalibrationHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndColorCalibration::~WndColorCalibration() = default;

void WndColorCalibration::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  // Builds the widgets first, because the logic created below may call the view methods, and these
  // use the sliders, labels and boxes without testing for null.
  initSliders();
  w->setFrameAutosaveName("autosave_wnd_color_calibration");
  // The defaults of a new logic object: no slot is read when the window opens.
  m_pDlgColorCalibration = std::make_unique<CColorCalibrationDlg>(this, m_pHost.get());
  // SetWnd comes before OnInitDialog so that the logic already knows its window while it
  // initialises.
  m_pDlgColorCalibration->SetWnd(this);
  m_pDlgColorCalibration->OnInitDialog();
}

void WndColorCalibration::initSliders() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  // Indexed by the same i as m_sliders and m_texts, so the order of the labels has to follow the
  // slider indices. A new slider needs its label at the matching place.
  const char* names[kColorSliderCount] = {"Intensity", "Red",        "Green",     "Blue",     "Multiply red",
                                          "Multiply green", "Multiply blue", "Add red", "Add green", "Add blue"};
  m_chkTopEndBalance = new QCheckBox("Top-end balance", w);
  m_chkMultiply = new QCheckBox("Multiply", w);
  m_chkAdd = new QCheckBox("Add", w);
  int row = 0;
  for (int i = 0; i < kColorSliderCount; ++i) {
    // Each switch gets a full-width row just before the first slider of its group. This is why row
    // runs ahead of i and cannot be replaced by it.
    if (i == kColorSliderI) grid->addWidget(m_chkTopEndBalance, row++, 0, 1, 3);
    if (i == kColorSliderMulR) grid->addWidget(m_chkMultiply, row++, 0, 1, 3);
    if (i == kColorSliderAddR) grid->addWidget(m_chkAdd, row++, 0, 1, 3);
    auto* slider = new MySlider(Qt::Horizontal, w);
    // The range is set before the value because a slider clamps its value to the range. With 0 to
    // 2000 a multiplier's neutral 1000 lies in the middle, while the others have their neutral 0
    // at the left end.
    slider->setRange(0, IsMultiplySlider(i) ? 2000 : 1000);
    slider->setValue(0);
    slider->setMinimumWidth(240);
    // Lets eventFilter see the slider's events before the slider does, which is how double clicks
    // are caught.
    slider->installEventFilter(this);
    // Both signals end in the same handler. The lambda captures the pointer by value, since the
    // local variable is gone when the signal arrives.
    connect(slider, &QSlider::valueChanged, this, [this, slider] { onHScroll(slider, false); });
    connect(slider, &MySlider::action, this, [this, slider] { onHScroll(slider, false); });
    m_sliders[i] = slider;
    m_texts[i] = new QLabel(w);
    m_texts[i]->setMinimumWidth(50);
    grid->addWidget(new QLabel(names[i], w), row, 0);
    grid->addWidget(slider, row, 1);
    grid->addWidget(m_texts[i], row++, 2);
  }
  m_btnSave1 = new QPushButton("Save 1", w);
  m_btnSave2 = new QPushButton("Save 2", w);
  m_btnLoad1 = new QPushButton("Load 1", w);
  m_btnLoad2 = new QPushButton("Load 2", w);
  m_btnResetAll = new QPushButton("Reset All", w);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {m_btnSave1.data(), m_btnSave2.data(), m_btnLoad1.data(), m_btnLoad2.data()}) {
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  buttons->addWidget(m_btnResetAll);
  grid->addLayout(buttons, row, 0, 1, 3);
  w->resize(420, 420);

  // Turns a method of the logic into a click handler. It captures this and not the logic pointer,
  // because the logic does not exist yet when the connections are made.
  const auto logic = [this](void (CColorCalibrationDlg::*action)()) {
    return [this, action] {
      if (m_pDlgColorCalibration) (m_pDlgColorCalibration.get()->*action)();
    };
  };
  const auto slot = [this](void (CColorCalibrationDlg::*action)(int), int n) {
    return [this, action, n] {
      if (m_pDlgColorCalibration) (m_pDlgColorCalibration.get()->*action)(n);
    };
  };
  // Uses clicked and not toggled: setChecked does not emit clicked, so SetChecks can update the
  // boxes without calling the logic again.
  connect(m_chkTopEndBalance, &QCheckBox::clicked, this, logic(&CColorCalibrationDlg::OnTopEndToggled));
  connect(m_chkMultiply, &QCheckBox::clicked, this, logic(&CColorCalibrationDlg::OnMultiplyToggled));
  connect(m_chkAdd, &QCheckBox::clicked, this, logic(&CColorCalibrationDlg::OnAddToggled));
  connect(m_btnResetAll, &QPushButton::clicked, this, logic(&CColorCalibrationDlg::ResetAll));
  connect(m_btnSave1, &QPushButton::clicked, this, slot(&CColorCalibrationDlg::SaveSlot, 1));
  connect(m_btnSave2, &QPushButton::clicked, this, slot(&CColorCalibrationDlg::SaveSlot, 2));
  connect(m_btnLoad1, &QPushButton::clicked, this, slot(&CColorCalibrationDlg::LoadSlot, 1));
  connect(m_btnLoad2, &QPushButton::clicked, this, slot(&CColorCalibrationDlg::LoadSlot, 2));
}

void WndColorCalibration::onHScroll(MySlider* slider, bool doubleClick) {
  if (m_bFilling || !m_pDlgColorCalibration) return;
  if (doubleClick) {
    // The handler receives a pointer, so the index that decides the neutral position has to be
    // searched for. A double click on "Multiply green" gives 1000, one on "Green" gives 0.
    for (int i = 0; i < kColorSliderCount; ++i) {
      if (m_sliders[i] != slider) continue;
      // Holds back the slider's signals while it jumps. Otherwise a valueChanged would enter
      // onHScroll again and report the move a second time, besides the call at the end.
      const QSignalBlocker block(slider);
      slider->forcePos(IsMultiplySlider(i) ? 1000 : 0);
    }
  }
  m_pDlgColorCalibration->OnSliderMoved();
}

bool WndColorCalibration::eventFilter(QObject* watched, QEvent* event) {
  if (MySlider* slider = DoubleClickedSlider(watched, event, m_sliders)) {
    onHScroll(slider, true);
    // True consumes the double click, so the slider does not also handle it and move away from the
    // neutral position.
    return true;
  }
  return MyWindowController::eventFilter(watched, event);
}

void WndColorCalibration::doClose() {
  // From here on the viewer draws the unadjusted colours.
  m_pDlgColorCalibration.reset();
  MyWindowController::doClose();
}

void WndColorCalibration::SetSliderPositions(const ColorSliderPositions& positions) {
  // Without the flag, each changed slider would call OnSliderMoved while the later ones still held
  // their old positions, and the logic could read a mixture of both sets.
  m_bFilling = true;
  for (int i = 0; i < kColorSliderCount; ++i) m_sliders[i]->setValue(positions[i]);
  m_bFilling = false;
}

ColorSliderPositions WndColorCalibration::GetSliderPositions() const {
  ColorSliderPositions positions{};
  for (int i = 0; i < kColorSliderCount; ++i) positions[i] = m_sliders[i]->value();
  return positions;
}

void WndColorCalibration::SetValueTexts(const ColorSliderTexts& texts) {
  for (int i = 0; i < kColorSliderCount; ++i) m_texts[i]->setText(QString::fromStdString(texts[i]));
}

void WndColorCalibration::SetChecks(bool topEnd, bool multiply, bool add) {
  m_chkTopEndBalance->setChecked(topEnd);
  m_chkMultiply->setChecked(multiply);
  m_chkAdd->setChecked(add);
}
