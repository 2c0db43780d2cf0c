// The shuffle window.
#include "tracking/windows/wnd_shuffle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"

// Shows a short explanation with OK and Cancel, and leaves the work to a CShuffleDlg made when the
// window loads. OK calls the dialog's OnOK and Cancel its CloseWnd. Closing destroys the dialog
// before the base class closes the window.
WndShuffle::WndShuffle(std::string windowNibName, std::unique_ptr<TestTargetHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndShuffle::~WndShuffle() = default;

void WndShuffle::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  auto* about = new QLabel(
      "Exchanges the observation times of the loaded images (the first keeps its own) and saves them as a new "
      "image set.",
      w);
  // Lets the long sentence break over several lines instead of forcing the window to its full
  // width.
  about->setWordWrap(true);
  layout->addWidget(about);
  m_btnCancel = new QPushButton("Cancel", w);
  m_btnOK = new QPushButton("OK", w);
  auto* buttons = new QHBoxLayout;
  // The stretch comes first, so it takes up the spare width and pushes both buttons to the right.
  buttons->addStretch();
  buttons->addWidget(m_btnCancel);
  buttons->addWidget(m_btnOK);
  layout->addLayout(buttons);
  w->resize(360, 120);
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  m_pDlgShuffle = std::make_unique<CShuffleDlg>(m_pHost.get());
  m_pDlgShuffle->SetWnd(this);
  connect(m_btnOK, &QPushButton::clicked, this, [this] { m_pDlgShuffle->OnOK(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { m_pDlgShuffle->CloseWnd(); });
}

void WndShuffle::doClose() {
  m_pDlgShuffle.reset();
  MyWindowController::doClose();
}
