// The image viewer window: picture, pan sliders, zoom control, read-out and display menus.
#include "viewer/windows/wnd_img_viewer.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <bit>

#include "core/window_catalog.h"

WndImgViewer::WndImgViewer(std::string windowNibName, std::unique_ptr<ViewerHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndImgViewer::~WndImgViewer() {
  if (viewImgViewer) viewImgViewer->setLogicSource(nullptr);
}

void WndImgViewer::windowDidLoad() {
  MyWindowController::windowDidLoad();
  m_pDlgImgViewer = std::make_unique<CImgViewerDlg>(m_pHost.get());
  m_pDlgImgViewer->SetWnd(this);
  m_pDlgImgViewer->Init();
  window()->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  buildControls();
  window()->setFrameAutosaveName("autosave_wnd_img_viewer");
  m_pDlgImgViewer->SetWindow(this);
  initPanSliders();
  UpdateZoomFactor();
  UpdateMenuCheckboxes();
  m_pDlgImgViewer->UpdatePixelReadout();
}

void WndImgViewer::doClose() {
  if (viewImgViewer) viewImgViewer->setLogicSource(nullptr);
  m_pDlgImgViewer.reset();
  MyWindowController::doClose();
}

void WndImgViewer::buildControls() {
  MyWindow* w = window();
  w->resize(820, 900);
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(4, 0, 4, 4);
  m_menuBar = buildMenuBar(w);
  layout->setMenuBar(m_menuBar);

  viewImgViewer = new ViewImgViewer(w);
  viewImgViewer->setLogicSource([this] { return m_pDlgImgViewer.get(); });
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

  auto* below = new QHBoxLayout;
  sliderZoom = new QSlider(Qt::Horizontal, w);
  sliderZoom->setRange(0, 10);  // zoom 1 << index, 5 = 1x
  sliderZoom->setMaximumWidth(200);
  connect(sliderZoom, &QSlider::valueChanged, this, [this](int index) { onZoomSlider(index); });
  lblReadout = new QLabel(w);
  lblReadout->setTextInteractionFlags(Qt::TextSelectableByMouse);
  below->addWidget(new QLabel("Zoom", w));
  below->addWidget(sliderZoom);
  below->addWidget(lblReadout, 1);
  layout->addLayout(below);
}

MyMenuBarView* WndImgViewer::buildMenuBar(QWidget* parent) {
  auto* bar = new MyMenuBarView(parent);
  MySubmenu* display = bar->addSubmenu("Display");
  m_menuItemDisplay_Inverted = display->addMenuItem("Inverted", this, "onDisplayInverted", false, true);
  m_menuItemDisplay_Centroid =
      display->addMenuItem("Centroid Crosshairs", this, "onDisplayCentroidCrosshairs", false, true);
  display->addSeparator();
  m_menuItemDisplay_False_Color = display->addMenuItem("False Color", this, "onDisplayFalseColor", false, true);
  m_menuItemDisplay_Star_Mask = display->addMenuItem("Star Mask", this, "onDisplayStarMask", false, true);
  MySubmenu* settings = bar->addSubmenu("Settings");
  m_menuItemSettings_Bkgnd_Auto = settings->addMenuItem("Bkgnd: Auto", this, "onSettingsBkgndAuto", false, true);
  m_menuItemSettings_Bkgnd_Manual =
      settings->addMenuItem("Bkgnd: Manual", this, "onSettingsBkgndManual", false, true);
  settings->addSeparator();
  settings->addMenuItem("Display Stretch...", this, "onSettingsDisplayStretch", false, true);
  MySubmenu* reset = bar->addSubmenu("Reset");
  reset->addMenuItem("Contrast", this, "onResetContrast", false, true);
  // The entries hold this controller; they go when the window closes.
  setReleaseHook([this] {
    m_menuItemDisplay_Inverted = m_menuItemDisplay_Centroid = m_menuItemDisplay_False_Color =
        m_menuItemDisplay_Star_Mask = m_menuItemSettings_Bkgnd_Auto = m_menuItemSettings_Bkgnd_Manual = nullptr;
    if (m_menuBar) m_menuBar->doRelease();
  });
  return bar;
}

void WndImgViewer::performMenuAction(const std::string& action) {
  if (action == "onSettingsDisplayStretch") {
    if (m_pHost) m_pHost->ShowDisplayStretch();
    RefreshDisplay();
    return;
  }
  CImgViewerDlg* dlg = m_pDlgImgViewer.get();
  if (!dlg) return;
  // The logic saves, redraws and sets the check marks again.
  if (action == "onDisplayInverted") {
    dlg->ToggleInverted();
  } else if (action == "onDisplayCentroidCrosshairs") {
    dlg->ToggleCentroidCrosshairs();
  } else if (action == "onDisplayFalseColor") {
    dlg->ToggleFalseColor();
  } else if (action == "onDisplayStarMask") {
    dlg->ToggleStarMask();
  } else if (action == "onSettingsBkgndAuto") {
    dlg->SetBackgroundMode(kBkgndAuto);
  } else if (action == "onSettingsBkgndManual") {
    dlg->SetBackgroundMode(kBkgndManual);
  } else if (action == "onResetContrast") {
    dlg->ResetLevels();
  }
}

void WndImgViewer::initPanSliders() {
  int width = 0, height = 0, cx = 0, cy = 0;
  m_pDlgImgViewer->GetImageSize(&width, &height);
  m_pDlgImgViewer->GetCenter(&cx, &cy);
  const QSignalBlocker h(sliderPanHorz);
  const QSignalBlocker v(sliderPanVert);
  sliderPanHorz->setRange(0, std::max(0, width - 1));
  sliderPanVert->setRange(0, std::max(0, height - 1));
  sliderPanHorz->setValue(cx);
  sliderPanVert->setValue(height - 1 - cy);
}

void WndImgViewer::onPanSlider(bool horizontal, bool doubleClick) {
  CImgViewerDlg* dlg = m_pDlgImgViewer.get();
  if (!dlg) return;
  int width = 0, height = 0, cx = 0, cy = 0;
  dlg->GetImageSize(&width, &height);
  dlg->GetCenter(&cx, &cy);
  MySlider* slider = horizontal ? sliderPanHorz : sliderPanVert;
  if (doubleClick) {
    if (horizontal) {
      cx = width / 2;
      slider->forcePos(cx);
    } else {
      cy = height / 2;
      slider->forcePos(height - 1 - cy);
    }
  } else if (horizontal) {
    cx = slider->value();
  } else {
    cy = height - 1 - slider->value();
  }
  dlg->SetCenter(cx, cy);
  dlg->UpdatePixelReadout();
  dlg->Refresh();
}

void WndImgViewer::onZoomSlider(int index) {
  if (!m_pDlgImgViewer) return;
  m_pDlgImgViewer->SetZoomIndex(index);
  m_pDlgImgViewer->Refresh();
}

bool WndImgViewer::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick && (watched == sliderPanHorz || watched == sliderPanVert)) {
    // Centring on a double click; the forced position then outlasts the click's own tracking.
    QSignalBlocker block(static_cast<QSlider*>(watched));
    onPanSlider(watched == sliderPanHorz, true);
    return true;
  }
  return MyWindowController::eventFilter(watched, event);
}

