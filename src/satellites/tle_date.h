// TLE_DATE, a UTC date kept consistent in its calendar, Julian-date, sidereal-time and TLE-epoch
// forms, and the Greenwich mean sidereal angle used by the propagators and observer positions.
#pragma once

#include <cstdint>

struct TLE_DATE {
  double year;
  double month;  // 1..12
  double day;    // day of the month; a whole number after a conversion from a Julian date
  double hour;
  double minute;
  double second;         // with fraction
  double sidereal_time;  // Greenwich mean sidereal time, degrees 0..360
  double jd;             // UTC
  double mjd;            // jd - 2400000.5
  double epoch;          // TLE-style YYDDD.dddddddd
  int32_t day_of_year;   // 1..366

  // Fills every field from a Julian date; a value below 2400000 is taken as a TLE-style epoch
  // of the years 2000-2099 instead.
  void SetFromJD(double julianDate);
  // Fills every field from UTC calendar parts; the parts are normalised through the Julian date.
  void SetFromCalendar(double y, double mo, double d, double h, double mi, double s);

  // jd and mjd from the calendar fields (Gregorian calendar at every date).
  void ComputeJD();
  // The calendar fields from jd (Gregorian calendar at every date). Seconds of 59.9999 or more
  // carry into the minute and minutes of 60 into the hour, which may then read 24 (the day is not
  // carried).
  void CalendarFromJD();
  // day_of_year and epoch from the calendar fields.
  void ComputeEpoch();
};

// Greenwich mean sidereal angle of a UT Julian date (IAU 1982 expression), radians 0..2π.
double ThetaG(double jd);
