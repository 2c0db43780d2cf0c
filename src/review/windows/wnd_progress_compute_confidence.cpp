// The confidence progress window.
#include "review/windows/wnd_progress_compute_confidence.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/progress_form.h"

// Shows the progress that a CProgressComputeConfidenceDlg reports and carries cancel requests back
// to it. The logic drives the bar and the text through the view methods, which need the widgets
// made in windowDidLoad. The Cancel button and the window's close event both end in RequestCancel,
// the latter by way of an event filter.
WndProgressComputeConfidence::WndProgressComputeConfidence(std::string windowNibName)
    : MyWindowController(std::move(windowNibName)) {}

WndProgressComputeConfidence::~WndProgressComputeConfidence() = default;

void WndProgressComputeConfidence::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  const ProgressForm form = AddProgressForm(layout, w, "Cancel");
  m_progress = form.bar;
  m_txtProgress = form.text;
  m_btnCancel = form.button;
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });
  w->installEventFilter(this);
  w->resize(360, 110);
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  m_pDlg = std::make_unique<CProgressComputeConfidenceDlg>();
  // View and window are set before InitProgress, and the widgets already exist, so the logic can
  // report from its first step.
  m_pDlg->SetView(this);
  m_pDlg->SetWnd(this);
  m_pDlg->InitProgress();
}

bool WndProgressComputeConfidence::eventFilter(QObject* watched, QEvent* event) {
  // The close event is passed on, not swallowed, so the window still closes. After Cancel this can
  // be a second request for the same run.
  if (event->type() == QEvent::Close && m_pDlg) m_pDlg->RequestCancel();
  return MyWindowController::eventFilter(watched, event);
}

void WndProgressComputeConfidence::doClose() {
  // The filter goes first, so a close event during the teardown cannot ask for another cancel.
  if (isWindowLoaded()) window()->removeEventFilter(this);
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndProgressComputeConfidence::onCancel() {
  // Requests the cancel and leaves the window open.
  if (m_pDlg) m_pDlg->RequestCancel();
}

// A range of 0 to 0 makes Qt show a busy indicator instead of a percentage.
void WndProgressComputeConfidence::SetBarRange(int minimum, int maximum) { m_progress->setRange(minimum, maximum); }

void WndProgressComputeConfidence::SetBarValue(int value) { m_progress->setValue(value); }

void WndProgressComputeConfidence::SetProgressText(const std::string& text) {
  m_txtProgress->setText(QString::fromStdString(text));
}
