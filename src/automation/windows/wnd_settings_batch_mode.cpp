// The batch settings window.
#include "automation/windows/wnd_settings_batch_mode.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

#include "automation/windows/lua_script_panel.h"
#include "core/window_catalog.h"
#include "core/windows/dialog_button_row.h"

WndSettingsBatchMode::WndSettingsBatchMode(std::string windowNibName, std::unique_ptr<BatchWindowsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndSettingsBatchMode::~WndSettingsBatchMode() = default;

void WndSettingsBatchMode::windowDidLoad() {
  MyWindowController::windowDidLoad();
  window()->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  window()->setFrameAutosaveName("autosave_wnd_settings_batch_mode");
  buildControls();
  m_pDlg = std::make_unique<CSettingsBatchModeDlg>();
  m_pDlg->SetWnd(this);
  m_pDlg->Load();
  m_txtPathLua->setText(QString::fromUtf8(m_pDlg->Settings().luaScriptPath));
  refreshControls();
}

void WndSettingsBatchMode::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndSettingsBatchMode::buildControls() {
  MyWindow* w = window();
  auto* layout = new QVBoxLayout(w);
  auto* autoRow = new QHBoxLayout;
  m_chkAutoRun = new QRadioButton("Auto-run", w);
  m_btnSettingsAutoRun = new QPushButton("Auto-Run Settings...", w);
  autoRow->addWidget(m_chkAutoRun, 1);
  autoRow->addWidget(m_btnSettingsAutoRun);
  layout->addLayout(autoRow);
  m_chkLua = new QRadioButton("Lua script", w);
  auto* group = new QButtonGroup(w);
  group->addButton(m_chkAutoRun);
  group->addButton(m_chkLua);
  layout->addWidget(m_chkLua);
  auto* luaRow = new QHBoxLayout;
  m_txtPathLua = new QLineEdit(w);
  m_btnBrowseLua = new QPushButton("Browse...", w);
  luaRow->addWidget(m_txtPathLua, 1);
  luaRow->addWidget(m_btnBrowseLua);
  layout->addLayout(luaRow);
  m_chkBkgnd = new QCheckBox("Run in background", w);
  layout->addWidget(m_chkBkgnd);
  const DialogButtonRow buttons = AddDialogButtonRow(layout, w, "Cancel", "OK");
  m_btnCancel = buttons.secondary;
  m_btnOK = buttons.primary;

  connect(m_chkAutoRun, &QRadioButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->SetRunMode(0);
    refreshControls();
  });
  connect(m_chkLua, &QRadioButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->SetRunMode(1);
    refreshControls();
  });
  connect(m_chkBkgnd, &QCheckBox::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnChkBkgnd();
    refreshControls();
  });
  connect(m_btnSettingsAutoRun, &QPushButton::clicked, this, [this] {
    if (m_pHost) m_pHost->ShowWindow("WndAutoRun", true);
  });
  connect(m_btnBrowseLua, &QPushButton::clicked, this, [this] {
    if (const auto path = BrowseForLuaScript()) m_txtPathLua->setText(QString::fromStdString(*path));
  });
  connect(m_btnOK, &QPushButton::clicked, this, [this] {
    if (m_pDlg && m_pDlg->OnOK(m_txtPathLua->text().toStdString())) requestClose();
  });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { requestClose(); });
}

void WndSettingsBatchMode::refreshControls() {
  if (!m_pDlg) return;
  const SETTINGS_BATCH_MODE& s = m_pDlg->Settings();
  m_chkAutoRun->setChecked(s.runMode == 0);
  m_chkLua->setChecked(s.runMode == 1);
  m_chkBkgnd->setChecked(s.runInBackground);
  m_btnSettingsAutoRun->setEnabled(s.runMode == 0);
  m_txtPathLua->setEnabled(s.runMode == 1);
  m_btnBrowseLua->setEnabled(s.runMode == 1);
  m_chkBkgnd->setEnabled(s.runMode == 1);
}