void WndImgViewer::RefreshDisplay() {
  if (viewImgViewer) viewImgViewer->refreshDisplay();
}

void WndImgViewer::UpdatePanControls(int x, int y) {
  if (!sliderPanHorz || !sliderPanVert) return;
  const QSignalBlocker h(sliderPanHorz);
  const QSignalBlocker v(sliderPanVert);
  sliderPanHorz->setValue(x);
  sliderPanVert->setValue(y);
}

void WndImgViewer::SetCrosshairInfo(const std::string& text) {
  if (lblReadout) lblReadout->setText(QString::fromStdString(text).replace("\r\n", "  ").trimmed());
}

void WndImgViewer::UpdateZoomFactor() {
  if (!sliderZoom || !m_pDlgImgViewer) return;
  const int zoom = m_pDlgImgViewer->GetZoom();
  const QSignalBlocker block(sliderZoom);
  sliderZoom->setValue(zoom > 0 ? std::bit_width(static_cast<unsigned>(zoom)) - 1 : 0);
}

void WndImgViewer::UpdateMenuCheckboxes() {
  CImgViewerDlg* dlg = m_pDlgImgViewer.get();
  if (!dlg || !m_menuItemDisplay_Inverted) return;
  const SETTINGS_IMG_VIEWER& s = dlg->GetSettings();
  m_menuItemDisplay_Inverted->setChecked(dlg->IsInverted());
  m_menuItemDisplay_Centroid->setChecked(dlg->IsCentroidCrosshairs());
  m_menuItemDisplay_False_Color->setChecked(s.falseColor != 0);
  m_menuItemDisplay_Star_Mask->setChecked(s.starMask != 0);
  m_menuItemSettings_Bkgnd_Auto->setChecked(s.bkgndMode == kBkgndAuto);
  m_menuItemSettings_Bkgnd_Manual->setChecked(s.bkgndMode == kBkgndManual);
}
