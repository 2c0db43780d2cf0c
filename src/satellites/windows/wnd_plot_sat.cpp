// The satellite viewer window.
#include "satellites/windows/wnd_plot_sat.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/my_window.h"
#include "core/windows/window_registry_host.h"
#include "satellites/windows/view_plot_sat.h"
#include "ui/windows/my_slider.h"

// Joins a plot view, a zoom slider and display options to a dialog object that holds the plot's
// state. User input goes to the dialog, which answers through the PlotSatView overrides. Slider
// moves and wheel steps both set the zoom, update the label, redraw and restart a delayed save.
// One flag, m_bFilling, keeps the program's own slider changes from being taken for the user's.
// The view points at the dialog as its host, so doClose must undo that link before it destroys the
// dialog.
WndPlotSat::WndPlotSat(std::string windowNibName, std::unique_ptr<PlotSatViewerHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndPlotSat::~WndPlotSat() = default;

void WndPlotSat::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_plot_sat");
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(4, 4, 4, 4);
  m_viewPlotSat = new ViewPlotSat(w);
  m_viewPlotSat->setMinimumSize(400, 300);
  layout->addWidget(m_viewPlotSat, 1);

  auto* row = new QHBoxLayout;
  m_myTitleZoom = new QLabel(w);
  m_myTitleZoom->setMinimumWidth(150);
  m_sliderZoom = new MySlider(Qt::Horizontal, w);
  m_sliderZoom->setMinimumWidth(160);
  // Double clicks on the slider are caught in eventFilter, before the slider handles them.
  m_sliderZoom->installEventFilter(this);
  row->addWidget(m_myTitleZoom);
  row->addWidget(m_sliderZoom);
  m_chkShadow = new QCheckBox("Shadow", w);
  m_chkTerminator = new QCheckBox("Terminator", w);
  m_chkHome = new QCheckBox("Home", w);
  m_chkObjectLabels = new QCheckBox("Object Labels", w);
  m_chkSubsatellite = new QCheckBox("Sub-satellite", w);
  for (QCheckBox* box : {m_chkShadow, m_chkTerminator, m_chkHome, m_chkObjectLabels, m_chkSubsatellite})
    row->addWidget(box);
  row->addStretch(1);
  m_btnClearPlot = new QPushButton("Clear Plot", w);
  row->addWidget(m_btnClearPlot);
  layout->addLayout(row);
  m_txtCrosshair = new QLineEdit(w);
  m_txtCrosshair->setReadOnly(true);
  layout->addWidget(m_txtCrosshair);
  w->resize(1000, 700);
  setFullClose(true);

  m_timerSave.Stop();
  m_timerAnimate.Stop();
  m_pDlgPlotSat = std::make_unique<CPlotSatDlg>(this, m_pHost.get());
  m_pDlgPlotSat->SetWnd(this);
  // The view keeps working through this pointer until doClose sets it to null.
  m_viewPlotSat->getViewPlotSat()->SetHost(m_pDlgPlotSat.get());
  m_pDlgPlotSat->Initialize();

  // Each box is paired with the dialog method it calls, so a new option needs one row here and one
  // line in SetOptionChecks.
  const std::pair<QCheckBox*, void (CPlotSatDlg::*)()> toggles[] = {
      {m_chkShadow, &CPlotSatDlg::ToggleShadow},
      {m_chkTerminator, &CPlotSatDlg::ToggleTerminator},
      {m_chkHome, &CPlotSatDlg::ToggleHome},
      {m_chkObjectLabels, &CPlotSatDlg::ToggleObjectLabels},
      {m_chkSubsatellite, &CPlotSatDlg::ToggleSubsatellite}};
  for (const auto& [box, toggle] : toggles) {
    // Uses clicked, which setChecked does not emit, so SetOptionChecks can set the boxes without
    // toggling the options back.
    connect(box, &QCheckBox::clicked, this, [this, toggle] {
      if (m_pDlgPlotSat) (m_pDlgPlotSat.get()->*toggle)();
    });
  }
  connect(m_btnClearPlot, &QPushButton::clicked, this, [this] {
    if (m_pDlgPlotSat) m_pDlgPlotSat->ClearPlot();
  });

  showWndPlotSatControl(true);

  m_bFilling = true;
  m_sliderZoom->setRange(0, kZoomSteps);
  // The slider position is the base-2 logarithm of the zoom, rounded down: zoom 8 gives 3, and
  // zoom 5 gives 2. The floor of 1 keeps a zero or negative zoom out of the logarithm and puts it
  // at position 0.
  m_sliderZoom->setValue(static_cast<int>(std::log2(std::max(m_pDlgPlotSat->GetZoom(), 1))));
  m_bFilling = false;
  updateZoomLabel();
  // Connected after the first value is set, so opening the window neither redraws through
  // onHScroll nor starts a save.
  connect(m_sliderZoom, &QSlider::valueChanged, this, [this] { onHScroll(false); });
  connect(m_sliderZoom, &MySlider::action, this, [this] { onHScroll(false); });

  m_timerAnimate.Start(kAnimationInterval, true, [this] { onTimerAnimate(); });
}

