// The auto-run settings window.
#include "automation/windows/wnd_auto_run.h"

#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>
#include <utility>

#include "automation/auto_run_dlg.h"
#include "automation/auto_run_log.h"
#include "automation/windows/auto_run_log_viewer.h"
#include "core/window_catalog.h"

namespace {

// The name is both the key in m_controls and what OnCheck receives, so it has to match the name
// the logic uses; the title is only the label.
struct CheckRow {
  const char* name;
  const char* title;
};

constexpr CheckRow kStepChecks[] = {
    {"chkPerformExpress", "Perform Express calibration"},
    {"chkTracker", "Run tracker"},
    {"chkSynthetic", "Synthetic tracker"},
    {"chkFAST", "Z.A.Z.O. tracker"},
    {"chkCreateObs", "Create observations"},
    {"chkCreateSnapshots", "Create snapshot images"},
    {"chkSaveZeroMotion", "Save zero-motion stack"},
    {"chkClose", "Close on finish"},
    {"chkOperateInBackground", "Operate in background (no windows)"},
};

// Label and field rows of the tracker group.
struct FieldRow {
  // Key in m_controls, by which the logic fills and reads the field.
  const char* name;
  const char* label;
};

constexpr FieldRow kFields[] = {
    {"txtDetectionThreshold", "Detection threshold"}, {"txtNumTracksVerify", "Tracks to verify"},
    {"txtMaxObjStreak", "Max object streak (px)"},    {"txtImageContrastLevel", "Snapshot contrast"},
    {"txtImageIntensityLevel", "Snapshot intensity"},
};

}  // namespace

WndAutoRun::WndAutoRun(std::string windowNibName, std::unique_ptr<AutoRunWindowHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

// The view is detached in doClose; at program end the controller's logic may be gone already.
WndAutoRun::~WndAutoRun() = default;

// The controls are built before the view is attached, because InitDialog fills them by name
// through the view methods. Without a host or its logic the window still opens, with its controls
// unfilled, and the handlers that need the logic test for null.
void WndAutoRun::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  buildControls();
  w->setFrameAutosaveName("autosave_wnd_auto_run");
  m_pDlgAutoRun = m_pHost ? m_pHost->GetAutoRunDlg() : nullptr;
  if (!m_pDlgAutoRun) return;
  m_pDlgAutoRun->SetView(this);
  // While this is set, signals raised by filling the controls are not passed back to the logic as
  // user actions.
  m_bFilling = true;
  m_pDlgAutoRun->InitDialog();
  m_bFilling = false;
}

