// The image navigator window.
#include "viewer/windows/wnd_img_navigator.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cstdlib>

#include "viewer/img_navigator_zoom.h"
#include "viewer/img_viewer_dlg.h"
#include "ui/windows/double_clicked_slider.h"

namespace {

// Shows and changes the display settings held by the viewer's CImgViewerDlg, which is looked up
// afresh through viewer() for each action because it may be null. Values come in through the
// update methods, with m_bFilling set so that the sliders do not report them as user moves. User
// moves go out through onHScroll or adjustZoom, which change the logic, refresh the view and
// restart the save timer. Visibility follows both the viewer's wish and the application state.
constexpr int kNavigatorLevelMax = 2000;
// The middle position stands for contrast or intensity 0: position 1250 shows 250 and position 0
// shows -1000.
constexpr int kNavigatorLevelNeutral = 1000;
constexpr double kNavigatorSaveDelay = 0.5;

}  // namespace

WndImgNavigator::WndImgNavigator() : MyWindowController("WndImgNavigator") {}

WndImgNavigator::~WndImgNavigator() = default;

void WndImgNavigator::windowDidLoad() {
  MyWindowController::windowDidLoad();
  window()->setWindowTitle("Image Navigator");
  m_pSender = nullptr;
  m_timerSave.Stop();
  buildControls();
  // After buildControls, which sets the window size that anchorWindowPos keeps.
  anchorWindowPos();
  // With this as context object, Qt drops the connection when the navigator is destroyed.
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this] { followApplicationState(); });
  updateZoomFactor();
  updateContrast();
  updateIntensity();
  if (CImgViewerDlg* dlg = viewer()) {
    dlg->UpdatePixelReadout();
    dlg->UpdateNavigatorStackControls();
  }
}

void WndImgNavigator::buildControls() {
  MyWindow* w = window();
  auto* layout = new QVBoxLayout(w);
  // Leaves the slider at its initial position; the update methods called from windowDidLoad set
  // the real one if there is a viewer.
  auto addSlider = [&](QPointer<QLabel>& title, QPointer<MySlider>& slider, int max) {
    title = new QLabel(w);
    slider = new MySlider(Qt::Horizontal, w);
    slider->setRange(0, max);
    slider->installEventFilter(this);
    MySlider* s = slider;
    connect(s, &QSlider::valueChanged, this, [this, s] {
      if (!m_bFilling) onHScroll(s, false);
    });
    layout->addWidget(title);
    layout->addWidget(slider);
  };
  addSlider(m_titleZoomFactor, m_sliderZoom, kNavigatorZoomMax);
  addSlider(m_titleContrast, m_sliderContrast, kNavigatorLevelMax);
  addSlider(m_titleIntensity, m_sliderIntensity, kNavigatorLevelMax);

  auto* arrows = new QGridLayout;
  const char* titles[4] = {"\u25B2", "\u25B6", "\u25BC", "\u25C0"};
  // Row and column of each arrow, clockwise from the top, forming a cross around the empty cell 1,
  // 1. The index also selects the action in the switch below, so the titles, the cells and the
  // cases share one order.
  const int cells[4][2] = {{0, 1}, {1, 2}, {2, 1}, {1, 0}};
  for (int i = 0; i < 4; ++i) {
    m_arrows[i] = new QPushButton(QString::fromUtf8(titles[i]), w);
    arrows->addWidget(m_arrows[i], cells[i][0], cells[i][1]);
    connect(m_arrows[i], &QPushButton::clicked, this, [this, i] {
      CImgViewerDlg* dlg = viewer();
      if (!dlg) return;
      switch (i) {
        case 0: dlg->OnArrowUp(); break;
        case 1: dlg->OnArrowRight(); break;
        case 2: dlg->OnArrowDown(); break;
        default: dlg->OnArrowLeft(); break;
      }
    });
  }
  layout->addLayout(arrows);
  m_txtCrosshair = new QLabel(w);
  m_txtCrosshair->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_txtCrosshair->setWordWrap(true);
  layout->addWidget(m_txtCrosshair);

  auto* stacks = new QGridLayout;
  m_btnZeroMotion = new QPushButton("Zero Motion", w);
  m_btnTracked = new QPushButton("Tracked", w);
  m_btnZeroMotion->setCheckable(true);
  m_btnTracked->setCheckable(true);
  m_comboStackMethod = new QComboBox(w);
  m_txtIterations = new QLineEdit(w);
  m_txtKappa = new QLineEdit(w);
  stacks->addWidget(m_btnZeroMotion, 0, 0);
  stacks->addWidget(m_btnTracked, 0, 1);
  stacks->addWidget(m_comboStackMethod, 1, 0, 1, 2);
  stacks->addWidget(new QLabel("Iterations", w), 2, 0);
  stacks->addWidget(m_txtIterations, 2, 1);
  stacks->addWidget(new QLabel("Kappa", w), 3, 0);
  stacks->addWidget(m_txtKappa, 3, 1);
  layout->addLayout(stacks);
  connect(m_btnZeroMotion, &QPushButton::clicked, this, [this] {
    if (CImgViewerDlg* dlg = viewer()) dlg->OnZeroMotion();
  });
  connect(m_btnTracked, &QPushButton::clicked, this, [this] {
    if (CImgViewerDlg* dlg = viewer()) dlg->OnTracked();
  });
  // activated fires only for a choice by the user, so refilling the list does not call
  // OnStackingMethod.
  connect(m_comboStackMethod, &QComboBox::activated, this, [this](int index) {
    if (CImgViewerDlg* dlg = viewer()) dlg->OnStackingMethod(index);
  });
  // textEdited reports typing but not setText, so values written by updateStackControls are not
  // sent back.
  connect(m_txtIterations, &QLineEdit::textEdited, this, [this] { onKappaSigmaText(); });
  connect(m_txtKappa, &QLineEdit::textEdited, this, [this] { onKappaSigmaText(); });
  w->resize(240, 420);
}

