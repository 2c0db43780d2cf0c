// MPC, ADES and ISO date texts, with the carries of rounding into minute, day, month and year.
#include "core/date_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "core/time_utils.h"

namespace {

MID_EXPOSURE_RULE Precision(int precision) {
  MID_EXPOSURE_RULE r;
  r.time_reference = 1;  // time stamps at mid-exposure: the texts show them as they are
  r.date_obs_precision = precision;
  return r;
}

// Seconds since 1970 as a double. The whole minute goes through MakeUnixTime and the seconds are
// added afterwards, so fractions survive; near 1.7e9 a double still resolves less than a
// microsecond, enough for the 59.994 and 59.996 rows.
double Utc(int y, int mo, int d, int h, int mi, double s) {
  return static_cast<double>(MakeUnixTime(y, mo, d, h, mi, 0)) + s;
}

// Passes the same time twice with zero exposures, so the mid time is t itself. The preset text
// stays in the result when the formatter refuses the precision.
std::string MPCDate(int precision, double t) {
  char out[kDateTextSize] = "unchanged";
  FormatMPCDate(Precision(precision), out, t, t, 0, 0);
  return out;
}

std::string ADESDate(int precision, double t) {
  char out[kDateTextSize] = "unchanged";
  FormatADESDate(Precision(precision), out, t, t, 0, 0);
  return out;
}

}  // namespace

TEST(DateTexts, MPCDateWithCarriesIntoDayMonthAndYear) {
  struct Case {
    int precision;
    double t;
    const char* expected;
  };
  // The fraction is the time of day divided by 86400: 09:14:20.983 is 33260.983 s, giving .384965.
  // At 23:59:59.9 it is .9999988, which five decimals round up to a full day, so the carry has to
  // reach the date fields. The 1969 row has a negative time and must still count its fraction from
  // the start of that day.
  const Case cases[] = {
      {0, Utc(2024, 3, 5, 6, 0, 0), "2024 03 05.25000 "},
      {1, Utc(2024, 3, 5, 6, 0, 0), "2024 03 05.250000"},
      {2, Utc(2022, 12, 25, 9, 14, 20.983), "2022 12 25.384965"},
      {0, Utc(2024, 1, 31, 23, 59, 59.0), "2024 01 31.99999 "},  // .9999884 stays in the day
      {0, Utc(2024, 1, 31, 23, 59, 59.9), "2024 02 01.00000 "},  // not "31" + "32.00000"
      {0, Utc(2024, 12, 31, 23, 59, 59.9), "2025 01 01.00000 "},
      {1, Utc(2024, 2, 28, 23, 59, 59.99), "2024 02 29.000000"},  // leap year
      {1, Utc(2023, 2, 28, 23, 59, 59.99), "2023 03 01.000000"},
      {0, Utc(1999, 12, 31, 0, 0, 0.4), "1999 12 31.00000 "},
      {0, Utc(1969, 12, 31, 18, 0, 0), "1969 12 31.75000 "},
      {3, Utc(2024, 3, 5, 6, 0, 0), "unchanged"},
      {-1, Utc(2024, 3, 5, 6, 0, 0), "unchanged"},
  };
  for (const Case& c : cases) {
    const std::string text = MPCDate(c.precision, c.t);
    EXPECT_EQ(text, c.expected) << "precision " << c.precision;
    if (c.precision >= 0 && c.precision <= 2) {
      // The width is the same for each accepted precision: with five decimals a trailing blank
      // fills the place of the sixth.
      EXPECT_EQ(text.size(), 17u);
    }
  }
}

TEST(DateTexts, MPCDateOfTheMidTimeOfTwoFrames) {
  MID_EXPOSURE_RULE rule = Precision(0);
  // Here the stamps are exposure starts, so half of each exposure is added: 05:59:30 and 06:00:30
  // average to 06:00:00, or .25000. The bare stamps would average to 05:59:30, or .24965.
  rule.time_reference = 0;
  char out[kDateTextSize];
  // Frames starting 05:59:00 and 06:00:00 with 60 s exposures: mid time 06:00:00.
  FormatMPCDate(rule, out, Utc(2024, 3, 5, 5, 59, 0), Utc(2024, 3, 5, 6, 0, 0), 60, 60);
  EXPECT_STREQ(out, "2024 03 05.25000 ");
}

