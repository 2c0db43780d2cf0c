// Observation date and time from the date and time keywords.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "image/fits_header.h"
#include "support/fits_bytes.h"

using testsupport::FitsCard;

namespace {

// UNIX seconds of a UTC calendar moment, from ERFA.
double ErfaUnixSeconds(int year, int month, int day, int hour, int minute, double second) {
  // ERFA returns the moment as a Julian Date split in two doubles, whose sum is the date.
  double d1 = 0, d2 = 0;
  // Status 1 only warns of a year beyond the leap-second table.
  EXPECT_GE(eraDtf2d("UTC", year, month, day, hour, minute, second, &d1, &d2), 0);
  // 2440587.5 is the Julian Date of 1970-01-01T00:00, so 2440588.5 gives 86400. The epoch comes
  // off d1 before d2 is added: a double near 2.4 million days resolves only about 40 microseconds,
  // coarser than the 1e-5 s the tests allow.
  return ((d1 - 2440587.5) + d2) * 86400.0;
}

// One header and the date it must give; the cards enter the header in the order listed.
struct DateCase {
  const char* what;
  std::vector<std::string> cards;
  FITS_DATE_PARTS expected;
};

// Each row is read through both GetDateParts and GetObsTime, so the calendar fields and the UNIX
// time are held to the same expected moment.
TEST(FitsHeaderTime, DateFormsAndTheirTimes) {
  // Where keywords compete, the losing card mostly stands first, so that taking the first card
  // found would fail: the row with UT, TIME, TIME_OBS and TIME-OBS in that order expects
  // 06:06:06.5 from the last one. Two-digit years turn at 70: 69 gives 2069 and 70 gives 1970.
  const DateCase cases[] = {
      {"ISO with T", {FitsCard("DATE-OBS", "= '2023-05-01T22:10:05.25'")}, {2023, 5, 1, 22, 10, 5, 0.25}},
      {"blank between date and time", {FitsCard("DATE-OBS", "= '2023-05-01 22:10:05.125'")},
       {2023, 5, 1, 22, 10, 5, 0.125}},
      {"dd/mm/yy with TIME-OBS", {FitsCard("DATE-OBS", "= '24/12/99'"), FitsCard("TIME-OBS", "= '01:02:03'")},
       {1999, 12, 24, 1, 2, 3, 0}},
      {"two-digit year below 70", {FitsCard("DATE-OBS", "= '01/02/05'")}, {2005, 2, 1, 0, 0, 0, 0}},
      {"69 is 2069", {FitsCard("DATE-OBS", "= '01/02/69'")}, {2069, 2, 1, 0, 0, 0, 0}},
      {"70 is 1970", {FitsCard("DATE-OBS", "= '01/02/70'")}, {1970, 2, 1, 0, 0, 0, 0}},
      {"dd/mm/yyyy", {FitsCard("DATE-OBS", "= '24/12/2004'")}, {2004, 12, 24, 0, 0, 0, 0}},
      {"dd/m/yy", {FitsCard("DATE-OBS", "= '24/1/99'")}, {1999, 1, 24, 0, 0, 0, 0}},
      {"d/mm/yy", {FitsCard("DATE-OBS", "= '3/11/04'")}, {2004, 11, 3, 0, 0, 0, 0}},
      {"d/m/yyyy", {FitsCard("DATE-OBS", "= '3/1/2004'")}, {2004, 1, 3, 0, 0, 0, 0}},
      {"yyyy/mm/dd", {FitsCard("DATE-OBS", "= '2004/11/03'")}, {2004, 11, 3, 0, 0, 0, 0}},
      {"no quote", {FitsCard("DATE-OBS", "= 2021-07-08T01:02:03")}, {2021, 7, 8, 1, 2, 3, 0}},
      {"date alone is midnight", {FitsCard("DATE-OBS", "= '2021-07-08'")}, {2021, 7, 8, 0, 0, 0, 0}},
      {"GPS_SUTC first",
       {FitsCard("DATE-OBS", "= '2020-01-01T00:00:00'"), FitsCard("GPS_SUTC", "= '2021-02-03T04:05:06.5'")},
       {2021, 2, 3, 4, 5, 6, 0.5}},
      {"DATE-OBS before DATE", {FitsCard("DATE", "= '2019-01-01'"), FitsCard("DATE-OBS", "= '2020-06-07'")},
       {2020, 6, 7, 0, 0, 0, 0}},
      {"DATE_OBS before DATE", {FitsCard("DATE", "= '2019-01-01'"), FitsCard("DATE_OBS", "= '2020-06-08'")},
       {2020, 6, 8, 0, 0, 0, 0}},
      {"DATE alone", {FitsCard("DATE", "= '2019-01-02T03:04:05'")}, {2019, 1, 2, 3, 4, 5, 0}},
      {"TIME-OBS before TIME_OBS, TIME and UT",
       {FitsCard("DATE-OBS", "= '2020-06-07'"), FitsCard("UT", "= '09:09:09'"), FitsCard("TIME", "= '08:08:08'"),
        FitsCard("TIME_OBS", "= '07:07:07'"), FitsCard("TIME-OBS", "= '06:06:06.5'")},
       {2020, 6, 7, 6, 6, 6, 0.5}},
      {"UTCSTART of a date-only DATE-OBS",
       {FitsCard("DATE-OBS", "= '2019-03-26'"), FitsCard("UTCSTART", "= '02:27:31.13'"),
        FitsCard("UT", "= '09:09:09'")},
       {2019, 3, 26, 2, 27, 31, 0.13}},
      {"TIME-OBS before UTCSTART",
       {FitsCard("DATE-OBS", "= '2019-03-26'"), FitsCard("UTCSTART", "= '02:27:31.13'"),
        FitsCard("TIME-OBS", "= '01:01:01'")},
       {2019, 3, 26, 1, 1, 1, 0}},
      {"UT last", {FitsCard("DATE-OBS", "= '2020-06-07'"), FitsCard("UT", "= '09:08:07.75'")},
       {2020, 6, 7, 9, 8, 7, 0.75}},
      {"the date's own time wins over TIME-OBS",
       {FitsCard("DATE-OBS", "= '2020-06-07T10:11:12'"), FitsCard("TIME-OBS", "= '01:01:01'")},
       {2020, 6, 7, 10, 11, 12, 0}},
      {"fraction with many digits", {FitsCard("DATE-OBS", "= '2024-11-27T17:35:48.190'")},
       {2024, 11, 27, 17, 35, 48, 0.19}},
  };
  for (const DateCase& c : cases) {
    const std::string bytes = testsupport::FitsHeaderBytes(c.cards);
    CFITSHeader header;
    // A header that does not parse ends the whole test, since the later checks would read nothing
    // meaningful.
    ASSERT_TRUE(header.ParseFromMemory(bytes.data(), bytes.size())) << c.what;
    FITS_DATE_PARTS p;
    EXPECT_TRUE(header.GetDateParts(&p)) << c.what;
    const FITS_DATE_PARTS& e = c.expected;
    // Comparing the six fields as one vector prints the whole date when a single field is wrong.
    EXPECT_EQ(std::vector<int>({p.year, p.month, p.day, p.hour, p.minute, p.second}),
              std::vector<int>({e.year, e.month, e.day, e.hour, e.minute, e.second}))
        << c.what;
    // The fraction is kept apart from the whole second, so it can be held to 1e-12; values such as
    // 0.13 and 0.19 have no exact binary form.
    EXPECT_NEAR(p.fraction, e.fraction, 1e-12) << c.what;
    double t = 0;
    EXPECT_TRUE(header.GetObsTime(&t)) << c.what;
    // Seconds and fraction are joined again here. A double holding a present-day UNIX time
    // resolves about 2.4e-7 s, so the tolerance is far wider than for the fraction alone.
    EXPECT_NEAR(t, ErfaUnixSeconds(e.year, e.month, e.day, e.hour, e.minute, e.second + e.fraction), 1e-5)
        << c.what;
  }
}

// A time card alone makes no date. The two getters fail differently: GetObsTime leaves its output
// as it was, while GetDateParts still fills in 1970-01-01 at midnight.
TEST(FitsHeaderTime, WithoutADateCard) {
  const std::string bytes = testsupport::FitsHeaderBytes({FitsCard("TIME-OBS", "= '01:02:03'")});
  CFITSHeader header;
  ASSERT_TRUE(header.ParseFromMemory(bytes.data(), bytes.size()));
  EXPECT_EQ(header.FindDateObsText(), nullptr);
  double t = 123;
  EXPECT_FALSE(header.GetObsTime(&t));
  EXPECT_EQ(t, 123) << "the output is untouched";
  // Every field starts away from its default, so the check below proves that the failing call
  // wrote them all.
  FITS_DATE_PARTS p{9, 9, 9, 9, 9, 9, 0.9};
  EXPECT_FALSE(header.GetDateParts(&p));
  EXPECT_EQ(std::vector<int>({p.year, p.month, p.day, p.hour, p.minute, p.second}),
            std::vector<int>({1970, 1, 1, 0, 0, 0}));
  EXPECT_EQ(p.fraction, 0);
}

// February 2023 has 28 days, so the 30th counts on to 2 March, and second 60 of 23:59 carries into
// midnight of 3 March. The call succeeds instead of refusing the date.
TEST(FitsHeaderTime, OutOfRangeFieldsRollOver) {
  const std::string bytes = testsupport::FitsHeaderBytes({FitsCard("DATE-OBS", "= '2023-02-30T23:59:60'")});
  CFITSHeader header;
  ASSERT_TRUE(header.ParseFromMemory(bytes.data(), bytes.size()));
  double t = 0;
  ASSERT_TRUE(header.GetObsTime(&t));
  // The moment is a whole number of days after the epoch, 19419 x 86400 = 1677801600, so no wider
  // tolerance is needed.
  EXPECT_DOUBLE_EQ(t, ErfaUnixSeconds(2023, 3, 3, 0, 0, 0));
}

}  // namespace
