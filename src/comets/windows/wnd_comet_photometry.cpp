// The comet photometry window.
#include "comets/windows/wnd_comet_photometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <cmath>
#include <utility>

#include "core/window_catalog.h"

namespace {

// Lays out the comet photometry form and passes its events to a CCometPhotometryDlg. Widgets are
// registered in maps by enum id, or by action name for buttons, and the view methods at the end
// find them there. m_filling, raised while the logic initialises, and the signal blockers in the
// setters keep the logic's own writes from coming back as user input. Widgets are built first,
// then wired, then the logic is created; a one-shot timer refreshes the apertures soon after.
// doClose stops that timer before it destroys the logic.
const std::map<CometButton, const char*> kTitledButtons = {
    {CometButton::kStarShow, "onImgStarShow"},         {CometButton::kCometShow, "onImgCometShow"},
    {CometButton::kOriginShow, "onOriginShow"},        {CometButton::kRemoveStars, "onRemoveStars"},
    {CometButton::kMeasureTail, "onMeasureTail"},      {CometButton::kGenerate, "onGenerateMeasurements"},
    {CometButton::kUpdateDrawnSky, "onUpdateSky"},
};

}  // namespace

WndCometPhotometry::WndCometPhotometry(std::string windowNibName, std::unique_ptr<CometPhotometryHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndCometPhotometry::~WndCometPhotometry() = default;

// Makes a button, registers it under its action name and ties its click to a method of the logic
// that takes no arguments. The caller places the returned button in the grid. Names must be
// unique: a second button with the same name would take over the map entry, and EnableButtons
// would no longer reach the first.
QPushButton* WndCometPhotometry::addButton(const std::string& action, const char* title,
                                           void (CCometPhotometryDlg::*handler)()) {
  auto* b = new QPushButton(title, window());
  m_buttons[action] = b;
  connect(b, &QPushButton::clicked, this, [this, handler] {
    // The logic pointer is read at the click, not when the connection is made, which is why the
    // buttons can be wired before the logic exists.
    if (m_pDlgCometPhotometry && !m_filling) (m_pDlgCometPhotometry.get()->*handler)();
  });
  return b;
}

void WndCometPhotometry::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_comet_photometry");
  auto* grid = new QGridLayout(w);
  // Like the two helpers after it, registers the new widget under its id and returns it, so that
  // it can be created inside the call that places it.
  const auto addField = [&](CometField which) {
    auto* f = new QLineEdit(w);
    m_fields[which] = f;
    return f;
  };
  const auto addCheck = [&](CometCheck which, const char* title) {
    auto* c = new QCheckBox(title, w);
    m_checks[which] = c;
    return c;
  };
  const auto addCombo = [&](CometCombo which) {
    auto* c = new QComboBox(w);
    m_combos[which] = c;
    return c;
  };
  using D = CCometPhotometryDlg;

  // The last widget of a grid row advances the counter with row++, and the ones before it use
  // plain row. The first six widgets thus share row 0, and the Apply button in column 5 moves the
  // count to 1. A widget added to the end of a row must take over the increment.
  int row = 0;
  grid->addWidget(new QLabel("Comet:", w), row, 0);
  grid->addWidget(addField(CometField::kCometName), row, 1);
  grid->addWidget(addButton("onApplyCometName", "Apply", &D::OnApplyCometName), row, 2);
  grid->addWidget(new QLabel("Name:", w), row, 3);
  grid->addWidget(addField(CometField::kLongName), row, 4);
  grid->addWidget(addButton("onApplyLongName", "Apply", &D::OnApplyLongName), row++, 5);
  grid->addWidget(new QLabel("Comet-Earth (AU):", w), row, 0);
  grid->addWidget(addField(CometField::kDistEarth), row, 1);
  grid->addWidget(addButton("onApplyDistEarth", "Apply", &D::OnApplyDistEarth), row, 2);
  grid->addWidget(new QLabel("Comet-Sun (AU):", w), row, 3);
  grid->addWidget(addField(CometField::kDistSun), row, 4);
  grid->addWidget(addButton("onApplyDistSun", "Apply", &D::OnApplyDistSun), row++, 5);

  grid->addWidget(new QLabel("Star image:", w), row, 0);
  grid->addWidget(addButton("onApplyImgStar", "Apply", &D::OnApplyStarImage), row, 1);
  // The title is a placeholder that the logic can replace through SetButtonTitle, because this
  // action name is listed in kTitledButtons.
  grid->addWidget(addButton("onImgStarShow", "[ None ]", &D::OnShowStarImage), row, 2);
  grid->addWidget(new QLabel("Comet image:", w), row, 3);
  grid->addWidget(addButton("onApplyImgComet", "Apply", &D::OnApplyCometImage), row, 4);
  grid->addWidget(addButton("onImgCometShow", "[ None ]", &D::OnShowCometImage), row++, 5);
  grid->addWidget(new QLabel("Origin:", w), row, 0);
  grid->addWidget(addButton("onApplyOrigin", "Apply", &D::OnApplyOrigin), row, 1);
  grid->addWidget(addButton("onOriginShow", "[ None ]", &D::OnShowOrigin), row++, 2);

  grid->addWidget(new QLabel("Ignore radius:", w), row, 0);
  grid->addWidget(addField(CometField::kIgnoreRadius), row, 1);
  grid->addWidget(new QLabel("Coefficient:", w), row, 2);
  grid->addWidget(addField(CometField::kCoefficient), row, 3);
  grid->addWidget(addButton("onRemoveStars", "Update Comet Image", &D::OnRemoveStars), row++, 4, 1, 2);

  QLineEdit* title = addField(CometField::kComaApertureTitle);
  title->setReadOnly(true);
  grid->addWidget(title, row++, 0, 1, 6);
  auto* box = new QGroupBox(w);
  auto* boxGrid = new QGridLayout(box);
  // One index ties together the label, the size field, the slider and the handlers: 0 is the coma,
  // 1 the dead zone, 2 the sky annulus. SetSliderValue and OnApertureFieldEdited use the same
  // numbering, so the order must change in all of them together.
  const char* sliderNames[3] = {"Coma:", "Dead zone:", "Sky annulus:"};
  const CometField sizeFields[3] = {CometField::kApertureInner, CometField::kApertureMiddle, CometField::kApertureSky};
  for (int i = 0; i < 3; ++i) {
    m_sliders[i] = new QSlider(Qt::Horizontal, box);
    m_sliders[i]->setRange(0, 200);
    boxGrid->addWidget(new QLabel(sliderNames[i], box), i, 0);
    boxGrid->addWidget(m_sliders[i], i, 1);
    QLineEdit* size = addField(sizeFields[i]);
    boxGrid->addWidget(size, i, 2);
    connect(m_sliders[i], &QSlider::valueChanged, this, [this, i](int value) {
      // valueChanged is emitted for changes made by code as well as by dragging, so moves during
      // the initial fill have to be ignored here.
      if (!m_pDlgCometPhotometry || m_filling) return;
      if (i == 0) m_pDlgCometPhotometry->OnSliderComa(value);
      if (i == 1) m_pDlgCometPhotometry->OnSliderDeadZone(value);
      if (i == 2) m_pDlgCometPhotometry->OnSliderSkyAnnulus(value);
    });
    // textEdited comes from typing and not from setText, so a size written by the logic does not
    // return as an edit. The index tells the logic which of the three sizes changed.
    connect(size, &QLineEdit::textEdited, this, [this, i] {
      if (m_pDlgCometPhotometry && !m_filling) m_pDlgCometPhotometry->OnApertureFieldEdited(i);
    });
  }
  boxGrid->addWidget(new QLabel("Scale factor:", box), 3, 0);
  boxGrid->addWidget(addCombo(CometCombo::kScaleFactor), 3, 1);
  grid->addWidget(box, row++, 0, 1, 6);

  grid->addWidget(addCheck(CometCheck::kPixels, "Pixels"), row, 0);
  grid->addWidget(addCheck(CometCheck::kArcmin, "Arcmin"), row, 1);
  grid->addWidget(addCheck(CometCheck::kKm, "KM"), row, 2);
  grid->addWidget(addCheck(CometCheck::kDisplayRadius, "Radius"), row, 3);
  grid->addWidget(addCheck(CometCheck::kDisplayDiameter, "Diameter"), row++, 4);
  grid->addWidget(addCheck(CometCheck::kDisplayAperture, "Display aperture"), row, 0, 1, 2);
  grid->addWidget(addCheck(CometCheck::kDisplayText, "Display text"), row, 2, 1, 2);
  grid->addWidget(addCheck(CometCheck::kLockAspect, "Lock aspect"), row++, 4, 1, 2);
  grid->addWidget(addCheck(CometCheck::kSkyAnnulus, "Sky annulus"), row, 0, 1, 2);
  grid->addWidget(addCheck(CometCheck::kDrawnRegion, "Drawn region"), row, 2);
  grid->addWidget(addField(CometField::kRegionSky), row, 3);
  grid->addWidget(addButton("onUpdateSky", "Update", &D::OnUpdateSky), row++, 4);
  grid->addWidget(new QLabel("Extinction:", w), row, 0);
  grid->addWidget(addCombo(CometCombo::kExtinctionUse), row, 1);
  grid->addWidget(addCombo(CometCombo::kExtinctionSeason), row++, 2);

  grid->addWidget(addButton("onModifyApertureSettings", "Aperture Settings...", &D::ModifyApertureSettings), row, 0,
                  1, 2);
  grid->addWidget(addButton("onSelectComparisonStars", "Comparison Stars...", &D::SelectComparisonStars), row, 2, 1,
                  2);
  grid->addWidget(addButton("onMeasureTail", "Measure Comet Tail...", &D::OnMeasureTail), row++, 4, 1, 2);
  grid->addWidget(addButton("onUpdateICQSettings", "ICQ Settings...", &D::OnUpdateICQSettings), row, 0, 1, 2);
  grid->addWidget(addButton("onGenerateMeasurements", "Generate Measurements", &D::OnGenerateMeasurements), row++, 2,
                  1, 4);

  // Connects a box to its method in the logic. The box must already have been added: indexing the
  // map with an unknown id would insert a null pointer, and the connection would fail.
  const auto onCheck = [this](CometCheck which, void (CCometPhotometryDlg::*handler)()) {
    connect(m_checks[which], &QCheckBox::clicked, this, [this, handler] {
      if (m_pDlgCometPhotometry && !m_filling) (m_pDlgCometPhotometry.get()->*handler)();
    });
  };
  onCheck(CometCheck::kDisplayAperture, &D::OnChkDisplayAperture);
  onCheck(CometCheck::kDisplayText, &D::OnChkDisplayText);
  onCheck(CometCheck::kLockAspect, &D::OnChkLockAspect);
  onCheck(CometCheck::kDisplayRadius, &D::OnChkDisplayRadius);
  onCheck(CometCheck::kDisplayDiameter, &D::OnChkDisplayDiameter);
  onCheck(CometCheck::kSkyAnnulus, &D::OnChkSkyAnnulus);
  onCheck(CometCheck::kDrawnRegion, &D::OnChkDrawnRegion);
  // The three unit boxes share one handler and differ only in the code they pass. They are not an
  // exclusive group, so a click leaves the other two as they were until SetCheck changes them.
  const std::pair<CometCheck, int> units[3] = {
      {CometCheck::kPixels, COMET_UNITS_PIXELS}, {CometCheck::kArcmin, COMET_UNITS_ARCMIN}, {CometCheck::kKm, COMET_UNITS_KM}};
  for (const auto& [which, code] : units) {
    connect(m_checks[which], &QCheckBox::clicked, this, [this, code = code] {
      if (m_pDlgCometPhotometry && !m_filling) m_pDlgCometPhotometry->OnUnits(code);
    });
  }
  // These handlers take the chosen index, so they need a method pointer type of their own. As
  // activated reports only the user's choices, SetComboItems does not trigger them.
  const std::pair<CometCombo, void (CCometPhotometryDlg::*)(int)> combos[3] = {
      {CometCombo::kScaleFactor, &D::OnComboScaleFactor},
      {CometCombo::kExtinctionUse, &D::OnComboExtWhen},
      {CometCombo::kExtinctionSeason, &D::OnComboExtinction}};
  for (const auto& [which, handler] : combos) {
    connect(m_combos[which], &QComboBox::activated, this, [this, handler = handler](int index) {
      if (m_pDlgCometPhotometry && !m_filling) (m_pDlgCometPhotometry.get()->*handler)(index);
    });
  }
  // This distance is reported while it is being typed, in addition to its Apply button. The names
  // and the distance to the Sun reach the logic through Apply alone.
  connect(m_fields[CometField::kDistEarth], &QLineEdit::textEdited, this, [this] {
    if (m_pDlgCometPhotometry && !m_filling) m_pDlgCometPhotometry->OnDistEarthEdited();
  });

  // Raised before the logic exists and lowered after OnInitDialog, so that handlers set off by the
  // initial fill return at once instead of entering a logic object that is still being set up.
  m_filling = true;
  // The logic receives a plain pointer to the host while m_pHost keeps ownership, so the host has
  // to stay alive until doClose has reset the logic.
  m_pDlgCometPhotometry = std::make_unique<CCometPhotometryDlg>(this, m_pHost.get());
  m_pDlgCometPhotometry->SetWnd(this);
  m_pDlgCometPhotometry->OnInitDialog();
  m_filling = false;
  // Once the window is on screen the viewer draws the apertures and the fields show their units.
  m_initTimer.Start(0.1, false, [this] {
    if (m_pDlgCometPhotometry) m_pDlgCometPhotometry->RefreshApertures(true);
  });
}

