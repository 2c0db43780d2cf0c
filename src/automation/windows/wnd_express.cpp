// The Express window.
#include "automation/windows/wnd_express.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/dialog_button_row.h"

// Shows the express settings as check boxes and starts or aborts a run through the logic object.
// The settings held by the logic are the single source: a click flips the field there, the boxes
// are redrawn from it, and the result is saved at once. The controls must be built before the
// logic is attached, and its settings loaded before the boxes are filled. Step settings buttons
// bypass the logic and go to the host.
WndExpress::WndExpress(std::string windowNibName, std::unique_ptr<ExpressModeHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndExpress::~WndExpress() = default;

void WndExpress::windowDidLoad() {
  MyWindowController::windowDidLoad();
  window()->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  window()->setFrameAutosaveName("autosave_wnd_express");
  // The controls come first because SetStartTitle and updateCheckBoxes write to them. LoadSettings
  // must precede updateCheckBoxes, or the boxes would show values from before the load.
  buildControls();
  m_pDlgExpressMode = std::make_unique<CExpressModeDlg>(m_pHost.get());
  m_pDlgExpressMode->SetWnd(this);
  m_pDlgExpressMode->SetView(this);
  m_pDlgExpressMode->LoadSettings();
  updateCheckBoxes();
}

void WndExpress::doClose() {
  // From here on, toggle, onStart and updateCheckBoxes find a null pointer and return.
  m_pDlgExpressMode.reset();
  MyWindowController::doClose();
}

QCheckBox* WndExpress::addStepRow(QGridLayout* grid, int row, const char* title,
                                  std::optional<ExpressSettingsWindow> settings, void (WndExpress::*toggle)()) {
  MyWindow* w = window();
  auto* box = new QCheckBox(title, w);
  grid->addWidget(box, row, 0);
  // Uses clicked rather than toggled: setChecked does not emit clicked, so updateCheckBoxes can
  // set the boxes without flipping the settings again. The parameter toggle hides the member
  // function of that name.
  connect(box, &QCheckBox::clicked, this, [this, toggle] { (this->*toggle)(); });
  if (settings) {
    // Copied by value, since the parameter is gone by the time the button is clicked.
    const ExpressSettingsWindow which = *settings;
    auto* button = new QPushButton("Settings...", w);
    grid->addWidget(button, row, 1);
    connect(button, &QPushButton::clicked, this, [this, which] { m_pHost->ShowStepSettings(which); });
    // The enum value is the array index, so it must be below kExpressSettingsWindowCount.
    m_btnSettings[static_cast<int>(which)] = button;
  }
  return box;
}

void WndExpress::buildControls() {
  MyWindow* w = window();
  auto* layout = new QVBoxLayout(w);
  auto* grid = new QGridLayout;
  int row = 0;
  using W = ExpressSettingsWindow;
  // The order of these calls is the order on screen, as row++ numbers the rows from 0 for
  // "Calibrate" to 9 for "Remove intermediate folders".
  m_chkCalibrate = addStepRow(grid, row++, "Calibrate", W::kCalibrate, &WndExpress::onChkCalibrate);
  m_chkResize = addStepRow(grid, row++, "Resize", W::kResize, &WndExpress::onChkResize);
  m_chkDebayer = addStepRow(grid, row++, "Debayer", W::kDebayer, &WndExpress::onChkDebayer);
  m_chkPlateSolve = addStepRow(grid, row++, "Plate solve", W::kPlateSolve, &WndExpress::onChkPlateSolve);
  m_chkAlign = addStepRow(grid, row++, "Align", W::kAlign, &WndExpress::onChkAlign);
  m_chkDrizzle = addStepRow(grid, row++, "Drizzle", W::kDrizzle, &WndExpress::onChkDrizzle);
  m_chkEvaluateImages =
      addStepRow(grid, row++, "Evaluate images", W::kEvaluateImages, &WndExpress::onChkEvaluateImages);
  m_chkInjectTestTargets =
      addStepRow(grid, row++, "Inject test targets", W::kInjectTestTargets, &WndExpress::onChkInjectTestTargets);
  m_chkShuffleTimestamps =
      addStepRow(grid, row++, "Shuffle timestamps", W::kShuffleTimestamps, &WndExpress::onChkShuffleTimestamps);
  // This step passes no settings window, so its row has no button and no entry in m_btnSettings.
  m_chkCleanup =
      addStepRow(grid, row++, "Remove intermediate folders", std::nullopt, &WndExpress::onChkCleanupDirectories);
  layout->addLayout(grid);
  const DialogButtonRow buttons = AddDialogButtonRow(layout, w, "Close", "Start");
  // The button captioned "Close" is kept as m_btnSaveChanges. Its handler just closes the window,
  // because toggle has already saved each change.
  m_btnSaveChanges = buttons.secondary;
  m_btnStart = buttons.primary;
  connect(m_btnStart, &QPushButton::clicked, this, [this] { onStart(); });
  connect(m_btnSaveChanges, &QPushButton::clicked, this, [this] { onSaveChanges(); });
}

QPushButton* WndExpress::btnSettings(ExpressSettingsWindow which) const {
  const int index = static_cast<int>(which);
  // An index out of range gives null, and so does a slot that was not filled.
  return index >= 0 && index < kExpressSettingsWindowCount ? m_btnSettings[index].data() : nullptr;
}

void WndExpress::updateCheckBoxes() {
  if (!m_pDlgExpressMode) return;
  const SETTINGS_EXPRESS& s = m_pDlgExpressMode->Settings();
  m_chkDebayer->setChecked(s.debayer);
  m_chkCalibrate->setChecked(s.calibrate);
  m_chkResize->setChecked(s.resize);
  m_chkAlign->setChecked(s.align);
  m_chkPlateSolve->setChecked(s.plateSolve);
  m_chkDrizzle->setChecked(s.drizzle);
  m_chkEvaluateImages->setChecked(s.evaluateImages);
  m_chkInjectTestTargets->setChecked(s.injectTestTargets);
  m_chkShuffleTimestamps->setChecked(s.shuffleTimestamps);
  m_chkCleanup->setChecked(s.cleanup);
}

// The pointer to member selects the field, so one function serves all ten boxes. Qt has already
// flipped the clicked box; updateCheckBoxes then sets it from the setting, which wins if the two
// ever differed. Saving comes last and stores the flipped value.
void WndExpress::toggle(bool SETTINGS_EXPRESS::*field) {
  if (!m_pDlgExpressMode) return;
  SETTINGS_EXPRESS& s = m_pDlgExpressMode->Settings();
  s.*field = !(s.*field);
  updateCheckBoxes();
  m_pDlgExpressMode->SaveSettings();
}

void WndExpress::onChkDebayer() { toggle(&SETTINGS_EXPRESS::debayer); }
void WndExpress::onChkCalibrate() { toggle(&SETTINGS_EXPRESS::calibrate); }
void WndExpress::onChkResize() { toggle(&SETTINGS_EXPRESS::resize); }
void WndExpress::onChkAlign() { toggle(&SETTINGS_EXPRESS::align); }
void WndExpress::onChkPlateSolve() { toggle(&SETTINGS_EXPRESS::plateSolve); }
void WndExpress::onChkDrizzle() { toggle(&SETTINGS_EXPRESS::drizzle); }
void WndExpress::onChkEvaluateImages() { toggle(&SETTINGS_EXPRESS::evaluateImages); }
void WndExpress::onChkInjectTestTargets() { toggle(&SETTINGS_EXPRESS::injectTestTargets); }
void WndExpress::onChkShuffleTimestamps() { toggle(&SETTINGS_EXPRESS::shuffleTimestamps); }
void WndExpress::onChkCleanupDirectories() { toggle(&SETTINGS_EXPRESS::cleanup); }

void WndExpress::onStart() {
  if (!m_pDlgExpressMode) return;
  // The title held by the logic tells whether a run is under way. The text must match exactly:
  // anything other than "Start" is taken as a request to abort, so a changed or translated caption
  // has to be changed here too.
  if (m_pDlgExpressMode->GetStartTitle() == "Start") {
    m_pDlgExpressMode->Start();
  } else {
    m_pDlgExpressMode->RequestAbort();
  }
}

void WndExpress::onSaveChanges() { requestClose(); }

void WndExpress::SetStartTitle(const std::string& title) {
  // Changes the caption alone; onStart asks the logic, not the button.
  if (m_btnStart) m_btnStart->setText(QString::fromStdString(title));
}
