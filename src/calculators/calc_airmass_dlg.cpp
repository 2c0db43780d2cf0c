// The airmass calculator.
#include "calculators/calc_airmass_dlg.h"

#include "calculators/calc_settings.h"
#include "core/astro_math.h"
#include "core/message_box.h"

// Turns a typed altitude into an airmass and remembers the last accepted input. InitDialog loads
// the record and shows it; OnCalculate reads, checks, computes, shows and then saves, leaving
// early on bad input.
CCalcAirmassDlg::CCalcAirmassDlg(CalcView* view)
    : CCalcDlg(view), m_pSettings(std::make_unique<SETTINGS_CALC_AIRMASS>()) {}

void CCalcAirmassDlg::InitDialog() {
  LoadSettings();
  ShowDouble(kAltitude, "%f", m_pSettings->altitude);
}

bool CCalcAirmassDlg::LoadSettings() {
  *m_pSettings = SETTINGS_CALC_AIRMASS();
  // The reset above comes first, so values from an earlier load don't linger.
  return LoadCalcRecord(kCalcAirmassFile, kCalcAirmassVersion, *m_pSettings);
}

void CCalcAirmassDlg::SaveSettings() { SaveCalcRecord(kCalcAirmassFile, kCalcAirmassVersion, *m_pSettings); }

void CCalcAirmassDlg::OnCalculate() {
  double altitude = 0;
  if (!ReadNumber(kAltitude, &altitude)) {
    // A text that is no number is refused, not taken as 0 degrees.
    MessageBox("Error", "Object altitude must be a number of degrees", MessageBoxStyle::kCritical);
    return;
  }
  m_pSettings->altitude = altitude;
  double airmass = 0.0;
  // On refusal the result field keeps its former text, since ShowDouble is not reached.
  if (!AirmassFromAltitude(&airmass, m_pSettings->altitude)) {
    MessageBox("Error", "Object altitude must be >= 0 degrees", MessageBoxStyle::kCritical);
    return;
  }
  ShowDouble(kAirmass, "%f", airmass);
  SaveSettings();
}
