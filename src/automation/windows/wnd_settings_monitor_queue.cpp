// The monitor queue's settings window.
#include "automation/windows/wnd_settings_monitor_queue.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

#include "automation/windows/lua_script_panel.h"
#include "core/window_catalog.h"
#include "core/windows/dialog_button_row.h"

WndSettingsMonitorQueue::WndSettingsMonitorQueue(std::string windowNibName, std::unique_ptr<BatchWindowsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndSettingsMonitorQueue::~WndSettingsMonitorQueue() = default;

void WndSettingsMonitorQueue::windowDidLoad() {
  MyWindowController::windowDidLoad();
  window()->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  window()->setFrameAutosaveName("autosave_wnd_settings_monitor_queue");
  buildControls();
  m_pDlg = std::make_unique<CSettingsMonitorQueueDlg>();
  m_pDlg->SetWnd(this);
  m_pDlg->Load();
  showNumbers();
  m_txtPathManifest->setText(QString::fromUtf8(m_pDlg->Settings().luaScriptPath));
  refreshControls();
}

void WndSettingsMonitorQueue::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndSettingsMonitorQueue::buildControls() {
  MyWindow* w = window();
  auto* layout = new QVBoxLayout(w);
  m_chkAutoRun = new QRadioButton("Auto-run", w);
  m_chkLua = new QRadioButton("Lua script", w);
  auto* group = new QButtonGroup(w);
  group->addButton(m_chkAutoRun);
  group->addButton(m_chkLua);
  auto* luaRow = new QHBoxLayout;
  m_txtPathManifest = new QLineEdit(w);
  m_btnBrowseManifest = new QPushButton("Browse...", w);
  luaRow->addWidget(m_txtPathManifest, 1);
  luaRow->addWidget(m_btnBrowseManifest);
  m_chkBkgnd = new QCheckBox("Run in background", w);
  layout->addWidget(m_chkAutoRun);
  layout->addWidget(m_chkLua);
  layout->addLayout(luaRow);
  layout->addWidget(m_chkBkgnd);

  auto* form = new QFormLayout;
  m_txtDelayInSeconds = new QLineEdit(w);
  m_chkIgnore = new QCheckBox("Ignore datasets with fewer images than", w);
  m_txtIgnoreCount = new QLineEdit(w);
  m_chkSplit = new QCheckBox("Split datasets with more images than", w);
  m_txtSplitThreshold = new QLineEdit(w);
  m_txtSplitSize = new QLineEdit(w);
  form->addRow("Delay (seconds)", m_txtDelayInSeconds);
  form->addRow(m_chkIgnore, m_txtIgnoreCount);
  form->addRow(m_chkSplit, m_txtSplitThreshold);
  form->addRow("Images per part", m_txtSplitSize);
  layout->addLayout(form);
  m_btnLoadDefaults = new QPushButton("Load Defaults", w);
  layout->addWidget(m_btnLoadDefaults);
  const DialogButtonRow buttons = AddDialogButtonRow(layout, w, "Cancel", "OK");
  m_btnCancel = buttons.secondary;
  m_btnOK = buttons.primary;

  auto flip = [this](void (CSettingsMonitorQueueDlg::*op)()) {
    return [this, op] {
      if (m_pDlg) (m_pDlg.get()->*op)();
      refreshControls();
    };
  };
  connect(m_chkIgnore, &QCheckBox::clicked, this, flip(&CSettingsMonitorQueueDlg::OnChkIgnore));
  connect(m_chkSplit, &QCheckBox::clicked, this, flip(&CSettingsMonitorQueueDlg::OnChkSplit));
  connect(m_chkBkgnd, &QCheckBox::clicked, this, flip(&CSettingsMonitorQueueDlg::OnChkBkgnd));
  connect(m_chkAutoRun, &QRadioButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->SetRunMode(0);
    refreshControls();
  });
  connect(m_chkLua, &QRadioButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->SetRunMode(1);
    refreshControls();
  });
  connect(m_btnBrowseManifest, &QPushButton::clicked, this, [this] {
    if (const auto path = BrowseForLuaScript()) m_txtPathManifest->setText(QString::fromStdString(*path));
  });
  connect(m_btnLoadDefaults, &QPushButton::clicked, this, [this] {
    if (!m_pDlg) return;
    m_pDlg->OnLoadDefaults();
    showNumbers();
    refreshControls();
  });
  connect(m_btnOK, &QPushButton::clicked, this, [this] { onOK(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { requestClose(); });
}

void WndSettingsMonitorQueue::showNumbers() {
  const SETTINGS_MONITOR_QUEUE& s = m_pDlg->Settings();
  m_txtDelayInSeconds->setText(QString::number(s.delaySeconds));
  m_txtIgnoreCount->setText(QString::number(s.ignoreCount));
  m_txtSplitThreshold->setText(QString::number(s.splitThreshold));
  m_txtSplitSize->setText(QString::number(s.splitSize));
}

void WndSettingsMonitorQueue::refreshControls() {
  if (!m_pDlg) return;
  const SETTINGS_MONITOR_QUEUE& s = m_pDlg->Settings();
  m_chkIgnore->setChecked(s.ignoreSmall);
  m_chkSplit->setChecked(s.splitLarge);
  m_chkAutoRun->setChecked(s.runMode == 0);
  m_chkLua->setChecked(s.runMode == 1);
  m_chkBkgnd->setChecked(s.runInBackground);
  const bool lua = s.runMode == 1;
  m_txtPathManifest->setEnabled(lua);
  m_btnBrowseManifest->setEnabled(lua);
  m_chkBkgnd->setEnabled(lua);
  m_txtIgnoreCount->setEnabled(s.ignoreSmall);
  m_txtSplitThreshold->setEnabled(s.splitLarge);
  m_txtSplitSize->setEnabled(s.splitLarge);
}

void WndSettingsMonitorQueue::onOK() {
  if (!m_pDlg) return;
  const MonitorQueueFields fields{m_txtDelayInSeconds->text().toStdString(), m_txtIgnoreCount->text().toStdString(),
                                  m_txtSplitThreshold->text().toStdString(), m_txtSplitSize->text().toStdString(),
                                  m_txtPathManifest->text().toStdString()};
  if (!m_pDlg->OnOK(fields, m_pHost ? m_pHost->GetDlgMonitorQueue() : nullptr)) return;
  if (m_pHost) {
    m_pHost->ShowWindow(windowNibName(), false);
  } else {
    requestClose();
  }
}
