// The aperture settings window's logic.
#include "photometry/aperture_settings_dlg.h"

#include <cmath>

#include "photometry/aperture_settings_file.h"

// Edits a private copy of the aperture record and hands it on with a delay. The copy starts from
// defaults, so it is usable without a host, and then takes the host's live values. Actions that
// change the record end in Changed, which restarts the timer and redraws; SaveNow later passes the
// copy to the host and the file. Array indexing treats type 1 as comparison stars and any other
// type as target.
CApertureSettingsDlg::CApertureSettingsDlg(ApertureSettingsHost* host)
    : m_pHost(host), m_pSettings(std::make_unique<APERTURE_SETTINGS>()) {
  InitApertureSettings(m_pSettings.get());
  if (m_pHost) m_pHost->CopyApertureSettings(m_pSettings.get());
}

CApertureSettingsDlg::~CApertureSettingsDlg() { FlushPendingSave(); }

std::string CApertureSettingsDlg::Title() const {
  if (m_type == kApertureKindTarget) return "Aperture -- Target";
  if (m_type == kApertureKindCompStars) return "Aperture -- Comp Star";
  return "Unknown Aperture Type";
}

double CApertureSettingsDlg::RadiusLimit() const { return m_pSettings->largeAperture ? 300 : 30; }
double CApertureSettingsDlg::ZoneLimit() const { return m_pSettings->largeAperture ? 200 : 20; }

// Returns a reference into the working record, so callers can write through it. The kind must be 0
// or 1, as it indexes two-element arrays unchecked.
double& CApertureSettingsDlg::Field(ApertureField field, int kind) {
  APERTURE_SETTINGS& s = *m_pSettings;
  switch (field) {
    case ApertureField::kRadius1: return s.radius1[kind];
    case ApertureField::kRadius2: return s.radius2[kind];
    case ApertureField::kRotation: return s.rotation[kind];
    case ApertureField::kDeadZone: return s.deadZone[kind];
    // Leaves the switch for the shared return below, so every path yields a reference.
    case ApertureField::kSkyAnnulus: break;
  }
  return s.skyAnnulus[kind];
}

double CApertureSettingsDlg::Value(ApertureField field) const {
  // Field is non-const because it hands out a writable reference; here the value is only read, so
  // the cast changes nothing.
  return const_cast<CApertureSettingsDlg*>(this)->Field(field, m_type == 1 ? 1 : 0);
}

int CApertureSettingsDlg::SliderMax(ApertureField field) const {
  switch (field) {
    case ApertureField::kRadius1:
    case ApertureField::kRadius2: return static_cast<int>(RadiusLimit() * 10);
    case ApertureField::kRotation: return 1800;
    default: return static_cast<int>(ZoneLimit() * 10);
  }
}

int CApertureSettingsDlg::SliderPosition(ApertureField field) {
  double& value = Field(field, m_type == 1 ? 1 : 0);
  // Shifts -90..90 degrees onto 0..1800: a rotation of 0 sits at 900, and 45 at 1350.
  if (field == ApertureField::kRotation) return static_cast<int>((value + 90) * 10);
  const double limit = field == ApertureField::kRadius1 || field == ApertureField::kRadius2 ? RadiusLimit() : ZoneLimit();
  // The value is a reference, so this lowers the stored number too. With large apertures switched
  // off, a radius of 45 becomes 30 and the position 300. No save is scheduled by this step.
  if (value > limit) value = limit;
  return static_cast<int>(value * 10);
}

bool CApertureSettingsDlg::IsShapeWithAxes() const {
  return m_pSettings->shape[m_type == 1 ? 1 : 0] != APERTURE_CIRCLE;
}

void CApertureSettingsDlg::SetType(int type) { m_type = type; }

void CApertureSettingsDlg::SetShape(int32_t shape) {
  const int kind = m_type == 1 ? 1 : 0;
  m_pSettings->shape[kind] = shape;
  // A circle keeps both radii equal; SetFromText and SetFromSlider hold the same rule when radius1
  // changes.
  if (shape == APERTURE_CIRCLE) m_pSettings->radius2[kind] = m_pSettings->radius1[kind];
  Changed();
}

