// The sky-survey overlay window.
#include "astrometry/windows/wnd_view_poss.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "core/window_catalog.h"
#include "ui/windows/double_clicked_slider.h"

namespace {

// Links the overlay's sliders, fields and mode list to the logic in both directions. User input
// reaches CViewPOSSDlg through onHScroll and the connected lambdas; the logic answers through the
// Set methods and AddStatusText. While the logic moves a slider or the mode list, m_bFilling is
// set so that the resulting signal is not taken for user input. Slider, field and range entry i
// all belong to SurveyControl value i, so the enum, the table and both arrays must keep one order.
struct SliderSpec {
  const char* label;
  int maximum;
};
// Ranges of the sliders in the order of SurveyControl.
constexpr SliderSpec kSliders[kSurveyControlCount] = {
    {"Shift X", 2000}, {"Shift Y", 2000}, {"Rotation", 3600}, {"Scale", 1000}, {"Transparency", 1000}};

// The position in this list is the mode index exchanged with the logic: "Blink (100ms)" is 3 and
// "Fade (300ms)" is 12. Inserting or moving an item changes the meaning of the indexes after it.
constexpr const char* kModeItems[] = {
    "Disable",        "Difference",      "Transparent",     "Blink (100ms)",   "Blink (200ms)",   "Blink (300ms)",
    "Blink (400ms)",  "Blink (500ms)",   "Blink (750ms)",   "Blink (1000ms)",  "Blink (1500ms)",  "Blink (2000ms)",
    "Fade (300ms)",   "Fade (600ms)",    "Fade (900ms)",    "Fade (1200ms)",   "Fade (1500ms)",   "Fade (2250ms)",
    "Fade (3000ms)",  "Fade (4500ms)",   "Fade (6000ms)"};

}  // namespace

WndViewPOSS::WndViewPOSS(std::string windowNibName, std::unique_ptr<ViewPOSSHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndViewPOSS::~WndViewPOSS() = default;

void WndViewPOSS::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  // The controls come before the logic because the Set methods silently skip a missing control;
  // values the logic sets earlier would be lost.
  initControls();
  w->setFrameAutosaveName("autosave_wnd_view_poss");
  m_pDlgViewPOSS = std::make_unique<CViewPOSSDlg>(this, m_pHost.get());
  m_pDlgViewPOSS->SetWnd(this);
  m_pDlgViewPOSS->OnInitDialog();
}

void WndViewPOSS::initControls() {
  MyWindow* w = window();
  auto* layout = new QVBoxLayout(w);
  m_txtStatus = new MyTextView(w);
  layout->addWidget(m_txtStatus, 1);
  auto* grid = new QGridLayout;
  for (int i = 0; i < kSurveyControlCount; ++i) {
    auto* slider = new MySlider(Qt::Horizontal, w);
    slider->setRange(0, kSliders[i].maximum);
    slider->setMinimumWidth(260);
    // Lets eventFilter see a double click before the slider handles it.
    slider->installEventFilter(this);
    connect(slider, &QSlider::valueChanged, this, [this, slider] { onHScroll(slider, false); });
    connect(slider, &MySlider::action, this, [this, slider] { onHScroll(slider, false); });
    auto* field = new QLineEdit(w);
    field->setMaximumWidth(80);
    const auto control = static_cast<SurveyControl>(i);
    // Qt emits textEdited for the user's typing but not for setText, so SetFieldText can write a
    // field without raising m_bFilling.
    connect(field, &QLineEdit::textEdited, this, [this, control](const QString& text) {
      if (m_pDlgViewPOSS && !m_bFilling) m_pDlgViewPOSS->OnText(control, text.toStdString());
    });
    m_sliders[static_cast<size_t>(i)] = slider;
    m_fields[static_cast<size_t>(i)] = field;
    grid->addWidget(new QLabel(kSliders[i].label, w), i, 0);
    grid->addWidget(slider, i, 1);
    grid->addWidget(field, i, 2);
  }
  m_comboMode = new QComboBox(w);
  for (const char* item : kModeItems) m_comboMode->addItem(item);
  // Qt emits activated only for a user's choice, even when the same item is picked again, and not
  // for setCurrentIndex.
  connect(m_comboMode, &QComboBox::activated, this, [this](int index) {
    if (m_pDlgViewPOSS && !m_bFilling) m_pDlgViewPOSS->OnModeChanged(index);
  });
  grid->addWidget(new QLabel("Mode", w), kSurveyControlCount, 0);
  grid->addWidget(m_comboMode, kSurveyControlCount, 1, 1, 2);
  layout->addLayout(grid);
  w->resize(520, 420);
}

void WndViewPOSS::onHScroll(MySlider* slider, bool doubleClick) {
  // Drops signals caused by the logic's own writes, and those arriving before the logic exists or
  // after doClose.
  if (m_bFilling || !m_pDlgViewPOSS) return;
  for (int i = 0; i < kSurveyControlCount; ++i) {
    // The slider is found by its address, and its position gives the control; a slider that is not
    // in the array has no effect.
    if (m_sliders[static_cast<size_t>(i)] != slider) continue;
    const auto control = static_cast<SurveyControl>(i);
    if (doubleClick) {
      m_pDlgViewPOSS->ResetValue(control);
    } else {
      m_pDlgViewPOSS->OnSlider(control, slider->value());
    }
    return;
  }
}

bool WndViewPOSS::eventFilter(QObject* watched, QEvent* event) {
  if (MySlider* slider = DoubleClickedSlider(watched, event, m_sliders)) {
    onHScroll(slider, true);
    // Returning true ends the event here, so the slider does not also treat the double click as a
    // press that moves its handle.
    return true;
  }
  return MyWindowController::eventFilter(watched, event);
}

void WndViewPOSS::doClose() {
  // The logic stops its animation and frees the cut-out; the viewer then draws no overlay.
  m_pDlgViewPOSS.reset();
  if (m_pHost) m_pHost->RefreshImgViewer();
  MyWindowController::doClose();
}

void WndViewPOSS::SetSliderPosition(SurveyControl control, double position) {
  MySlider* slider = m_sliders[static_cast<size_t>(control)];
  // The pointer is a QPointer, so it is null before initControls and also once Qt has deleted the
  // slider.
  if (!slider) return;
  m_bFilling = true;
  // Rounds to the nearest step, halves away from zero: 12.5 becomes 13. QSlider then limits the
  // value to its range, so 2000.6 for Shift X becomes 2001 and shows as 2000. As m_bFilling is
  // set, that rounded or limited value is not reported back to the logic.
  slider->setValue(static_cast<int>(std::lround(position)));
  m_bFilling = false;
}

void WndViewPOSS::SetFieldText(SurveyControl control, const std::string& text) {
  QLineEdit* field = m_fields[static_cast<size_t>(control)];
  if (field) field->setText(QString::fromStdString(text));
}

void WndViewPOSS::SetModeIndex(int index) {
  if (!m_comboMode) return;
  m_bFilling = true;
  m_comboMode->setCurrentIndex(index);
  m_bFilling = false;
}

void WndViewPOSS::AddStatusText(const std::string& text) {
  if (!m_txtStatus) return;
  m_txtStatus->addText(text);
  m_txtStatus->scrollToBottom();
}
