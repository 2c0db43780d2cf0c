// The resize settings window.
#include "processing/windows/wnd_resize_images.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <utility>

#include "core/window_catalog.h"
#include "processing/windows/settings_button_row.h"

// Shows the resize record in controls and sends edits back to the logic by two routes. Combos,
// unit boxes and the per-observatory check report at once when used, while the six size and crop
// texts are collected only when OK or Save Settings is pressed. After a change that the logic may
// settle differently from the click, the boxes are set again from the logic's state. Loading must
// build the controls first, then the logic, then fill the controls.
WndResizeImages::WndResizeImages(std::string windowNibName, std::unique_ptr<ResizeImagesDlgHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndResizeImages::~WndResizeImages() = default;

void WndResizeImages::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  BuildControls();
  w->setFrameAutosaveName("autosave_wnd_resize_images");
  // The logic gets a raw pointer to the host owned by this window, which is null if the
  // constructor was called without one.
  m_pDlg = std::make_unique<CResizeImagesDlg>(m_pHost.get());
  m_pDlg->SetWnd(this);
  m_pDlg->OnInitDialog();
  // Needs both earlier steps: it writes to the controls made by BuildControls and reads the record
  // after OnInitDialog.
  FillControls();
}

void WndResizeImages::BuildControls() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  auto field = [w] { return new QLineEdit(w); };
  m_txtDesiredWidth = field();
  m_txtDesiredHeight = field();
  m_txtCropTop = field();
  m_txtCropRight = field();
  m_txtCropBottom = field();
  m_txtCropLeft = field();
  m_comboBinning = new QComboBox(w);
  // Item order matters, because FillControls and onComboBinning exchange the index with the logic,
  // not the text: index 0 is 1x1 and index 3 is 4x4. Inserting or reordering items would change
  // what a stored index means.
  m_comboBinning->addItems({"1x1", "2x2", "3x3", "4x4"});
  m_comboHorzDivisions = new QComboBox(w);
  // Indexes count from 0 while the labels count from 1, so picking "3" sends 2 to the logic.
  m_comboHorzDivisions->addItems({"1", "2", "3", "4"});
  m_comboVertDivisions = new QComboBox(w);
  m_comboVertDivisions->addItems({"1", "2", "3", "4"});
  m_chkUnitPixels = new QCheckBox("Pixels", w);
  m_chkUnitPercent = new QCheckBox("Percent", w);
  m_chkMakeUnique = new QCheckBox("Make settings unique to this observatory", w);
  m_btnOK = new QPushButton("OK", w);
  m_btnSaveSettings = new QPushButton("Save Settings", w);
  m_btnDefaults = new QPushButton("Defaults", w);
  m_btnCancel = new QPushButton("Cancel", w);

  // The row counter advances only with the last widget of a row, so each unit box shares a row
  // with a size field: width and Pixels on row 0, height and Percent on row 1. The per-observatory
  // check lands on row 9 and the buttons on row 10.
  int row = 0;
  grid->addWidget(new QLabel("Desired width", w), row, 0);
  grid->addWidget(m_txtDesiredWidth, row, 1);
  grid->addWidget(m_chkUnitPixels, row++, 2);
  grid->addWidget(new QLabel("Desired height", w), row, 0);
  grid->addWidget(m_txtDesiredHeight, row, 1);
  grid->addWidget(m_chkUnitPercent, row++, 2);
  grid->addWidget(new QLabel("Binning", w), row, 0);
  grid->addWidget(m_comboBinning, row++, 1);
  grid->addWidget(new QLabel("Horizontal divisions", w), row, 0);
  grid->addWidget(m_comboHorzDivisions, row++, 1);
  grid->addWidget(new QLabel("Vertical divisions", w), row, 0);
  grid->addWidget(m_comboVertDivisions, row++, 1);
  grid->addWidget(new QLabel("Crop top", w), row, 0);
  grid->addWidget(m_txtCropTop, row++, 1);
  grid->addWidget(new QLabel("Crop right", w), row, 0);
  grid->addWidget(m_txtCropRight, row++, 1);
  grid->addWidget(new QLabel("Crop bottom", w), row, 0);
  grid->addWidget(m_txtCropBottom, row++, 1);
  grid->addWidget(new QLabel("Crop left", w), row, 0);
  grid->addWidget(m_txtCropLeft, row++, 1);
  grid->addWidget(m_chkMakeUnique, row++, 0, 1, 3);
  grid->addLayout(SettingsButtonRow(m_btnDefaults, m_btnSaveSettings, m_btnCancel, m_btnOK), row, 0, 1, 3);
  w->resize(400, 340);

  connect(m_btnOK, &QPushButton::clicked, this, [this] { onOK(); });
  connect(m_btnSaveSettings, &QPushButton::clicked, this, [this] { onSaveSettings(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });
  connect(m_btnDefaults, &QPushButton::clicked, this, [this] { onLoadDefaults(); });
  // activated is emitted when the user picks an item, even the current one, and not by
  // setCurrentIndex, so FillControls does not report its own changes back to the logic.
  connect(m_comboBinning, &QComboBox::activated, this, [this] { onComboBinning(); });
  connect(m_comboHorzDivisions, &QComboBox::activated, this, [this] { onHorzDivisions(); });
  connect(m_comboVertDivisions, &QComboBox::activated, this, [this] { onVertDivisions(); });
  connect(m_chkMakeUnique, &QCheckBox::clicked, this, [this] { onChkMakeUnique(); });
  connect(m_chkUnitPixels, &QCheckBox::clicked, this, [this] { onUnitPixels(); });
  connect(m_chkUnitPercent, &QCheckBox::clicked, this, [this] { onUnitPercent(); });
}

