// The load-progress window.
#include "core/windows/wnd_load_progress.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "core/window_catalog.h"
#include "platform/main_thread.h"

WndLoadProgress::WndLoadProgress(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndLoadProgress::~WndLoadProgress() = default;

void WndLoadProgress::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  m_lblProgress = new QLabel(w);
  m_progressIndicator = new QProgressBar(w);
  m_progressIndicator->setRange(0, 100);
  m_progressIndicator->setTextVisible(false);
  m_btnAbort = new QPushButton("Abort", w);
  layout->addWidget(m_lblProgress);
  layout->addWidget(m_progressIndicator);
  layout->addWidget(m_btnAbort);
  connect(m_btnAbort, &QPushButton::clicked, this, [this] { onAbort(); });
  w->resize(360, 110);
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  m_bShouldAbort = false;
}

void WndLoadProgress::setLoadString(const std::string& text) {
  platform::RunOnMainSync([&] {
    window();
    m_lblProgress->setText(QString::fromStdString(text));
  });
}

void WndLoadProgress::setProgress(double percent) {
  platform::RunOnMainSync([&] {
    window();
    m_progressIndicator->setValue(static_cast<int>(std::lround(percent)));
  });
}

void WndLoadProgress::onAbort() {
  m_bShouldAbort = true;
  if (m_abortHandler) m_abortHandler();
}
