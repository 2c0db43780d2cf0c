// The satellite plot control window.
#include "satellites/windows/wnd_plot_sat_control.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/my_window.h"
#include "ui/my_submenu.h"
#include "ui/windows/menu_bar_column.h"
#include "ui/windows/my_menu_bar_view.h"
#include "ui/windows/my_slider.h"

namespace {

// Builds the plot control form, sends each input to a dialog object and displays the state that
// object reports back. Check boxes serve as exclusive choices: a click only asks the dialog for a
// change, and ShowControlState then sets the boxes from the resulting state. Titles, boxes and
// mode numbers are matched by array index, so their order matters. The m_bFilling flag marks
// changes made by the program, so that the handlers ignore them.
constexpr const char* kAnimateTitles[] = {"-5x", "-2x", "-1x", "None", "+1x", "+2x", "+5x"};
// Entry i labels m_chkOrbit[i], which stands for kOrbitLengths[i]; the three must keep the same
// order and length.
constexpr const char* kOrbitTitles[] = {"90 min", "12 hours", "1 day", "3 days", "1 orbit"};

}  // namespace

WndPlotSatControl::WndPlotSatControl(std::string windowNibName, std::unique_ptr<PlotSatViewerHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndPlotSatControl::~WndPlotSatControl() = default;

void WndPlotSatControl::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_plot_sat_control");
  m_viewMenuBar = new MyMenuBarView(w);
  auto* layout = AddMenuBarColumn(w, m_viewMenuBar);
  MySubmenu* ephemeris = m_viewMenuBar->addSubmenu("Ephemeris");
  // The action string comes back to performMenuAction, which compares it letter for letter, so a
  // change in one place must be made in the other.
  ephemeris->addMenuItem("Attach from TLE Propagator", this, "onEphemerisAttachTLEPropagator", false, true);
  ephemeris->addMenuItem("Attach from Satellite Lookup", this, "onEphemerisAttachSatLookup", false, true);
  ephemeris->addMenuItem("Attach from Orbit Heatmap", this, "onEphemerisAttachOrbitHeatmap", false, true);

  auto* grid = new QGridLayout;
  grid->setContentsMargins(8, 4, 8, 8);
  m_chkNow = new QCheckBox("Now", w);
  m_chkManual = new QCheckBox("Start Time", w);
  m_chkUTC = new QCheckBox("UTC", w);
  m_txtStart = new QLineEdit(w);
  m_txtStart->setMinimumWidth(160);
  m_txtOffsetUTC = new QLineEdit(w);
  m_txtOffsetUTC->setMaximumWidth(50);
  grid->addWidget(m_chkNow, 0, 0);
  grid->addWidget(m_chkManual, 1, 0);
  grid->addWidget(m_txtStart, 1, 1, 1, 3);
  grid->addWidget(m_chkUTC, 1, 4);
  grid->addWidget(new QLabel("UTC offset", w), 1, 5);
  grid->addWidget(m_txtOffsetUTC, 1, 6);
  auto* steps = new QHBoxLayout;
  m_btnNow = new QPushButton("Now", w);
  m_btnMinusDay = new QPushButton("-1 Day", w);
  m_btnMinusHour = new QPushButton("-1 Hour", w);
  m_btnPlusHour = new QPushButton("+1 Hour", w);
  m_btnPlusDay = new QPushButton("+1 Day", w);
  for (QPushButton* button : {m_btnNow, m_btnMinusDay, m_btnMinusHour, m_btnPlusHour, m_btnPlusDay})
    steps->addWidget(button);
  grid->addLayout(steps, 2, 1, 1, 6);
  grid->addWidget(new QLabel("Orbit", w), 3, 0);
  for (size_t i = 0; i < m_chkOrbit.size(); ++i) {
    m_chkOrbit[i] = new QCheckBox(kOrbitTitles[i], w);
    grid->addWidget(m_chkOrbit[i], 3, static_cast<int>(i) + 1);
  }
  grid->addWidget(new QLabel("Plot", w), 4, 0);
  m_comboPlotType = new QComboBox(w);
  grid->addWidget(m_comboPlotType, 4, 1, 1, 3);
  grid->addWidget(new QLabel("Animate", w), 5, 0);
  auto* speeds = new QHBoxLayout;
  for (size_t i = 0; i < m_chkAnimate.size(); ++i) {
    m_chkAnimate[i] = new QCheckBox(kAnimateTitles[i], w);
    speeds->addWidget(m_chkAnimate[i]);
  }
  m_chkAnimateNow = new QCheckBox("Follow Clock", w);
  speeds->addWidget(m_chkAnimateNow);
  grid->addLayout(speeds, 5, 1, 1, 6);
  m_sliderPosition = new MySlider(Qt::Horizontal, w);
  m_txtTimeOffset = new QLineEdit(w);
  m_txtTimeOffset->setReadOnly(true);
  m_txtTimeOffset->setMaximumWidth(140);
  grid->addWidget(m_sliderPosition, 6, 0, 1, 5);
  grid->addWidget(m_txtTimeOffset, 6, 5, 1, 2);
  layout->addLayout(grid);
  layout->addStretch(1);
  w->resize(640, 280);
  // The range is set before the dialog exists, since setValue clamps to it and a position set
  // during Initialize would otherwise be cut to the default range.
  m_sliderPosition->setRange(0, CPlotSatControlDlg::kSliderMax);
  m_sliderPosition->setValue(0);

  m_pDlgPlotSatControl = std::make_unique<CPlotSatControlDlg>(this, m_pHost.get());
  m_pDlgPlotSatControl->SetWnd(this);
  // Raised for the whole of Initialize, during which the dialog fills the fields through this
  // view. The setters below restore the earlier value instead of clearing the flag, so it stays up
  // between their calls.
  m_bFilling = true;
  m_pDlgPlotSatControl->Initialize();
  m_bFilling = false;

  // Connects a button to one dialog call. The action is copied into the handler, which outlives
  // this function, and it is skipped once the dialog is gone or while the form is being filled.
  auto on = [this](QAbstractButton* button, auto action) {
    connect(button, &QAbstractButton::clicked, this, [this, action] {
      if (m_pDlgPlotSatControl && !m_bFilling) action(*m_pDlgPlotSatControl);
    });
  };
  // Now and Start Time form one choice: each click asks for a fixed mode rather than a toggle, so
  // clicking the box already checked asks for the same mode again.
  on(m_chkNow, [](CPlotSatControlDlg& d) { d.SetNowMode(true); });
  on(m_chkManual, [](CPlotSatControlDlg& d) { d.SetNowMode(false); });
  on(m_chkUTC, [](CPlotSatControlDlg& d) { d.ToggleUTC(); });
  on(m_btnNow, [](CPlotSatControlDlg& d) { d.StepStartTime(true, 0); });
  // The step is in seconds: 86400 is a day and 3600 an hour. The Now button passes true with a
  // step of 0 instead.
  on(m_btnMinusDay, [](CPlotSatControlDlg& d) { d.StepStartTime(false, -86400); });
  on(m_btnMinusHour, [](CPlotSatControlDlg& d) { d.StepStartTime(false, -3600); });
  on(m_btnPlusHour, [](CPlotSatControlDlg& d) { d.StepStartTime(false, 3600); });
  on(m_btnPlusDay, [](CPlotSatControlDlg& d) { d.StepStartTime(false, 86400); });
  for (size_t i = 0; i < m_chkOrbit.size(); ++i) {
    // Copied for each box, so the handler keeps its own length after the loop ends.
    const int minutes = kOrbitLengths[i];
    on(m_chkOrbit[i], [minutes](CPlotSatControlDlg& d) { d.SetOrbitLength(minutes); });
  }
  for (size_t i = 0; i < m_chkAnimate.size(); ++i) {
    // Animation modes start at 100 in title order, so "-5x" is 100, "None" is 103 and "+5x" is
    // 106. ShowControlState uses the same offset to find the box to check.
    const int mode = 100 + static_cast<int>(i);
    on(m_chkAnimate[i], [mode](CPlotSatControlDlg& d) { d.SetAnimationMode(mode); });
  }
  on(m_chkAnimateNow, [](CPlotSatControlDlg& d) { d.ToggleAnimateNow(); });
  // The activated signal comes only from a user's choice, even of the item already selected. Plot
  // types are also numbered from 100, so the third item, index 2, sends 102.
  connect(m_comboPlotType, &QComboBox::activated, this, [this](int index) {
    if (m_pDlgPlotSatControl && !m_bFilling) m_pDlgPlotSatControl->SetPlotType(index + 100);
  });
  // Takes no argument, so it suits both slider signals; the dialog can read the position through
  // GetSliderValue.
  auto slid = [this] {
    if (m_pDlgPlotSatControl && !m_bFilling) m_pDlgPlotSatControl->OnSliderMoved();
  };
  connect(m_sliderPosition, &QSlider::valueChanged, this, slid);
  connect(m_sliderPosition, &MySlider::action, this, slid);
}

