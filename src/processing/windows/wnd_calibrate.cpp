// The calibration settings window.
#include "processing/windows/wnd_calibrate.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "core/windows/window_registry_host.h"
#include "processing/windows/settings_button_row.h"

namespace {

// Builds the calibration settings controls and serves as the view of CCalibrateDlg, which makes
// the decisions. Clicks go to the logic's actions; the logic can answer through ShowControls,
// which sets checks and enabled states from one record, and through the text getters and setters.
// The controls must exist before the logic is created, since those functions dereference them
// without a test. On closing, the logic goes first and then the pseudo-flat child window, which is
// opened and released under this one key.
constexpr const char* kPseudoFlatWindow = "WndSettingsPseudoFlat";

}  // namespace

// Only stores the name and takes over the host; controls and logic wait for windowDidLoad.
WndCalibrate::WndCalibrate(std::string windowNibName, std::unique_ptr<CalibrateHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndCalibrate::~WndCalibrate() = default;

void WndCalibrate::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  // Must run before the logic exists, because the logic is handed this window and can read or set
  // its controls from then on.
  BuildControls();
  w->setFrameAutosaveName("autosave_wnd_calibrate");
  // The logic gets a raw pointer to the host, which stays owned by the window.
  m_pDlgCalibrate = std::make_unique<CCalibrateDlg>(this, m_pHost.get());
  m_pDlgCalibrate->SetWnd(this);
  // Comes last, when the controls are built and the logic knows its window.
  m_pDlgCalibrate->OnLoad();
}

