// The alignment settings window.
#include "processing/windows/wnd_align_images.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <utility>

#include "core/window_catalog.h"
#include "processing/windows/settings_button_row.h"

// Builds the alignment settings controls and keeps them in step with CAlignImagesDlg, which holds
// the settings. A user action goes to the logic first, and where it can affect other controls the
// window then reads the logic's state back into them. Loading must build the controls, then create
// and initialise the logic, then fill the controls from it. The logic works on a raw pointer to
// the host that the window owns.
WndAlignImages::WndAlignImages(std::string windowNibName, std::unique_ptr<AlignImagesHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndAlignImages::~WndAlignImages() = default;

void WndAlignImages::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  BuildControls();
  w->setFrameAutosaveName("autosave_wnd_align_images");
  // The logic comes after BuildControls, so it is never given a window whose controls are still
  // null. It receives a null host when the window was constructed without one.
  m_pDlg = std::make_unique<CAlignImagesDlg>(m_pHost.get());
  m_pDlg->SetWnd(this);
  m_pDlg->OnInitDialog();
  // Reads the indices and flags from the logic, so it has to follow OnInitDialog.
  FillControls();
}

void WndAlignImages::BuildControls() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  m_comboInterpolation = new QComboBox(w);
  // The logic exchanges list positions with the three combo boxes, not texts, so reordering or
  // inserting entries changes what a stored index selects.
  m_comboInterpolation->addItems({"Bilinear", "Bicubic", "Lanczos-3"});
  m_comboMode = new QComboBox(w);
  m_comboMode->addItems({"Star match", "WCS match"});
  m_comboDownsample = new QComboBox(w);
  // With Auto at index 0, the position of a number equals the number: entry "3" is at index 3.
  m_comboDownsample->addItems({"Auto", "1", "2", "3", "4", "5", "6", "7", "8"});
  m_txtDownsample1 = new QLabel("Downsample", w);
  m_txtDownsample2 = new QLabel("for star extraction", w);
  m_chkDistCorr = new QCheckBox("Distortion correction", w);
  m_chkMakeUnique = new QCheckBox("Make settings unique to this observatory", w);
  m_btnOK = new QPushButton("OK", w);
  m_btnSaveSettings = new QPushButton("Save Settings", w);
  m_btnDefaults = new QPushButton("Defaults", w);
  m_btnCancel = new QPushButton("Cancel", w);

  int row = 0;
  grid->addWidget(new QLabel("Interpolation", w), row, 0);
  grid->addWidget(m_comboInterpolation, row++, 1, 1, 2);
  grid->addWidget(new QLabel("Mode", w), row, 0);
  grid->addWidget(m_comboMode, row++, 1, 1, 2);
  grid->addWidget(m_txtDownsample1, row, 0);
  grid->addWidget(m_comboDownsample, row, 1);
  // The row counter advances only here, because the label, the box and this second label share one
  // row.
  grid->addWidget(m_txtDownsample2, row++, 2);
  grid->addWidget(m_chkDistCorr, row++, 0, 1, 3);
  grid->addWidget(m_chkMakeUnique, row++, 0, 1, 3);
  grid->addLayout(SettingsButtonRow(m_btnDefaults, m_btnSaveSettings, m_btnCancel, m_btnOK), row, 0, 1, 3);
  w->resize(380, 200);

  connect(m_btnOK, &QPushButton::clicked, this, [this] { onOK(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });
  connect(m_btnSaveSettings, &QPushButton::clicked, this, [this] { onSaveSettings(); });
  connect(m_btnDefaults, &QPushButton::clicked, this, [this] { onDefaults(); });
  // QComboBox::activated fires on a user's choice and not on setCurrentIndex, so filling the
  // controls does not send the values back to the logic.
  connect(m_comboInterpolation, &QComboBox::activated, this, [this] { onSelendokComboInterpolation(); });
  connect(m_comboDownsample, &QComboBox::activated, this, [this] { onSelendokComboDownsample(); });
  connect(m_comboMode, &QComboBox::activated, this, [this] { onSelendokComboInternalMode(); });
  connect(m_chkDistCorr, &QCheckBox::clicked, this, [this] { onChkDistCorr(); });
  connect(m_chkMakeUnique, &QCheckBox::clicked, this, [this] { onChkMakeUnique(); });
}

