// The observatory-code settings window.
#include "orbits/windows/wnd_obs_codes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "core/window_catalog.h"

// Shows the address of the observatory-code list and passes each button click to a CObsCodesDlg,
// which does the work and reads or changes the controls through the ObsCodesView methods. The
// logic exists from the end of windowDidLoad until doClose, and the controls are built before it
// because its initialisation may use them.
WndObsCodes::WndObsCodes(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndObsCodes::~WndObsCodes() = default;

void WndObsCodes::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  BuildControls();
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  // Construction and OnInitDialog are separate steps so that m_pDlg is already assigned, and the
  // window set, when the initialisation runs.
  m_pDlg = std::make_unique<CObsCodesDlg>(this);
  m_pDlg->SetWnd(this);
  m_pDlg->OnInitDialog();
}

void WndObsCodes::BuildControls() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  m_txtObsCodes = new QLineEdit(w);
  m_btnDownload = new QPushButton("Download Now", w);
  m_btnDefaults = new QPushButton("Restore Defaults", w);
  m_btnCopyToFindOrb = new QPushButton("Copy to Find_Orb", w);
  m_btnCancel = new QPushButton("Cancel", w);
  m_btnOK = new QPushButton("OK", w);

  // Each addition advances the row, so a new line can be inserted without renumbering those below
  // it.
  int row = 0;
  grid->addWidget(new QLabel("URL of the observatory-code list (ObsCodes.html)", w), row++, 0, 1, 2);
  grid->addWidget(m_txtObsCodes, row++, 0, 1, 2);
  auto* actions = new QHBoxLayout;
  for (QPushButton* button : {m_btnDownload, m_btnDefaults, m_btnCopyToFindOrb}) actions->addWidget(button);
  grid->addLayout(actions, row++, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* button : {m_btnCancel, m_btnOK}) buttons->addWidget(button);
  grid->addLayout(buttons, row++, 0, 1, 2);
  w->resize(520, 150);

  // The handlers look m_pDlg up at the time of the click, which is why they can be connected
  // before the logic is created.
  connect(m_btnDownload, &QPushButton::clicked, this, [this] { m_pDlg->OnDownloadNow(); });
  connect(m_btnDefaults, &QPushButton::clicked, this, [this] { m_pDlg->OnRestoreDefaults(); });
  connect(m_btnCopyToFindOrb, &QPushButton::clicked, this, [this] { m_pDlg->OnCopyToFindOrb(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { m_pDlg->OnCancel(); });
  connect(m_btnOK, &QPushButton::clicked, this, [this] { m_pDlg->OnOK(); });
}

// The logic goes first, while the controls it may still reach through the view are alive.
void WndObsCodes::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

std::string WndObsCodes::GetAddressText() const { return m_txtObsCodes->text().toStdString(); }

void WndObsCodes::SetAddressText(const std::string& address) {
  m_txtObsCodes->setText(QString::fromStdString(address));
}

// Locks the address together with the two buttons that act on it. Copy to Find_Orb, Cancel and OK
// are left as they are, so the window can still be dismissed while the others are disabled.
void WndObsCodes::EnableDownloadControls(bool enable) {
  m_txtObsCodes->setEnabled(enable);
  m_btnDownload->setEnabled(enable);
  m_btnDefaults->setEnabled(enable);
}
