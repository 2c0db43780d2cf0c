// The monitor queue's settings window.
#include "automation/windows/wnd_settings_monitor_queue.h"

#include <QFormLayout>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/dialog_button_row.h"

// Edits the queue's run mode, delay and dataset limits, and applies them on OK. windowDidLoad
// builds the controls, loads the logic object and copies its settings out. Check box and run-mode
// changes go straight to the logic object and are redrawn by refreshControls, while numbers and
// the path stay as text until onOK hands them over together.
WndSettingsMonitorQueue::WndSettingsMonitorQueue(std::string windowNibName, std::unique_ptr<BatchWindowsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndSettingsMonitorQueue::~WndSettingsMonitorQueue() = default;

void WndSettingsMonitorQueue::windowDidLoad() {
  MyWindowController::windowDidLoad();
  window()->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  window()->setFrameAutosaveName("autosave_wnd_settings_monitor_queue");
  // The handlers connected here run later, so the logic object may be created afterwards; the fill
  // calls below need both.
  buildControls();
  m_pDlg = std::make_unique<CSettingsMonitorQueueDlg>();
  m_pDlg->SetWnd(this);
  m_pDlg->Load();
  showNumbers();
  m_runMode.path->setText(QString::fromUtf8(m_pDlg->Settings().luaScriptPath));
  refreshControls();
}

void WndSettingsMonitorQueue::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndSettingsMonitorQueue::buildControls() {
  MyWindow* w = window();
  auto* layout = new QVBoxLayout(w);
  m_runMode = AddRunModeChoice(layout, w);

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

  // Builds a click handler for a given logic method. The method pointer is captured by value,
  // since the parameter is gone when the click comes, and m_pDlg is read at click time because it
  // is still empty here.
  auto flip = [this](void (CSettingsMonitorQueueDlg::*op)()) {
    return [this, op] {
      if (m_pDlg) (m_pDlg.get()->*op)();
      refreshControls();
    };
  };
  connect(m_chkIgnore, &QCheckBox::clicked, this, flip(&CSettingsMonitorQueueDlg::OnChkIgnore));
  connect(m_chkSplit, &QCheckBox::clicked, this, flip(&CSettingsMonitorQueueDlg::OnChkSplit));
  ConnectRunModeChoice(m_runMode, this, m_pDlg, [this] { refreshControls(); });
  connect(m_btnLoadDefaults, &QPushButton::clicked, this, [this] {
    if (!m_pDlg) return;
    m_pDlg->OnLoadDefaults();
    // Defaults replace the numbers in the settings, so the fields must be rewritten too;
    // refreshControls alone leaves their text as it was.
    showNumbers();
    refreshControls();
  });
  connect(m_btnOK, &QPushButton::clicked, this, [this] { onOK(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { requestClose(); });
}

// Kept apart from refreshControls so that clicking a check box doesn't overwrite numbers typed but
// not yet accepted.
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
  m_runMode.show(s.runMode, s.runInBackground);
  // Each limit can be edited only while its option is on; with splitting off, both the threshold
  // and the part size are disabled.
  m_txtIgnoreCount->setEnabled(s.ignoreSmall);
  m_txtSplitThreshold->setEnabled(s.splitLarge);
  m_txtSplitSize->setEnabled(s.splitLarge);
}

void WndSettingsMonitorQueue::onOK() {
  if (!m_pDlg) return;
  // The fields are passed as raw text, so judging whether they are valid numbers is left to OnOK.
  const MonitorQueueFields fields{m_txtDelayInSeconds->text().toStdString(), m_txtIgnoreCount->text().toStdString(),
                                  m_txtSplitThreshold->text().toStdString(), m_txtSplitSize->text().toStdString(),
                                  m_runMode.path->text().toStdString()};
  // Without a host there is no queue dialog to pass, so null is given. A false result keeps the
  // window open.
  if (!m_pDlg->OnOK(fields, m_pHost ? m_pHost->GetDlgMonitorQueue() : nullptr)) return;
  if (m_pHost) {
    // With a host, closing goes through it by window name; otherwise the window asks to close
    // itself.
    m_pHost->ShowWindow(windowNibName(), false);
  } else {
    requestClose();
  }
}