TEST(DateTexts, ADESDateTruncatesOrRoundsWithCarry) {
  struct Case {
    int precision;
    double t;
    const char* expected;
  };
  // Precision 0 cuts the seconds, so 59.999 stays 59 and no date changes; precisions 1 and 2
  // round, so 59.996 moves the text into the next year while 59.994 does not.
  const Case cases[] = {
      {0, Utc(2024, 3, 5, 12, 34, 56.9), "2024-03-05T12:34:56Z"},  // the fraction is dropped
      {1, Utc(2024, 3, 5, 12, 34, 56.9), "2024-03-05T12:34:56.9Z"},
      {2, Utc(2024, 3, 5, 12, 34, 7.25), "2024-03-05T12:34:07.25Z"},
      {1, Utc(2024, 3, 5, 12, 34, 7.04), "2024-03-05T12:34:07.0Z"},
      {1, Utc(2024, 3, 5, 12, 34, 59.96), "2024-03-05T12:35:00.0Z"},  // never "60.0"
      {2, Utc(2024, 12, 31, 23, 59, 59.996), "2025-01-01T00:00:00.00Z"},
      {2, Utc(2024, 12, 31, 23, 59, 59.994), "2024-12-31T23:59:59.99Z"},
      {0, Utc(2024, 12, 31, 23, 59, 59.999), "2024-12-31T23:59:59Z"},
      {5, Utc(2024, 3, 5, 12, 34, 56.9), "unchanged"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ADESDate(c.precision, c.t), c.expected) << "precision " << c.precision;
  }
}

TEST(DateTexts, FITSDateTimeHasTwoDigitSeconds) {
  struct Case {
    bool withDate, withTime;
    int decimals;
    double t;
    const char* expected;
  };
  const Case cases[] = {
      {true, true, 3, Utc(2024, 3, 5, 6, 7, 7.5), "2024-03-05T06:07:07.500"},
      {true, true, 1, Utc(2024, 3, 5, 6, 7, 7.04), "2024-03-05T06:07:07.0"},
      {true, true, 1, Utc(2024, 12, 31, 23, 59, 59.96), "2025-01-01T00:00:00.0"},  // never 60.0
      {false, true, 3, Utc(2024, 3, 5, 6, 7, 12.3456), "06:07:12.346"},
      {true, false, 3, Utc(2024, 3, 5, 6, 7, 7.5), "2024-03-05"},
  };
  for (const Case& c : cases) {
    char out[kDateTextSize] = "x";
    FormatFITSDateTime(out, c.withDate, c.withTime, c.t, c.decimals);
    EXPECT_STREQ(out, c.expected);
  }
}

TEST(DateTexts, ISODateTimeParts) {
  struct Case {
    bool withDate, withTime;
    double t;
    const char* expected;
  };
  // Unlike the FITS text, the seconds here have no leading zero, and the three decimals are fixed.
  const Case cases[] = {
      {true, true, Utc(2024, 3, 5, 6, 7, 7.5), "2024-03-05T06:07:7.500"},
      {true, true, Utc(2024, 3, 5, 6, 7, 12.3456), "2024-03-05T06:07:12.346"},
      {true, true, Utc(2024, 3, 5, 6, 59, 59.9996), "2024-03-05T07:00:0.000"},  // never 60.000
      {true, false, Utc(2024, 3, 5, 6, 7, 7.5), "2024-03-05"},
      {false, true, Utc(2024, 3, 5, 6, 7, 7.5), "06:07:7.500"},
      {false, false, Utc(2024, 3, 5, 6, 7, 7.5), ""},
  };
  for (const Case& c : cases) {
    // The preset "x" shows that asking for neither part still writes an empty text.
    char out[kDateTextSize] = "x";
    FormatISODateTime(out, c.withDate, c.withTime, c.t);
    EXPECT_STREQ(out, c.expected);
  }
}
