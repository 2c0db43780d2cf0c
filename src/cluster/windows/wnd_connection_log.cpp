// The connection-log window.
#include "cluster/windows/wnd_connection_log.h"

#include <QLabel>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/my_text_view.h"

// Displays connection log lines that a logic object pushes in through the view interface. Loading
// creates the text view and a hidden notice label before the logic is attached, so its calls find
// their widgets. The view methods reach those widgets through accessors that call window() first.
WndConnectionLog::WndConnectionLog(std::string windowNibName, std::unique_ptr<ConnectionLogHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndConnectionLog::~WndConnectionLog() = default;

void WndConnectionLog::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(4, 4, 4, 4);
  m_lblDroppedLines = new QLabel(w);
  m_lblDroppedLines->hide();
  layout->addWidget(m_lblDroppedLines);
  m_txtConnectionLog = new MyTextView(w);
  layout->addWidget(m_txtConnectionLog);
  w->resize(720, 400);
  w->setFrameAutosaveName("autosave_wnd_connection_log");
  m_pDlgConnectionLog = std::make_unique<CConnectionLogDlg>(m_pHost.get());
  m_pDlgConnectionLog->SetView(this);
  m_pDlgConnectionLog->SetWnd(this);
}

void WndConnectionLog::doClose() {
  // The logic goes first because it holds a pointer to this view, whose window is about to close.
  m_pDlgConnectionLog.reset();
  MyWindowController::doClose();
}

void WndConnectionLog::AddLogText(const std::string& text) { txtConnectionLog()->addText(text); }

void WndConnectionLog::ScrollLogToBottom() { txtConnectionLog()->scrollToBottom(); }

void WndConnectionLog::RemoveOldestLogLine() { txtConnectionLog()->removeFirstLine(); }

// The text is replaced each time, so count must be the running total, not the number dropped since
// the last call.
void WndConnectionLog::ShowDroppedLogLines(uint64_t count) {
  lblDroppedLines()->setText(QString("%1 older lines are no longer shown; the log file keeps them").arg(count));
  lblDroppedLines()->show();
}