void WndAlignImages::FillControls() {
  if (!m_pDlg) return;
  // Keeps the controls quiet while they are loaded; the blockers lift when the function returns.
  // The distortion check is missing here because UpdateStarMatchControls blocks it itself.
  const QSignalBlocker b1(m_comboInterpolation), b2(m_comboMode), b3(m_comboDownsample), b4(m_chkMakeUnique);
  m_comboInterpolation->setCurrentIndex(m_pDlg->InterpolationIndex());
  m_comboMode->setCurrentIndex(m_pDlg->ModeIndex());
  m_comboDownsample->setCurrentIndex(m_pDlg->DownsampleIndex());
  m_chkMakeUnique->setChecked(m_pDlg->PerObservatory());
  UpdateStarMatchControls();
}

// Dereferences m_pDlg without a test, so callers must have made sure that the logic exists. The
// check shows what DistCorrShown returns, which the logic decides, and not simply the last click.
void WndAlignImages::UpdateStarMatchControls() {
  const bool enabled = m_pDlg->StarMatchControlsEnabled();
  for (QWidget* control : {static_cast<QWidget*>(m_txtDownsample1), static_cast<QWidget*>(m_txtDownsample2),
                           static_cast<QWidget*>(m_comboDownsample), static_cast<QWidget*>(m_chkDistCorr)}) {
    control->setEnabled(enabled);
  }
  const QSignalBlocker blocker(m_chkDistCorr);
  m_chkDistCorr->setChecked(m_pDlg->DistCorrShown());
}

// Closes the window only on kClose; with another outcome it stays open and the user can go on
// editing.
void WndAlignImages::Finish(CAlignImagesDlg::Outcome outcome) {
  if (outcome == CAlignImagesDlg::Outcome::kClose) requestClose();
}

void WndAlignImages::onOK() {
  if (m_pDlg) Finish(m_pDlg->OnOK());
}

// Closes without asking the logic, so it works even when there is none.
void WndAlignImages::onCancel() { requestClose(); }

void WndAlignImages::onSaveSettings() {
  if (m_pDlg) Finish(m_pDlg->OnSaveSettings());
}

void WndAlignImages::onDefaults() {
  if (!m_pDlg) return;
  m_pDlg->OnDefaults();
  // The defaults change the logic's record only; the controls show them after this refill.
  FillControls();
}

void WndAlignImages::onSelendokComboInterpolation() {
  if (m_pDlg) m_pDlg->OnInterpolationChanged(m_comboInterpolation->currentIndex());
}

void WndAlignImages::onSelendokComboDownsample() {
  if (m_pDlg) m_pDlg->OnDownsampleChanged(m_comboDownsample->currentIndex());
}

void WndAlignImages::onSelendokComboInternalMode() {
  if (!m_pDlg) return;
  m_pDlg->OnModeChanged(m_comboMode->currentIndex());
  // The mode decides whether the star-match controls are enabled, so they are brought up to date
  // after the logic has taken the new mode.
  UpdateStarMatchControls();
}

void WndAlignImages::onChkDistCorr() {
  if (!m_pDlg) return;
  m_pDlg->OnDistCorrToggled();
  // The click has already flipped the box by itself; reading the state back makes it agree with
  // the logic.
  UpdateStarMatchControls();
}

void WndAlignImages::onChkMakeUnique() {
  if (!m_pDlg) return;
  m_pDlg->OnMakeUniqueToggled();
  const QSignalBlocker blocker(m_chkMakeUnique);
  // Shows the logic's answer in place of the box's own flip, in case the two differ.
  m_chkMakeUnique->setChecked(m_pDlg->PerObservatory());
}
