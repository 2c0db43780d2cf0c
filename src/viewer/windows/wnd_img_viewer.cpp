// The image viewer window: picture, pan sliders, display menus and the image navigator beside it.
#include "viewer/windows/wnd_img_viewer.h"

#include <QEvent>
#include <QGridLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/interactive_mode.h"
#include "core/window_catalog.h"
#include "core/windows/window_registry_host.h"
#include "viewer/viewer_aspect.h"

// Builds the viewer window and keeps the picture, sliders, navigator and logic in step.
// windowDidLoad creates the logic first, then the controls, and only then measures the room around
// the picture, which the square-picture rule depends on. Input from the sliders and the view goes
// to CImgViewerDlg, which holds this object as its window and can answer through methods such as
// RefreshDisplay and UpdatePanControls. The controls reach the logic through callbacks that read
// m_pDlgImgViewer at call time, and doClose cuts those callbacks before it destroys the logic.
WndImgViewer::WndImgViewer(std::string windowNibName, std::unique_ptr<ViewerHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndImgViewer::~WndImgViewer() {
  // The view's callback captures this, so it is cut before the members go; a view that is already
  // deleted reads as null through the QPointer.
  if (viewImgViewer) viewImgViewer->setLogicSource(nullptr);
}

void WndImgViewer::windowDidLoad() {
  MyWindowController::windowDidLoad();
  m_pDlgImgViewer = std::make_unique<CImgViewerDlg>(m_pHost.get());
  m_pDlgImgViewer->SetWnd(this);
  m_pDlgImgViewer->Init();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  buildControls();
  window()->setFrameAutosaveName("autosave_wnd_img_viewer");
  m_pDlgImgViewer->SetWindow(this);
  m_pDlgImgViewer->GetGifRecorder().SetViewSource(this);
  initPanSliders();
  // The navigator must exist before UpdateZoomFactor, which returns at once without one.
  showWndImgNavigator(true);
  UpdateZoomFactor();
  m_pDlgImgViewer->UpdatePixelReadout();
  // What surrounds the picture, once the layout has placed it; then the picture is made square.
  w->layout()->activate();
  // With a window 820 wide and a picture laid out 790 wide, the extra width is 30. Until both
  // extras are set they are -1, and enforceAspectRatio does nothing.
  m_iExtraWidth = w->width() - viewImgViewer->width();
  m_iExtraHeight = w->height() - viewImgViewer->height();
  w->installEventFilter(this);
  enforceAspectRatio();
  if (m_pNavigator) m_pNavigator->anchorWindowPos();
  m_pDlgImgViewer->OnWindowDidLoad();
}

void WndImgViewer::doClose() {
  if (viewImgViewer) viewImgViewer->setLogicSource(nullptr);
  if (window()) window()->removeEventFilter(this);
  if (m_pNavigator) {
    // The navigator loses its way to the logic before it closes, and it is gone before the logic
    // is destroyed below.
    m_pNavigator->setLogicSource(nullptr);
    m_pNavigator->doClose();
    m_pNavigator.reset();
    if (WindowRegistryHost* registry = GetWindowRegistryHost()) registry->UpdateNavBar();
  }
  m_pDlgImgViewer.reset();
  // The companions go with the viewer.
  if (WindowRegistryHost* registry = GetWindowRegistryHost()) {
    for (const std::string& name : companionWindowNames()) registry->releaseWindowControllerByKey(name, this);
  }
  MyWindowController::doClose();
}

// Returns early without a window, before the extras are measured, or while its own resize is under
// way. If the size already fits, the frame is left untouched.
void WndImgViewer::enforceAspectRatio() {
  MyWindow* w = window();
  if (!w || m_iExtraWidth < 0 || m_bEnforcingAspect) return;
  const VIEWER_FRAME_SIZE size = EnforceViewerAspect(w->width(), w->height(), m_iExtraWidth, m_iExtraHeight);
  if (size.width == w->width() && size.height == w->height()) return;
  // setFrame raises a resize event that comes back here through eventFilter; the flag ends that
  // nested call.
  m_bEnforcingAspect = true;
  const QRect frame = w->frame();
  w->setFrame(QRect(frame.x(), frame.y(), size.width, size.height), IsInteractiveMode());
  m_bEnforcingAspect = false;
  if (m_pNavigator) m_pNavigator->anchorWindowPos();
}

void WndImgViewer::updateDisplayOption() {
  if (!m_pDlgImgViewer) return;
  m_pDlgImgViewer->SaveSettings();
  RefreshDisplay();
  UpdateMenuCheckboxes();
}

void WndImgViewer::buildControls() {
  MyWindow* w = window();
  w->resize(820, 900);
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(4, 0, 4, 4);
  // The aspect rule, not the controls' widths, decides how narrow the window may get.
  layout->setSizeConstraint(QLayout::SetNoConstraint);
  m_menuBar = buildMenuBar(w);
  layout->setMenuBar(m_menuBar);

  viewImgViewer = new ViewImgViewer(w);
  // Reads the pointer at each call, so the view gets null once the logic is gone.
  viewImgViewer->setLogicSource([this] { return m_pDlgImgViewer.get(); });
  viewImgViewer->setWheelZoomHandler([this](bool in) {
    if (m_pNavigator) m_pNavigator->adjustZoom(in);
  });
  viewImgViewer->setContextActionHandler([this](const std::string& action) { performContextAction(action); });
  sliderPanHorz = new MySlider(Qt::Horizontal, w);
  sliderPanVert = new MySlider(Qt::Vertical, w);
  for (MySlider* s : {sliderPanHorz.data(), sliderPanVert.data()}) s->installEventFilter(this);
  connect(sliderPanHorz, &QSlider::valueChanged, this, [this] { onPanSlider(true, false); });
  connect(sliderPanVert, &QSlider::valueChanged, this, [this] { onPanSlider(false, false); });
  auto* picture = new QGridLayout;
  picture->addWidget(viewImgViewer, 0, 0);
  picture->addWidget(sliderPanVert, 0, 1);
  picture->addWidget(sliderPanHorz, 1, 0);
  layout->addLayout(picture, 1);

}

// Sets ranges and positions from the logic with signals blocked, so that filling in the sliders
// does not count as panning.
void WndImgViewer::initPanSliders() {
  int width = 0, height = 0, cx = 0, cy = 0;
  m_pDlgImgViewer->GetImageSize(&width, &height);
  m_pDlgImgViewer->GetCenter(&cx, &cy);
  const QSignalBlocker h(sliderPanHorz);
  const QSignalBlocker v(sliderPanVert);
  // The last valid position is size - 1; the inner maximum keeps the range at 0 to 0 when there is
  // no image.
  sliderPanHorz->setRange(0, std::max(0, width - 1));
  sliderPanVert->setRange(0, std::max(0, height - 1));
  sliderPanHorz->setValue(cx);
  // The vertical slider runs opposite to the image row: with height 1000 and cy 200 it stands at
  // 799.
  sliderPanVert->setValue(height - 1 - cy);
}

void WndImgViewer::onPanSlider(bool horizontal, bool doubleClick) {
  CImgViewerDlg* dlg = m_pDlgImgViewer.get();
  if (!dlg) return;
  int width = 0, height = 0, cx = 0, cy = 0;
  dlg->GetImageSize(&width, &height);
  // Both coordinates are read, so the axis that is not being moved keeps its current centre.
  dlg->GetCenter(&cx, &cy);
  MySlider* slider = horizontal ? sliderPanHorz : sliderPanVert;
  if (doubleClick) {
    if (horizontal) {
      cx = width / 2;
      slider->forcePos(cx);
    } else {
      // With height 1000, cy becomes 500 and the slider is forced to 1000 - 1 - 500 = 499.
      cy = height / 2;
      slider->forcePos(height - 1 - cy);
    }
  } else if (horizontal) {
    cx = slider->value();
  } else {
    // Undoes the flip made in initPanSliders: 799 at height 1000 gives row 200 again.
    cy = height - 1 - slider->value();
  }
  dlg->SetCenter(cx, cy);
  dlg->UpdatePixelReadout();
  dlg->Refresh();
}

bool WndImgViewer::eventFilter(QObject* watched, QEvent* event) {
  // Resize and show events are only observed here; they still go on to the base class below.
  if (event->type() == QEvent::Resize && watched == window()) {
    enforceAspectRatio();
    if (m_pNavigator) m_pNavigator->anchorWindowPos();
  }
  // Where the window system put the viewer is known once it shows: the navigator goes beside it.
  if (event->type() == QEvent::Show && watched == window() && m_pNavigator) m_pNavigator->anchorWindowPos();
  if (event->type() == QEvent::MouseButtonDblClick && (watched == sliderPanHorz || watched == sliderPanVert)) {
    // Centring on a double click; the forced position then outlasts the click's own tracking.
    QSignalBlocker block(static_cast<QSlider*>(watched));
    onPanSlider(watched == sliderPanHorz, true);
    // The double click is consumed, so the slider does not handle it as well.
    return true;
  }
  return MyWindowController::eventFilter(watched, event);
}

void WndImgViewer::RefreshDisplay() {
  if (!viewImgViewer) return;
  viewImgViewer->refreshDisplay();
  // A running animated GIF takes its frame at the end of each display refresh.
  if (m_pDlgImgViewer) m_pDlgImgViewer->GetGifRecorder().CaptureFrame();
}

// On false the outputs are left unwritten.
bool WndImgViewer::GetViewSize(int* width, int* height) {
  if (!viewImgViewer) return false;
  *width = viewImgViewer->width();
  *height = viewImgViewer->height();
  return true;
}

std::unique_ptr<ImageSurface> WndImgViewer::CaptureScaledFrame(int width, int height) {
  if (!viewImgViewer) return nullptr;
  return ViewImgViewer::scaledRep(viewImgViewer->captureFrameRep(), width, height);
}

// Both values go onto the sliders as given, without the vertical flip, so y must already be a
// slider position. Blocked signals keep the update from returning through onPanSlider to
// SetCenter.
void WndImgViewer::UpdatePanControls(int x, int y) {
  if (!sliderPanHorz || !sliderPanVert) return;
  const QSignalBlocker h(sliderPanHorz);
  const QSignalBlocker v(sliderPanVert);
  sliderPanHorz->setValue(x);
  sliderPanVert->setValue(y);
}

void WndImgViewer::SetCrosshairInfo(const std::string& text) {
  if (m_pNavigator) m_pNavigator->setCrosshairInfo(text);
}

// Refreshes contrast and intensity along with the zoom, so one call brings the navigator's level
// controls up to date too.
void WndImgViewer::UpdateZoomFactor() {
  if (!m_pNavigator) return;
  m_pNavigator->updateZoomFactor();
  m_pNavigator->updateContrast();
  m_pNavigator->updateIntensity();
}

void WndImgViewer::UpdateNavigatorStackControls(const NAVIGATOR_STACK_CONTROLS& controls) {
  if (m_pNavigator) m_pNavigator->updateStackControls(controls);
}

// The first call builds the navigator even when show is false; later calls only change its
// visibility. The window must already be loaded, because the navigator's window is attached to it.
void WndImgViewer::showWndImgNavigator(bool show) {
  if (!m_pNavigator) {
    m_pNavigator = std::make_unique<WndImgNavigator>();
    m_pNavigator->setLogicSource([this] { return m_pDlgImgViewer.get(); });
    m_pNavigator->SetParent(this);
    window()->addChildWindow(m_pNavigator->window());
    // The navigator holds the zoom and pan controls: it has its box in the navigation bar.
    if (WindowRegistryHost* registry = GetWindowRegistryHost()) registry->AddWindow(m_pNavigator->window());
  }
  m_pNavigator->setShownWithViewer(show);
}
