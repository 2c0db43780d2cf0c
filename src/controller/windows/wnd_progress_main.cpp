// The main progress window.
#include "controller/windows/wnd_progress_main.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <utility>

#include "controller/app_core.h"
#include "core/window_catalog.h"

// Builds the progress window's widgets once the window has loaded, then hands the window to a
// CProgressMainDlg, both as its view and as its wnd. From then on the dialog logic can write
// status, range and labels through the view methods, which go straight to the Qt widgets and so
// need windowDidLoad to have run. Button presses travel the other way, to the controller in
// g_pAppCore.
WndProgressMain::WndProgressMain(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndProgressMain::~WndProgressMain() = default;

void WndProgressMain::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QGridLayout(w);
  // Each widget gets the window as its Qt parent, which deletes it; the members are plain pointers
  // that own nothing.
  m_txtStatus = new QLabel(w);
  m_progressStatus = new QProgressBar(w);
  m_progressStatus->setRange(0, 100);
  m_progressStatus->setTextVisible(false);
  m_btnPause = new QPushButton("Pause", w);
  m_btnCancel = new QPushButton("Cancel", w);
  m_txtGPUAcceleration = new QLabel(w);
  m_txtObservatory = new QLabel(w);
  layout->addWidget(m_txtStatus, 0, 0, 1, 3);
  layout->addWidget(m_progressStatus, 1, 0, 1, 3);
  layout->addWidget(m_txtGPUAcceleration, 2, 0);
  layout->addWidget(m_btnPause, 2, 1);
  layout->addWidget(m_btnCancel, 2, 2);
  layout->addWidget(m_txtObservatory, 3, 0, 1, 3);
  connect(m_btnPause, &QPushButton::clicked, this, [this] { onPause(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });
  w->resize(420, 130);
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  // Comes after the resize, because the corner position is computed from the frame's current size.
  placeAtBottomRight();
  // The logic is created last and gets its view and window before Init, so whatever Init calls on
  // them finds every widget in place.
  m_pDlg = std::make_unique<CProgressMainDlg>();
  m_pDlg->SetView(this);
  m_pDlg->SetWnd(this);
  m_pDlg->Init();
}

void WndProgressMain::placeAtBottomRight() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect visible = screen ? screen->availableGeometry() : QRect();
  MyWindow* w = window();
  const QRect frame = w->frame();
  // QRect::right() and bottom() give the last pixel inside, hence the + 1: with an area of x 0 to
  // 1919 and a frame 420 wide, x becomes 1500 and the frame ends at 1919.
  w->setFrame(QRect(visible.right() + 1 - frame.width(), visible.bottom() + 1 - frame.height(), frame.width(),
                    frame.height()),
              RunsWithWindows());
}

void WndProgressMain::doClose() {
  // From here getDlgProgressMain returns null, already while the base class closes the window.
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndProgressMain::SetStatusLine(const std::string& text) { m_txtStatus->setText(QString::fromStdString(text)); }

std::string WndProgressMain::StatusLine() const { return m_txtStatus->text().toStdString(); }

void WndProgressMain::SetBarRange(int minimum, int maximum) { m_progressStatus->setRange(minimum, maximum); }

// QProgressBar ignores a value outside its range, so a new range has to be set before the values
// that need it.
void WndProgressMain::SetBarValue(int value) { m_progressStatus->setValue(value); }

// A bar that has no value yet reports one below its minimum, -1 for 0 to 100; the max turns that
// into 0.
int WndProgressMain::BarValue() const { return std::max(m_progressStatus->value(), m_progressStatus->minimum()); }

int WndProgressMain::BarMaximum() const { return m_progressStatus->maximum(); }

void WndProgressMain::SetCancelEnabled(bool enabled) { m_btnCancel->setEnabled(enabled); }

void WndProgressMain::SetPauseEnabled(bool enabled) { m_btnPause->setEnabled(enabled); }

void WndProgressMain::SetObservatoryLabel(const std::string& text) {
  m_txtObservatory->setText(QString::fromStdString(text));
}

void WndProgressMain::SetGpuLabel(const std::string& text) {
  m_txtGPUAcceleration->setText(QString::fromStdString(text));
}

void WndProgressMain::onCancel() {
  if (g_pAppCore) g_pAppCore->CancelRunningRun();
}

void WndProgressMain::onPause() {
  // The caption is the toggle's only state here, so the text compared must stay the same as the
  // one set below and at creation.
  const bool pause = m_btnPause->text() == "Pause";
  if (g_pAppCore) g_pAppCore->SetPaused(pause);
  m_btnPause->setText(pause ? "Resume" : "Pause");
}
