// The snapshot viewer window.
#include "review/windows/wnd_snapshot_viewer.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"

// Shows the snapshot chosen by a CSnapshotViewerDlg and gives that logic a timer and two zoom
// boxes. Each tick goes to OnTimer, and the logic answers through the view methods, with Refresh
// fetching the snapshot to draw. The timer is connected once, here, and its ticks are ignored
// while no logic exists.
WndSnapshotViewer::WndSnapshotViewer(std::string windowNibName, std::unique_ptr<SnapshotViewerHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {
  connect(&m_timer, &QTimer::timeout, this, [this] {
    if (m_pDlg) m_pDlg->OnTimer();
  });
}

WndSnapshotViewer::~WndSnapshotViewer() {
  // m_timer is declared after m_pDlg and would be destroyed before it, so the logic is released
  // here while the timer still exists.
  m_timer.stop();
  m_pDlg.reset();
}

void WndSnapshotViewer::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  auto* controls = new QHBoxLayout;
  m_chkZoom2 = new QCheckBox("2x", w);
  m_chkZoom4 = new QCheckBox("4x", w);
  controls->addWidget(m_chkZoom2);
  controls->addWidget(m_chkZoom4);
  controls->addStretch(1);
  layout->addLayout(controls);
  m_viewSnapshot = new ViewSnapshot(w);
  m_viewSnapshot->setMinimumSize(128, 128);
  layout->addWidget(m_viewSnapshot, 1);
  w->resize(420, 460);
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));

  m_pDlg = std::make_unique<CSnapshotViewerDlg>(m_pHost.get());
  m_pDlg->SetWnd(this);
  m_pDlg->SetView(this);
  // The boxes act as a pair: a click always turns its own zoom on.
  connect(m_chkZoom2, &QCheckBox::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnZoom2();
  });
  connect(m_chkZoom4, &QCheckBox::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnZoom4();
  });
}

void WndSnapshotViewer::doClose() {
  m_timer.stop();
  // The view's snapshot came from the logic, so the view lets go of it before the logic is
  // destroyed.
  if (m_viewSnapshot) m_viewSnapshot->setCurSnapshot(nullptr);
  m_pDlg.reset();
  MyWindowController::doClose();
}

// Starting a running timer restarts it with the new interval.
void WndSnapshotViewer::StartTimer(int milliseconds) { m_timer.start(milliseconds); }

void WndSnapshotViewer::StopTimer() { m_timer.stop(); }

// Qt toggles a clicked box before the handler runs, so this is how the logic corrects the pair.
// setChecked emits no clicked signal and cannot loop back.
void WndSnapshotViewer::SetZoomChecks(bool zoom2, bool zoom4) {
  if (m_chkZoom2) m_chkZoom2->setChecked(zoom2);
  if (m_chkZoom4) m_chkZoom4->setChecked(zoom4);
}

void WndSnapshotViewer::Refresh() {
  if (!m_viewSnapshot) return;
  // Without logic the view is given null, so it keeps no old snapshot.
  m_viewSnapshot->setCurSnapshot(m_pDlg ? m_pDlg->GetShownSnapshot() : nullptr);
  m_viewSnapshot->invokeRefresh();
}