void WndCometPhotometry::doClose() {
  // Stopped first so that the delayed refresh cannot fire into a window that is closing.
  m_initTimer.Stop();
  // A run or star removal still going holds its own copies; its messages find no logic and are dropped.
  m_pDlgCometPhotometry.reset();
  // The viewer draws the apertures only while this window's logic exists: it redraws without them.
  if (m_pHost) m_pHost->RefreshViewer();
  MyWindowController::doClose();
}

std::string WndCometPhotometry::GetFieldText(CometField which) const {
  auto it = m_fields.find(which);
  // An id without a widget gives an empty string, which the caller cannot tell from a field left
  // blank.
  return it == m_fields.end() ? "" : it->second->text().toStdString();
}

void WndCometPhotometry::SetFieldText(CometField which, const std::string& text) {
  auto it = m_fields.find(which);
  if (it == m_fields.end()) return;
  // Holds back the field's change signals for the length of this call, so that a write by the
  // logic is not announced as a change.
  const QSignalBlocker block(it->second);
  it->second->setText(QString::fromStdString(text));
}

// Finds a button in two steps: kCometShow gives the name onImgCometShow, and that name gives the
// button. The names in kTitledButtons must match those passed to addButton letter for letter. With
// a mismatch, or an id not in the table, the result is null and the setters that use it do
// nothing.
QPushButton* WndCometPhotometry::titled(CometButton which) const {
  auto name = kTitledButtons.find(which);
  if (name == kTitledButtons.end()) return nullptr;
  auto it = m_buttons.find(name->second);
  return it == m_buttons.end() ? nullptr : it->second;
}

