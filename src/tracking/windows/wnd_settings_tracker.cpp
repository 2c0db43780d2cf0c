// The tracker settings window.
#include "tracking/windows/wnd_settings_tracker.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "core/window_catalog.h"

// Shows the tracker settings as three text fields and four check boxes, and passes clicks on to a
// CSettingsTrackerDlg. Loading builds the widgets first, then the dialog, which gets this window
// as its view and the host as its data source. The dialog reads and writes the widgets through
// GetFields, ShowFields and ShowChecks, so no value is parsed or checked here. Closing destroys
// the dialog before the base class closes the window.
WndSettingsTracker::WndSettingsTracker(std::string windowNibName, std::unique_ptr<SettingsTrackerHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndSettingsTracker::~WndSettingsTracker() = default;

void WndSettingsTracker::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  // Has to come before the dialog is initialised, since the view methods use the widget pointers
  // without testing them.
  BuildControls();
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  m_pDlgSettingsTracker = std::make_unique<CSettingsTrackerDlg>(this, m_pHost.get());
  m_pDlgSettingsTracker->SetWnd(this);
  m_pDlgSettingsTracker->OnInitDialog();
}

// Creates the widgets, lays them out and connects them. The dialog does not exist yet, but the
// handlers read m_pDlgSettingsTracker when a click happens, not when they are connected.
void WndSettingsTracker::BuildControls() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  m_txtMaxTracks = new QLineEdit(w);
  m_txtAutoTimeout = new QLineEdit(w);
  m_txtMinMovement = new QLineEdit(w);
  m_chkAutoKnownObjects = new QCheckBox("Look up known objects after a run", w);
  m_chkAutoComputeConfidence = new QCheckBox("Compute confidence after a run", w);
  m_chkAutoSave = new QCheckBox("Save tracks after a run", w);
  m_chkRequire11Images = new QCheckBox("Require at least 11 images", w);
  m_btnDefaults = new QPushButton("Defaults", w);
  m_btnCancel = new QPushButton("Cancel", w);
  m_btnOK = new QPushButton("OK", w);

  int row = 0;
  grid->addWidget(new QLabel("Maximum number of tracks", w), row, 0);
  // The label uses `row` and the field uses `row++`, so both share a line and the next pair starts
  // below. The three pairs fill rows 0 to 2, the check boxes rows 3 to 6 and the buttons row 7.
  grid->addWidget(m_txtMaxTracks, row++, 1);
  grid->addWidget(new QLabel("Time-out (minutes, 0 = none)", w), row, 0);
  grid->addWidget(m_txtAutoTimeout, row++, 1);
  grid->addWidget(new QLabel("Minimum movement (pixels)", w), row, 0);
  grid->addWidget(m_txtMinMovement, row++, 1);
  for (QCheckBox* check : {m_chkAutoKnownObjects, m_chkAutoComputeConfidence, m_chkAutoSave, m_chkRequire11Images}) {
    // Spans one row and both columns, so the long captions do not widen the label column.
    grid->addWidget(check, row++, 0, 1, 2);
  }
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {m_btnDefaults, m_btnCancel, m_btnOK}) buttons->addWidget(button);
  grid->addLayout(buttons, row++, 0, 1, 2);
  w->resize(380, 260);

  // The clicked signal is used rather than toggled because it is not emitted by setChecked.
  // ShowChecks can therefore update the boxes without calling back into the dialog.
  connect(m_chkAutoKnownObjects, &QCheckBox::clicked, this, [this] { m_pDlgSettingsTracker->OnAutoKnownObjects(); });
  connect(m_chkAutoComputeConfidence, &QCheckBox::clicked, this,
          [this] { m_pDlgSettingsTracker->OnAutoComputeConfidence(); });
  connect(m_chkAutoSave, &QCheckBox::clicked, this, [this] { m_pDlgSettingsTracker->OnAutoSave(); });
  connect(m_chkRequire11Images, &QCheckBox::clicked, this, [this] { m_pDlgSettingsTracker->OnRequire11Images(); });
  connect(m_btnDefaults, &QPushButton::clicked, this, [this] { m_pDlgSettingsTracker->OnDefaults(); });
  connect(m_btnOK, &QPushButton::clicked, this, [this] { m_pDlgSettingsTracker->OnOK(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { m_pDlgSettingsTracker->CloseWnd(); });
}

void WndSettingsTracker::doClose() {
  // The dialog holds pointers to this window and to the host, so it goes first, while both still
  // exist.
  m_pDlgSettingsTracker.reset();
  MyWindowController::doClose();
}

// Returns the text exactly as typed, including empty or non-numeric input; turning it into numbers
// is left to the caller.
TRACKER_SETTINGS_FIELDS WndSettingsTracker::GetFields() const {
  TRACKER_SETTINGS_FIELDS fields;
  fields.maxTracks = m_txtMaxTracks->text().toStdString();
  fields.autoTimeout = m_txtAutoTimeout->text().toStdString();
  fields.minMovement = m_txtMinMovement->text().toStdString();
  return fields;
}

void WndSettingsTracker::ShowFields(const TRACKER_SETTINGS_FIELDS& fields) {
  m_txtMaxTracks->setText(QString::fromStdString(fields.maxTracks));
  m_txtAutoTimeout->setText(QString::fromStdString(fields.autoTimeout));
  m_txtMinMovement->setText(QString::fromStdString(fields.minMovement));
}

void WndSettingsTracker::ShowChecks(const TRACKER_SETTINGS_CHECKS& checks) {
  m_chkAutoKnownObjects->setChecked(checks.autoKnownObjects);
  m_chkAutoComputeConfidence->setChecked(checks.autoComputeConfidence);
  m_chkAutoSave->setChecked(checks.autoSave);
  m_chkRequire11Images->setChecked(checks.require11Images);
}
