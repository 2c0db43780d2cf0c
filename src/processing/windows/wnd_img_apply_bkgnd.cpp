// The apply-background tool's window.
#include "processing/windows/wnd_img_apply_bkgnd.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/window_catalog.h"
#include "processing/img_region_tool.h"

// The image modes are the region tools' image choices.
static_assert(kApplyBkgndCurrentImage == kRegionToolCurrentImage && kApplyBkgndSelectedImages == kRegionToolSelectedImages &&
              kApplyBkgndAllImages == kRegionToolAllImages);

// Connects a noise slider and the shared region-tool form to the dialog object that holds the
// settings and does the work. Each user action goes to the dialog first, then updateControls reads
// the state back, so the widgets show what the dialog accepted. The dialog must exist before a
// control can fire, because the handlers use it without a null check.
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
  m_form = AddRegionToolForm(layout, w, "Apply");

  // Connected once the label and the form exist, because the handler ends in updateControls, which
  // touches them all.
  connect(m_sliderNoise, &QSlider::valueChanged, this, [this](int position) {
    m_pDlg->OnSliderNoise(position);
    updateControls();
  });
  ConnectRegionToolForm(m_form, this,
                        {.choose = [this](int32_t mode) { m_pDlg->SetImageMode(mode); },
                         .act = [this] { m_pDlg->OnApplyBkgnd(); },
                         .revert = [this] { m_pDlg->OnRevert(); },
                         .redo = [this] { m_pDlg->OnRedo(); },
                         .refresh = [this] { updateControls(); }});
  m_sliderNoise->installEventFilter(this);

  // Runs before the first updateControls, so the controls open with the state the dialog has set
  // up.
  m_pDlg->OnInitDialog();
  updateControls();
}

void WndImgApplyBkgnd::updateControls() {
  // Without the block, setValue would emit valueChanged and send the position back into
  // OnSliderNoise, which calls this method again.
  const QSignalBlocker block(m_sliderNoise);
  m_sliderNoise->setValue(m_pDlg->NoiseSliderPosition());
  m_txtNoise->setText(QString::fromStdString(m_pDlg->NoiseText()));
  m_form.show(m_pDlg->GetSettings().nImageMode, m_pDlg->IsRevertEnabled(), m_pDlg->IsRedoEnabled());
}

bool WndImgApplyBkgnd::eventFilter(QObject* watched, QEvent* event) {
  // The dialog is tested because the slider can still deliver events after doClose has released
  // it. Returning true uses up the double click, so the slider does not also handle it.
  if (watched == m_sliderNoise && event->type() == QEvent::MouseButtonDblClick && m_pDlg) {
    m_pDlg->ResetNoise();
    updateControls();
    return true;
  }
  return MyWindowController::eventFilter(watched, event);
}

void WndImgApplyBkgnd::doClose() {
  // The dialog is already gone here, while the host it borrowed still belongs to this window.
  m_pDlg.reset();
  MyWindowController::doClose();
}
