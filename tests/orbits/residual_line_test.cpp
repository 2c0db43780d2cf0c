// Lines of the orbit program's residual file and its angle texts.
#include <gtest/gtest.h>

#include <string>

#include "orbits/residual_line.h"

namespace {

// The tests feed single texts to the two parsers and check the values that come out.
// ParseAngleArcsec turns an angle text into a size in arcseconds, and ParseResidualLine splits a
// tab-separated line and appends one record, with its residuals converted the same way. Lines with
// another number of columns leave the list as it was, and long texts are shortened to fit their
// fields.
TEST(ResidualLine, AngleTextsGiveArcsecondMagnitudes) {
  struct Case {
    const char* text;
    double arcsec;
  };
  // A bare number is already in arcseconds, d multiplies by 3600 and the apostrophe by 60. The
  // sign is dropped, and text without a number gives 0.
  const Case cases[] = {
      {"-0.53", 0.53}, {"+0.53", 0.53}, {"1d", 3600}, {"2'", 120}, {"1.5'", 90},
      {"0.25d'", 900},  // a degree mark wins over the apostrophe
      {"", 0},         {"-", 0},        {"abc", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ParseAngleArcsec(c.text), c.arcsec) << c.text;
}

TEST(ResidualLine, TwelveColumnsMakeOneRecord) {
  ResidualLines list;
  ParseResidualLine("K24A00B\t2024\t3\t15.75\t1\tG96\t10 20 30.5\t+05 06 07\t-0.53\t2'\tc11\tc12\r\n", "TRK0001",
                    &list);
  ASSERT_EQ(list.size(), 1u);
  const auto& r = list[0];
  EXPECT_STREQ(r.observation, "K24A00B");
  // Month and day are rewritten with fixed widths, and the .75 of the day becomes 18:00 in the
  // time below.
  EXPECT_STREQ(r.date_text, "2024 03 15.75000");
  EXPECT_EQ(r.time, 1710525600);  // 2024-03-15 18:00:00 UTC
  EXPECT_EQ(r.flag, 1);
  EXPECT_STREQ(r.station, "G96");
  EXPECT_STREQ(r.ra, "10 20 30.5");
  EXPECT_STREQ(r.dec, "+05 06 07");
  EXPECT_STREQ(r.ra_residual_text, "-0.53");
  EXPECT_DOUBLE_EQ(r.ra_residual, 0.53);
  EXPECT_DOUBLE_EQ(r.dec_residual, 120.0);
  EXPECT_STREQ(r.column11, "c11");
  // The line end is not stripped and stays in the last column.
  EXPECT_STREQ(r.column12, "c12\r\n");
  EXPECT_STREQ(r.track_id, "TRK0001");

  // The second call appends to the same list. Its 80-character track id is cut to 55.
  ParseResidualLine("a\t2024\t1\t1.0000115741\t0\tX\t1\t2\t3\t4\t5\t6", std::string(80, 't'), &list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].time, 1704067201);  // one second into 2024, the fraction dropped
  EXPECT_EQ(list[1].flag, 0);
  EXPECT_EQ(std::string(list[1].track_id), std::string(55, 't'));
}

TEST(ResidualLine, OtherColumnCountsAddNothing) {
  ResidualLines list;
  ParseResidualLine("a\t2024\t3\t15.75\t1\tG96\t1\t2\t3\t4\t5", "T", &list);           // 11
  ParseResidualLine("a\t2024\t3\t15.75\t1\tG96\t1\t2\t3\t4\t5\t6\t7", "T", &list);     // 13
  ParseResidualLine("", "T", &list);
  EXPECT_TRUE(list.empty());
}

TEST(ResidualLine, LongColumnsAreCut) {
  ResidualLines list;
  ParseResidualLine(std::string(300, 'o') + "\t2024\t3\t15\t1\t" + std::string(30, 's') + "\t1\t2\t3\t4\t5\t6", "T",
                    &list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(std::string(list[0].observation).size(), 199u);
  EXPECT_EQ(std::string(list[0].station).size(), 19u);
}

}  // namespace