void WndCalibrate::BuildControls() {
  MyWindow* w = window();
  auto* layout = new QVBoxLayout(w);
  // The controls start as children of the window; the layouts that take them later move them under
  // their group box.
  const auto check = [w](const char* text) { return new QCheckBox(text, w); };
  const auto button = [w](const char* text) { return new QPushButton(text, w); };
  // A group: its mode boxes in one row, then the path with Browse, then the sub-options.
  const auto group = [&](const char* title, std::initializer_list<QCheckBox*> modes, QLineEdit* path,
                         QPushButton* browse, std::initializer_list<QCheckBox*> options) {
    auto* box = new QGroupBox(title, w);
    auto* grid = new QGridLayout(box);
    auto* modeRow = new QHBoxLayout;
    for (QCheckBox* mode : modes) modeRow->addWidget(mode);
    // The stretch takes up the spare width, so the boxes stay together at the left.
    modeRow->addStretch(1);
    // Spans both columns, so that the width of the mode row does not push the Browse button away
    // from the path.
    grid->addLayout(modeRow, 0, 0, 1, 2);
    grid->addWidget(path, 1, 0);
    grid->addWidget(browse, 1, 1);
    auto* optionRow = new QHBoxLayout;
    for (QCheckBox* option : options) optionRow->addWidget(option);
    optionRow->addStretch(1);
    // With no options, as for the bias frame, this row holds nothing but its stretch.
    grid->addLayout(optionRow, 2, 0, 1, 2);
    layout->addWidget(box);
  };

  // The controls of a group have to be created before the call to group, which receives their
  // pointers by value.
  m_chkSkipBias = check("Skip");
  m_chkApplyBias = check("Apply");
  m_txtPathBias = new QLineEdit(w);
  m_btnBrowseBias = button("Browse...");
  group("Bias frame", {m_chkSkipBias, m_chkApplyBias}, m_txtPathBias, m_btnBrowseBias, {});

  m_chkSkipDark = check("Skip");
  m_chkApplyDark = check("Apply");
  m_chkAutoSelectDark = check("Auto-select");
  m_txtPathDark = new QLineEdit(w);
  m_btnBrowseDark = button("Browse...");
  m_chkCalibrateDark = check("Calibrate dark");
  m_chkOptimizeDark = check("Optimize dark");
  group("Dark frame", {m_chkSkipDark, m_chkApplyDark, m_chkAutoSelectDark}, m_txtPathDark, m_btnBrowseDark,
        {m_chkCalibrateDark, m_chkOptimizeDark});

  m_chkSkipFlat = check("Skip");
  m_chkApplyFlat = check("Apply");
  m_chkAutoSelectFlat = check("Auto-select");
  m_txtPathFlat = new QLineEdit(w);
  m_btnBrowseFlat = button("Browse...");
  m_chkCalibrateFlat = check("Calibrate flat");
  group("Flat frame", {m_chkSkipFlat, m_chkApplyFlat, m_chkAutoSelectFlat}, m_txtPathFlat, m_btnBrowseFlat,
        {m_chkCalibrateFlat});

  // The remaining corrections share a two-column grid: the check in column 0 and, where there is
  // one, its settings button or value field beside it in column 1.
  auto* corrections = new QGroupBox("Corrections", w);
  auto* grid = new QGridLayout(corrections);
  m_chkApplyPseudo = check("Apply pseudo flat");
  m_btnSettingsPseudo = button("Settings...");
  m_chkNormalize = check("Normalize");
  m_chkFix = check("Fix pixels");
  m_chkFixLines = check("Fix lines");
  m_btnSettingsFixLines = button("Settings...");
  m_chkInvertPixels = check("Invert pixels");
  m_chkScale = check("Scale");
  m_txtScale = new QLineEdit(w);
  m_chkOffset = check("Offset");
  m_txtOffset = new QLineEdit(w);
  grid->addWidget(m_chkApplyPseudo, 0, 0);
  grid->addWidget(m_btnSettingsPseudo, 0, 1);
  grid->addWidget(m_chkNormalize, 1, 0);
  grid->addWidget(m_chkFix, 2, 0);
  grid->addWidget(m_chkFixLines, 3, 0);
  grid->addWidget(m_btnSettingsFixLines, 3, 1);
  grid->addWidget(m_chkInvertPixels, 4, 0);
  grid->addWidget(m_chkScale, 5, 0);
  grid->addWidget(m_txtScale, 5, 1);
  grid->addWidget(m_chkOffset, 6, 0);
  grid->addWidget(m_txtOffset, 6, 1);
  layout->addWidget(corrections);

  m_chkMakeUnique = check("Unique to this observatory");
  layout->addWidget(m_chkMakeUnique);
  m_btnDefaults = button("Defaults");
  m_btnSave = button("Save");
  m_btnCancel = button("Cancel");
  m_btnOK = button("OK");
  layout->addLayout(SettingsButtonRow(m_btnDefaults, m_btnSave, m_btnCancel, m_btnOK));
  w->resize(460, 620);

  // Each control calls its logic action while the logic exists.
  const auto wire = [this](QAbstractButton* control, void (CCalibrateDlg::*action)()) {
    // Uses clicked and not toggled: setChecked emits toggled only, so ShowControls can set the
    // boxes without calling the actions again. The pointer is tested at the time of the click,
    // because doClose may have destroyed the logic by then.
    connect(control, &QAbstractButton::clicked, this, [this, action] {
      if (m_pDlgCalibrate) (m_pDlgCalibrate.get()->*action)();
    });
  };
  // A new control needs a line here as well as its creation above and, for a check, an entry in
  // the table of ShowControls.
  wire(m_chkSkipBias, &CCalibrateDlg::OnSkipBias);
  wire(m_chkApplyBias, &CCalibrateDlg::OnApplyBias);
  wire(m_chkSkipDark, &CCalibrateDlg::OnSkipDark);
  wire(m_chkApplyDark, &CCalibrateDlg::OnApplyDark);
  wire(m_chkAutoSelectDark, &CCalibrateDlg::OnAutoSelectDark);
  wire(m_chkSkipFlat, &CCalibrateDlg::OnSkipFlat);
  wire(m_chkApplyFlat, &CCalibrateDlg::OnApplyFlat);
  wire(m_chkAutoSelectFlat, &CCalibrateDlg::OnAutoSelectFlat);
  wire(m_chkCalibrateDark, &CCalibrateDlg::OnCalibrateDark);
  wire(m_chkOptimizeDark, &CCalibrateDlg::OnOptimizeDark);
  wire(m_chkCalibrateFlat, &CCalibrateDlg::OnCalibrateFlat);
  wire(m_chkApplyPseudo, &CCalibrateDlg::OnApplyPseudoFlat);
  wire(m_chkNormalize, &CCalibrateDlg::OnNormalize);
  wire(m_chkFix, &CCalibrateDlg::OnFixPixels);
  wire(m_chkScale, &CCalibrateDlg::OnApplyScale);
  wire(m_chkOffset, &CCalibrateDlg::OnApplyOffset);
  wire(m_chkFixLines, &CCalibrateDlg::OnFixLines);
  wire(m_chkInvertPixels, &CCalibrateDlg::OnInvertPixels);
  wire(m_chkMakeUnique, &CCalibrateDlg::OnMakeUnique);
  wire(m_btnSettingsPseudo, &CCalibrateDlg::OnPseudoFlatSettings);
  wire(m_btnSettingsFixLines, &CCalibrateDlg::OnLineFixerSettings);
  wire(m_btnDefaults, &CCalibrateDlg::OnLoadDefaults);
  wire(m_btnCancel, &CCalibrateDlg::OnCancel);
  // Save and OK have their own lambdas, since wire accepts only members that return void; a
  // result, if there is one, is dropped here.
  connect(m_btnSave, &QPushButton::clicked, this, [this] {
    if (m_pDlgCalibrate) m_pDlgCalibrate->OnSaveSettings();
  });
  connect(m_btnOK, &QPushButton::clicked, this, [this] {
    if (m_pDlgCalibrate) m_pDlgCalibrate->OnOK();
  });
  // The browse buttons share one action that needs to know the frame, so each button is paired
  // with its frame and the lambda keeps a copy.
  for (const auto& [browse, frame] : {std::pair{m_btnBrowseBias, CalibrateFrame::kBias},
                                      std::pair{m_btnBrowseDark, CalibrateFrame::kDark},
                                      std::pair{m_btnBrowseFlat, CalibrateFrame::kFlat}}) {
    connect(browse, &QPushButton::clicked, this, [this, frame = frame] {
      if (m_pDlgCalibrate) m_pDlgCalibrate->OnBrowse(frame);
    });
  }
}

