// Date texts of the session planner.
#include "orbits/planner_dates.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "core/time_utils.h"

namespace {

// Converts the planner's date texts to Unix seconds and back, and formats times for display.
// Parsing cuts numbers from fixed positions of a 19-character text such as "2024-03-05 12:34:56",
// so callers check the length before this helper cuts. A field without digits reads as 0.
// LocalTextToUTCText chains parsing, an hour shift and formatting; the remaining functions stand
// alone.
int PlannerFieldAt(const std::string& text, size_t pos, size_t len) {
  return static_cast<int>(std::strtol(text.substr(pos, len).c_str(), nullptr, 10));
}

}  // namespace

bool ParseDateTimeText(const std::string& text, int64_t* time) {
  // Only the length is checked here, not the separators; on false *time keeps its value.
  if (text.size() != 19) return false;
  *time = MakeUnixTime(PlannerFieldAt(text, 0, 4), PlannerFieldAt(text, 5, 2), PlannerFieldAt(text, 8, 2), PlannerFieldAt(text, 11, 2),
                       PlannerFieldAt(text, 14, 2), PlannerFieldAt(text, 17, 2));
  return true;
}

bool IsValidDateTimeText(const std::string& text) {
  // The length comes first because the index tests rely on it. The character between date and time
  // is not compared, so a space and a "T" both pass.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[13] != ':' || text[16] != ':') return false;
  const int year = PlannerFieldAt(text, 0, 4);
  return year >= 1600 && year <= 3000;
}

std::string FormatPlannerDateTime(int64_t time) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  SplitUnixTime(time, &y, &mo, &d, &h, &mi, &s);
  char buf[64];
  std::snprintf(buf, sizeof(buf), "%04i-%02i-%02i %02i:%02i:%02i", y, mo, d, h, mi, s);
  return buf;
}

std::string LocalTextToUTCText(const std::string& text, int offsetHours) {
  int64_t t = 0;
  // A text of another length leaves t at 0, so the result is then the start of 1970 shifted by the
  // offset.
  ParseDateTimeText(text, &t);
  // Offsets count positive to the east: 12:00 local at +2 becomes 10:00 UTC.
  return FormatPlannerDateTime(t - static_cast<int64_t>(offsetHours) * 3600);
}

int StepIndexToMinutes(int index) {
  switch (index) {
    case 0: return 1;
    case 1: return 10;
    case 2: return 60;
    // 0 marks an index outside the three choices and is no usable step.
    default: return 0;
  }
}

std::string FormatPlannerTime(double time, int dateFormat, bool showSeconds) {
  // The calendar of the time rounded to the millisecond: times that came from Julian dates carry
  // errors of some microseconds, and a full minute read as 59.99999 s would show the minute before.
  const double rounded = std::round(time * 1000.0) / 1000.0;
  // Rounding down, not towards zero, keeps the fraction positive before 1970: -0.25 splits into -1
  // and 0.75.
  const double wholeSeconds = std::floor(rounded);
  const auto whole = static_cast<std::time_t>(wholeSeconds);
  std::tm parts{};
  // No time zone is applied here, so a caller that wants local time must shift the value first.
  gmtime_r(&whole, &parts);
  const int y = parts.tm_year + 1900, mo = parts.tm_mon + 1, d = parts.tm_mday, h = parts.tm_hour, mi = parts.tm_min;
  const double s = parts.tm_sec + (rounded - wholeSeconds);
  char buf[96];
  if (dateFormat == 1) {
    if (showSeconds) {
      // One decimal would round 59.96 up to "60.0"; the cap shows 59.9 instead.
      std::snprintf(buf, sizeof(buf), "%i-%02i-%02i %02i:%02i:%04.1f", y, mo, d, h, mi, s > 59.9 ? 59.9 : s);
    } else {
      // Seconds are dropped, not rounded: 12:34:59 shows as 12:34.
      std::snprintf(buf, sizeof(buf), "%i-%02i-%02i %02i:%02i", y, mo, d, h, mi);
    }
  } else if (dateFormat == 0) {
    // The time of day becomes a fraction of the day: 18:00 on 5 March 2024 gives
    // "2024-03-5.750000", the day without a leading zero.
    std::snprintf(buf, sizeof(buf), "%i-%02i-%f", y, mo, d + h / 24.0 + mi / 1440.0 + s / 86400.0);
  } else {
    return {};
  }
  return buf;
}

// Reading stops at the first character that is no digit: "12 min" gives 12, and a text without a
// leading number gives 0.
int LeadingInt(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }
