// The apply-background tool's window.
#include "processing/windows/wnd_img_apply_bkgnd.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/window_catalog.h"

WndImgApplyBkgnd::WndImgApplyBkgnd(std::string windowNibName, std::unique_ptr<ImgRegionToolHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndImgApplyBkgnd::~WndImgApplyBkgnd() = default;

void WndImgApplyBkgnd::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_img_apply_bkgnd");
  m_pDlg = std::make_unique<CImgApplyBkgndDlg>(m_pHost.get());
  m_pDlg->SetWnd(this);

  auto* layout = new QVBoxLayout(w);
  auto* noise = new QHBoxLayout;
  noise->addWidget(new QLabel("Noise", w));
  m_sliderNoise = new QSlider(Qt::Horizontal, w);
  m_sliderNoise->setRange(0, 1000);
  noise->addWidget(m_sliderNoise, 1);
  m_txtNoise = new QLabel(w);
  noise->addWidget(m_txtNoise);
  layout->addLayout(noise);
  m_chkImgCur = new QCheckBox("Current image", w);
  m_chkImgSel = new QCheckBox("Selected images", w);
  m_chkImgAll = new QCheckBox("All images", w);
  for (QCheckBox* box : {m_chkImgCur.data(), m_chkImgSel.data(), m_chkImgAll.data()}) layout->addWidget(box);
  auto* buttons = new QHBoxLayout;
  m_btnApplyBkgnd = new QPushButton("Apply", w);
  m_btnRevert = new QPushButton("Revert", w);
  m_btnRedo = new QPushButton("Redo", w);
  buttons->addWidget(m_btnApplyBkgnd);
  buttons->addWidget(m_btnRevert);
  buttons->addWidget(m_btnRedo);
  layout->addLayout(buttons);

  connect(m_sliderNoise, &QSlider::valueChanged, this, [this](int position) {
    m_pDlg->OnSliderNoise(position);
    updateControls();
  });
  const std::pair<QCheckBox*, int> modes[] = {{m_chkImgCur, kApplyBkgndCurrentImage},
                                              {m_chkImgSel, kApplyBkgndSelectedImages},
                                              {m_chkImgAll, kApplyBkgndAllImages}};
  for (const auto& [box, mode] : modes) {
    connect(box, &QCheckBox::clicked, this, [this, mode = mode] {
      m_pDlg->SetImageMode(mode);
      updateControls();
    });
  }
  connect(m_btnApplyBkgnd, &QPushButton::clicked, this, [this] {
    m_pDlg->OnApplyBkgnd();
    updateControls();
  });
  connect(m_btnRevert, &QPushButton::clicked, this, [this] {
    m_pDlg->OnRevert();
    updateControls();
  });
  connect(m_btnRedo, &QPushButton::clicked, this, [this] {
    m_pDlg->OnRedo();
    updateControls();
  });
  m_sliderNoise->installEventFilter(this);

  m_pDlg->OnInitDialog();
  updateControls();
}

void WndImgApplyBkgnd::updateControls() {
  const QSignalBlocker block(m_sliderNoise);
  m_sliderNoise->setValue(m_pDlg->NoiseSliderPosition());
  m_txtNoise->setText(QString::fromStdString(m_pDlg->NoiseText()));
  const int mode = m_pDlg->GetSettings().nImageMode;
  m_chkImgCur->setChecked(mode == kApplyBkgndCurrentImage);
  m_chkImgSel->setChecked(mode == kApplyBkgndSelectedImages);
  m_chkImgAll->setChecked(mode == kApplyBkgndAllImages);
  m_btnRevert->setEnabled(m_pDlg->IsRevertEnabled());
  m_btnRedo->setEnabled(m_pDlg->IsRedoEnabled());
}

bool WndImgApplyBkgnd::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_sliderNoise && event->type() == QEvent::MouseButtonDblClick && m_pDlg) {
    m_pDlg->ResetNoise();
    updateControls();
    return true;
  }
  return MyWindowController::eventFilter(watched, event);
}

void WndImgApplyBkgnd::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}
