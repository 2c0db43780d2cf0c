// The command-syntax window.
#include "automation/windows/wnd_cmd_syntax.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/my_text_view.h"

WndCmdSyntax::WndCmdSyntax(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndCmdSyntax::~WndCmdSyntax() = default;

void WndCmdSyntax::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(8, 8, 8, 8);
  m_txtCmd = new MyTextView(w);
  layout->addWidget(m_txtCmd, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  m_btnCancel = new QPushButton("Cancel", w);
  m_btnOK = new QPushButton("OK", w);
  m_btnOK->setDefault(true);
  buttons->addWidget(m_btnCancel);
  buttons->addWidget(m_btnOK);
  layout->addLayout(buttons);
  connect(m_btnOK, &QPushButton::clicked, this, [this] { requestClose(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { requestClose(); });
  w->resize(640, 320);
  w->setFrameAutosaveName("autosave_wnd_cmd_syntax");
  m_pDlgCmdSyntax = std::make_unique<CCmdSyntaxDlg>();
  m_pDlgCmdSyntax->SetView(this);
  m_pDlgCmdSyntax->SetWnd(this);
  m_pDlgCmdSyntax->UpdateText();
}

void WndCmdSyntax::doClose() {
  m_pDlgCmdSyntax.reset();
  MyWindowController::doClose();
}

void WndCmdSyntax::ShowCmdText(const std::string& text) { txtCmd()->setString(text); }
