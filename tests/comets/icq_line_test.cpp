// The ICQ line and its field encoders against the codes used in real ICQ files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "comets/icq_fields.h"
#include "comets/icq_line.h"
#include "comets/settings_comet_icq.h"

namespace {

// Checks the field encoders one by one and then the line built from such fields, comparing exact
// texts because ICQ fields are found by column and a lost blank would shift the rest. In a
// designation the periodic number is right-aligned in three columns, and a fragment letter goes to
// column 11 in lower case. The 271 of 2014 UN271 is packed into two characters: 27 becomes R,
// counting on from A = 10, and the 1 stays.
TEST(ICQFieldsTest, Designations) {
  struct Case {
    const char* name;
    const char* code;
  } const cases[] = {
      {"C/2020 F3", "   2020F3"},
      {"P/2019 LD2", "  P2019LD2"},
      {"C/2020 F3 (NEOWISE)", "   2020F3"},
      {"C/2014 UN271", "   2014UNR1"},
      {"C/1995 O1", "   1995O1"},
      {"29P", " 29"},
      {"2I/Borisov", "  2I"},
      {"73P-B", " 73       b"},
      {"141P", "141"},
      {"C/2021_A1", "C/2021_A1"},  // no year followed by a blank: unchanged
      {"Unknown", "Unknown"},
  };
  for (const Case& c : cases) EXPECT_EQ(EncodeICQDesignation(c.name), c.code) << c.name;
}

// The letter carries the thousands and the other three characters the rest: a below 1000 s, A for
// 1500 with 500 left, B for 2500.
TEST(ICQFieldsTest, ExposureCodes) {
  EXPECT_EQ(ICQExposureCode(120), "a120");
  EXPECT_EQ(ICQExposureCode(999.4), "a999");
  EXPECT_EQ(ICQExposureCode(1500), "A500");
  EXPECT_EQ(ICQExposureCode(2500), "B500");
  EXPECT_EQ(ICQExposureCode(30), "a 30");
}

TEST(ICQFieldsTest, ComaTailErrorAndCalibration) {
  EXPECT_EQ(FormatComaDiameter(0.49), " 0.49");
  EXPECT_EQ(FormatComaDiameter(5.0), " 5.0 ");
  EXPECT_EQ(FormatComaDiameter(25), "  25 ");

  // The unit follows the length: 0.1' becomes 6.0 seconds, 5' stays in minutes and 120' becomes
  // 2.00 degrees, where the ICQ field leaves the unit blank but GetTailLengthUnit gives d.
  struct TailCase {
    double arcmin;
    const char* icq;
    const char* length;
    const char* unit;
  } const tails[] = {{0.1, " 6.0s 45", " 6.0", "s"}, {5, " 5.0m 45", " 5.0", "m"}, {120, " 2.00  45", " 2.00", "d"}};
  for (const TailCase& t : tails) {
    const CometTail tail{true, t.arcmin, 45};
    EXPECT_EQ(FormatICQTail(tail), t.icq);
    EXPECT_EQ(FormatTailLength(tail), t.length);
    EXPECT_EQ(GetTailLengthUnit(tail), t.unit);
    EXPECT_EQ(FormatTailPA(tail), "45");
  }
  EXPECT_EQ(FormatICQTail(CometTail{}), "        ");
  EXPECT_EQ(FormatTailLength(CometTail{}), "");

  // 0.004 would round to 0.00, so 0.01 is shown instead.
  EXPECT_EQ(FormatMagError(0.004), "0.01");
  EXPECT_EQ(FormatMagError(0.126), "0.13");

  const std::string bdf = "BDF", bf = "BF", d = "D", none = "none";
  EXPECT_EQ(GetCalibrationCode(0, &bdf), 5);
  EXPECT_EQ(GetCalibrationCode(0, &bf), 3);
  EXPECT_EQ(GetCalibrationCode(0, &d), 4);
  EXPECT_EQ(GetCalibrationCode(0, &none), 0);
  EXPECT_EQ(GetCalibrationCode(0, nullptr), 0);
  // Index 0 derives the code from the text; here the chosen index 4 wins over it and gives 3,
  // although this text alone gives 0.
  EXPECT_EQ(GetCalibrationCode(4, &none), 3);
  EXPECT_EQ(GetCalibrationCode(9, &bdf), 5);  // unknown index: automatic
}

TEST(ICQFieldsTest, ReferenceAndMethodByCatalogueAndBand) {
  struct Case {
    int catalog, band;
    const char* ref;
    char method;
  } const cases[] = {{103, 111, "BP", 'C'}, {104, 110, "RP", 'C'}, {103, 108, "GG", 'C'}, {104, 101, "??", 'C'},
                     {100, 100, "AB", 'D'}, {101, 101, "AV", 'V'}, {102, 102, "AR", 'k'}, {100, 105, "AR", 'k'},
                     {100, 103, "AI", 'H'}, {100, 106, "AI", 'H'}, {100, 104, "AG", 'V'}, {100, 107, "AZ", 'H'},
                     {100, 109, "A?", 'U'}, {100, 108, "A?", 'C'}};
  for (const Case& c : cases) {
    const ICQRefAndMethod result = GetICQRefAndMethod(true, c.catalog, c.band);
    EXPECT_EQ(result.ref, c.ref) << c.catalog << " " << c.band;
    EXPECT_EQ(result.method, c.method) << c.catalog << " " << c.band;
  }
  EXPECT_EQ(GetICQRefAndMethod(false, 100, 101).ref, "??");
}

TEST(ICQLineTest, DayFractionCountsAndOptionalItems) {
  ICQLineInputs in;
  in.cometName = "29P";
  // One second before midnight is day 10.99999, which has to be cut to 10.99, since rounding would
  // give 11.00.
  in.cometMidTime = 1594425599;  // 2020-07-10 23:59:59 UTC
  in.imageCount = 1;
  in.cometAltitude = 23.46;
  in.siteName = "Home";
  in.observatoryCode = "J70";
  SETTINGS_COMET_ICQ icq = MakeDefaultCometICQSettings();
  std::string line = FormatICQLine(in, icq);
  EXPECT_EQ(line.substr(0, 25), " 29" + std::string(8, ' ') + "2020 07 10.99 ");
  EXPECT_NE(line.find("NVX 0 U1 0.01 "), std::string::npos) << line;
  // Columns 36 to 47, from aperture to exposure, hold question marks when nothing is known, so
  // that the fields after them keep their place.
  EXPECT_EQ(line.substr(35, 12), "????????????");
  EXPECT_TRUE(line.ends_with("????????? \r\n")) << line;
  EXPECT_EQ(line[26], 'C');  // the settings' method code

  in.imageCount = 2;
  icq.includeCometAlt = true;
  line = FormatICQLine(in, icq);
  EXPECT_NE(line.find("U2*"), std::string::npos);
  EXPECT_TRUE(line.ends_with(" Comment: Comet Alt. 23.5\r\n")) << line;
  icq.includeLocation = true;
  EXPECT_TRUE(FormatICQLine(in, icq).ends_with(" Location: Home (MPC J70); Comment: Comet Alt. 23.5\r\n"));

  // A designation with a fragment letter fills eleven columns; the year still starts in column 12.
  in.cometName = "73P-B";
  EXPECT_EQ(FormatICQLine(in, icq).substr(0, 16), " 73       b2020 ");
  in.cometName = "C/2014 UN271";
  EXPECT_EQ(FormatICQLine(in, icq).substr(0, 16), "   2014UNR12020 ");
}

}  // namespace
