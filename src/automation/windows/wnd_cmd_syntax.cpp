// The command-syntax window.
#include "automation/windows/wnd_cmd_syntax.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/dialog_button_row.h"
#include "core/windows/my_text_view.h"

// Builds a small window around one text view and lets a logic object fill it through ShowCmdText.
// The logic object lives from windowDidLoad to doClose, and both buttons end in the same
// requestClose.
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
  const DialogButtonRow buttons = AddDialogButtonRow(layout, w, "Cancel", "OK");
  m_btnCancel = buttons.secondary;
  m_btnOK = buttons.primary;
  connect(m_btnOK, &QPushButton::clicked, this, [this] { requestClose(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { requestClose(); });
  w->resize(640, 320);
  w->setFrameAutosaveName("autosave_wnd_cmd_syntax");
  // Made after the controls, so a ShowCmdText call coming from the logic finds m_txtCmd set. The
  // view is attached before UpdateText for the same reason.
  m_pDlgCmdSyntax = std::make_unique<CCmdSyntaxDlg>();
  m_pDlgCmdSyntax->SetView(this);
  m_pDlgCmdSyntax->SetWnd(this);
  m_pDlgCmdSyntax->UpdateText();
}

void WndCmdSyntax::doClose() {
  m_pDlgCmdSyntax.reset();
  MyWindowController::doClose();
}

// Goes through txtCmd(), which calls window() before it reads the pointer.
void WndCmdSyntax::ShowCmdText(const std::string& text) { txtCmd()->setString(text); }
