// The overlay settings window.
#include "viewer/windows/wnd_overlay_settings.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QScreen>
#include <QVBoxLayout>
#include <cstddef>
#include <utility>

#include "core/window_catalog.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace {

// A panel or line button: a byte of the record, or (byteField null) a bit of the object-info mask.
struct OverlayButton {
  // Object name of the check box and the key that button() searches for, so it must be unique in
  // the table.
  const char* name;
  const char* title;
  // Rows with equal text share one group box; the boxes stand left to right in the order in which
  // their groups first appear.
  const char* group;
  // When this is set, the row reads and flips that byte and maskBit is not used.
  uint8_t SETTINGS_IMG_OVERLAY::*byteField;
  // A bit number, not a mask: onButton shifts 1 by it. The -1 of the byte rows must never reach
  // that shift, so a row with a null byteField needs a real bit here.
  int maskBit;
};

// A row's position is its identity: buildControls creates m_buttons in this order and each click
// handler carries the row index back to onButton.
constexpr OverlayButton kButtons[] = {
    {"btnOverlayTrack", "Track panel", "Track", &SETTINGS_IMG_OVERLAY::overlayTrack, -1},
    {"btnTrackPermID", "PermID", "Track", &SETTINGS_IMG_OVERLAY::trackPermID, -1},
    {"btnTrackProvID", "ProvID", "Track", &SETTINGS_IMG_OVERLAY::trackProvID, -1},
    {"btnTrackTrkSub", "TrkSub", "Track", &SETTINGS_IMG_OVERLAY::trackTrkSub, -1},
    {"btnTrackSpeed", "Speed", "Track", &SETTINGS_IMG_OVERLAY::trackSpeed, -1},
    {"btnTrackPA", "PA", "Track", &SETTINGS_IMG_OVERLAY::trackPA, -1},
    {"btnOverlayObservation", "Observation panel", "Observation", &SETTINGS_IMG_OVERLAY::overlayObservation, -1},
    {"btnObservationDate", "Date", "Observation", &SETTINGS_IMG_OVERLAY::observationDate, -1},
    {"btnObservationRA", "RA", "Observation", &SETTINGS_IMG_OVERLAY::observationRA, -1},
    {"btnObservationDec", "Dec", "Observation", &SETTINGS_IMG_OVERLAY::observationDec, -1},
    {"btnObservationMagnitude", "Mag", "Observation", &SETTINGS_IMG_OVERLAY::observationMagnitude, -1},
    {"btnObservationExposure", "Exp", "Observation", &SETTINGS_IMG_OVERLAY::observationExposure, -1},
    {"btnOverlayObserver", "Observer panel", "Observer", &SETTINGS_IMG_OVERLAY::overlayObserver, -1},
    {"btnObserverObserver", "Obs", "Observer", &SETTINGS_IMG_OVERLAY::observerObserver, -1},
    {"btnObserverMeasurer", "Msr", "Observer", &SETTINGS_IMG_OVERLAY::observerMeasurer, -1},
    {"btnObserverStationCode", "Stn", "Observer", &SETTINGS_IMG_OVERLAY::observerStationCode, -1},
    {"btnObserverTelescope", "Tel", "Observer", &SETTINGS_IMG_OVERLAY::observerTelescope, -1},
    {"btnObserverPlateScale", "PSc", "Observer", &SETTINGS_IMG_OVERLAY::observerPlateScale, -1},
    {"btnObserverFOVCurrent", "FOV", "Observer", &SETTINGS_IMG_OVERLAY::observerFOVCurrent, -1},
    {"btnObserverFOVCamera", "Cam", "Observer", &SETTINGS_IMG_OVERLAY::observerFOVCamera, -1},
    {"btnObserverImgOrientation", "Img", "Observer", &SETTINGS_IMG_OVERLAY::observerImgOrientation, -1},
    {"btnOverlayObjectInfo", "Object panel", "Object", nullptr, kObjectInfoPanel},
    {"btnObjectElongPhase", "Elong, Phase", "Object", nullptr, kObjectInfoElongPhase},
    {"btnObjectAltAz", "Alt, Az", "Object", nullptr, kObjectInfoAltAz},
    {"btnObjectDistance", "Earth, Sun distance", "Object", nullptr, kObjectInfoDistance},
    {"btnObjectPABLPABB", "PABL, PABB", "Object", nullptr, kObjectInfoPABLPABB},
    {"btnObjectSpeedPA", "Speed, PA", "Object", nullptr, kObjectInfoSpeedPA},
    {"btnObjectPsAng", "PsAng, PsAMV", "Object", nullptr, kObjectInfoPsAng},
    {"btnOverlayCompass", "Compass", "Compass", &SETTINGS_IMG_OVERLAY::overlayCompass, -1},
    {"btnOverlaySunVector", "Sol", "Compass", &SETTINGS_IMG_OVERLAY::sunVector, -1},
};

