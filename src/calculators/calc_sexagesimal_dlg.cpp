// The sexagesimal calculator.
#include "calculators/calc_sexagesimal_dlg.h"

#include <cmath>
#include <string>

#include "calculators/calc_settings.h"
#include "core/format_text.h"
#include "core/sexagesimal.h"
#include "core/text_values.h"

namespace {

// value with "%f", or "0.0" when that text reads as `limit` or more (a full circle).
std::string DecimalOrZero(double value, double limit) {
  // The rounded text is tested, not the value: 23.9999999 hours is below 24 but prints as
  // "24.000000", and so becomes "0.0".
  std::string text = FormatText("%f", value);
  return TextDoubleValue(text) >= limit ? "0.0" : text;
}

}  // namespace

void CCalcSexagesimalDlg::InitDialog() {
  LoadSettings();
  const CALC_SEXAGESIMAL_VALUES& v = m_values;
  ShowDouble(kRAHours, "%.0f", v.raHours);
  ShowDouble(kRAMinutes, "%.0f", v.raMinutes);
  ShowDouble(kRASeconds, "%.3f", v.raSeconds);
  ShowDouble(kDecDegrees, "%.0f", v.decDegrees);
  ShowDouble(kDecMinutes, "%.0f", v.decMinutes);
  ShowDouble(kDecSeconds, "%.2f", v.decSeconds);
  ShowDouble(kRADecimal, "%f", v.raDecimalHours);
  ShowDouble(kDecDecimal, "%f", v.decDecimal);
  ShowDouble(kRADecimal2, "%f", v.raDecimalDegrees);
  // The record has one declination for both decimal pairs, so the same value fills the field
  // beside the hours and the one beside the degrees.
  ShowDouble(kDecDecimal2, "%f", v.decDecimal);
}

void CCalcSexagesimalDlg::LoadSettings() {
  // A short file replaces just the leading values, so the rest must already hold their defaults.
  m_values = CALC_SEXAGESIMAL_VALUES();
  LoadCalcDoubles(kCalcSexagesimalFile, m_values);
}

void CCalcSexagesimalDlg::SaveSettings() { SaveCalcDoubles(kCalcSexagesimalFile, m_values); }

void CCalcSexagesimalDlg::OnConvert_SexagesimalToDecimal() {
  CALC_SEXAGESIMAL_VALUES& v = m_values;
  v.raHours = Double(kRAHours);
  v.raMinutes = Double(kRAMinutes);
  v.raSeconds = Double(kRASeconds);
  v.decDegrees = Double(kDecDegrees);
  v.decMinutes = Double(kDecMinutes);
  v.decSeconds = Double(kDecSeconds);
  const std::string degreesText = Text(kDecDegrees);
  const size_t first = degreesText.find_first_not_of(" \t");
  // The sign is taken from the text because "-0" reads as a zero that does not compare below 0;
  // without it, -0 30 0 would become +0.5 degrees. An empty field counts as positive.
  const bool negative = first != std::string::npos && degreesText[first] == '-';
  SexagesimalToDegrees(&v.raDecimalDegrees, &v.decDecimal, negative, v.raHours, v.raMinutes, v.raSeconds,
                       v.decDegrees, v.decMinutes, v.decSeconds);
  // The circle of 360 degrees is 24 hours, so 180 degrees gives 12.
  v.raDecimalHours = v.raDecimalDegrees / 15.0;
  ShowDouble(kRADecimal, "%f", v.raDecimalHours);
  ShowDouble(kDecDecimal, "%f", v.decDecimal);
  ShowDouble(kRADecimal2, "%f", v.raDecimalDegrees);
  ShowDouble(kDecDecimal2, "%f", v.decDecimal);
  SaveSettings();
}

// Serves both decimal conversions: it splits the two angles, given in degrees, into the record and
// shows the six parts. The fields are padded with zeros, the width counting the decimal point, so
// 5.2 seconds of right ascension shows as 05.20.
void CCalcSexagesimalDlg::ShowParts(double ra, double dec) {
  CALC_SEXAGESIMAL_VALUES& v = m_values;
  SplitSexagesimal(&v.raHours, &v.raMinutes, &v.raSeconds, true, ra);
  SplitSexagesimal(&v.decDegrees, &v.decMinutes, &v.decSeconds, false, dec);
  ShowDouble(kRAHours, "%02.0f", v.raHours);
  ShowDouble(kRAMinutes, "%02.0f", v.raMinutes);
  ShowDouble(kRASeconds, "%05.2f", v.raSeconds);
  if (dec < 0.0) {
    // The minus is written by hand since -0.5 has no whole degrees to carry it: the field shows
    // -00 with 30 minutes. fabs prevents a second minus when the degrees are negative themselves.
    ShowDouble(kDecDegrees, "-%02.0f", std::fabs(v.decDegrees));
  } else {
    ShowDouble(kDecDegrees, "%02.0f", v.decDegrees);
  }
  ShowDouble(kDecMinutes, "%02.0f", v.decMinutes);
  ShowDouble(kDecSeconds, "%04.1f", v.decSeconds);
}

void CCalcSexagesimalDlg::OnConvert_DecimalToSexagesimal() {
  CALC_SEXAGESIMAL_VALUES& v = m_values;
  v.raDecimalDegrees = Double(kRADecimal2);
  v.decDecimal = Double(kDecDecimal2);
  ShowParts(v.raDecimalDegrees, v.decDecimal);
  const std::string hours = DecimalOrZero(v.raDecimalDegrees / 360.0 * 24.0, 24.0);
  // Taken back from the text, so the record holds what the field shows, including the 0.0 that
  // replaces a full circle.
  v.raDecimalHours = TextDoubleValue(hours);
  Show(kRADecimal, hours);
  ShowDouble(kDecDecimal, "%f", v.decDecimal);
  SaveSettings();
}

void CCalcSexagesimalDlg::OnConvert_DecimalHours() {
  CALC_SEXAGESIMAL_VALUES& v = m_values;
  v.raDecimalHours = Double(kRADecimal);
  v.decDecimal = Double(kDecDecimal);
  // The split works on degrees, so the hours are converted first: 12 h gives 180.
  const double degrees = v.raDecimalHours / 24.0 * 360.0;
  ShowParts(degrees, v.decDecimal);
  // Hours just short of 24 can round to 360.000000 degrees, which is shown and stored as 0.0; the
  // hours stay as typed.
  const std::string text = DecimalOrZero(degrees, 360.0);
  v.raDecimalDegrees = TextDoubleValue(text);
  Show(kRADecimal2, text);
  ShowDouble(kDecDecimal2, "%f", v.decDecimal);
  SaveSettings();
}