// Overwrites the six text boxes, so typing that has not been passed to the logic is lost. Without
// the logic it leaves the controls as they are.
void WndResizeImages::FillControls() {
  if (!m_pDlg) return;
  const ResizeFieldTexts texts = m_pDlg->ShownTexts();
  m_txtDesiredWidth->setText(QString::fromStdString(texts.desiredWidth));
  m_txtDesiredHeight->setText(QString::fromStdString(texts.desiredHeight));
  m_txtCropTop->setText(QString::fromStdString(texts.cropTop));
  m_txtCropRight->setText(QString::fromStdString(texts.cropRight));
  m_txtCropBottom->setText(QString::fromStdString(texts.cropBottom));
  m_txtCropLeft->setText(QString::fromStdString(texts.cropLeft));
  const SETTINGS_RESIZE& s = m_pDlg->m_settings;
  // Keeps these four controls silent, whatever signal is connected to them, until the function
  // returns.
  const QSignalBlocker b1(m_comboBinning), b2(m_comboHorzDivisions), b3(m_comboVertDivisions), b4(m_chkMakeUnique);
  // The record holds the combo index, not the factor: a binning of 1 selects "2x2".
  m_comboBinning->setCurrentIndex(s.binning);
  m_comboHorzDivisions->setCurrentIndex(s.horzDivisions);
  m_comboVertDivisions->setCurrentIndex(s.vertDivisions);
  m_chkMakeUnique->setChecked(m_pDlg->m_bMakeUnique);
  ShowUnit();
}

// Makes two independent check boxes act as one choice, by deriving both from unitPercent. The
// logic is used without a null test, so callers must make that test first, as those here do.
void WndResizeImages::ShowUnit() {
  const QSignalBlocker b1(m_chkUnitPixels), b2(m_chkUnitPercent);
  m_chkUnitPixels->setChecked(!m_pDlg->m_settings.unitPercent);
  m_chkUnitPercent->setChecked(m_pDlg->m_settings.unitPercent);
}

ResizeFieldTexts WndResizeImages::FieldTexts() const {
  // The values are matched by position: width, height, then the crops clockwise from the top. As
  // they are all strings, two swapped entries would still compile and put a crop on the wrong
  // edge.
  return {m_txtDesiredWidth->text().toStdString(), m_txtDesiredHeight->text().toStdString(),
          m_txtCropTop->text().toStdString(),      m_txtCropRight->text().toStdString(),
          m_txtCropBottom->text().toStdString(),   m_txtCropLeft->text().toStdString()};
}

// Shared ending of OK and Save Settings: kClose closes the window, and any other outcome keeps it
// open with the texts as typed.
void WndResizeImages::Finish(CResizeImagesDlg::Outcome outcome) {
  if (outcome == CResizeImagesDlg::Outcome::kClose) requestClose();
}

void WndResizeImages::onOK() {
  if (m_pDlg) Finish(m_pDlg->OnOK(FieldTexts()));
}

void WndResizeImages::onSaveSettings() {
  if (m_pDlg) Finish(m_pDlg->OnSaveSettings(FieldTexts()));
}

void WndResizeImages::onCancel() { requestClose(); }

void WndResizeImages::onLoadDefaults() {
  if (!m_pDlg) return;
  m_pDlg->OnDefaults();
  // Refills the whole window, since the defaults may differ from the shown state in any control.
  FillControls();
}

void WndResizeImages::onComboBinning() {
  if (m_pDlg) m_pDlg->OnBinningChanged(m_comboBinning->currentIndex());
}

void WndResizeImages::onHorzDivisions() {
  if (m_pDlg) m_pDlg->OnHorzDivisionsChanged(m_comboHorzDivisions->currentIndex());
}

void WndResizeImages::onVertDivisions() {
  if (m_pDlg) m_pDlg->OnVertDivisionsChanged(m_comboVertDivisions->currentIndex());
}

void WndResizeImages::onChkMakeUnique() {
  if (!m_pDlg) return;
  m_pDlg->OnMakeUniqueToggled();
  const QSignalBlocker blocker(m_chkMakeUnique);
  // Qt has already flipped the box by now, and the logic was told only of a toggle, not of the new
  // state. Copying the flag back keeps the box equal to what the logic holds.
  m_chkMakeUnique->setChecked(m_pDlg->m_bMakeUnique);
}

void WndResizeImages::onUnitPixels() {
  if (!m_pDlg) return;
  m_pDlg->OnUnitChanged(false);
  // Clicking a box that is already ticked makes Qt untick it. With unitPercent false, a second
  // click on Pixels would leave both boxes empty; ShowUnit ticks Pixels again.
  ShowUnit();
}

void WndResizeImages::onUnitPercent() {
  if (!m_pDlg) return;
  m_pDlg->OnUnitChanged(true);
  ShowUnit();
}