void WndImgNavigator::updateZoomFactor() {
  CImgViewerDlg* dlg = viewer();
  if (!dlg || !m_sliderZoom) return;
  // Without the flag setValue would run onHScroll, which would set the zoom again from the slider
  // position and start a save for a change the user did not make.
  m_bFilling = true;
  m_sliderZoom->setValue(NavigatorZoomPosition(dlg->GetZoom()));
  m_bFilling = false;
  m_titleZoomFactor->setText(QString("Zoom Factor (%1)").arg(QString::fromStdString(NavigatorZoomText(dlg->GetZoom()))));
}

void WndImgNavigator::updateContrast() {
  CImgViewerDlg* dlg = viewer();
  if (!dlg || !m_sliderContrast) return;
  m_bFilling = true;
  // Inverse of the slider's scale: contrast -200 puts it at 800.
  m_sliderContrast->setValue(dlg->GetContrast() + kNavigatorLevelNeutral);
  m_bFilling = false;
  m_titleContrast->setText(QString("Contrast (%1)").arg(dlg->GetContrast()));
}

void WndImgNavigator::updateIntensity() {
  CImgViewerDlg* dlg = viewer();
  if (!dlg || !m_sliderIntensity) return;
  m_bFilling = true;
  m_sliderIntensity->setValue(dlg->GetIntensity() + kNavigatorLevelNeutral);
  m_bFilling = false;
  m_titleIntensity->setText(QString("Intensity (%1)").arg(dlg->GetIntensity()));
}

void WndImgNavigator::setCrosshairInfo(const std::string& text) {
  if (m_txtCrosshair) m_txtCrosshair->setText(QString::fromStdString(text).replace("\r\n", "\n"));
}

void WndImgNavigator::updateStackControls(const NAVIGATOR_STACK_CONTROLS& controls) {
  if (!m_comboStackMethod) return;
  // Clearing and refilling moves the current index several times; the blocker hides these steps
  // from listeners.
  const QSignalBlocker c(m_comboStackMethod);
  m_comboStackMethod->clear();
  for (const std::string& method : controls.methods) m_comboStackMethod->addItem(QString::fromStdString(method));
  m_comboStackMethod->setCurrentIndex(controls.selected);
  m_bFilling = true;
  m_txtIterations->setText(QString::fromStdString(controls.iterations));
  m_txtKappa->setText(QString::fromStdString(controls.kappa));
  m_bFilling = false;
  m_txtIterations->setEnabled(controls.kappaEnabled);
  m_txtKappa->setEnabled(controls.kappaEnabled);
  m_btnZeroMotion->setChecked(controls.zeroMotionOn);
  m_btnTracked->setChecked(controls.trackedOn);
}

