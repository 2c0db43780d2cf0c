// CCalcSpeedDlg, the speed calculator: the angular distance between two dated positions of a
// moving object, the time between them and the resulting speed.
#pragma once

#include "calculators/calc_dlg.h"

constexpr const char* kCalcSpeedFile = "calc_speed_obs_conf.dat";

// One dated position as typed: a decimal day of the month and sexagesimal parts.
struct CALC_SPEED_OBSERVATION {
  double year = 0, month = 0, day = 0;
  double raHours = 0, raMinutes = 0, raSeconds = 0;
  double decDegrees = 0, decMinutes = 0, decSeconds = 0;
};
// The settings file: both observations, 18 doubles without a version word.
struct CALC_SPEED_VALUES {
  CALC_SPEED_OBSERVATION first, second;
};
static_assert(sizeof(CALC_SPEED_VALUES) == 144);

class CCalcSpeedDlg : public CCalcDlg {
 public:
  // The nine fields of an observation follow its first: kFirst + kYear ... kFirst + kDecSeconds.
  static constexpr int kFirst = 0;
  static constexpr int kSecond = 9;
  enum Field : int { kDeltaTime = 18, kDistance, kSpeed };
  enum ObservationField : int { kYear, kMonth, kDay, kRAHours, kRAMinutes, kRASeconds, kDecDegrees, kDecMinutes, kDecSeconds };

  using CCalcDlg::CCalcDlg;

  void InitDialog();
  void LoadSettings();
  void SaveSettings();
  // Reads both observations, saves them, and shows the time between them (minutes), the distance
  // (arcseconds) and the speed (arcseconds per minute; 0 for equal times).
  void OnCalculate();
  const CALC_SPEED_VALUES& GetValues() const { return m_values; }
  // The positions of the last calculation, degrees.
  double GetRA(int observation) const { return m_ra[observation]; }
  double GetDec(int observation) const { return m_dec[observation]; }

 private:
  CALC_SPEED_VALUES m_values;
  double m_ra[2] = {}, m_dec[2] = {};
};