void WndPlotSatControl::doClose() {
  // After this the handlers and performMenuAction find a null pointer and do nothing.
  m_pDlgPlotSatControl.reset();
  MyWindowController::doClose();
}

void WndPlotSatControl::performMenuAction(const std::string& action) {
  CPlotSatControlDlg* dlg = m_pDlgPlotSatControl.get();
  if (dlg == nullptr) return;
  // The names differ, so at most one branch runs, and an unknown action is ignored.
  if (action == "onEphemerisAttachTLEPropagator") dlg->ShowTLEPropagator();
  if (action == "onEphemerisAttachSatLookup") dlg->ShowSatelliteLookup();
  if (action == "onEphemerisAttachOrbitHeatmap") dlg->ShowOrbitHeatmap();
}

void WndPlotSatControl::SetTimeFields(bool utc, const std::string& start, const std::string& offset) {
  m_chkUTC->setChecked(utc);
  m_txtStart->setText(QString::fromStdString(start));
  m_txtOffsetUTC->setText(QString::fromStdString(offset));
}

// The text is returned as typed, without trimming or checking, so the caller must cope with blanks
// and bad input.
std::string WndPlotSatControl::GetStartField() const { return m_txtStart->text().toStdString(); }

void WndPlotSatControl::SetStartField(const std::string& text) { m_txtStart->setText(QString::fromStdString(text)); }

