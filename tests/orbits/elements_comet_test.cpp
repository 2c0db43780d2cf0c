// Comet element lines: the fields, the number and name taken from the designation, the epoch and
// the perihelion time.
#include "orbits/elements_comet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "element_fixtures.h"

using orbitstest::CometLine;

TEST(CometLine, FieldsByColumn) {
  OBJ_KNOWN r;
  ASSERT_TRUE(ElementsComet::ParseLine(CometLine().Read(), &r));
  EXPECT_STREQ(r.designation, "");
  EXPECT_STREQ(r.number, "1P");
  EXPECT_STREQ(r.name, "Halley");
  EXPECT_DOUBLE_EQ(r.q, 0.586);
  EXPECT_DOUBLE_EQ(r.e, 0.967);
  EXPECT_DOUBLE_EQ(r.w, 111.8654);
  EXPECT_DOUBLE_EQ(r.node, 58.86);
  EXPECT_DOUBLE_EQ(r.i, 162.25);
  EXPECT_FLOAT_EQ(r.H, 4.0f);
  EXPECT_FLOAT_EQ(r.G, 6.0f);
  EXPECT_EQ(r.epoch_year, 2024);
  EXPECT_EQ(r.epoch_month, 1);
  EXPECT_EQ(r.epoch_day, 25);
  EXPECT_DOUBLE_EQ(r.epoch_jd, 2460334.5);
  // Perihelion day 12.75: day 12, 18.0 hours, hour 18, minute 0, second 0.
  EXPECT_EQ(r.perihelion_year, 2024);
  EXPECT_EQ(r.perihelion_month, 3);
  EXPECT_EQ(r.perihelion_day, 12);
  EXPECT_DOUBLE_EQ(r.perihelion_hours, 18.0);
  EXPECT_EQ(r.perihelion_hour, 18);
  EXPECT_EQ(r.perihelion_minute, 0);
  EXPECT_EQ(r.perihelion_second, 0);
  EXPECT_EQ(r.M, 0.0);
  EXPECT_EQ(r.n, 0.0);
  EXPECT_EQ(r.a, 0.0);
  EXPECT_EQ(r.source_key, kElementsSourceComet);
  EXPECT_EQ(r.position_valid, 0);

  // A fraction of the day that is not whole hours: 0.7452 d = 17.8848 h = 17 h 53.09 min.
  ASSERT_TRUE(ElementsComet::ParseLine(CometLine().Put(23, "29.7452").Read(), &r));
  EXPECT_EQ(r.perihelion_day, 29);
  EXPECT_NEAR(r.perihelion_hours, 17.8848, 1e-9);
  EXPECT_EQ(r.perihelion_hour, 17);
  EXPECT_EQ(r.perihelion_minute, 53);
}

TEST(CometLine, NumberAndNameFromTheDesignation) {
  struct Case {
    const char* designation;
    const char* number;
    const char* name;
  };
  const Case cases[] = {
      {"1P/Halley", "1P", "Halley"},
      {"73P-C/Schwassmann-Wachmann", "73P-C", "Schwassmann-Wachmann"},
      {"1I/`Oumuamua", "1I", "`Oumuamua"},
      {"282P/2003 BM80", "282P", "2003 BM80"},
      {"C/2020 F3 (NEOWISE)", "", "C/2020 F3 (NEOWISE)"},
      {"P/2013 R3-A (Catalina-PANSTARRS)", "", "P/2013 R3-A (Catalina-PANSTARRS)"},
      {"A/2018 V3", "", "A/2018 V3"},
      {"   C/2019 Y4-B (ATLAS)  trailing words", "", "C/2019 Y4-B (ATLAS)"},
  };
  for (const Case& c : cases) {
    OBJ_KNOWN r;
    ASSERT_TRUE(ElementsComet::ParseLine(CometLine().Name(c.designation).Read(), &r)) << c.designation;
    EXPECT_STREQ(r.number, c.number) << c.designation;
    EXPECT_STREQ(r.name, c.name) << c.designation;
  }
}

TEST(CometLine, BlankEpochTakesThePerihelionDay) {
  OBJ_KNOWN r;
  ASSERT_TRUE(ElementsComet::ParseLine(CometLine().Put(82, "        ").Read(), &r));
  EXPECT_EQ(r.epoch_year, 2024);
  EXPECT_EQ(r.epoch_month, 3);
  EXPECT_EQ(r.epoch_day, 12);
  EXPECT_DOUBLE_EQ(r.epoch_jd, 2460381.5);
  // An epoch year outside 1800..3000 counts as blank too.
  ASSERT_TRUE(ElementsComet::ParseLine(CometLine().Put(82, "17990101").Read(), &r));
  EXPECT_EQ(r.epoch_year, 2024);
  EXPECT_EQ(r.epoch_day, 12);
}

TEST(CometLine, SkippedLines) {
  OBJ_KNOWN r;
  const std::string full = CometLine().line;
  EXPECT_FALSE(ElementsComet::ParseLine(full.substr(0, 158) + "\n", &r));  // 159 with its end
  EXPECT_TRUE(ElementsComet::ParseLine(full.substr(0, 159) + "\n", &r));
  EXPECT_FALSE(ElementsComet::ParseLine(CometLine().Put(31, "  1586000").Read(), &r));  // q without '.'
  EXPECT_FALSE(ElementsComet::ParseLine("", &r));
}
