// The update-check window.
#include "core/windows/wnd_check_updates.h"

#include <QVBoxLayout>
#include <utility>

#include "core/service_hosts.h"
#include "core/window_catalog.h"

WndCheckUpdates::WndCheckUpdates(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndCheckUpdates::~WndCheckUpdates() = default;

void WndCheckUpdates::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  m_txtOutput = new MyTextView(w);
  m_txtLink = new MyHyperlink(w);
  const QString site = QString::fromUtf8(kProductWebSite);
  m_txtLink->createHyperlink(site, site);
  layout->addWidget(m_txtOutput, 1);
  layout->addWidget(m_txtLink);
  w->resize(480, 220);
  w->setFrameAutosaveName("autosave_wnd_check_updates");
  m_pDlgCheckUpdates = std::make_unique<CCheckUpdatesDlg>(this);
  m_pDlgCheckUpdates->SetWnd(this);
  m_pDlgCheckUpdates->StartUpdateCheck();
}

void WndCheckUpdates::doClose() {
  // A result posted after this finds no logic object and is dropped.
  m_pDlgCheckUpdates.reset();
  MyWindowController::doClose();
}

void WndCheckUpdates::AddText(const std::string& text) {
  if (m_txtOutput) m_txtOutput->addText(text);
}

void WndCheckUpdates::ScrollToBottom() {
  if (m_txtOutput) m_txtOutput->scrollToBottom();
}
