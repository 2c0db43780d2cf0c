// The update-check window.
#include "core/windows/wnd_check_updates.h"

#include <QUrl>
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
  m_txtLink = new QLabel(w);
  const QString site = QString::fromUtf8(kProductWebSite);
  m_txtLink->setTextFormat(Qt::RichText);
  m_txtLink->setTextInteractionFlags(Qt::TextBrowserInteraction);
  m_txtLink->setOpenExternalLinks(true);
  m_txtLink->setAlignment(Qt::AlignCenter);
  m_txtLink->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                         .arg(QUrl(site).toString(QUrl::FullyEncoded).toHtmlEscaped(), site.toHtmlEscaped()));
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
