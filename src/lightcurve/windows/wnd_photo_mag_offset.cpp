// The magnitude offset window.
#include "lightcurve/windows/wnd_photo_mag_offset.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/text_values.h"
#include "core/window_catalog.h"

// Keeps a text field and a slider in step with one magnitude offset held by the logic object. An
// edit in either control goes to CPhotoMagOffsetDlg first, and showOffset then reads the result
// back into the widgets. The logic exists from windowDidLoad until doClose, so the input handlers
// test for it before they use it.
WndPhotoMagOffset::WndPhotoMagOffset(std::string windowNibName, std::unique_ptr<PhotoMagOffsetHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndPhotoMagOffset::~WndPhotoMagOffset() = default;

void WndPhotoMagOffset::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_mag_offset");
  m_pDlg = std::make_unique<CPhotoMagOffsetDlg>(m_pHost.get());
  m_pDlg->SetWnd(this);

  auto* layout = new QVBoxLayout(w);
  auto* row = new QHBoxLayout;
  m_txtOffset = new QLineEdit(w);
  m_sliderOffset = new QSlider(Qt::Horizontal, w);
  m_sliderOffset->setRange(m_pDlg->GetSliderMin(), m_pDlg->GetSliderMax());
  row->addWidget(m_txtOffset);
  row->addWidget(m_sliderOffset, 1);
  layout->addLayout(row);
  m_btnOK = new QPushButton("OK", w);
  layout->addWidget(m_btnOK);

  connect(m_txtOffset, &QLineEdit::textEdited, this, [this](const QString& text) {
    // The false leaves the text field alone, because rewriting it while the user types would
    // replace partial input. textEdited is not emitted by setText, so showOffset cannot loop back
    // into this handler.
    if (m_pDlg && m_pDlg->OnTextChanged(TextDoubleValue(text.toStdString()))) showOffset(false);
  });
  connect(m_sliderOffset, &QSlider::valueChanged, this, [this](int) { onHScroll(false); });
  connect(m_btnOK, &QPushButton::clicked, this, [this] { onOK(); });
  m_sliderOffset->installEventFilter(this);
  showOffset(true);
}

void WndPhotoMagOffset::showOffset(bool text) {
  // Without the blocker setValue would emit valueChanged, and onHScroll would hand the logic a
  // position the user never chose.
  const QSignalBlocker block(m_sliderOffset);
  m_sliderOffset->setValue(m_pDlg->SliderPosition());
  if (text) m_txtOffset->setText(QString::fromStdString(m_pDlg->OffsetText()));
}

void WndPhotoMagOffset::onHScroll(bool doubleClick) {
  if (!m_pDlg) return;
  if (doubleClick) {
    m_pDlg->OnSliderDoubleClick();
  } else {
    m_pDlg->OnSlider(m_sliderOffset->value());
  }
  // A refused change puts the slider back where the offset is.
  showOffset(true);
}

void WndPhotoMagOffset::onOK() {
  if (m_pDlg && m_pDlg->OnOK()) requestClose();
}

bool WndPhotoMagOffset::eventFilter(QObject* watched, QEvent* event) {
  const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
  if (watched == m_sliderOffset && doubleClick &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    onHScroll(true);
    // Consuming the double click keeps QSlider from also treating it as a press that moves the
    // handle.
    return true;
  }
  return MyWindowController::eventFilter(watched, event);
}

void WndPhotoMagOffset::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}
