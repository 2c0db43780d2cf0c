// The subtract-signal tool's window.
#include "processing/windows/wnd_img_sub_signal.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/window_catalog.h"

// Links two sliders and the shared region-tool form to a dialog object that owns the settings and
// carries out the subtraction. Input follows one path: the handler passes it to the dialog, then
// updateControls copies the dialog's state to all the widgets. Double clicks take a separate route
// through the event filter and reset just the slider that was hit. The dialog is created before
// the controls are connected and released before the base class closes the window.
WndImgSubSignal::WndImgSubSignal(std::string windowNibName, std::unique_ptr<ImgRegionToolHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndImgSubSignal::~WndImgSubSignal() = default;

void WndImgSubSignal::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_img_sub_signal");
  m_pDlg = std::make_unique<CImgSubSignalDlg>(m_pHost.get());
  m_pDlg->SetWnd(this);

  auto* layout = new QVBoxLayout(w);
  auto* sliders = new QGridLayout;
  // Builds one row of caption, slider and value label. The slider and label are taken by
  // reference, so the new widgets land in the members that updateControls and eventFilter use
  // later. Each slider is also given this window as its event filter.
  auto addSlider = [&](int row, const char* caption, QPointer<QSlider>& slider, QPointer<QLabel>& text) {
    sliders->addWidget(new QLabel(caption, w), row, 0);
    slider = new QSlider(Qt::Horizontal, w);
    slider->setRange(0, 1000);
    slider->installEventFilter(this);
    sliders->addWidget(slider, row, 1);
    text = new QLabel(w);
    sliders->addWidget(text, row, 2);
  };
  addSlider(0, "Noise", m_sliderNoise, m_txtNoise);
  addSlider(1, "Subtraction coefficient", m_sliderSubCoefficient, m_txtSubCoefficient);
  sliders->setColumnStretch(1, 1);
  layout->addLayout(sliders);
  m_form = AddRegionToolForm(layout, w, "Subtract");

  // Both connections wait until the two rows and the form are built, since moving either slider
  // refreshes every control.
  connect(m_sliderNoise, &QSlider::valueChanged, this, [this](int position) {
    m_pDlg->OnSliderNoise(position);
    updateControls();
  });
  connect(m_sliderSubCoefficient, &QSlider::valueChanged, this, [this](int position) {
    m_pDlg->OnSliderSubCoefficient(position);
    updateControls();
  });
  ConnectRegionToolForm(m_form, this,
                        {.choose = [this](int32_t target) { m_pDlg->SetTargetImages(target); },
                         .act = [this] { m_pDlg->Subtract(); },
                         .revert = [this] { m_pDlg->OnRevertChanges(); },
                         .redo = [this] { m_pDlg->OnRedoChanges(); },
                         .refresh = [this] { updateControls(); }});

  m_pDlg->OnInitDialog();
  updateControls();
}

void WndImgSubSignal::updateControls() {
  // Both sliders are blocked because both are set below. Otherwise moving one could trigger the
  // other's handler and write a position back to the dialog that the user did not choose.
  const QSignalBlocker blockNoise(m_sliderNoise);
  const QSignalBlocker blockCoefficient(m_sliderSubCoefficient);
  m_sliderNoise->setValue(m_pDlg->NoiseSliderPosition());
  m_txtNoise->setText(QString::fromStdString(m_pDlg->NoiseText()));
  m_sliderSubCoefficient->setValue(m_pDlg->SubCoefficientSliderPosition());
  m_txtSubCoefficient->setText(QString::fromStdString(m_pDlg->SubCoefficientText()));
  m_form.show(m_pDlg->GetSettings().nTargetImages, m_pDlg->IsRevertEnabled(), m_pDlg->IsRedoEnabled());
}

bool WndImgSubSignal::eventFilter(QObject* watched, QEvent* event) {
  // Other events, and all events after the dialog is released, go on to the base class.
  if (event->type() == QEvent::MouseButtonDblClick && m_pDlg &&
      (watched == m_sliderNoise || watched == m_sliderSubCoefficient)) {
    if (watched == m_sliderNoise) {
      m_pDlg->ResetNoise();
    } else {
      m_pDlg->ResetSubCoefficient();
    }
    // The reset changes only the dialog's value, so the slider and its text must be refreshed from
    // it here.
    updateControls();
    return true;
  }
  return MyWindowController::eventFilter(watched, event);
}

void WndImgSubSignal::doClose() {
  // Once this is null, eventFilter no longer acts on double clicks.
  m_pDlg.reset();
  MyWindowController::doClose();
}