// A combo box tied to an integer of the record. The position of an item is the value stored, so
// inserting or reordering items changes what an existing record selects: fontSizeIndex 2 means "12
// pt" only while that is the third item.
struct OverlayPopup {
  const char* name;
  int32_t SETTINGS_IMG_OVERLAY::*field;
  std::vector<const char*> items;
};

// Built on the first call and shared afterwards, so an index captured by a handler refers to the
// same row for the life of the program.
const std::vector<OverlayPopup>& Popups() {
  static const std::vector<OverlayPopup> popups = {
      {"popupFont", &SETTINGS_IMG_OVERLAY::fontIndex, {"Menlo", "Courier New", "Comic Sans MS"}},
      {"popupFontSize",
       &SETTINGS_IMG_OVERLAY::fontSizeIndex,
       {"10 pt", "11 pt", "12 pt", "13 pt", "14 pt", "15 pt", "16 pt"}},
      {"popupMagnifier", &SETTINGS_IMG_OVERLAY::magnifierLevel, {"None", "2x", "4x", "8x", "16x", "32x", "64x"}},
      {"popupCrosshairs", &SETTINGS_IMG_OVERLAY::centreMark, {"None", "1", "3", "5", "7", "9", "11", "13"}},
      {"popupCompassPos",
       &SETTINGS_IMG_OVERLAY::compassPosition,
       {"Position: Left Middle", "Position: Bottom Middle"}},
      {"popupCompassArrows", &SETTINGS_IMG_OVERLAY::compassArrows, {"Arrows: Show All", "Arrows: Only N-E"}},
  };
  return popups;
}

}  // namespace

WndOverlaySettings::WndOverlaySettings(std::string windowNibName, std::unique_ptr<ViewerHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndOverlaySettings::~WndOverlaySettings() = default;

// Finds the viewer's record afresh on each call, going from the parent window to its logic. It
// gives null when the parent is not a WndImgViewer or has no logic, and callers test for that. The
// pointer belongs to the viewer and should not be kept beyond the current call.
SETTINGS_IMG_OVERLAY* WndOverlaySettings::record() const {
  auto* viewer = dynamic_cast<WndImgViewer*>(getParent());
  CImgViewerDlg* dlg = viewer ? viewer->getDlgImgViewer() : nullptr;
  return dlg ? &dlg->GetOverlaySettings() : nullptr;
}

// An exact, case-sensitive search bounded by the boxes built so far, so it gives null before the
// window has loaded.
QCheckBox* WndOverlaySettings::button(const std::string& name) const {
  for (size_t i = 0; i < m_buttons.size(); ++i)
    if (name == kButtons[i].name) return m_buttons[i];
  return nullptr;
}

// Searches like button(), pairing m_popups with the popup table by index.
QComboBox* WndOverlaySettings::popup(const std::string& name) const {
  for (size_t i = 0; i < m_popups.size(); ++i)
    if (name == Popups()[i].name) return m_popups[i];
  return nullptr;
}

void WndOverlaySettings::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  buildControls();
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  // Hang at the viewer's right edge near its top (screen y grows downwards here).
  if (MyWindowController* parent = getParent(); parent && parent->isWindowLoaded()) {
    const QRect frame = parent->window()->geometry();
    // The left edge falls at 95% of the viewer's width, so the windows overlap slightly: a viewer
    // at x 100 and 1000 wide gives 100 + 950 = 1050.
    const int x = frame.x() + static_cast<int>(0.95 * frame.width());
    // The drop is a quarter of this window's own height, not the viewer's: a viewer at y 50 and a
    // height of 400 here give 150.
    const int y = frame.y() + static_cast<int>(0.25 * w->height());
    // This follows the autosave name, so beside a loaded parent the computed place is the one that
    // stands.
    w->move(x, y);
  }
  // Loading goes into the viewer's own record and must precede fillControls, which shows what that
  // record holds.
  if (SETTINGS_IMG_OVERLAY* settings = record()) LoadOverlaySettings(*settings);
  fillControls();
}