// Destroys the logic first, so that a click arriving during the rest of the closing finds a null
// pointer and does nothing. The base class closes last, after the child window has been released.
void WndCalibrate::doClose() {
  m_pDlgCalibrate.reset();
  // Without a registry there is no child window to release, and closing simply goes on.
  if (WindowRegistryHost* registry = GetWindowRegistryHost()) {
    registry->releaseWindowControllerByKey(kPseudoFlatWindow, this);
  }
  MyWindowController::doClose();
}

// Uses the same key and controller as the release in doClose, so the two calls must change
// together. Does nothing without a registry.
void WndCalibrate::showWndSettingsPseudoFlat() {
  if (WindowRegistryHost* registry = GetWindowRegistryHost()) registry->showChildWindow(kPseudoFlatWindow, true, this);
}

void WndCalibrate::ShowControls(const CALIBRATE_CONTROLS& c) {
  // Pairs the check boxes with their flags, so that one loop sets them all; a box left out of the
  // table would keep whatever state the last click gave it.
  const struct {
    QCheckBox* box;
    bool checked;
  } checks[] = {
      {m_chkSkipBias, c.skipBias},         {m_chkApplyBias, c.applyBias},       {m_chkSkipDark, c.skipDark},
      {m_chkApplyDark, c.applyDark},       {m_chkAutoSelectDark, c.autoSelectDark}, {m_chkSkipFlat, c.skipFlat},
      {m_chkApplyFlat, c.applyFlat},       {m_chkAutoSelectFlat, c.autoSelectFlat}, {m_chkCalibrateDark, c.calibrateDark},
      {m_chkOptimizeDark, c.optimizeDark}, {m_chkCalibrateFlat, c.calibrateFlat}, {m_chkApplyPseudo, c.applyPseudoFlat},
      {m_chkNormalize, c.normalize},       {m_chkFix, c.fixPixels},             {m_chkScale, c.applyScale},
      {m_chkOffset, c.applyOffset},        {m_chkFixLines, c.fixLines},         {m_chkInvertPixels, c.invertPixels},
      {m_chkMakeUnique, c.makeUnique},
  };
  // The flags are applied as given, with no check here that they agree: if skipBias and applyBias
  // were both true, both boxes would be checked.
  for (const auto& check : checks) check.box->setChecked(check.checked);
  // Disabling a field keeps its text, so the path is still there when the field is enabled again.
  m_txtPathBias->setEnabled(c.biasPathEnabled);
  m_btnBrowseBias->setEnabled(c.biasPathEnabled);
  // One flag governs the path, Browse and both dark options; the skip, apply and auto-select boxes
  // stay usable, so the user can switch back.
  for (QWidget* control : {static_cast<QWidget*>(m_txtPathDark), static_cast<QWidget*>(m_btnBrowseDark),
                           static_cast<QWidget*>(m_chkCalibrateDark), static_cast<QWidget*>(m_chkOptimizeDark)}) {
    control->setEnabled(c.darkPathEnabled);
  }
  // The flat frame follows the same pattern with its single option.
  for (QWidget* control : {static_cast<QWidget*>(m_txtPathFlat), static_cast<QWidget*>(m_btnBrowseFlat),
                           static_cast<QWidget*>(m_chkCalibrateFlat)}) {
    control->setEnabled(c.flatPathEnabled);
  }
  m_btnSettingsPseudo->setEnabled(c.pseudoFlatSettingsEnabled);
  m_txtScale->setEnabled(c.scaleEnabled);
  m_txtOffset->setEnabled(c.offsetEnabled);
}

