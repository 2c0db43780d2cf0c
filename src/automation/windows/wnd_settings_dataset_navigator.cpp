// The dataset navigator's settings window.
#include "automation/windows/wnd_settings_dataset_navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <utility>

#include "core/message_box.h"
#include "core/window_catalog.h"
#include "core/windows/dialog_button_row.h"
#include "core/windows/file_chooser.h"

// Shows an archive folder and four options, and saves or drops the edits through a logic object.
// windowDidLoad builds the controls, loads the settings, fills the controls from them and connects
// the signals last. Each check box click toggles a flag in the logic object and then redraws the
// boxes from its settings, so those settings decide what is shown. The folder text stays in its
// field until onSave passes it on.
WndSettingsDatasetNavigator::WndSettingsDatasetNavigator(std::string windowNibName,
                                                         std::unique_ptr<SettingsDatasetNavigatorHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndSettingsDatasetNavigator::~WndSettingsDatasetNavigator() = default;

void WndSettingsDatasetNavigator::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_settings_dataset_navigator");
  auto* layout = new QVBoxLayout(w);
  layout->addWidget(new QLabel("Archive folder:", w));
  auto* pathRow = new QHBoxLayout;
  m_txtPathArchive = new QLineEdit(w);
  m_btnBrowse = new QPushButton("Browse...", w);
  pathRow->addWidget(m_txtPathArchive, 1);
  pathRow->addWidget(m_btnBrowse);
  layout->addLayout(pathRow);
  m_chkOverrideObservatory = new QCheckBox("Use the dataset's observatory", w);
  m_chkTarName = new QCheckBox("Use the dataset's target name for observations", w);
  m_chkIncludeParent = new QCheckBox("Archive and delete the whole parent folder", w);
  m_chkDisplayButtons = new QCheckBox("Show the action buttons", w);
  // The boxes appear in the window in the order of this list.
  for (QCheckBox* box : {m_chkOverrideObservatory.data(), m_chkTarName.data(), m_chkIncludeParent.data(),
                         m_chkDisplayButtons.data()}) {
    layout->addWidget(box);
  }
  const DialogButtonRow buttons = AddDialogButtonRow(layout, w, "Cancel", "Save");
  m_btnCancel = buttons.secondary;
  m_btnSave = buttons.primary;

  // The logic object gets a borrowed pointer; the window keeps ownership of the host.
  m_pDlgSettingsDatasetNavigator = std::make_unique<CSettingsDatasetNavigatorDlg>(m_pHost.get());
  m_pDlgSettingsDatasetNavigator->SetWnd(this);
  // Must precede the reads of Settings() below, which fill the path field and the boxes.
  m_pDlgSettingsDatasetNavigator->Load();
  m_txtPathArchive->setText(QString::fromUtf8(m_pDlgSettingsDatasetNavigator->Settings().archivePath));
  updateCheckBoxes();

  CSettingsDatasetNavigatorDlg* dlg = m_pDlgSettingsDatasetNavigator.get();
  connect(m_btnBrowse, &QPushButton::clicked, this, [this] {
    // An empty result leaves the path already in the field unchanged.
    if (const auto folder = FileChooser::browseForDirectory()) m_txtPathArchive->setText(QString::fromStdString(*folder));
  });
  // clicked is emitted for user clicks but not for setChecked, so the redraw in updateCheckBoxes
  // can't trigger another toggle.
  connect(m_chkOverrideObservatory, &QCheckBox::clicked, this, [this, dlg] {
    dlg->ToggleOverrideObservatory();
    updateCheckBoxes();
  });
  connect(m_chkTarName, &QCheckBox::clicked, this, [this, dlg] {
    dlg->ToggleUseTargetName();
    updateCheckBoxes();
  });
  connect(m_chkIncludeParent, &QCheckBox::clicked, this, [this, dlg] {
    dlg->ToggleIncludeParent();
    updateCheckBoxes();
  });
  connect(m_chkDisplayButtons, &QCheckBox::clicked, this, [this, dlg] {
    dlg->ToggleDisplayButtons();
    updateCheckBoxes();
  });
  connect(m_btnSave, &QPushButton::clicked, this, [this] { onSave(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });
}

void WndSettingsDatasetNavigator::doClose() {
  m_pDlgSettingsDatasetNavigator.reset();
  MyWindowController::doClose();
}

// Needs a live logic object, as it reads the settings without a null check.
void WndSettingsDatasetNavigator::updateCheckBoxes() {
  const SETTINGS_DN2& s = m_pDlgSettingsDatasetNavigator->Settings();
  m_chkOverrideObservatory->setChecked(s.overrideObservatory);
  m_chkTarName->setChecked(s.useTargetName);
  m_chkIncludeParent->setChecked(s.includeParent);
  m_chkDisplayButtons->setChecked(s.displayButtons);
}

void WndSettingsDatasetNavigator::onSave() {
  // After doClose the pointer is null, so a repeated call does nothing.
  if (!m_pDlgSettingsDatasetNavigator) return;
  if (!m_pDlgSettingsDatasetNavigator->Save(m_txtPathArchive->text().toStdString())) {
    MessageBox("Error", "Unable to save the settings.", MessageBoxStyle::kCritical);
    // Returning here keeps the window and its edits, so the user can try again or cancel.
    return;
  }
  doClose();
}

void WndSettingsDatasetNavigator::onCancel() {
  if (!m_pDlgSettingsDatasetNavigator) return;
  // Has to run before doClose, which destroys the logic object.
  m_pDlgSettingsDatasetNavigator->Cancel();
  doClose();
}
