// The threshold-evaluation progress window.
#include "tracking/windows/wnd_progress_eval_thresholds.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/progress_form.h"

// Shows the progress of an evaluation and passes an abort request on to the host, with
// CProgressEvalThresholdsDlg in between. The dialog object is given this window as its view, whose
// setters write to the bar and the text. Those setters do not test for null, so they may be called
// only once windowDidLoad has created the widgets.
WndProgressEvalThresholds::WndProgressEvalThresholds(std::string windowNibName,
                                                     std::unique_ptr<EvalThresholdsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndProgressEvalThresholds::~WndProgressEvalThresholds() = default;

void WndProgressEvalThresholds::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  const ProgressForm form = AddProgressForm(layout, w, "Abort");
  m_progress = form.bar;
  m_txtProgress = form.text;
  m_btnAbort = form.button;
  connect(m_btnAbort, &QPushButton::clicked, this, [this] { onAbort(); });
  w->resize(380, 110);
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  EvalThresholdsHost* host = m_pHost.get();
  // The callback holds the plain host pointer, which m_pHost keeps valid. With no host an abort
  // request does nothing.
  m_pDlg = std::make_unique<CProgressEvalThresholdsDlg>([host] {
    if (host != nullptr) host->RequestEvalAbort();
  });
  m_pDlg->SetView(this);
  m_pDlg->SetWnd(this);
  // Comes last, when the widgets exist and the view is set.
  m_pDlg->InitProgress();
}

// Drops the dialog object first; an Abort click after that is ignored by the test in onAbort.
void WndProgressEvalThresholds::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndProgressEvalThresholds::onAbort() {
  if (m_pDlg) m_pDlg->OnAbort();
}

void WndProgressEvalThresholds::SetBarRange(int minimum, int maximum) { m_progress->setRange(minimum, maximum); }

void WndProgressEvalThresholds::SetBarValue(int value) { m_progress->setValue(value); }

void WndProgressEvalThresholds::SetProgressText(const std::string& text) {
  m_txtProgress->setText(QString::fromStdString(text));
}
