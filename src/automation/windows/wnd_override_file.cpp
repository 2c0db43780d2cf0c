// The override-file template window.
#include "automation/windows/wnd_override_file.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <optional>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"

// Builds a text editor with a Save button and links it to a logic object that fills it with
// template text. Loading creates the controls first, then attaches this window to the logic object
// as its view, so text passed to SetOverrideText has an editor to land in. Saving goes the other
// way, from the editor text through the logic object to a chosen file.
WndOverrideFile::WndOverrideFile(std::string windowNibName, std::unique_ptr<AutoRunWindowHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndOverrideFile::~WndOverrideFile() = default;

void WndOverrideFile::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  m_txtOverride = new QPlainTextEdit(w);
  m_txtOverride->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m_txtOverride->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(m_txtOverride, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  m_btnSave = new QPushButton("Save...", w);
  buttons->addWidget(m_btnSave);
  layout->addLayout(buttons);
  w->resize(520, 640);
  w->setFrameAutosaveName("autosave_wnd_override_file");
  connect(m_btnSave, &QPushButton::clicked, this, [this] { onSave(); });
  // Without a host the logic object is built with a null auto-run dialog.
  m_pDlgOverrideFile = std::make_unique<COverrideFileDlg>(m_pHost ? m_pHost->GetAutoRunDlg() : nullptr);
  m_pDlgOverrideFile->SetWnd(this);
  m_pDlgOverrideFile->SetView(this);
  // Comes last because SetOverrideText uses the editor without a null check.
  m_pDlgOverrideFile->FillTemplate();
}

void WndOverrideFile::doClose() {
  // From here on onSave returns at once, as it tests this pointer first.
  m_pDlgOverrideFile.reset();
  MyWindowController::doClose();
}

void WndOverrideFile::SetOverrideText(const std::string& text) {
  // The template's CR LF line ends show as plain line breaks; saving writes CR LF again.
  QString shown = QString::fromStdString(text);
  shown.replace("\r\n", "\n");
  m_txtOverride->setPlainText(shown);
}

void WndOverrideFile::onSave() {
  if (!m_pDlgOverrideFile) return;
  const std::optional<std::string> path = FileChooser::saveFileType("txt", "Override Files (override.txt)");
  // An empty result means no path was chosen, so nothing is written.
  if (!path) return;
  QString text = m_txtOverride->toPlainText();
  // toPlainText separates lines with a bare LF, so "a\nb" becomes "a\r\nb" without doubling a CR.
  text.replace("\n", "\r\n");
  m_pDlgOverrideFile->Save(*path, text.toStdString());
}
