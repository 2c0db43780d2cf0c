// CCalcDateDlg, the date calculator: one moment as a UTC calendar date and time, a year and month
// with a decimal day, a Julian date and a heliocentric Julian date for a given object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "calculators/calc_dlg.h"

constexpr const char* kCalcDateFile = "settings_calc_date.dat";
constexpr uint32_t kCalcDateVersion = 0x20001;

struct SETTINGS_CALC_DATE {
  int32_t year = 2022;
  int32_t month = 3;
  int32_t day = 14;
  int32_t hour = 15;
  int32_t minute = 9;
  int32_t pad = 0;
  double second = 26.0;
  int32_t decYear = 2022;  // the decimal form
  int32_t decMonth = 3;
  double decDay = 3.14159265;
  double jd = 2460000.0;
  double ra = 279.2347348;  // the object, degrees
  double dec = 38.78368894;
  double sunDistance = 1.0;  // AU
  double sunRA = 0.0;        // degrees
  double sunDec = 0.0;
  double hjd = 2460000.0;
};
static_assert(sizeof(SETTINGS_CALC_DATE) == 104);
static_assert(offsetof(SETTINGS_CALC_DATE, second) == 24);
static_assert(offsetof(SETTINGS_CALC_DATE, decYear) == 32);
static_assert(offsetof(SETTINGS_CALC_DATE, decDay) == 40);
static_assert(offsetof(SETTINGS_CALC_DATE, ra) == 56);
static_assert(offsetof(SETTINGS_CALC_DATE, sunDistance) == 72);
static_assert(offsetof(SETTINGS_CALC_DATE, hjd) == 96);

class CCalcDateDlg : public CCalcDlg {
 public:
  enum Field : int {
    kYear, kMonth, kDay, kHour, kMinute, kSecond, kDecYear, kDecMonth, kDecDay, kJD,
    kRA, kDec, kSunDistance, kSunRA, kSunDec, kHJD
  };
  // UNIX seconds of the current moment.
  using Clock = std::function<int64_t()>;

  // clock (the system clock when empty) gives "now" for apply-current-date.
  explicit CCalcDateDlg(CalcView* view, Clock clock = {});

  void InitDialog();
  bool LoadSettings();
  void SaveSettings();
  // Each conversion reads its form (and the object's position), fills the other forms, the Sun's
  // position at the whole hour of the date and the heliocentric date, shows all and saves.
  void OnConvertRegular();
  void OnConvertDecimal();
  void OnConvertJulian();
  void OnConvertHJD();
  // Fills the calendar fields with the current UTC time (whole seconds) and converts them.
  void OnApplyCurrentDate();
  const SETTINGS_CALC_DATE& GetSettings() const { return *m_pSettings; }

 private:
  void ShowAll();
  // The Sun's position at the whole hour of the calendar date held in the record.
  void UpdateSun();
  void ReadObject();
  void UpdateHeliocentric();

  std::unique_ptr<SETTINGS_CALC_DATE> m_pSettings;
  Clock m_clock;
};
