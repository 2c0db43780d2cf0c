// Unit conversions and the period text.
#include "lightcurve/period_units.h"

#include <algorithm>
#include <cstdio>

namespace {

// Days per unit, by unit index.
constexpr double kDaysPerUnit[] = {1.0 / 86400.0, 1.0 / 1440.0, 1.0 / 24.0, 1.0, 7.0, 365.2422};

// Guards the lookups in kDaysPerUnit and in both name tables, so each of them needs six entries in
// the unit order.
bool ValidUnit(int unit) { return unit >= 0 && unit <= kTimeUnitYears; }

}  // namespace

double PeriodToDays(int unit, double value) {
  if (!ValidUnit(unit)) return 0.0;
  // The short units divide by a whole number, which a double holds exactly; their table entries
  // are rounded fractions and multiplying by them would round twice.
  switch (unit) {
    case kTimeUnitSeconds: return value / 86400.0;
    case kTimeUnitMinutes: return value / 1440.0;
    case kTimeUnitHours: return value / 24.0;
    default: return value * kDaysPerUnit[unit];
  }
}

double PeriodFromDays(int unit, double days) {
  if (!ValidUnit(unit)) return 0.0;
  switch (unit) {
    case kTimeUnitSeconds: return days * 86400.0;
    case kTimeUnitMinutes: return days * 1440.0;
    case kTimeUnitHours: return days * 24.0;
    default: return days / kDaysPerUnit[unit];
  }
}

// Goes through days: 90 minutes become 0.0625 days and then 1.5 hours. An invalid unit on either
// side gives 0.
double ConvertPeriodUnit(double value, int from, int to) { return PeriodFromDays(to, PeriodToDays(from, value)); }

const char* GetTimeUnitCaption(int unit) {
  static const char* const kCaptions[] = {"Seconds", "Minutes", "Hours", "Days", "Weeks", "Years"};
  return ValidUnit(unit) ? kCaptions[unit] : nullptr;
}

const char* GetTimeUnitName(int unit) {
  static const char* const kNames[] = {"seconds", "minutes", "hours", "days", "weeks", "years"};
  return ValidUnit(unit) ? kNames[unit] : "<unknown time unit>";
}

int GetPeriodDecimals(double step) {
  // The limits lie just under the powers of ten, so a step of 0.1 that a conversion left slightly
  // low still gets 1 decimal. A step of 0.05 gets 2; zero, a negative step or NaN passes no limit
  // and gets 8.
  static const double kLimits[] = {0.9999, 0.09999, 0.009999, 0.0009999, 9.999e-05, 9.999e-06, 9.999e-07, 9.999e-08};
  for (int d = 0; d < 8; ++d) {
    if (step >= kLimits[d]) return d;
  }
  return 8;
}

std::string FormatPeriodText(double periodDays, double errorDays, double step, int stepUnit, int unit) {
  const double p = PeriodFromDays(unit, periodDays);
  const double e = PeriodFromDays(unit, errorDays);
  const double s = ConvertPeriodUnit(step, stepUnit, unit);
  const int d = GetPeriodDecimals(s);
  char uncertainty[64];
  // The two escaped bytes are the plus-minus sign in UTF-8. With 0.25 days, an error of 0.001 days
  // and a step of 0.01 hours shown in hours, e is 0.024 and d is 2, giving 6.00 and an uncertainty
  // of 0.02.
  std::snprintf(uncertainty, sizeof uncertainty, "\xC2\xB1%.*f", d, std::max(e, s));
  char text[160];
  std::snprintf(text, sizeof text, "Period: %.*f%s %s", d, p, uncertainty, GetTimeUnitName(unit));
  return text;
}

double ScalePeriodFromDays(int unit, double days) {
  return ValidUnit(unit) ? PeriodFromDays(unit, days) : days * 86400.0;
}