void WndOverlaySettings::buildControls() {
  MyWindow* w = window();
  auto* layout = new QVBoxLayout(w);
  auto* groups = new QGridLayout;
  layout->addLayout(groups);
  std::map<std::string, QVBoxLayout*> boxes;
  int column = 0;
  for (size_t i = 0; i < std::size(kButtons); ++i) {
    const OverlayButton& row = kButtons[i];
    // A reference into the map: a new group yields a null entry, and assigning box below stores
    // the layout there for the group's later rows.
    QVBoxLayout*& box = boxes[row.group];
    if (!box) {
      auto* group = new QGroupBox(row.group, w);
      box = new QVBoxLayout(group);
      groups->addWidget(group, 0, column++, Qt::AlignTop);
    }
    auto* check = new QCheckBox(row.title, w);
    check->setObjectName(row.name);
    // Adding the box to the group's layout also makes the group box its parent in place of w.
    box->addWidget(check);
    // clicked is emitted for user clicks and not for setChecked, so fillControls does not set this
    // off.
    connect(check, &QCheckBox::clicked, this, [this, i] { onButton(static_cast<int>(i)); });
    m_buttons.emplace_back(check);
  }
  auto* popups = new QGridLayout;
  layout->addLayout(popups);
  const std::vector<OverlayPopup>& table = Popups();
  for (size_t i = 0; i < table.size(); ++i) {
    auto* combo = new QComboBox(w);
    combo->setObjectName(table[i].name);
    for (const char* item : table[i].items) combo->addItem(item);
    // Three combos to a row: index 4 lands in row 1, column 1.
    popups->addWidget(combo, static_cast<int>(i / 3), static_cast<int>(i % 3));
    // Connected only after the items are in: the first addItem on an empty combo changes the
    // current index from -1 to 0, which would call onPopup before m_popups has this entry.
    connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this, i] { onPopup(static_cast<int>(i)); });
    m_popups.emplace_back(combo);
  }
  m_btnApplyObject = new QPushButton("Apply Object...", w);
  layout->addWidget(m_btnApplyObject, 0, Qt::AlignRight);
  connect(m_btnApplyObject, &QPushButton::clicked, this, [this] {
    if (m_pHost) m_pHost->ShowCatalogWindow("WndApplyObjectData", true);
  });
}

// Without a record the controls keep their present state. m_bFilling matters for the combos, whose
// currentIndexChanged also fires when the index is set by code and would store and save each value
// again.
void WndOverlaySettings::fillControls() {
  const SETTINGS_IMG_OVERLAY* settings = record();
  if (!settings) return;
  m_bFilling = true;
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    const OverlayButton& row = kButtons[i];
    // A byte counts as on for any nonzero value; rows without a byte ask for their bit of the
    // object-info mask.
    const bool on = row.byteField ? (settings->*row.byteField) != 0 : IsObjectInfoFlagSet(*settings, row.maskBit);
    m_buttons[i]->setChecked(on);
  }
  const std::vector<OverlayPopup>& table = Popups();
  for (size_t i = 0; i < m_popups.size(); ++i) {
    const int index = settings->*table[i].field;
    // An index outside the list shows an empty selection: a fontIndex of 5 with three fonts gives
    // -1. The record keeps its 5 until the user picks an item.
    m_popups[i]->setCurrentIndex(index >= 0 && index < m_popups[i]->count() ? index : -1);
  }
  m_bFilling = false;
}

// The redraw is requested even when there is no record to save.
void WndOverlaySettings::saveAndRedraw() {
  if (SETTINGS_IMG_OVERLAY* settings = record()) SaveOverlaySettings(*settings);
  if (m_pHost) m_pHost->RefreshImgViewer();
}

// Flips the stored value instead of copying the state of the check box; fillControls then brings
// the box into line with the record.
void WndOverlaySettings::onButton(int index) {
  SETTINGS_IMG_OVERLAY* settings = record();
  if (m_bFilling || !settings) return;
  const OverlayButton& row = kButtons[index];
  if (row.byteField) {
    // Flips the lowest bit only, so the byte is expected to hold 0 or 1.
    settings->*row.byteField ^= 1;
  } else {
    // Changes this line's bit and keeps the others: bit 3 turns binary 1010 into 0010.
    settings->objectInfoMask ^= 1u << row.maskBit;
  }
  fillControls();
  saveAndRedraw();
}

void WndOverlaySettings::onPopup(int index) {
  SETTINGS_IMG_OVERLAY* settings = record();
  if (m_bFilling || !settings) return;
  const int selected = m_popups[index]->currentIndex();
  // No selection is not a choice, so -1 is never written to the record.
  if (selected < 0) return;
  settings->*Popups()[index].field = selected;
  // No fillControls here, as the combo already shows the new value.
  saveAndRedraw();
}
