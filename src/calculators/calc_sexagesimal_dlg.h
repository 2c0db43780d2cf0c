// CCalcSexagesimalDlg, the sexagesimal calculator: right ascension and declination between their
// sexagesimal parts, decimal hours and decimal degrees.
#pragma once

#include "calculators/calc_dlg.h"

constexpr const char* kCalcSexagesimalFile = "calc_decimal_conversion.dat";

// The values as the settings file holds them: nine doubles without a version word.
struct CALC_SEXAGESIMAL_VALUES {
  double raHours = 0, raMinutes = 0, raSeconds = 0;
  double decDegrees = 0, decMinutes = 0, decSeconds = 0;
  double raDecimalHours = 0, raDecimalDegrees = 0, decDecimal = 0;
};
static_assert(sizeof(CALC_SEXAGESIMAL_VALUES) == 72);

class CCalcSexagesimalDlg : public CCalcDlg {
 public:
  enum Field : int {
    kRAHours, kRAMinutes, kRASeconds, kDecDegrees, kDecMinutes, kDecSeconds,
    kRADecimal, kDecDecimal,   // the hours column
    kRADecimal2, kDecDecimal2  // the degrees column
  };

  using CCalcDlg::CCalcDlg;

  void InitDialog();
  void LoadSettings();
  void SaveSettings();
  // The six parts to both decimal columns; the declination is negative when its degrees text
  // begins with '-' (so "-0" counts).
  void OnConvert_SexagesimalToDecimal();
  // The hours column to the parts and the degrees column.
  void OnConvert_DecimalHours();
  // The degrees column to the parts and the hours column.
  void OnConvert_DecimalToSexagesimal();
  const CALC_SEXAGESIMAL_VALUES& GetValues() const { return m_values; }

 private:
  // Splits and shows the parts of ra (degrees) and dec.
  void ShowParts(double ra, double dec);

  CALC_SEXAGESIMAL_VALUES m_values;
};