// Creates the controls, files them in m_controls by name and then connects them. Check boxes and
// combo boxes get their handlers in one pass over the map, so a new one has to be in the map
// before that loop.
void WndAutoRun::buildControls() {
  MyWindow* w = window();
  auto* layout = new QVBoxLayout(w);
  auto* columns = new QHBoxLayout;
  layout->addLayout(columns);

  auto* steps = new QGroupBox("Steps", w);
  auto* stepsLayout = new QVBoxLayout(steps);
  for (const CheckRow& row : kStepChecks) {
    auto* box = new QCheckBox(row.title, steps);
    stepsLayout->addWidget(box);
    m_controls[row.name] = box;
  }
  auto* express = new QPushButton("Express Settings...", steps);
  stepsLayout->addWidget(express);
  m_controls["btnSettingsExpress"] = express;
  stepsLayout->addStretch(1);
  columns->addWidget(steps);

  auto* tracker = new QGroupBox("Tracker", w);
  auto* grid = new QGridLayout(tracker);
  // Counts the grid lines for the field loop, both lambdas and the rows after them, so each step
  // has to advance it or the next controls land on the same line.
  int row = 0;
  for (const FieldRow& f : kFields) {
    auto* edit = new QLineEdit(tracker);
    grid->addWidget(new QLabel(f.label, tracker), row, 0);
    // Spans columns 1 and 2, the width that a pair of limit fields takes further down.
    grid->addWidget(edit, row++, 1, 1, 2);
    m_controls[f.name] = edit;
  }
  auto addCombo = [&](const char* name, const char* label) {
    auto* combo = new QComboBox(tracker);
    grid->addWidget(new QLabel(label, tracker), row, 0);
    grid->addWidget(combo, row++, 1, 1, 2);
    m_controls[name] = combo;
  };
  addCombo("comboMinConf", "Minimum confidence");
  addCombo("comboImgSel", "Images");
  // A check box that enables a pair of fields (or one field).
  auto addLimit = [&](const char* check, const char* title, const char* first, const char* second) {
    auto* box = new QCheckBox(title, tracker);
    grid->addWidget(box, row, 0);
    m_controls[check] = box;
    auto* a = new QLineEdit(tracker);
    grid->addWidget(a, row, 1);
    m_controls[first] = a;
    // With a null second name, as for the crop amount, column 2 stays empty and the map gets no
    // second entry.
    if (second) {
      auto* b = new QLineEdit(tracker);
      grid->addWidget(b, row, 2);
      m_controls[second] = b;
    }
    ++row;
  };
  addLimit("chkLimitSpeed", "Limit speed", "txtSpeedStart", "txtSpeedStop");
  addLimit("chkLimitPA", "Limit PA", "txtPAStart", "txtPAStop");
  addLimit("chkCropAmount", "Crop search (px)", "txtCropAmount", nullptr);
  auto* force = new QCheckBox("Force granularity", tracker);
  m_sliderGranularity = new QSlider(Qt::Horizontal, tracker);
  // Lets eventFilter see the slider's double click before the slider does.
  m_sliderGranularity->installEventFilter(this);
  auto* granularityText = new QLineEdit(tracker);
  // Stops typing only; the logic can still change the text through SetText.
  granularityText->setReadOnly(true);
  grid->addWidget(force, row, 0);
  grid->addWidget(m_sliderGranularity, row, 1);
  grid->addWidget(granularityText, row++, 2);
  m_controls["chkForceGranularity"] = force;
  m_controls["sliderGranularity"] = m_sliderGranularity.data();
  m_controls["txtGranularity"] = granularityText;
  auto* threads = new QCheckBox("Multithreading", tracker);
  auto* threadCount = new QComboBox(tracker);
  grid->addWidget(threads, row, 0);
  grid->addWidget(threadCount, row++, 1);
  m_controls["chkEnableMultithreading"] = threads;
  m_controls["comboMultithreading"] = threadCount;
  columns->addWidget(tracker);

  auto* buttons = new QHBoxLayout;
  const std::pair<const char*, const char*> buttonRows[] = {
      {"btnCreateOverride", "Create Override..."}, {"btnViewLog", "View Log"}, {"", ""},
      {"btnCancel", "Cancel"}, {"btnOK", "OK"}};
  for (const auto& [name, title] : buttonRows) {
    // A row without a name stands for the stretch that pushes the buttons after it to the right;
    // it makes no button and no map entry.
    if (*name == '\0') {
      buttons->addStretch(1);
      continue;
    }
    auto* b = new QPushButton(title, w);
    buttons->addWidget(b);
    m_controls[name] = b;
  }
  // Has to follow the loop above, since button() finds the control through the map.
  button("btnOK")->setDefault(true);
  layout->addLayout(buttons);
  w->resize(720, 460);

  // Line edits match neither cast, so typing calls nothing; the logic fetches their text through
  // GetText. Each handler keeps its own copy of the name.
  for (const auto& [name, widget] : m_controls) {
    if (auto* box = qobject_cast<QCheckBox*>(widget.data())) {
      connect(box, &QCheckBox::clicked, this, [this, name = name] {
        if (!m_bFilling && m_pDlgAutoRun) m_pDlgAutoRun->OnCheck(name);
      });
    } else if (auto* combo = qobject_cast<QComboBox*>(widget.data())) {
      // Unlike currentIndexChanged, activated comes from the user's choice and not from
      // setCurrentIndex, and it also comes when the same item is picked again.
      connect(combo, qOverload<int>(&QComboBox::activated), this, [this, name = name](int index) {
        if (!m_bFilling && m_pDlgAutoRun) m_pDlgAutoRun->OnPopup(name, index);
      });
    }
  }
  // valueChanged is also emitted when code moves the slider, so m_bFilling is what tells a user's
  // move from SetSlider. The false marks an ordinary move, as opposed to the reset by double
  // click.
  connect(m_sliderGranularity, &QSlider::valueChanged, this, [this](int value) {
    if (!m_bFilling && m_pDlgAutoRun) m_pDlgAutoRun->OnSliderGranularity(value, false);
  });
  connect(express, &QPushButton::clicked, this, [this] {
    if (m_pHost) m_pHost->ShowWindow("WndExpress");
  });
  connect(button("btnCreateOverride"), &QPushButton::clicked, this, [this] { onCreateOverride(); });
  connect(button("btnViewLog"), &QPushButton::clicked, this, [this] { onViewLog(); });
  connect(button("btnCancel"), &QPushButton::clicked, this, [this] { requestClose(); });
  connect(button("btnOK"), &QPushButton::clicked, this, [this] { onOK(); });
}