std::string WndPlotSatControl::GetOffsetField() const { return m_txtOffsetUTC->text().toStdString(); }

void WndPlotSatControl::ShowControlState(const PlotSatControlState& state) {
  // Checks the box whose length equals the state's; if none matches, the whole row is left
  // unchecked. This also corrects a box that the user's click has just flipped. setChecked emits
  // no clicked signal, so nothing is sent back to the dialog.
  for (size_t i = 0; i < m_chkOrbit.size(); ++i) m_chkOrbit[i]->setChecked(state.orbitLength == kOrbitLengths[i]);
  m_chkNow->setChecked(state.now);
  m_chkManual->setChecked(!state.now);
  m_chkUTC->setChecked(state.utc);
  m_chkUTC->setEnabled(state.utcEnabled);
  m_txtOffsetUTC->setEnabled(state.offsetEnabled);
  m_txtStart->setEnabled(state.startEnabled);
  // The step buttons change the start time, so they are enabled and disabled together with its
  // field.
  for (QPushButton* button : {m_btnNow, m_btnMinusDay, m_btnMinusHour, m_btnPlusHour, m_btnPlusDay})
    button->setEnabled(state.startEnabled);
  for (size_t i = 0; i < m_chkAnimate.size(); ++i) {
    // A mode of 105 checks index 5, "+2x", and clears the other six.
    m_chkAnimate[i]->setChecked(state.animationMode == 100 + static_cast<int>(i));
    m_chkAnimate[i]->setEnabled(state.speedsEnabled);
  }
  m_chkAnimateNow->setChecked(state.animateNow);
}

void WndPlotSatControl::SetPlotTypeItems(const std::vector<std::string>& titles, int selected) {
  // Saves the old flag and puts it back at the end, so a call made during Initialize does not
  // lower it too early.
  const bool filling = std::exchange(m_bFilling, true);
  m_comboPlotType->clear();
  for (const std::string& title : titles) m_comboPlotType->addItem(QString::fromStdString(title));
  // Set after the items are added, because adding to an empty combo box selects its first item. An
  // index of -1 leaves nothing selected.
  m_comboPlotType->setCurrentIndex(selected);
  m_bFilling = filling;
}

void WndPlotSatControl::SelectPlotTypeItem(int index) {
  const bool filling = std::exchange(m_bFilling, true);
  m_comboPlotType->setCurrentIndex(index);
  m_bFilling = filling;
}

int WndPlotSatControl::GetSliderValue() const { return m_sliderPosition->value(); }

void WndPlotSatControl::SetSliderValue(int value) {
  // setValue emits valueChanged when the position changes; without the flag the dialog would take
  // its own update for a user's move. Values outside 0 to kSliderMax are clamped by the slider, so
  // GetSliderValue may differ from what was passed.
  const bool filling = std::exchange(m_bFilling, true);
  m_sliderPosition->setValue(value);
  m_bFilling = filling;
}

void WndPlotSatControl::SetTimeOffsetText(const std::string& text) {
  m_txtTimeOffset->setText(QString::fromStdString(text));
}
