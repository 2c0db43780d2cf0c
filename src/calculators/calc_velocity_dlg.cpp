// The velocity calculator.
#include "calculators/calc_velocity_dlg.h"

#include <cmath>

#include "calculators/calc_arcsec_dlg.h"
#include "calculators/calc_settings.h"
#include "core/angle_math.h"

// Converts motion on the sky to seconds per pixel along the image axes and back. Both calculations
// work on one settings record, which InitDialog loads and shows first. Each reads just its own
// inputs into that record and saves the whole of it on success.
CCalcVelocityDlg::CCalcVelocityDlg(CalcView* view)
    : CCalcDlg(view), m_pSettings(std::make_unique<SETTINGS_CALC_VELOCITY>()) {}

void CCalcVelocityDlg::InitDialog() {
  LoadSettings();
  const SETTINGS_CALC_VELOCITY& s = *m_pSettings;
  ShowDouble(kPlateScale, "%f", s.plateScale);
  ShowDouble(kSensorAngle, "%f", s.sensorAngle);
  ShowDouble(kSpeed, "%f", s.speed);
  ShowDouble(kObjectAngle, "%f", s.objectAngle);
  ShowDouble(kXEntry, "%f", s.xEntry);
  ShowDouble(kYEntry, "%f", s.yEntry);
  if (m_pView) m_pView->SetChecked(kFlipped, s.flipped != 0);
}

bool CCalcVelocityDlg::LoadSettings() {
  *m_pSettings = SETTINGS_CALC_VELOCITY();
  const bool matched = LoadCalcRecord(kCalcVelocityFile, kCalcVelocityVersion, *m_pSettings);
  // Any non-zero byte from the file becomes 1, so the flag holds 0 or 1.
  m_pSettings->flipped = m_pSettings->flipped != 0 ? 1 : 0;
  return matched;
}

void CCalcVelocityDlg::SaveSettings() { SaveCalcRecord(kCalcVelocityFile, kCalcVelocityVersion, *m_pSettings); }

void CCalcVelocityDlg::OnCalcXY() {
  SETTINGS_CALC_VELOCITY& s = *m_pSettings;
  s.plateScale = Double(kPlateScale);
  s.sensorAngle = Double(kSensorAngle);
  s.speed = Double(kSpeed);
  s.objectAngle = Double(kObjectAngle);
  // The negated comparisons also turn away NaN.
  if (!(s.plateScale > 0.0) || !(s.speed > 0.0)) {
    Show(kX, kCalcNoResult);
    Show(kY, kCalcNoResult);
    return;
  }
  const double theta = (s.objectAngle - s.sensorAngle) * kDegToRad;
  // With the default settings v is 0.5 / 1.65 / 60, or 1/198, so 235 degrees gives x = -241.7 and
  // y = -345.2.
  const double v = s.speed / s.plateScale / 60.0;  // pixels per second
  double x = 1.0 / (v * std::sin(theta));
  if (s.flipped) x = -x;
  const double y = 1.0 / (v * std::cos(theta));
  ShowDouble(kX, "%g", x);
  ShowDouble(kY, "%g", y);
  SaveSettings();
}

void CCalcVelocityDlg::OnCalcSpeed() {
  SETTINGS_CALC_VELOCITY& s = *m_pSettings;
  s.plateScale = Double(kPlateScale);
  s.sensorAngle = Double(kSensorAngle);
  s.xEntry = Double(kXEntry);
  s.yEntry = Double(kYEntry);
  if (!(s.plateScale > 0.0)) {
    Show(kSpeedOut, kCalcNoResult);
    Show(kAngleOut, kCalcNoResult);
    return;
  }
  double y = 1.0 / s.yEntry;
  double base = s.sensorAngle;
  // Negating y and adding half a turn gives the same angle as negating x alone, which undoes the
  // flip in OnCalcXY.
  if (s.flipped) {
    y = -y;
    base += 180.0;
  }
  const double x = 1.0 / s.xEntry;
  // fmod keeps the sign of its dividend; the four added turns keep the result in 0 to 360 for
  // sensor angles down to -1260.
  const double angle = std::fmod(std::atan2(x, y) * kRadToDeg + base + 1440.0, 360.0);
  const double speed = s.plateScale * std::sqrt(x * x + y * y) * 60.0;
  ShowDouble(kSpeedOut, "%f", speed);
  ShowDouble(kAngleOut, "%f", angle);
  SaveSettings();
}

// The box's own state is never read, so this must run once per click to keep the two in step.
void CCalcVelocityDlg::OnChkFlipped() { m_pSettings->flipped = m_pSettings->flipped ? 0 : 1; }
