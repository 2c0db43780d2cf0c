// The date calculator.
#include "calculators/calc_date_dlg.h"

#include <ctime>

#include "calculators/calc_settings.h"
#include "core/sun_moon.h"
#include "core/time_utils.h"

// Converts one moment between four forms held in a single record, with the window's fields as
// input and output. Each conversion reads its own form and the object's position, derives the
// other forms, then shows and saves the whole record. The calendar fields must be filled before
// the Sun's position is computed, and that position before the heliocentric correction. The
// heliocentric conversion runs the correction backwards and so has its own loop.
CCalcDateDlg::CCalcDateDlg(CalcView* view, Clock clock)
    : CCalcDlg(view), m_pSettings(std::make_unique<SETTINGS_CALC_DATE>()), m_clock(std::move(clock)) {
  if (!m_clock) m_clock = [] { return static_cast<int64_t>(std::time(nullptr)); };
}

void CCalcDateDlg::InitDialog() {
  LoadSettings();
  ShowAll();
}

bool CCalcDateDlg::LoadSettings() {
  *m_pSettings = SETTINGS_CALC_DATE();
  // The defaults are set first because a missing file or another version leaves the record alone,
  // and a short file replaces just its leading bytes.
  return LoadCalcRecord(kCalcDateFile, kCalcDateVersion, *m_pSettings);
}

void CCalcDateDlg::SaveSettings() { SaveCalcRecord(kCalcDateFile, kCalcDateVersion, *m_pSettings); }

void CCalcDateDlg::ShowAll() {
  const SETTINGS_CALC_DATE& s = *m_pSettings;
  ShowInt(kYear, "%i", s.year);
  ShowInt(kMonth, "%i", s.month);
  ShowInt(kDay, "%i", s.day);
  ShowInt(kHour, "%02i", s.hour);
  ShowInt(kMinute, "%02i", s.minute);
  ShowDouble(kSecond, "%f", s.second);
  ShowInt(kDecYear, "%i", s.decYear);
  ShowInt(kDecMonth, "%i", s.decMonth);
  ShowDouble(kDecDay, "%f", s.decDay);
  // Six decimals of a day are steps of about 0.09 s, and a later conversion from this field starts
  // from the shown text.
  ShowDouble(kJD, "%f", s.jd);
  ShowDouble(kRA, "%f", s.ra);
  ShowDouble(kDec, "%f", s.dec);
  ShowDouble(kSunDistance, "%f", s.sunDistance);
  ShowDouble(kSunRA, "%f", s.sunRA);
  ShowDouble(kSunDec, "%f", s.sunDec);
  ShowDouble(kHJD, "%f", s.hjd);
}

void CCalcDateDlg::UpdateSun() {
  SETTINGS_CALC_DATE& s = *m_pSettings;
  // Minutes and seconds are not passed: 15:09:26 gives the Sun's position for 15 h.
  SunRADec(s.year, s.month, s.day, &s.sunDistance, &s.sunRA, &s.sunDec, static_cast<double>(s.hour));
}

void CCalcDateDlg::ReadObject() {
  m_pSettings->ra = Double(kRA);
  m_pSettings->dec = Double(kDec);
}

void CCalcDateDlg::UpdateHeliocentric() {
  SETTINGS_CALC_DATE& s = *m_pSettings;
  // Works from the calendar fields, while the next call takes jd, so callers must have set both
  // for the same moment.
  UpdateSun();
  HeliocentricJD(&s.hjd, s.jd, s.ra, s.dec, s.sunDistance, s.sunRA, s.sunDec);
}

void CCalcDateDlg::OnConvertRegular() {
  SETTINGS_CALC_DATE& s = *m_pSettings;
  s.year = Int(kYear);
  s.month = Int(kMonth);
  s.day = Int(kDay);
  s.hour = Int(kHour);
  s.minute = Int(kMinute);
  s.second = Double(kSecond);
  ReadObject();
  CalendarToDecimalDay(s.year, s.month, s.day, s.hour, s.minute, &s.decYear, s.second, &s.decMonth, &s.decDay);
  CalendarToJD(s.year, s.month, s.day, s.hour, s.minute, &s.jd, s.second);
  UpdateHeliocentric();
  ShowAll();
  SaveSettings();
}

void CCalcDateDlg::OnConvertDecimal() {
  SETTINGS_CALC_DATE& s = *m_pSettings;
  s.decYear = Int(kDecYear);
  s.decMonth = Int(kDecMonth);
  s.decDay = Double(kDecDay);
  ReadObject();
  // A decimal day of 14.5 becomes day 14 at 12:00:00; UpdateHeliocentric needs these calendar
  // parts for the Sun.
  SplitDecimalDay(s.decYear, s.decMonth, &s.year, &s.month, &s.day, &s.hour, s.decDay, &s.minute, &s.second);
  DecimalDayToJD(s.decYear, s.decMonth, &s.jd, s.decDay);
  UpdateHeliocentric();
  ShowAll();
  SaveSettings();
}

namespace {

// The calendar parts and decimal day of jd into the record.
void SetCalendarFromJD(SETTINGS_CALC_DATE& s, double jd) {
  JDToCalendar(&s.year, &s.month, &s.day, &s.hour, &s.minute, &s.second, jd);
}

void SetDecimalDayFromJD(SETTINGS_CALC_DATE& s, double jd) { JDToCalendarDay(&s.decYear, &s.decMonth, &s.decDay, jd); }

}  // namespace

void CCalcDateDlg::OnConvertJulian() {
  SETTINGS_CALC_DATE& s = *m_pSettings;
  s.jd = Double(kJD);
  ReadObject();
  // Julian days begin at noon, so 2460000.0 gives 2023 February 24, 12:00, and the decimal day
  // 24.5.
  SetCalendarFromJD(s, s.jd);
  SetDecimalDayFromJD(s, s.jd);
  UpdateHeliocentric();
  ShowAll();
  SaveSettings();
}

void CCalcDateDlg::OnConvertHJD() {
  SETTINGS_CALC_DATE& s = *m_pSettings;
  s.hjd = Double(kHJD);
  ReadObject();
  // The correction depends on the date through the Sun's position: evaluate it at the
  // heliocentric date, then once more at the Julian date found.
  SetCalendarFromJD(s, s.hjd);
  for (int pass = 0; pass < 2; ++pass) {
    UpdateSun();
    double shifted = 0.0;
    // Passing hjd in place of a Julian date makes shifted - hjd the correction itself. If it is
    // 0.004 day, 2460000.0 gives shifted 2460000.004 and a Julian date of 2459999.996. The typed
    // hjd stays unchanged.
    HeliocentricJD(&shifted, s.hjd, s.ra, s.dec, s.sunDistance, s.sunRA, s.sunDec);
    s.jd = s.hjd - (shifted - s.hjd);
    // Moves the calendar date to the Julian date just found, which is what UpdateSun reads in the
    // second pass.
    SetCalendarFromJD(s, s.jd);
  }
  SetDecimalDayFromJD(s, s.jd);
  ShowAll();
  SaveSettings();
}

void CCalcDateDlg::OnApplyCurrentDate() {
  SETTINGS_CALC_DATE& s = *m_pSettings;
  int second = 0;
  SplitUnixTime(m_clock(), &s.year, &s.month, &s.day, &s.hour, &s.minute, &second);
  s.second = second;
  UpdateSun();
  // The fields must show the new date before the next call, because OnConvertRegular reads them
  // back and would otherwise convert the old one.
  ShowAll();
  OnConvertRegular();
}
