// The altitude/azimuth calculator.
#include "calculators/calc_alt_az_dlg.h"

#include "calculators/calc_settings.h"
#include "core/astro_math.h"
#include "core/time_utils.h"

// Computes an object's altitude and azimuth from a site, a time and sky coordinates. InitDialog
// loads the record into the fields; OnCalculate reads them back, converts the date to a Julian
// date, computes, shows and saves. Hemispheres are kept as flags beside the coordinates and are
// applied as signs only in the calculation.
CCalcAltAzDlg::CCalcAltAzDlg(CalcView* view)
    : CCalcDlg(view), m_pSettings(std::make_unique<SETTINGS_CALC_ALTAZ>()) {}

void CCalcAltAzDlg::InitDialog() {
  LoadSettings();
  const SETTINGS_CALC_ALTAZ& s = *m_pSettings;
  ShowBoxes();
  ShowDouble(kLongitude, "%f", s.longitude);
  ShowDouble(kLatitude, "%f", s.latitude);
  ShowDouble(kRA, "%f", s.ra);
  ShowDouble(kDec, "%f", s.dec);
  ShowInt(kYear, "%i", s.year);
  ShowInt(kMonth, "%i", s.month);
  ShowInt(kDay, "%i", s.day);
  ShowInt(kHour, "%i", s.hour);
  ShowInt(kMinute, "%i", s.minute);
  ShowInt(kSecond, "%i", s.second);
}

bool CCalcAltAzDlg::LoadSettings() {
  *m_pSettings = SETTINGS_CALC_ALTAZ();
  const bool matched = LoadCalcRecord(kCalcAltAzFile, kCalcAltAzVersion, *m_pSettings);
  // Flags are reduced to 0 or 1, so a stored 7 counts as 1 and the boxes and the sign choice
  // agree.
  m_pSettings->east = m_pSettings->east != 0 ? 1 : 0;
  m_pSettings->north = m_pSettings->north != 0 ? 1 : 0;
  return matched;
}

void CCalcAltAzDlg::SaveSettings() { SaveCalcRecord(kCalcAltAzFile, kCalcAltAzVersion, *m_pSettings); }

void CCalcAltAzDlg::ShowBoxes() {
  if (!m_pView) return;
  // Each pair is set from one flag and its negation, so exactly one box of a pair is checked.
  m_pView->SetChecked(kWest, !m_pSettings->east);
  m_pView->SetChecked(kEast, m_pSettings->east);
  m_pView->SetChecked(kNorth, m_pSettings->north);
  m_pView->SetChecked(kSouth, !m_pSettings->north);
}

void CCalcAltAzDlg::SetFlags(uint8_t east, uint8_t north) {
  m_pSettings->east = east;
  m_pSettings->north = north;
  // Redraws both pairs, which also clears the box opposite the clicked one.
  ShowBoxes();
}

void CCalcAltAzDlg::OnCalculate() {
  SETTINGS_CALC_ALTAZ& s = *m_pSettings;
  s.latitude = Double(kLatitude);
  s.longitude = Double(kLongitude);
  s.ra = Double(kRA);
  s.dec = Double(kDec);
  s.year = Int(kYear);
  s.month = Int(kMonth);
  s.day = Int(kDay);
  s.hour = Int(kHour);
  s.minute = Int(kMinute);
  s.second = Int(kSecond);
  double jd = 0.0, altitude = 0.0, azimuth = 0.0;
  CalendarToJD(s.year, s.month, s.day, s.hour, s.minute, &jd, s.second);
  // East and north are positive: a longitude of 70 with the west box set is passed as -70.
  AltAzFromRADec(&altitude, &azimuth, jd, s.dec, s.east ? s.longitude : -s.longitude, s.ra,
                 s.north ? s.latitude : -s.latitude);
  ShowDouble(kAltitude, "%f", altitude);
  ShowDouble(kAzimuth, "%f", azimuth);
  SaveSettings();
}
