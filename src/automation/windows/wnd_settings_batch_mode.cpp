// The batch settings window.
#include "automation/windows/wnd_settings_batch_mode.h"

#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/dialog_button_row.h"

// Lets the user pick a run mode and a script path, and keeps the choice only when OK is accepted.
// Loading builds the controls, then creates and loads the logic object, then copies its settings
// into the controls. Clicks change the settings in the logic object and refreshControls shows them
// again, while the path text is read only on OK.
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
  m_runMode.path->setText(QString::fromUtf8(m_pDlg->Settings().luaScriptPath));
  refreshControls();
}

void WndSettingsBatchMode::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndSettingsBatchMode::buildControls() {
  MyWindow* w = window();
  auto* layout = new QVBoxLayout(w);
  m_runMode = AddRunModeChoice(layout, w, "Auto-Run Settings...");
  const DialogButtonRow buttons = AddDialogButtonRow(layout, w, "Cancel", "OK");
  m_btnCancel = buttons.secondary;
  m_btnOK = buttons.primary;

  // The smart pointer itself is handed over, not the raw pointer, because it is still empty here;
  // windowDidLoad creates the object after this method returns.
  ConnectRunModeChoice(m_runMode, this, m_pDlg, [this] { refreshControls(); });
  connect(m_runMode.autoRunSettings, &QPushButton::clicked, this, [this] {
    if (m_pHost) m_pHost->ShowWindow("WndAutoRun", true);
  });
  connect(m_btnOK, &QPushButton::clicked, this, [this] {
    // When OnOK returns false the window stays open with the typed path intact.
    if (m_pDlg && m_pDlg->OnOK(m_runMode.path->text().toStdString())) requestClose();
  });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { requestClose(); });
}

void WndSettingsBatchMode::refreshControls() {
  // Covers a refresh that arrives before loading or after doClose.
  if (!m_pDlg) return;
  const SETTINGS_BATCH_MODE& s = m_pDlg->Settings();
  m_runMode.show(s.runMode, s.runInBackground);
}
