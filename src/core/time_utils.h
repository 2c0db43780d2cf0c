// Conversions between UNIX seconds, UTC calendar parts and Julian dates (Gregorian calendar, no
// leap seconds), sidereal time and heliocentric Julian dates. Angles are in degrees.
#pragma once

#include <cstdint>

constexpr double kJulianDateJ2000 = 2451545.0;
constexpr double kJulianDateUnixEpoch = 2440587.5;
// Speed of light in astronomical units per day.
constexpr double kLightSpeedAUPerDay = 173.1446326847;

// *jd := Julian date of the UTC moment; month and day use the integer day-number formula.
void CalendarToJD(int year, int month, int day, int hour, int minute, double* jd, double seconds);
// The UTC calendar parts of jd; second carries its fraction. A jd that is not finite or beyond
// 1e9 days gives the parts of JD 0.
void JDToCalendar(int* year, int* month, int* day, int* hour, int* minute, double* second,
                  double jd);
// Year, month and the decimal day of the month (day plus its fraction) of jd.
void JDToCalendarDay(int* year, int* month, double* day, double jd);
// Julian date of a decimal day of the month.
void DecimalDayToJD(int year, int month, double* jd, double decimalDay);
// Splits a decimal day into day, hour, minute and second (with its fraction).
void SplitDecimalDay(int year, int month, int* outYear, int* outMonth, int* outDay, int* outHour,
                     double decimalDay, int* outMinute, double* outSecond);
// *outDay := day + hour/24 + minute/1440 + seconds/86400.
void CalendarToDecimalDay(int year, int month, int day, int hour, int minute, int* outYear,
                          double seconds, int* outMonth, double* outDay);

// Whole UNIX seconds of a UTC calendar moment; parts out of range are normalised (second 60 is
// the next minute, month 13 the next January, day 0 the last day of the month before).
int64_t MakeUnixTime(int year, int month, int day, int hour, int minute, int second);
// The UTC calendar parts of whole UNIX seconds.
void SplitUnixTime(int64_t t, int* year, int* month, int* day, int* hour, int* minute,
                   int* second);
// Whole seconds of t, rounded down; 0 for a value that is not finite or lies beyond the years
// the calendar holds (about 30,000 years from 1970).
int64_t FloorUnixSeconds(double t);
void UnixTimeToJD(double* jd, double t);
void JDToUnixTime(double* t, double jd);

// Greenwich mean sidereal time of a UT Julian date, 0 <= *gmst < 360.
void ComputeGMST(double* gmst, double jd);
// Local mean sidereal time for an east-positive longitude, 0 <= *lst < 360.
void LocalSiderealTime(double* lst, double jd, double longitude);
// Julian date at the Sun's centre for an object at (ra, dec), given the Sun's geocentric
// position (raSun, decSun) and distance in astronomical units.
void HeliocentricJD(double* hjd, double jd, double ra, double dec, double sunDistance,
                    double raSun, double decSun);

// value reduced into 0 <= result < 360.
double ReduceDegrees(double value);