void WndImgNavigator::onKappaSigmaText() {
  CImgViewerDlg* dlg = viewer();
  if (!dlg || m_bFilling) return;
  // Runs on each edit, so typing 12 sends 1 and then 12. An empty field or one that does not start
  // with a number counts as 0.
  dlg->OnKappaSigmaChanged(std::atoi(m_txtIterations->text().toUtf8().constData()),
                           static_cast<float>(std::atof(m_txtKappa->text().toUtf8().constData())));
}

void WndImgNavigator::anchorWindowPos() {
  MyWindowController* parent = getParent();
  MyWindow* parentWindow = parent && parent->isWindowLoaded() ? parent->window() : nullptr;
  // Without a loaded parent window there is nothing to stand beside, and the position stays as it
  // is.
  if (!parentWindow || !isWindowLoaded()) return;
  const QRect p = parentWindow->geometry();
  const QRect own = window()->geometry();
  // Best effort: a window manager may keep the window elsewhere.
  window()->setGeometry(QRect(p.x() + p.width(), p.y(), own.width(), own.height()));
}

void WndImgNavigator::adjustZoom(bool in) {
  CImgViewerDlg* dlg = viewer();
  if (!dlg || !m_sliderZoom) return;
  const int position = m_sliderZoom->value();
  // At either end the method leaves early, so there is no refresh and no save for a step that
  // changes nothing.
  if ((in && position >= kNavigatorZoomMax) || (!in && position <= kNavigatorZoomMin)) return;
  // Keeps setValue from running onHScroll; the zoom, refresh and save steps follow here once.
  m_bFilling = true;
  m_sliderZoom->setValue(position + (in ? 1 : -1));
  m_bFilling = false;
  dlg->SetZoomIndex(m_sliderZoom->value());
  updateZoomFactor();
  dlg->Refresh();
  restartSaveTimer();
}

void WndImgNavigator::onHScroll(MySlider* slider, bool doubleClick) {
  CImgViewerDlg* dlg = viewer();
  m_pSender = slider;
  if (!dlg) return;
  if (slider == m_sliderZoom) {
    if (doubleClick) {
      // forcePos would otherwise come back through valueChanged and do the whole work twice.
      const QSignalBlocker block(slider);
      slider->forcePos(kNavigatorZoomOne);
    }
    dlg->SetZoomIndex(slider->value());
    // Sets the slider and title from the zoom the logic now reports, not from the position asked
    // for.
    updateZoomFactor();
  } else {
    if (doubleClick) {
      const QSignalBlocker block(slider);
      slider->forcePos(kNavigatorLevelNeutral);
    }
    // The zoom slider was handled above, so a slider that is not contrast is treated as intensity.
    if (slider == m_sliderContrast) {
      dlg->SetContrastSlider(slider->value());
      m_titleContrast->setText(QString("Contrast (%1)").arg(dlg->GetContrast()));
    } else {
      dlg->SetIntensitySlider(slider->value());
      m_titleIntensity->setText(QString("Intensity (%1)").arg(dlg->GetIntensity()));
    }
  }
  dlg->Refresh();
  restartSaveTimer();
}

void WndImgNavigator::restartSaveTimer() {
  m_timerSave.Start(kNavigatorSaveDelay, false, [this] { onTimerSave(); });
}

void WndImgNavigator::onTimerSave() {
  // The viewer is looked up again, as its logic may have gone during the delay.
  if (CImgViewerDlg* dlg = viewer()) dlg->SaveSettings();
}

bool WndImgNavigator::eventFilter(QObject* watched, QEvent* event) {
  if (MySlider* slider = DoubleClickedSlider(watched, event, {m_sliderZoom, m_sliderContrast, m_sliderIntensity})) {
    onHScroll(slider, true);
    return true;
  }
  return MyWindowController::eventFilter(watched, event);
}

// Stores the wish even if the window is not loaded or the application is inactive;
// followApplicationState decides what it means at the moment.
void WndImgNavigator::setShownWithViewer(bool shown) {
  m_bShownWithViewer = shown;
  followApplicationState();
}

void WndImgNavigator::followApplicationState() {
  if (!isWindowLoaded()) return;
  const bool active = QGuiApplication::applicationState() == Qt::ApplicationActive;
  // The application state counts only if RunsWithWindows() is true; otherwise the viewer's wish
  // alone decides.
  if (m_bShownWithViewer && (active || !RunsWithWindows())) {
    // A window manager may place a window it maps on its own: the navigator goes beside the viewer.
    const bool wasHidden = !window()->isVisible();
    window()->setVisible(true);
    if (wasHidden) anchorWindowPos();
  } else {
    window()->orderOut();
  }
}
