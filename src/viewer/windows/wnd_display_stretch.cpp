// The display-stretch window.
#include "viewer/windows/wnd_display_stretch.h"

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

// Connects three sliders, a check box and two buttons to CDisplayStretchDlg, which writes
// positions, texts and the check state back through the DisplayStretchWindow methods. A user's
// move runs through onHScroll, which hands over all three positions at once; m_bFilling stops
// moves made by the logic from taking that path. The setters use the controls without a null test,
// so buildControls has to run before the logic is given its window.
constexpr int kStretchSliderMax = 2000;
constexpr int kStretchSliderNeutral = 1000;

}  // namespace

WndDisplayStretch::WndDisplayStretch(std::string windowNibName, std::unique_ptr<ViewerHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndDisplayStretch::~WndDisplayStretch() = default;

void WndDisplayStretch::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  buildControls();
  w->setFrameAutosaveName("autosave_wnd_display_stretch");
  // Built-in defaults: the saved file is read only by Load.
  m_pDlgDisplayStretch = std::make_unique<CDisplayStretchDlg>();
  m_pDlgDisplayStretch->SetWnd(this);
  m_pDlgDisplayStretch->SetWindow(this);
  // Comes last, when the controls exist and the logic knows the window it is to work with.
  m_pDlgDisplayStretch->InitWindow();
}

void WndDisplayStretch::buildControls() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  const char* names[3] = {"Min", "Max", "Add"};
  // Addresses of the members, so that one loop can fill them. Names, sliders and texts must stay
  // in the same order: index 1 is Max in all three.
  QPointer<MySlider>* sliders[3] = {&m_sliderMin, &m_sliderMax, &m_sliderAdd};
  QPointer<QLabel>* texts[3] = {&m_txtMin, &m_txtMax, &m_txtAdd};
  for (int row = 0; row < 3; ++row) {
    MySlider* slider = new MySlider(Qt::Horizontal, w);
    slider->setRange(0, kStretchSliderMax);
    // No signal is connected yet, so this does not count as a change.
    slider->setValue(kStretchSliderNeutral);
    slider->setMinimumWidth(240);
    slider->installEventFilter(this);
    connect(slider, &QSlider::valueChanged, this, [this, slider] { onHScroll(slider, false); });
    // Both signals take the same route. A move reported by both does no harm to the values, as
    // onHScroll reads the current positions each time.
    connect(slider, &MySlider::action, this, [this, slider] { onHScroll(slider, false); });
    *sliders[row] = slider;
    *texts[row] = new QLabel(w);
    (*texts[row])->setMinimumWidth(50);
    grid->addWidget(new QLabel(names[row], w), row, 0);
    grid->addWidget(slider, row, 1);
    grid->addWidget(*texts[row], row, 2);
  }
  m_chkHyperbolic = new QCheckBox("Hyperbolic stretch", w);
  grid->addWidget(m_chkHyperbolic, 3, 0, 1, 3);
  m_btnLoad = new QPushButton("Load", w);
  m_btnSave = new QPushButton("Save", w);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_btnLoad);
  buttons->addWidget(m_btnSave);
  grid->addLayout(buttons, 4, 0, 1, 3);
  w->resize(380, 180);

  connect(m_chkHyperbolic, &QCheckBox::clicked, this, [this] {
    if (m_pDlgDisplayStretch) m_pDlgDisplayStretch->OnHyperbolic();
  });
  connect(m_btnLoad, &QPushButton::clicked, this, [this] {
    if (m_pDlgDisplayStretch) m_pDlgDisplayStretch->OnLoad();
  });
  connect(m_btnSave, &QPushButton::clicked, this, [this] {
    if (m_pDlgDisplayStretch) m_pDlgDisplayStretch->OnSave();
  });
}

void WndDisplayStretch::onHScroll(MySlider* slider, bool doubleClick) {
  // Drops moves made by SetSliderPositions, and signals that come before the logic exists or after
  // doClose has removed it.
  if (m_bFilling || !m_pDlgDisplayStretch) return;
  if (doubleClick) {
    // Without the blocker forcePos could re-enter this method through valueChanged; the new
    // position is reported once, below.
    const QSignalBlocker block(slider);
    slider->forcePos(kStretchSliderNeutral);
  }
  m_pDlgDisplayStretch->OnSlidersChanged(m_sliderMin->value(), m_sliderMax->value(), m_sliderAdd->value());
}

bool WndDisplayStretch::eventFilter(QObject* watched, QEvent* event) {
  if (MySlider* slider = DoubleClickedSlider(watched, event, {m_sliderMin, m_sliderMax, m_sliderAdd})) {
    onHScroll(slider, true);
    return true;
  }
  return MyWindowController::eventFilter(watched, event);
}

// Once the logic is gone, the slider, check box and button handlers find a null pointer and do
// nothing.
void WndDisplayStretch::doClose() {
  // From here on the renderer finds no stretch and maps linearly.
  m_pDlgDisplayStretch.reset();
  MyWindowController::doClose();
}

void WndDisplayStretch::SetSliderPositions(int min, int max, int add) {
  // Without the flag each setValue would report a half-changed set. Going from 1000, 1000, 1000 to
  // 800, 1200, 1000, the first call would send 800 with the old maximum of 1000.
  m_bFilling = true;
  m_sliderMin->setValue(min);
  m_sliderMax->setValue(max);
  m_sliderAdd->setValue(add);
  m_bFilling = false;
}

void WndDisplayStretch::SetValueTexts(const std::string& min, const std::string& max, const std::string& add) {
  m_txtMin->setText(QString::fromStdString(min));
  m_txtMax->setText(QString::fromStdString(max));
  m_txtAdd->setText(QString::fromStdString(add));
}

// Needs no m_bFilling: setChecked does not emit clicked, so OnHyperbolic is not called.
void WndDisplayStretch::SetHyperbolicCheck(bool on) { m_chkHyperbolic->setChecked(on); }

void WndDisplayStretch::RefreshImgViewer() {
  if (m_pHost) m_pHost->RefreshImgViewer();
}
