// Time units of the period tools (0 seconds ... 5 years; periods are held in days) and the period
// text shown with a result.
#pragma once

#include <string>

constexpr int kTimeUnitSeconds = 0;
constexpr int kTimeUnitMinutes = 1;
constexpr int kTimeUnitHours = 2;
constexpr int kTimeUnitDays = 3;
constexpr int kTimeUnitWeeks = 4;
constexpr int kTimeUnitYears = 5;

// Conversions between a unit and days; a unit outside 0 ... 5 gives 0.
double PeriodToDays(int unit, double value);
double PeriodFromDays(int unit, double days);
double ConvertPeriodUnit(double value, int from, int to);
// "seconds" ... "years"; "<unknown time unit>" for any other index.
const char* GetTimeUnitName(int unit);
// The axis caption of a unit, "Seconds" ... "Years"; null for any other index.
const char* GetTimeUnitCaption(int unit);
// Decimals that show a step of this size (0 for a step of about 1 or more ... 8).
int GetPeriodDecimals(double step);
// "Period: <p>±<u> <unit name>" with p the period and u = max(error, step) in `unit`, both with
// the decimals of the step; periods and error in days, the step in stepUnit.
std::string FormatPeriodText(double periodDays, double errorDays, double step, int stepUnit, int unit);
// A period in days shown in a window's unit; any other index shows seconds.
double ScalePeriodFromDays(int unit, double days);
