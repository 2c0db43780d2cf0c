// CCalcAltAzDlg, the altitude/azimuth calculator: an object's altitude and azimuth for a site, a UT
// date and time and the object's right ascension and declination.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "calculators/calc_dlg.h"

constexpr const char* kCalcAltAzFile = "settings_calc_altaz.dat";
constexpr uint32_t kCalcAltAzVersion = 0x20005;

struct SETTINGS_CALC_ALTAZ {
  double longitude = 0.0;  // degrees, without sign
  double latitude = 0.0;   // degrees, without sign
  double ra = 0.0;         // degrees
  double dec = 0.0;
  uint8_t east = 0;   // 1 east longitude, 0 west
  uint8_t north = 1;  // 1 north latitude, 0 south
  uint8_t pad[2] = {};
  int32_t year = 2022;
  int32_t month = 3;
  int32_t day = 14;
  int32_t hour = 15;  // UT
  int32_t minute = 9;
  int32_t second = 26;
  int32_t pad2 = 0;
};
static_assert(sizeof(SETTINGS_CALC_ALTAZ) == 64);
static_assert(offsetof(SETTINGS_CALC_ALTAZ, east) == 32);
static_assert(offsetof(SETTINGS_CALC_ALTAZ, north) == 33);
static_assert(offsetof(SETTINGS_CALC_ALTAZ, year) == 36);
static_assert(offsetof(SETTINGS_CALC_ALTAZ, second) == 56);

class CCalcAltAzDlg : public CCalcDlg {
 public:
  enum Field : int {
    kLongitude, kLatitude, kRA, kDec, kYear, kMonth, kDay, kHour, kMinute, kSecond, kAltitude, kAzimuth,
    kWest, kEast, kNorth, kSouth  // check boxes
  };

  explicit CCalcAltAzDlg(CalcView* view);

  void InitDialog();
  bool LoadSettings();
  void SaveSettings();
  // Reads the fields, shows altitude and azimuth (north through east) and saves.
  void OnCalculate();
  // Each pair of boxes acts as a radio group; the choice is saved with the next calculation.
  void OnWest() { SetFlags(0, m_pSettings->north); }
  void OnEast() { SetFlags(1, m_pSettings->north); }
  void OnNorth() { SetFlags(m_pSettings->east, 1); }
  void OnSouth() { SetFlags(m_pSettings->east, 0); }
  const SETTINGS_CALC_ALTAZ& GetSettings() const { return *m_pSettings; }

 private:
  void SetFlags(uint8_t east, uint8_t north);
  void ShowBoxes();

  std::unique_ptr<SETTINGS_CALC_ALTAZ> m_pSettings;
};
