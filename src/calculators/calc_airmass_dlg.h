// CCalcAirmassDlg, the airmass calculator: the airmass of an object at a typed altitude.
#pragma once

#include <memory>

#include "calculators/calc_dlg.h"

constexpr const char* kCalcAirmassFile = "settings_calc_airmass.dat";
constexpr uint32_t kCalcAirmassVersion = 0x1FFFF;

struct SETTINGS_CALC_AIRMASS {
  double altitude = 0.0;  // degrees
};
static_assert(sizeof(SETTINGS_CALC_AIRMASS) == 8);

class CCalcAirmassDlg : public CCalcDlg {
 public:
  enum Field : int { kAltitude, kAirmass };

  explicit CCalcAirmassDlg(CalcView* view);

  void InitDialog();
  bool LoadSettings();
  void SaveSettings();
  // Shows the airmass of the typed altitude and saves it; a negative altitude is refused with an
  // alert and nothing is saved.
  void OnCalculate();
  const SETTINGS_CALC_AIRMASS& GetSettings() const { return *m_pSettings; }

 private:
  std::unique_ptr<SETTINGS_CALC_AIRMASS> m_pSettings;
};
