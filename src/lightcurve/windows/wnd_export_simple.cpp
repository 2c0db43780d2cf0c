// The three-column export's options window.
#include "lightcurve/windows/wnd_export_simple.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/dialog_button_row.h"
#include "core/windows/window_registry_host.h"
#include "lightcurve/windows/wnd_photometry.h"

// Shows the export options as radio groups and check boxes over a CExportSimpleDlg that holds the
// settings. A click changes the logic first, and refreshControls then sets all controls from its
// settings. OK and Cancel ask the logic and, if it agrees, close the window through the photometry
// window that owns it.
WndExportSimple::WndExportSimple(std::string windowNibName, std::unique_ptr<LightcurveFormsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndExportSimple::~WndExportSimple() = default;

void WndExportSimple::windowDidLoad() {
  MyWindowController::windowDidLoad();
  window()->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  window()->setFrameAutosaveName("autosave_wnd_export_simple");
  buildControls();
  m_pDlg = std::make_unique<CExportSimpleDlg>(*m_pHost);
  m_pDlg->SetWnd(this);
  // Needs both the controls and the logic, so it comes last; it gives the radio buttons their
  // first state.
  refreshControls();
}

void WndExportSimple::doClose() {
  // Later clicks find no logic, and refreshControls then leaves the controls alone.
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndExportSimple::buildControls() {
  MyWindow* w = window();
  auto* layout = new QVBoxLayout(w);
  // A titled group of radio buttons; each click runs its action and shows the states again.
  auto addGroup = [&](const char* title, std::initializer_list<std::pair<const char*, QPointer<QRadioButton>*>> items,
                      void (CExportSimpleDlg::*set)(int32_t)) {
    auto* box = new QGroupBox(title, w);
    auto* boxLayout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    // The position in the list is the value passed to the setter: Tab is 0, Space 1, Comma 2. The
    // items must therefore stay in the order of the PHOT_EXPORT constants that refreshControls
    // compares with.
    int32_t value = 0;
    for (const auto& [label, slot] : items) {
      auto* button = new QRadioButton(label, box);
      *slot = button;
      group->addButton(button);
      boxLayout->addWidget(button);
      // set and value are copied, so each button keeps its own number after the loop has moved on.
      connect(button, &QRadioButton::clicked, this, [this, set, value] {
        if (m_pDlg) (m_pDlg.get()->*set)(value);
        refreshControls();
      });
      ++value;
    }
    layout->addWidget(box);
  };
  addGroup("Separator", {{"Tab", &m_chkTab}, {"Space", &m_chkSpace}, {"Comma", &m_chkComma}},
           &CExportSimpleDlg::SetSeparator);
  addGroup("Time", {{"JD", &m_chkJD}, {"HJD", &m_chkHJD}, {"UNIX time", &m_chkUnix}}, &CExportSimpleDlg::SetTimeKind);
  m_chkApplyOffsets = new QCheckBox("Apply mag offsets", w);
  m_chkUseNormalized = new QCheckBox("Use normalized magnitudes", w);
  layout->addWidget(m_chkApplyOffsets);
  layout->addWidget(m_chkUseNormalized);
  const DialogButtonRow buttons = AddDialogButtonRow(layout, w, "Cancel", "OK");
  m_btnCancel = buttons.secondary;
  m_btnOK = buttons.primary;

  // clicked comes from the user alone, not from setChecked, so the refresh inside the slot cannot
  // toggle the option again.
  connect(m_chkApplyOffsets, &QCheckBox::clicked, this, [this] {
    if (m_pDlg) m_pDlg->ToggleApplyOffsets();
    refreshControls();
  });
  connect(m_chkUseNormalized, &QCheckBox::clicked, this, [this] {
    if (m_pDlg) m_pDlg->ToggleUseNormalized();
    refreshControls();
  });
  connect(m_btnOK, &QPushButton::clicked, this, [this] {
    // When OnOK returns false the window stays open. Otherwise the call may destroy this object,
    // so it is the last thing the slot does.
    if (m_pDlg && m_pDlg->OnOK()) closeThroughPhotometry();
  });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] {
    if (m_pDlg && m_pDlg->OnCancel()) closeThroughPhotometry();
  });
}

// The photometry window releases its child; nothing may follow this call.
void WndExportSimple::closeThroughPhotometry() {
  WindowRegistryHost* registry = GetWindowRegistryHost();
  // A missing registry, no such window or a window of another type all end in null, and the export
  // window then stays as it is.
  if (auto* photometry = dynamic_cast<WndPhotometry*>(registry ? registry->getWindow("WndPhotometry") : nullptr)) {
    photometry->showWndExportSimple(false);
  }
}

void WndExportSimple::refreshControls() {
  if (!m_pDlg) return;
  const SETTINGS_EXPORT_SIMPLE& s = m_pDlg->Settings();
  // At most one of each three comparisons holds, and checking that button clears the others in its
  // group.
  m_chkTab->setChecked(s.separator == PHOT_EXPORT_TAB);
  m_chkSpace->setChecked(s.separator == PHOT_EXPORT_SPACE);
  m_chkComma->setChecked(s.separator == PHOT_EXPORT_COMMA);
  m_chkJD->setChecked(s.timeKind == PHOT_EXPORT_JD);
  m_chkHJD->setChecked(s.timeKind == PHOT_EXPORT_HJD);
  m_chkUnix->setChecked(s.timeKind == PHOT_EXPORT_UNIX);
  m_chkApplyOffsets->setChecked(s.applyOffsets != 0);
  m_chkUseNormalized->setChecked(s.useNormalized != 0);
}