void WndCometPhotometry::SetButtonTitle(CometButton which, const std::string& title) {
  if (QPushButton* b = titled(which)) b->setText(QString::fromStdString(title));
}

// Covers each registered button, the Apply buttons included, and overwrites states set one by one.
// After EnableButtons(true), a button that should stay disabled needs its EnableButton call again.
void WndCometPhotometry::EnableButtons(bool enable) {
  for (auto& [name, b] : m_buttons) b->setEnabled(enable);
}

void WndCometPhotometry::EnableButton(CometButton which, bool enable) {
  if (QPushButton* b = titled(which)) b->setEnabled(enable);
}

void WndCometPhotometry::SetCheck(CometCheck which, bool on) {
  auto it = m_checks.find(which);
  // Needs no signal blocker: the boxes are wired to clicked, which setChecked does not emit.
  if (it != m_checks.end()) it->second->setChecked(on);
}

void WndCometPhotometry::SetSliderValue(int which, double value) {
  // Rejects an index outside the three sliders, and also a call made before the sliders are built.
  if (which < 0 || which > 2 || m_sliders[which] == nullptr) return;
  const QSignalBlocker block(m_sliders[which]);
  // Rounds to the nearest whole step, so 37.6 becomes 38. The slider keeps values within its range
  // of 0 to 200, so 250 would show as 200, while the size field beside it is set separately.
  m_sliders[which]->setValue(static_cast<int>(std::lround(value)));
}

void WndCometPhotometry::SetComboItems(CometCombo which, const std::vector<std::string>& items, int selected) {
  auto it = m_combos.find(which);
  if (it == m_combos.end()) return;
  const QSignalBlocker block(it->second);
  it->second->clear();
  for (const auto& item : items) it->second->addItem(QString::fromStdString(item));
  // Chosen after the fill because the first added item becomes current by itself; -1 leaves the
  // combo with no choice shown.
  it->second->setCurrentIndex(selected);
}