bool WndAutoRun::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_sliderGranularity && event->type() == QEvent::MouseButtonDblClick) {
    if (m_pDlgAutoRun && m_sliderGranularity->isEnabled()) {
      // The reset may set the slider through SetSlider or other view calls; the flag keeps a
      // resulting valueChanged from reaching the logic as an ordinary move.
      m_bFilling = true;
      m_pDlgAutoRun->OnSliderGranularity(m_sliderGranularity->value(), true);
      m_bFilling = false;
    }
    // The event ends here even when the slider is disabled or no logic is attached. Passed on, a
    // double click would be handled by the slider as one more press.
    return true;
  }
  return MyWindowController::eventFilter(watched, event);
}

// Detaches the view before the base class closes the window, so that the logic, which belongs to
// the controller, keeps no pointer to it. Clearing the pointer afterwards makes later signals do
// nothing.
void WndAutoRun::doClose() {
  if (m_pDlgAutoRun) m_pDlgAutoRun->SetView(nullptr);
  m_pDlgAutoRun = nullptr;
  MyWindowController::doClose();
}

// Gives null for an unknown name and also for a control already destroyed, because the map holds
// QPointers. The typed lookups and the view setters build on this, so a setter called with a name
// this window lacks has no effect.
QWidget* WndAutoRun::control(const std::string& name) const {
  const auto it = m_controls.find(name);
  return it == m_controls.end() ? nullptr : it->second.data();
}

QCheckBox* WndAutoRun::check(const std::string& name) const { return qobject_cast<QCheckBox*>(control(name)); }
QLineEdit* WndAutoRun::field(const std::string& name) const { return qobject_cast<QLineEdit*>(control(name)); }
QComboBox* WndAutoRun::combo(const std::string& name) const { return qobject_cast<QComboBox*>(control(name)); }
QPushButton* WndAutoRun::button(const std::string& name) const { return qobject_cast<QPushButton*>(control(name)); }

void WndAutoRun::SetChecked(const std::string& name, bool checked) {
  if (QCheckBox* box = check(name)) box->setChecked(checked);
}

void WndAutoRun::SetEnabled(const std::string& name, bool enabled) {
  if (QWidget* widget = control(name)) widget->setEnabled(enabled);
}

void WndAutoRun::SetVisible(const std::string& name, bool visible) {
  if (QWidget* widget = control(name)) widget->setVisible(visible);
}

void WndAutoRun::SetText(const std::string& name, const std::string& text) {
  if (QLineEdit* edit = field(name)) edit->setText(QString::fromStdString(text));
}

// An unknown name gives the same empty text as an empty field.
std::string WndAutoRun::GetText(const std::string& name) {
  QLineEdit* edit = field(name);
  return edit ? edit->text().toStdString() : std::string();
}

void WndAutoRun::SetItems(const std::string& name, const std::vector<std::string>& items) {
  QComboBox* box = combo(name);
  if (!box) return;
  // The earlier value is put back instead of false, since the logic can call this during
  // InitDialog, when the flag is already set and has to stay so.
  const bool filling = m_bFilling;
  m_bFilling = true;
  box->clear();
  for (const std::string& item : items) box->addItem(QString::fromStdString(item));
  m_bFilling = filling;
}

void WndAutoRun::SelectItem(const std::string& name, int index) {
  QComboBox* box = combo(name);
  // With 3 items, indexes 0 to 2 are selected; 3 or -5 becomes -1, which leaves nothing selected.
  if (box) box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

void WndAutoRun::SetSlider(const std::string& name, int minimum, int maximum, int value) {
  // The window has one slider, held in its own pointer, so other names are ignored.
  if (name != "sliderGranularity" || !m_sliderGranularity) return;
  const bool filling = m_bFilling;
  m_bFilling = true;
  // Setting the range can itself move the value: a slider at 0 given the range 5 to 10 goes to 5
  // and emits valueChanged before setValue runs. Both calls therefore lie under the flag.
  m_sliderGranularity->setRange(minimum, maximum);
  m_sliderGranularity->setValue(value);
  m_bFilling = filling;
}

void WndAutoRun::onOK() {
  // When ReadControls returns false, nothing is saved and the window stays open with the user's
  // entries.
  if (!m_pDlgAutoRun || !m_pDlgAutoRun->ReadControls()) return;
  m_pDlgAutoRun->SaveSettings();
  requestClose();
}

// Takes the entries over into the logic without saving them, then opens the override window; when
// ReadControls returns false, that window is not opened.
void WndAutoRun::onCreateOverride() {
  if (!m_pDlgAutoRun || !m_pDlgAutoRun->ReadControls()) return;
  if (m_pHost) m_pHost->ShowWindow("WndOverrideFile");
}

void WndAutoRun::onViewLog() { OpenAutoRunLog(); }
