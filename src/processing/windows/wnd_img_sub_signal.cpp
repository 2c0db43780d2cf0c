// The subtract-signal tool's window.
#include "processing/windows/wnd_img_sub_signal.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/window_catalog.h"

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
  m_chkCurImg = new QCheckBox("Current image", w);
  m_chkSelImg = new QCheckBox("Selected images", w);
  m_chkAllImg = new QCheckBox("All images", w);
  for (QCheckBox* box : {m_chkCurImg.data(), m_chkSelImg.data(), m_chkAllImg.data()}) layout->addWidget(box);
  auto* buttons = new QHBoxLayout;
  m_btnSubtract = new QPushButton("Subtract", w);
  m_btnRevert = new QPushButton("Revert", w);
  m_btnRedo = new QPushButton("Redo", w);
  buttons->addWidget(m_btnSubtract);
  buttons->addWidget(m_btnRevert);
  buttons->addWidget(m_btnRedo);
  layout->addLayout(buttons);

  connect(m_sliderNoise, &QSlider::valueChanged, this, [this](int position) {
    m_pDlg->OnSliderNoise(position);
    updateControls();
  });
  connect(m_sliderSubCoefficient, &QSlider::valueChanged, this, [this](int position) {
    m_pDlg->OnSliderSubCoefficient(position);
    updateControls();
  });
  const std::pair<QCheckBox*, int32_t> targets[] = {{m_chkCurImg, kRegionToolCurrentImage},
                                                    {m_chkSelImg, kRegionToolSelectedImages},
                                                    {m_chkAllImg, kRegionToolAllImages}};
  for (const auto& [box, target] : targets) {
    connect(box, &QCheckBox::clicked, this, [this, target = target] {
      m_pDlg->SetTargetImages(target);
      updateControls();
    });
  }
  connect(m_btnSubtract, &QPushButton::clicked, this, [this] {
    m_pDlg->Subtract();
    updateControls();
  });
  connect(m_btnRevert, &QPushButton::clicked, this, [this] {
    m_pDlg->OnRevertChanges();
    updateControls();
  });
  connect(m_btnRedo, &QPushButton::clicked, this, [this] {
    m_pDlg->OnRedoChanges();
    updateControls();
  });

  m_pDlg->OnInitDialog();
  updateControls();
}

void WndImgSubSignal::updateControls() {
  const QSignalBlocker blockNoise(m_sliderNoise);
  const QSignalBlocker blockCoefficient(m_sliderSubCoefficient);
  m_sliderNoise->setValue(m_pDlg->NoiseSliderPosition());
  m_txtNoise->setText(QString::fromStdString(m_pDlg->NoiseText()));
  m_sliderSubCoefficient->setValue(m_pDlg->SubCoefficientSliderPosition());
  m_txtSubCoefficient->setText(QString::fromStdString(m_pDlg->SubCoefficientText()));
  const int32_t target = m_pDlg->GetSettings().nTargetImages;
  m_chkCurImg->setChecked(target == kRegionToolCurrentImage);
  m_chkSelImg->setChecked(target == kRegionToolSelectedImages);
  m_chkAllImg->setChecked(target == kRegionToolAllImages);
  m_btnRevert->setEnabled(m_pDlg->IsRevertEnabled());
  m_btnRedo->setEnabled(m_pDlg->IsRedoEnabled());
}

bool WndImgSubSignal::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick && m_pDlg &&
      (watched == m_sliderNoise || watched == m_sliderSubCoefficient)) {
    if (watched == m_sliderNoise) {
      m_pDlg->ResetNoise();
    } else {
      m_pDlg->ResetSubCoefficient();
    }
    updateControls();
    return true;
  }
  return MyWindowController::eventFilter(watched, event);
}

void WndImgSubSignal::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}
