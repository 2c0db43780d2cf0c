// The orbit-program settings window.
#include "orbits/windows/wnd_settings_find_orb.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "core/window_catalog.h"

#include "core/windows/file_chooser.h"
#include "core/windows/my_text_view.h"

// Builds the controls of the orbit-program settings window and links them to a CPathFindOrbDlg,
// which holds the logic. Clicks go from the Qt signals to the logic's On... methods, and the logic
// can read and change the window through the view overrides below. windowDidLoad creates the
// controls first and the logic second, because the overrides dereference the controls without a
// null test. doClose destroys the logic before the base class closes the window.
WndSettingsFindOrb::WndSettingsFindOrb(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndSettingsFindOrb::~WndSettingsFindOrb() = default;

void WndSettingsFindOrb::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  BuildControls();
  // BuildControls sets a default size of 560 by 380, so the frame name comes after it and the
  // default cannot replace a frame applied by this call.
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  m_pDlg = std::make_unique<CPathFindOrbDlg>(this);
  m_pDlg->SetWnd(this);
  m_pDlg->OnInitDialog();
}

void WndSettingsFindOrb::BuildControls() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  m_chkOnline = new QCheckBox("Use the online computation service", w);
  m_chkLocal = new QCheckBox("Use Find_Orb installed on this computer", w);
  m_txtPathLocal = new QLineEdit(w);
  m_txtUsername = new QLineEdit(w);
  m_txtPassword = new QLineEdit(w);
  m_txtPassword->setEchoMode(QLineEdit::Password);
  m_btnBrowse = new QPushButton("Browse...", w);
  m_btnClear = new QPushButton("Clear", w);
  m_btnDiagnostic = new QPushButton("Run Diagnostic", w);
  m_btnCancel = new QPushButton("Cancel", w);
  m_btnOK = new QPushButton("OK", w);
  m_txtOutput = new MyTextView(w);

  int row = 0;
  grid->addWidget(m_chkOnline, row++, 0, 1, 3);
  grid->addWidget(new QLabel("Service user name", w), row, 0);
  grid->addWidget(m_txtUsername, row++, 1, 1, 2);
  grid->addWidget(new QLabel("Service password", w), row, 0);
  grid->addWidget(m_txtPassword, row++, 1, 1, 2);
  grid->addWidget(m_chkLocal, row++, 0, 1, 3);
  grid->addWidget(new QLabel("Path to local Find_Orb", w), row, 0);
  grid->addWidget(m_txtPathLocal, row, 1);
  grid->addWidget(m_btnBrowse, row++, 2);
  grid->addWidget(m_txtOutput, row++, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {m_btnClear, m_btnDiagnostic}) buttons->addWidget(button);
  buttons->addStretch();
  for (QPushButton* button : {m_btnCancel, m_btnOK}) buttons->addWidget(button);
  grid->addLayout(buttons, row++, 0, 1, 3);
  w->resize(560, 380);

  // The lambdas look up m_pDlg when a click arrives, not now, which is why they can be connected
  // before windowDidLoad creates the logic.
  connect(m_chkOnline, &QCheckBox::clicked, this, [this] { m_pDlg->OnOnline(); });
  connect(m_chkLocal, &QCheckBox::clicked, this, [this] { m_pDlg->OnLocal(); });
  connect(m_btnBrowse, &QPushButton::clicked, this, [this] { m_pDlg->OnBrowse(); });
  connect(m_btnClear, &QPushButton::clicked, this, [this] { m_pDlg->OnClear(); });
  connect(m_btnDiagnostic, &QPushButton::clicked, this, [this] { m_pDlg->OnDiagnostic(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { m_pDlg->OnCancel(); });
  connect(m_btnOK, &QPushButton::clicked, this, [this] { m_pDlg->OnOK(); });
}

void WndSettingsFindOrb::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndSettingsFindOrb::AddOutputLine(const std::string& line) { m_txtOutput->addLine(line, false, true); }

std::string WndSettingsFindOrb::GetPathText() const { return m_txtPathLocal->text().toStdString(); }

void WndSettingsFindOrb::SetPathText(const std::string& path) {
  m_txtPathLocal->setText(QString::fromStdString(path));
}

// Setting the boxes here does not call back into OnOnline or OnLocal, since Qt emits clicked for
// clicks and not for setChecked. With online true and local false the path field and Browse are
// greyed out, while the account fields stay usable in either mode.
void WndSettingsFindOrb::ShowMode(bool online, bool local) {
  m_chkOnline->setChecked(online);
  m_chkLocal->setChecked(local);
  m_txtPathLocal->setEnabled(local);
  m_btnBrowse->setEnabled(local);
}

void WndSettingsFindOrb::ClearOutput() { m_txtOutput->setString(""); }

// The password itself is not put in its field; Qt shows the placeholder only while that field is
// empty.
void WndSettingsFindOrb::ShowAccountUsername(const std::string& username) {
  m_txtUsername->setText(QString::fromStdString(username));
  m_txtPassword->setPlaceholderText("(stored; type to change)");
}

SERVICE_ACCOUNT WndSettingsFindOrb::GetAccountFields() const {
  // Only the user name is trimmed, as spaces can belong to a password. An untouched password field
  // gives an empty string.
  return {m_txtUsername->text().trimmed().toStdString(), m_txtPassword->text().toStdString()};
}

std::optional<std::string> WndSettingsFindOrb::ChooseProgramFile() { return FileChooser::browseForAnyFile(); }
