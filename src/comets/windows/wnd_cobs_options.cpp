// The COBS options window.
#include "comets/windows/wnd_cobs_options.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/dialog_button_row.h"
#include "core/windows/my_window.h"

// Builds the COBS options form and joins it to a CCOBSOptionsDlg, which takes the decisions.
// windowDidLoad makes the widgets, then the logic, then the signal connections, and calls
// OnInitDialog last. After that, clicks go out to the logic, and the logic reads and writes the
// form through the view methods at the end. doClose destroys the logic before the base class
// closes the window.
WndCOBSOptions::WndCOBSOptions(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndCOBSOptions::~WndCOBSOptions() = default;

void WndCOBSOptions::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_cobs_options");
  auto* layout = new QVBoxLayout(w);
  auto* form = new QFormLayout();
  m_txtURL = new QLineEdit(w);
  form->addRow("Submission URL:", m_txtURL);
  m_chkDefault = new QCheckBox("Use the default authentication token", w);
  m_chkCustom = new QCheckBox("Use my own authentication token:", w);
  form->addRow(m_chkDefault);
  form->addRow(m_chkCustom);
  m_txtToken = new QLineEdit(w);
  // The token is a secret: it is never shown on screen.
  m_txtToken->setEchoMode(QLineEdit::Password);
  form->addRow("Token:", m_txtToken);
  layout->addLayout(form);
  auto* row = new QHBoxLayout();
  m_btnRestore = new QPushButton("Restore Defaults", w);
  row->addWidget(m_btnRestore);
  row->addStretch(1);
  layout->addLayout(row);
  const DialogButtonRow buttons = AddDialogButtonRow(layout, w, "Cancel", "OK");
  m_btnCancel = buttons.secondary;
  m_btnOK = buttons.primary;
  w->resize(560, 200);

  // Made after the widgets because the view methods it is given access to use the widget pointers
  // without a null test.
  m_pDlg = std::make_unique<CCOBSOptionsDlg>(this);
  m_pDlg->SetWnd(this);
  // Qt emits clicked for the user's action but not for setChecked, so SetChecks cannot call back
  // into OnDefault or OnCustom. The pointer is tested on each click because doClose resets it
  // while the connections remain.
  connect(m_chkDefault, &QCheckBox::clicked, this, [this] { if (m_pDlg) m_pDlg->OnDefault(); });
  connect(m_chkCustom, &QCheckBox::clicked, this, [this] { if (m_pDlg) m_pDlg->OnCustom(); });
  connect(m_btnRestore, &QPushButton::clicked, this, [this] { if (m_pDlg) m_pDlg->OnRestoreDefaults(); });
  connect(m_btnOK, &QPushButton::clicked, this, [this] { if (m_pDlg) m_pDlg->OnOK(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { if (m_pDlg) m_pDlg->OnCancel(); });
  m_pDlg->OnInitDialog();
}

void WndCOBSOptions::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

// Sets each box on its own; the boxes are not an exclusive group, so the caller must pass the pair
// it wants shown.
void WndCOBSOptions::SetChecks(bool defaultToken, bool customToken) {
  m_chkDefault->setChecked(defaultToken);
  m_chkCustom->setChecked(customToken);
}

std::string WndCOBSOptions::GetURLText() const { return m_txtURL->text().toStdString(); }
void WndCOBSOptions::SetURLText(const std::string& text) { m_txtURL->setText(QString::fromStdString(text)); }
std::string WndCOBSOptions::GetTokenText() const { return m_txtToken->text().toStdString(); }
void WndCOBSOptions::SetTokenText(const std::string& text) { m_txtToken->setText(QString::fromStdString(text)); }
void WndCOBSOptions::EnableToken(bool enable) { m_txtToken->setEnabled(enable); }
