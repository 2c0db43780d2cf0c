// The FITS save options window.
#include "image/windows/wnd_save_fits_options.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cstdio>

#include "core/window_catalog.h"
#include "core/windows/dialog_button_row.h"

// Asks which exposure a saved FITS file should carry: the sum, that of the source frames, or a
// typed one. The choice lives in a CSaveFITSOptionsDlg made when the window loads; each click
// stores a mode there and redraws the three boxes from it. Save hands over the typed text and ends
// the window with 1, while Cancel ends it with 0.
WndSaveFITSOptions::WndSaveFITSOptions(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndSaveFITSOptions::~WndSaveFITSOptions() = default;

void WndSaveFITSOptions::windowDidLoad() {
  MyWindowController::windowDidLoad();
  window()->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  window()->setFrameAutosaveName("autosave_wnd_save_fits_options");
  setModal(true);
  setReturnCode(0);
  m_pDlgSaveFITSOptions = std::make_unique<CSaveFITSOptionsDlg>();
  m_pDlgSaveFITSOptions->SetWnd(this);
  // Controls and settings must both be ready before the field is filled and updateModeControls
  // runs.
  buildControls();
  m_pDlgSaveFITSOptions->LoadSettings();
  char text[64];
  // The field shows two decimals, and onSave passes on this text: 12.345 does not come back with
  // its third decimal.
  std::snprintf(text, sizeof text, "%.2f", m_pDlgSaveFITSOptions->GetSettings().customExposure);
  m_txtCustom->setText(text);
  updateModeControls();
}

void WndSaveFITSOptions::doClose() {
  // Later clicks find a null pointer in setMode and onSave and return.
  m_pDlgSaveFITSOptions.reset();
  MyWindowController::doClose();
}

void WndSaveFITSOptions::buildControls() {
  MyWindow* w = window();
  auto* layout = new QVBoxLayout(w);
  auto* grid = new QGridLayout;
  m_chkSum = new QCheckBox("Sum of the frame exposures", w);
  m_chkSame = new QCheckBox("Same exposure as the source frames", w);
  m_chkCustom = new QCheckBox("Custom exposure (seconds)", w);
  m_txtCustom = new QLineEdit(w);
  grid->addWidget(m_chkSum, 0, 0, 1, 2);
  grid->addWidget(m_chkSame, 1, 0, 1, 2);
  grid->addWidget(m_chkCustom, 2, 0);
  grid->addWidget(m_txtCustom, 2, 1);
  layout->addLayout(grid);
  const DialogButtonRow buttons = AddDialogButtonRow(layout, w, "Cancel", "Save");
  m_btnCancel = buttons.secondary;
  m_btnSave = buttons.primary;
  // These are check boxes, so clicking the checked one clears it; setMode then checks it again
  // from the stored mode.
  connect(m_chkSum, &QCheckBox::clicked, this, [this] { onChkSum(); });
  connect(m_chkSame, &QCheckBox::clicked, this, [this] { onChkSame(); });
  connect(m_chkCustom, &QCheckBox::clicked, this, [this] { onChkCustom(); });
  connect(m_btnSave, &QPushButton::clicked, this, [this] { onSave(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });
}

void WndSaveFITSOptions::setMode(int32_t mode) {
  if (!m_pDlgSaveFITSOptions) return;
  m_pDlgSaveFITSOptions->SetMode(mode);
  updateModeControls();
}

// At most one box matches the mode, which makes the three act as one choice. The typed exposure
// can be edited in custom mode alone, but its text is kept in the others.
void WndSaveFITSOptions::updateModeControls() {
  const int32_t mode = m_pDlgSaveFITSOptions->GetSettings().mode;
  m_chkSum->setChecked(mode == kSaveFITSExposureSum);
  m_chkSame->setChecked(mode == kSaveFITSExposureSame);
  m_chkCustom->setChecked(mode == kSaveFITSExposureCustom);
  m_txtCustom->setEnabled(mode == kSaveFITSExposureCustom);
}

void WndSaveFITSOptions::onSave() {
  if (!m_pDlgSaveFITSOptions) return;
  // The text goes over unparsed and in every mode, also when the field is disabled.
  m_pDlgSaveFITSOptions->Save(m_txtCustom->text().toStdString());
  endModal(1);
}

void WndSaveFITSOptions::onCancel() { endModal(0); }
