// The display-transform logic.
#include "viewer/transform_display_dlg.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

namespace {

// Keeps the viewer's flip and rotation record, passes it on and stores it. Init reads the flag and
// the record without telling the host or scheduling a save. Each later edit changes m_settings and
// goes through Changed, which hands the record over and starts the save timer, so a series of
// quick edits needs one write. SaveNow writes without waiting.
constexpr double kTransformSaveDelay = 0.5;

}  // namespace

TransformDisplayEnabling TransformDisplayEnablingFor(const SETTINGS_TRANSFORM_DISPLAY& settings) {
  const bool rotate = settings.rotate != 0;
  return {rotate, rotate && settings.rotationMode == kRotateCustom};
}

// fmod keeps the sign of its first operand, so 100 full turns are added to make small negative
// sums positive: a step of -1 from 0 gives 35999 mod 360 = 359.
double StepTransformAngle(double angle, double delta) { return std::fmod(delta + angle + 36000, 360); }

double ParseTransformAngle(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  // Text without a leading number leaves end at begin. The finite test also turns "inf" and "nan",
  // which strtod accepts, into 0.
  return end == begin || !std::isfinite(value) ? 0 : value;
}

CTransformDisplayDlg::CTransformDisplayDlg(TransformDisplayHost* host) : m_pHost(host) {}

bool CTransformDisplayDlg::LoadSettings(SETTINGS_TRANSFORM_DISPLAY& settings) {
  return LoadTransformDisplaySettings(settings);
}

bool CTransformDisplayDlg::SaveSettings() const {
  if (!WriteSettingsFile(BuildSettingsFilePath(kTransformDisplayFile, false), kTransformDisplayVersion, m_settings))
    return false;
  // The result of this second write is not reported to the caller.
  WriteSettingsFile(BuildSettingsFilePath(kTransformDisplayFile, true), kTransformDisplayVersion, m_settings);
  return true;
}

void CTransformDisplayDlg::Init() {
  m_bPerObservatory = ReadPerObservatoryFlag(kTransformDisplayFile) != 0;
  LoadSettings(m_settings);
}

void CTransformDisplayDlg::TogglePerObservatory() {
  m_bPerObservatory = !m_bPerObservatory;
  WritePerObservatoryFlag(kTransformDisplayFile, m_bPerObservatory ? 1 : 0);
}

void CTransformDisplayDlg::ToggleFlipHorizontal() {
  m_settings.flipHorizontal = m_settings.flipHorizontal ? 0 : 1;
  Changed();
}

void CTransformDisplayDlg::ToggleFlipVertical() {
  m_settings.flipVertical = m_settings.flipVertical ? 0 : 1;
  Changed();
}

void CTransformDisplayDlg::ToggleRotate() {
  m_settings.rotate = m_settings.rotate ? 0 : 1;
  Changed();
}

void CTransformDisplayDlg::SetRotationMode(int32_t mode) {
  m_settings.rotationMode = mode;
  Changed();
}

void CTransformDisplayDlg::AddRotation(double delta, bool zero) {
  m_settings.customAngle = zero ? 0 : StepTransformAngle(m_settings.customAngle, delta);
  Changed();
}

void CTransformDisplayDlg::SetTypedAngle(const std::string& text) {
  m_settings.customAngle = ParseTransformAngle(text);
  Changed();
}

void CTransformDisplayDlg::LoadDefaults() {
  // Zero bytes mean no flips, rotation off, kRotateNorthUp and an angle of 0.
  std::memset(&m_settings, 0, sizeof m_settings);
  Changed();
}

std::string CTransformDisplayDlg::AngleText() const {
  char text[64];
  // A typed angle can be huge, as it is not folded; snprintf then cuts the text to fit the buffer.
  std::snprintf(text, sizeof text, "%.2f", m_settings.customAngle);
  return text;
}

void CTransformDisplayDlg::SaveNow() {
  // Stopping the timer first keeps the pending save from writing the record a second time.
  m_saveTimer.Stop();
  SaveSettings();
}

void CTransformDisplayDlg::Changed() {
  if (m_pHost) m_pHost->SetViewerDisplayTransform(m_settings);
  m_saveTimer.Start(kTransformSaveDelay, false, [this] { SaveSettings(); });
}