void CApertureSettingsDlg::ToggleSameAperture() {
  m_pSettings->sameAperture = m_pSettings->sameAperture ? 0 : 1;
  if (m_pSettings->sameAperture) {
    // With one shared aperture, editing goes back to the target kind.
    m_type = kApertureKindTarget;
    m_pSettings->radius2[0] = m_pSettings->radius1[0];
  }
  Changed();
}

void CApertureSettingsDlg::ToggleLargeAperture() {
  // Only the limits change here; values above the smaller limits stay until SliderPosition or
  // SetFromText clamps them.
  m_pSettings->largeAperture = m_pSettings->largeAperture ? 0 : 1;
  Changed();
}

bool CApertureSettingsDlg::SetFromText(ApertureField field, double value) {
  const int kind = m_type == 1 ? 1 : 0;
  bool clipped = false;
  // Zero means no limit, which is how a typed rotation passes through unclipped.
  double limit = 0;
  if (field == ApertureField::kRadius1 || field == ApertureField::kRadius2) limit = RadiusLimit();
  if (field == ApertureField::kDeadZone || field == ApertureField::kSkyAnnulus) limit = ZoneLimit();
  if (limit > 0 && value > limit) {
    value = limit;
    clipped = true;
  }
  Field(field, kind) = value;
  if (field == ApertureField::kRadius1 && m_pSettings->shape[kind] == APERTURE_CIRCLE) m_pSettings->radius2[kind] = value;
  Changed();
  return clipped;
}

void CApertureSettingsDlg::SetFromSlider(ApertureField field, int position, bool doubleClick) {
  const int kind = m_type == 1 ? 1 : 0;
  double value = position / 10.0;
  // Undoes the offset of SliderPosition: position 1350 gives 135 - 90 = 45 degrees.
  if (field == ApertureField::kRotation) value -= 90;
  // These resets replace the slider value and are in the field's own units, not tenths.
  if (doubleClick) {
    switch (field) {
      case ApertureField::kRadius1:
      case ApertureField::kRadius2: value = 4; break;
      case ApertureField::kRotation: value = 0; break;
      case ApertureField::kDeadZone: value = 2; break;
      case ApertureField::kSkyAnnulus: value = 9; break;
    }
  }
  Field(field, kind) = value;
  if (field == ApertureField::kRadius1 && m_pSettings->shape[kind] == APERTURE_CIRCLE) m_pSettings->radius2[kind] = value;
  Changed();
}

void CApertureSettingsDlg::Defaults() {
  InitApertureSettings(m_pSettings.get());
  m_type = kApertureKindTarget;
  m_pSettings->radius2[0] = m_pSettings->radius1[0];
  Changed();
}

void CApertureSettingsDlg::CopyTargetToComp() {
  CopyApertureElement(m_pSettings.get(), 0, 1);
  Changed();
}

void CApertureSettingsDlg::CopyCompToTarget() {
  CopyApertureElement(m_pSettings.get(), 1, 0);
  Changed();
}

void CApertureSettingsDlg::Changed() {
  // Each change restarts the wait, so a dragged slider saves once after it stops.
  m_saveTimer.Stop();
  m_saveTimer.Start(kApertureSaveDelaySeconds, false, [this] { SaveNow(); });
  // The redraw comes at once, while the host's record waits for SaveNow.
  if (m_pHost) m_pHost->RefreshImgViewer();
}

bool CApertureSettingsDlg::FlushPendingSave() {
  if (!m_saveTimer.IsActive()) return false;
  SaveNow();
  return true;
}

void CApertureSettingsDlg::SaveNow() {
  // Cancels a waiting save, so a direct call is not followed by a second one from the timer.
  m_saveTimer.Stop();
  const int kind = m_type == 1 ? 1 : 0;
  // Brings the angle back to the slider's scale: 300 becomes -60, and 270 becomes -90, its lowest
  // position.
  if (m_pSettings->rotation[kind] >= 270) m_pSettings->rotation[kind] -= 360;
  if (m_pHost) m_pHost->SetApertureSettings(*m_pSettings);
  WriteApertureSettingsFile(ApertureSettingsFilePath(), *m_pSettings);
}