void WndPlotSat::showWndPlotSatControl(bool show) {
  if (WindowRegistryHost* registry = GetWindowRegistryHost()) registry->showChildWindow(kControlWindow, show, this);
}

MyWindowController* WndPlotSat::getWndPlotSatControl() const {
  WindowRegistryHost* registry = GetWindowRegistryHost();
  return registry ? registry->getWindow(kControlWindow) : nullptr;
}

bool WndPlotSat::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_sliderZoom && event->type() == QEvent::MouseButtonDblClick) {
    onHScroll(true);
    // Returning true ends the event here, so the slider does not also act on the double click.
    return true;
  }
  return MyWindowController::eventFilter(watched, event);
}

void WndPlotSat::onHScroll(bool doubleClick) {
  if (m_bFilling || !m_pDlgPlotSat) return;
  int step = m_sliderZoom->value();
  if (doubleClick) {
    // Step 5 is the middle of the 0 to 10 range. Setting it would emit valueChanged and enter this
    // method again, so the flag is raised around it and the zoom is applied once below.
    step = 5;
    m_bFilling = true;
    m_sliderZoom->setValue(step);
    m_bFilling = false;
  }
  m_pDlgPlotSat->SetZoomStep(step);
  updateZoomLabel();
  m_pDlgPlotSat->RefreshPlot();
  restartSaveTimer();
}

void WndPlotSat::adjustZoom(bool zoomIn) {
  if (!m_pDlgPlotSat) return;
  const int value = m_sliderZoom->value();
  // At either end the method leaves early, with no redraw and no save: at 10 a step in does
  // nothing, while at 9 it moves to 10.
  if (zoomIn ? value >= m_sliderZoom->maximum() : value <= m_sliderZoom->minimum()) return;
  m_bFilling = true;
  m_sliderZoom->setValue(value + (zoomIn ? 1 : -1));
  m_bFilling = false;
  m_pDlgPlotSat->SetZoomStep(m_sliderZoom->value());
  updateZoomLabel();
  m_pDlgPlotSat->RefreshPlot();
  restartSaveTimer();
}

void WndPlotSat::updateZoomLabel() {
  if (m_pDlgPlotSat) m_myTitleZoom->setText(QString::fromStdString(PlotSatZoomLabel(m_pDlgPlotSat->GetZoom())));
}

void WndPlotSat::restartSaveTimer() {
  // Starting again replaces the pending wait, so zoom changes at 0, 0.2 and 0.4 s lead to one save
  // at about 0.9 s.
  m_timerSave.Start(kSaveDelay, false, [this] { onTimerSave(); });
}

void WndPlotSat::onTimerSave() {
  if (m_pDlgPlotSat) m_pDlgPlotSat->SaveSettings();
}

void WndPlotSat::onTimerAnimate() {
  if (m_pDlgPlotSat) m_pDlgPlotSat->OnAnimationTick();
}

void WndPlotSat::doClose() {
  // Cut first, because the view would otherwise hold a pointer to the dialog destroyed on the next
  // line.
  if (m_viewPlotSat && m_viewPlotSat->getViewPlotSat()) m_viewPlotSat->getViewPlotSat()->SetHost(nullptr);
  m_pDlgPlotSat.reset();
  m_timerSave.Stop();
  m_timerAnimate.Stop();
  if (m_viewPlotSat) m_viewPlotSat->willClose();
  // The control window was opened as this window's child under the same key, so it is released
  // along with it.
  if (WindowRegistryHost* registry = GetWindowRegistryHost()) registry->releaseWindowControllerByKey(kControlWindow, this);
  MyWindowController::doClose();
}

// Null until windowDidLoad has made the view, so callers must test the result.
CViewPlotSat* WndPlotSat::GetViewPlotSat() { return m_viewPlotSat ? m_viewPlotSat->getViewPlotSat() : nullptr; }

void WndPlotSat::RefreshDisplay() {
  if (m_viewPlotSat) m_viewPlotSat->refreshDisplay();
}

void WndPlotSat::RefreshCursorInfo() {
  if (m_viewPlotSat) m_viewPlotSat->refreshCursorInfo();
}

void WndPlotSat::SetOptionChecks(const SETTINGS_PLOT_SAT& settings) {
  m_chkShadow->setChecked(settings.shadow != 0);
  m_chkTerminator->setChecked(settings.terminator != 0);
  m_chkHome->setChecked(settings.home != 0);
  m_chkObjectLabels->setChecked(settings.objectLabels != 0);
  m_chkSubsatellite->setChecked(settings.subSatellite != 0);
}

void WndPlotSat::SetCursorText(const std::string& text) {
  m_txtCrosshair->setText(QString::fromStdString(text));
  m_txtCrosshair->deselect();
}
