// Report and log date texts, rounded before they are split so that carries are exact.
#include "core/date_texts.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/time_utils.h"

namespace {

// The fraction is an integer, so a carry can be tested exactly: half a second at three decimals is
// 500 units.
struct CALENDAR_PARTS {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  int64_t units = 0;  // the rounded fraction, in units of the last printed digit
};

// Integer multiplication keeps the scale exact; it fits int64_t up to 18 decimals, and zero or
// fewer give 1.
int64_t PowerOfTen(int decimals) {
  int64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  return scale;
}

double FractionOf(double t, int64_t whole) {
  const double f = t - static_cast<double>(whole);
  // A difference outside 0 to 1 counts as no fraction; NaN fails both comparisons and also gives
  // 0.
  return (f >= 0.0 && f < 1.0) ? f : 0.0;
}

// t with its fraction of a second rounded to `decimals` digits (0 drops the fraction).
CALENDAR_PARTS SplitRoundedSeconds(double t, int decimals) {
  CALENDAR_PARTS p;
  int64_t whole = FloorUnixSeconds(t);
  // Without decimals the fraction is dropped, not rounded, so 59.9 seconds stay 59.
  if (decimals > 0) {
    const int64_t scale = PowerOfTen(decimals);
    p.units = std::llround(FractionOf(t, whole) * static_cast<double>(scale));
    // Rounding can reach a full second: 59.9996 at three decimals gives 1000 units, which become
    // second 60 and 0 units. The carry has to come before the split, which then turns it into the
    // next minute.
    if (p.units >= scale) {
      ++whole;
      p.units -= scale;
    }
  }
  SplitUnixTime(whole, &p.year, &p.month, &p.day, &p.hour, &p.minute, &p.second);
  return p;
}

// t as a calendar date with the fraction of its day rounded to `decimals` digits.
CALENDAR_PARTS SplitRoundedDay(double t, int decimals) {
  CALENDAR_PARTS p;
  const int64_t whole = FloorUnixSeconds(t);
  SplitUnixTime(whole, &p.year, &p.month, &p.day, &p.hour, &p.minute, &p.second);
  // The whole seconds since midnight serve both the day fraction and the way back to midnight in
  // the carry below.
  const int64_t secondOfDay = p.hour * 3600 + p.minute * 60 + p.second;
  const double dayFraction =
      (static_cast<double>(secondOfDay) + FractionOf(t, whole)) / 86400.0;
  const int64_t scale = PowerOfTen(decimals);
  p.units = std::llround(dayFraction * static_cast<double>(scale));
  // At 23:59:59.9 and five decimals the fraction scales to about 99999.88 and rounds to 100000, a
  // full day.
  if (p.units >= scale) {
    p.units -= scale;
    // Going back to midnight and adding 86400 seconds gives the start of the next day; splitting
    // again lets the month and year roll over as well.
    SplitUnixTime(whole - secondOfDay + 86400, &p.year, &p.month, &p.day, &p.hour, &p.minute,
                  &p.second);
  }
  return p;
}

}  // namespace

void FormatMPCDate(const MID_EXPOSURE_RULE& rule, char* out, double start1, double start2,
                   double exposure1, double exposure2) {
  int decimals = 0;
  const char* tail = "";
  // The precision picks the digits of the day, and the blank makes the five-decimal text as wide
  // as the six-decimal one.
  if (rule.date_obs_precision == 0) {
    decimals = 5;
    tail = " ";
  } else if (rule.date_obs_precision == 1 || rule.date_obs_precision == 2) {
    decimals = 6;
  } else {
    return;
  }
  double t = 0;
  MidTimeOfPair(rule, &t, start1, start2, exposure1, exposure2);
  const CALENDAR_PARTS p = SplitRoundedDay(t, decimals);
  // The units are padded with zeros to the number of decimals: 00:36 is 0.025 of a day, or 2500
  // units, and must print as ".02500", not ".2500".
  std::snprintf(out, kDateTextSize, "%i %02i %02i.%0*lld%s", p.year, p.month, p.day, decimals,
                static_cast<long long>(p.units), tail);
}

void FormatADESDate(const MID_EXPOSURE_RULE& rule, char* out, double start1, double start2,
                    double exposure1, double exposure2) {
  // The precision is used directly as the number of decimals, so the range check must come before
  // the split.
  const int decimals = rule.date_obs_precision;
  if (decimals < 0 || decimals > 2) return;
  double t = 0;
  MidTimeOfPair(rule, &t, start1, start2, exposure1, exposure2);
  const CALENDAR_PARTS p = SplitRoundedSeconds(t, decimals);
  if (decimals == 0) {
    std::snprintf(out, kDateTextSize, "%i-%02i-%02iT%02i:%02i:%02iZ", p.year, p.month, p.day,
                  p.hour, p.minute, p.second);
  } else {
    std::snprintf(out, kDateTextSize, "%i-%02i-%02iT%02i:%02i:%02i.%0*lldZ", p.year, p.month,
                  p.day, p.hour, p.minute, p.second, decimals, static_cast<long long>(p.units));
  }
}

void FormatISODateTime(char* out, bool withDate, bool withTime, double t) {
  // The rounding applies even when only the date is printed, so 23:59:59.9996 gives the next day's
  // date.
  const CALENDAR_PARTS p = SplitRoundedSeconds(t, 3);
  const long long ms = p.units;
  if (withDate && withTime) {
    std::snprintf(out, kDateTextSize, "%i-%02i-%02iT%02i:%02i:%i.%03lld", p.year, p.month, p.day,
                  p.hour, p.minute, p.second, ms);
  } else if (withDate) {
    std::snprintf(out, kDateTextSize, "%i-%02i-%02i", p.year, p.month, p.day);
  } else if (withTime) {
    std::snprintf(out, kDateTextSize, "%02i:%02i:%i.%03lld", p.hour, p.minute, p.second, ms);
  } else {
    out[0] = '\0';
  }
}

void FormatFITSDateTime(char* out, bool withDate, bool withTime, double t, int decimals) {
  // Values outside 0 to 6 are clamped rather than refused: -1 acts as 0 and 9 as 6.
  decimals = decimals < 0 ? 0 : (decimals > 6 ? 6 : decimals);
  const CALENDAR_PARTS p = SplitRoundedSeconds(t, decimals);
  // The seconds are built once for both layouts that show a time; at six decimals they take nine
  // characters.
  char seconds[16];
  if (decimals > 0) {
    std::snprintf(seconds, sizeof seconds, "%02i.%0*lld", p.second, decimals, static_cast<long long>(p.units));
  } else {
    std::snprintf(seconds, sizeof seconds, "%02i", p.second);
  }
  if (withDate && withTime) {
    std::snprintf(out, kDateTextSize, "%i-%02i-%02iT%02i:%02i:%s", p.year, p.month, p.day, p.hour, p.minute,
                  seconds);
  } else if (withDate) {
    std::snprintf(out, kDateTextSize, "%i-%02i-%02i", p.year, p.month, p.day);
  } else if (withTime) {
    std::snprintf(out, kDateTextSize, "%02i:%02i:%s", p.hour, p.minute, seconds);
  } else {
    // The buffer is terminated even when neither part is asked for, so the caller never reads old
    // contents.
    out[0] = '\0';
  }
}
