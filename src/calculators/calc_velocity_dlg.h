// CCalcVelocityDlg, the velocity calculator: an object's speed and position angle converted to
// seconds per pixel along the image axes of a sensor at a given position angle, and back.
#pragma once

#include <cstddef>
#include <memory>

#include "calculators/calc_dlg.h"

constexpr const char* kCalcVelocityFile = "settings_calc_velocity.dat";
constexpr uint32_t kCalcVelocityVersion = 0x1FFFF;

struct SETTINGS_CALC_VELOCITY {
  double plateScale = 1.65;    // arcseconds per pixel
  double sensorAngle = 0.0;    // position angle of the sensor, degrees
  uint8_t flipped = 0;         // image flipped: 0 or 1
  uint8_t pad[7] = {};
  double speed = 0.5;          // arcseconds per minute
  double objectAngle = 235.0;  // degrees
  double xEntry = 100.0;       // seconds per pixel along X
  double yEntry = 50.0;        // seconds per pixel along Y
};
static_assert(sizeof(SETTINGS_CALC_VELOCITY) == 56);
static_assert(offsetof(SETTINGS_CALC_VELOCITY, flipped) == 16);
static_assert(offsetof(SETTINGS_CALC_VELOCITY, speed) == 24);
static_assert(offsetof(SETTINGS_CALC_VELOCITY, yEntry) == 48);

class CCalcVelocityDlg : public CCalcDlg {
 public:
  enum Field : int {
    kPlateScale, kSensorAngle, kFlipped, kSpeed, kObjectAngle, kX, kY, kXEntry, kYEntry, kSpeedOut, kAngleOut
  };

  explicit CCalcVelocityDlg(CalcView* view);

  void InitDialog();
  bool LoadSettings();
  void SaveSettings();
  // Seconds per pixel along X and Y from speed and position angle; "---" and nothing saved for a
  // plate scale or speed of zero or less.
  void OnCalcXY();
  // Speed and position angle from the X and Y entries; "---" and nothing saved for a plate scale
  // of zero or less.
  void OnCalcSpeed();
  // Toggles the flipped flag (saved with the next calculation).
  void OnChkFlipped();
  const SETTINGS_CALC_VELOCITY& GetSettings() const { return *m_pSettings; }

 private:
  std::unique_ptr<SETTINGS_CALC_VELOCITY> m_pSettings;
};
