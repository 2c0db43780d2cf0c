// The download-status window.
#include "orbits/windows/wnd_status_download_obs.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <utility>

#include "core/window_catalog.h"

// Shows the progress of a download and passes a click on Abort to CStatusDownloadObsDlg, which can
// change the text and the bar through SetStatusText and SetProgress. The logic lives from
// windowDidLoad to doClose.
WndStatusDownloadObs::WndStatusDownloadObs(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndStatusDownloadObs::~WndStatusDownloadObs() = default;

void WndStatusDownloadObs::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* grid = new QGridLayout(w);
  m_txtStatus = new QLabel(w);
  m_txtStatus->setMinimumWidth(360);
  m_progressStatus = new QProgressBar(w);
  m_progressStatus->setRange(0, 100);
  m_progressStatus->setValue(0);
  m_btnAbort = new QPushButton("Abort", w);
  grid->addWidget(m_txtStatus, 0, 0, 1, 2);
  grid->addWidget(m_progressStatus, 1, 0, 1, 2);
  grid->addWidget(m_btnAbort, 2, 1);
  w->resize(420, 110);
  w->setFrameAutosaveName("autosave_wnd_status_download_obs");
  m_pDlg = std::make_unique<CStatusDownloadObsDlg>(*this);
  m_pDlg->SetWnd(this);
  connect(m_btnAbort, &QPushButton::clicked, this, [this] {
    // doClose destroys the logic, so a click that arrives after it is dropped.
    if (m_pDlg) m_pDlg->OnAbort();
  });
}

void WndStatusDownloadObs::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndStatusDownloadObs::SetStatusText(const std::string& text) {
  if (m_txtStatus) m_txtStatus->setText(QString::fromStdString(text));
}

// The pointer is null before windowDidLoad and once Qt has deleted the bar. QProgressBar ignores a
// value outside 0 to 100.
void WndStatusDownloadObs::SetProgress(int percent) {
  if (m_progressStatus) m_progressStatus->setValue(percent);
}