// The one place that maps a frame to its path field, used by both GetPathText and SetPathText. A
// new frame kind needs a case here, or it would share the bias field.
QLineEdit* WndCalibrate::PathField(CalibrateFrame frame) const {
  switch (frame) {
    case CalibrateFrame::kBias:
      return m_txtPathBias;
    case CalibrateFrame::kDark:
      return m_txtPathDark;
    case CalibrateFrame::kFlat:
      return m_txtPathFlat;
  }
  // Reached only by a value outside the three cases.
  return m_txtPathBias;
}

std::string WndCalibrate::GetPathText(CalibrateFrame frame) const { return PathField(frame)->text().toStdString(); }

// setText replaces the whole content and does not emit clicked, so no action of the logic is
// started from here.
void WndCalibrate::SetPathText(CalibrateFrame frame, const std::string& text) {
  PathField(frame)->setText(QString::fromStdString(text));
}

// Scale and offset travel as plain text; nothing is parsed or range-checked here, so an empty or
// non-numeric entry reaches the caller unchanged.
std::string WndCalibrate::GetScaleText() const { return m_txtScale->text().toStdString(); }
void WndCalibrate::SetScaleText(const std::string& text) { m_txtScale->setText(QString::fromStdString(text)); }
std::string WndCalibrate::GetOffsetText() const { return m_txtOffset->text().toStdString(); }
void WndCalibrate::SetOffsetText(const std::string& text) { m_txtOffset->setText(QString::fromStdString(text)); }

// An empty string means that the chooser returned no file, so callers must test for it before
// using the path.
std::string WndCalibrate::ChooseFitsFile() { return FileChooser::browseForFitsFile().value_or(""); }

// Follows the same rule for folders: empty when none was returned.
std::string WndCalibrate::ChooseFolder() { return FileChooser::browseForDirectory().value_or(""); }
