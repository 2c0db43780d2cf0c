// The residuals progress window.
#include "core/windows/wnd_progress_residuals.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"

// Builds the residuals progress window when it loads and carries calls both ways: the logic object
// sets the bar, count and abort notice through the view methods, and a click on the button reaches
// it as OnCancel. The widgets must exist before any setter runs, since the setters use the
// pointers unchecked.
WndProgressResiduals::WndProgressResiduals(std::string windowNibName)
    : MyWindowController(std::move(windowNibName)) {}

WndProgressResiduals::~WndProgressResiduals() = default;

void WndProgressResiduals::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  m_progressResiduals = new QProgressBar(w);
  m_progressResiduals->setTextVisible(false);
  m_txtProgress = new QLabel(w);
  m_txtAborting = new QLabel("Aborting... please wait", w);
  m_btnCancel = new QPushButton("Cancel", w);
  layout->addWidget(m_progressResiduals);
  layout->addWidget(m_txtProgress);
  layout->addWidget(m_txtAborting);
  layout->addWidget(m_btnCancel);
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });
  w->resize(360, 130);
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  // Created last, with view and controller set before Init, so that Init finds the widgets and
  // both links ready.
  m_pDlg = std::make_unique<CProgressResidualsDlg>();
  m_pDlg->SetView(this);
  m_pDlg->SetWnd(this);
  m_pDlg->Init();
}

void WndProgressResiduals::doClose() {
  // From here on getDlgProgressResiduals() returns null and onCancel ignores clicks, while the
  // base class closes the window.
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndProgressResiduals::onCancel() {
  if (m_pDlg) m_pDlg->OnCancel();
}

void WndProgressResiduals::SetBarRange(int minimum, int maximum) { m_progressResiduals->setRange(minimum, maximum); }

void WndProgressResiduals::SetBarValue(int value) { m_progressResiduals->setValue(value); }

void WndProgressResiduals::SetProgressText(const std::string& text) {
  m_txtProgress->setText(QString::fromStdString(text));
}

// Hides or shows just the notice; the button and the count stay as they are.
void WndProgressResiduals::SetAbortingVisible(bool visible) { m_txtAborting->setVisible(visible); }
