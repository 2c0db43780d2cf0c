// The speed calculator.
#include "calculators/calc_speed_dlg.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "calculators/calc_settings.h"
#include "core/astro_math.h"
#include "core/sexagesimal.h"
#include "core/time_utils.h"

namespace {

// The value truncated toward zero, kept inside the int range (and 0 for a value that is not a
// number) so that a typed absurdity cannot overflow the conversion.
int TruncatedInt(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(std::trunc(value), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// Whole UNIX seconds of the observation's moment: the whole day, then the hour, minute and second
// of the day's fraction, each truncated.
int64_t ObservationSeconds(const CALC_SPEED_OBSERVATION& o) {
  const double day = std::trunc(o.day);
  const double fraction = std::isfinite(o.day) ? o.day - day : 0.0;
  const int hour = TruncatedInt(fraction * 24.0);
  const int minute = TruncatedInt(fraction * 1440.0 - hour * 60.0);
  const int second = TruncatedInt(fraction * 86400.0 - hour * 3600.0 - minute * 60.0);
  return MakeUnixTime(TruncatedInt(o.year), TruncatedInt(o.month), TruncatedInt(day), hour, minute, second);
}

}  // namespace

void CCalcSpeedDlg::InitDialog() {
  LoadSettings();
  const CALC_SPEED_OBSERVATION* observations[2] = {&m_values.first, &m_values.second};
  for (int i = 0; i < 2; ++i) {
    const CALC_SPEED_OBSERVATION& o = *observations[i];
    const int at = i == 0 ? kFirst : kSecond;
    ShowInt(at + kYear, "%i", TruncatedInt(o.year));
    ShowInt(at + kMonth, "%i", TruncatedInt(o.month));
    ShowDouble(at + kDay, "%f", o.day);
    ShowInt(at + kRAHours, "%i", TruncatedInt(o.raHours));
    ShowInt(at + kRAMinutes, "%i", TruncatedInt(o.raMinutes));
    ShowDouble(at + kRASeconds, "%f", o.raSeconds);
    ShowInt(at + kDecDegrees, "%i", TruncatedInt(o.decDegrees));
    ShowInt(at + kDecMinutes, "%i", TruncatedInt(o.decMinutes));
    ShowDouble(at + kDecSeconds, "%f", o.decSeconds);
  }
}

void CCalcSpeedDlg::LoadSettings() {
  m_values = CALC_SPEED_VALUES();
  LoadCalcDoubles(kCalcSpeedFile, m_values);
}

void CCalcSpeedDlg::SaveSettings() { SaveCalcDoubles(kCalcSpeedFile, m_values); }

void CCalcSpeedDlg::OnCalculate() {
  CALC_SPEED_OBSERVATION* observations[2] = {&m_values.first, &m_values.second};
  for (int i = 0; i < 2; ++i) {
    CALC_SPEED_OBSERVATION& o = *observations[i];
    const int at = i == 0 ? kFirst : kSecond;
    double* parts[9] = {&o.year, &o.month, &o.day, &o.raHours, &o.raMinutes, &o.raSeconds,
                        &o.decDegrees, &o.decMinutes, &o.decSeconds};
    for (int p = 0; p < 9; ++p) *parts[p] = Double(at + p);
    // A typed "-0" reads as 0 and is taken as positive.
    SexagesimalToDegrees(&m_ra[i], &m_dec[i], o.decDegrees < 0.0, o.raHours, o.raMinutes, o.raSeconds,
                         o.decDegrees, o.decMinutes, o.decSeconds);
  }
  SaveSettings();
  const double dt = static_cast<double>(ObservationSeconds(m_values.second) - ObservationSeconds(m_values.first));
  double distance = 0.0, speed = 0.0;
  SeparationAndRate(&distance, &speed, dt, m_ra[0], m_dec[0], m_ra[1], m_dec[1]);
  ShowDouble(kDeltaTime, "%f", dt / 60.0);
  ShowDouble(kDistance, "%f", distance);
  ShowDouble(kSpeed, "%f", speed);
}
