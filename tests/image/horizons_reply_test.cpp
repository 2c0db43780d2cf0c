// The Horizons reply readers: the quantities of a line by token, the target's designation and name,
// the stored-name file and the settings record that tells a satellite query.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "image/horizons_target_name.h"
#include "image/jpl_ephemeris_reply.h"
#include "image/jpl_interface_settings.h"
#include "support/file_bytes.h"
#include "support/horizons_table.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

using testsupport::HorizonsNumber;

// Eight decimals round a value by at most 0.000000005, which is why the fields read back from the
// line can be compared with the table within 1e-8.
std::string FieldText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.8f", value);
  return text;
}

// A line in the column order of the query's quantities, built from the first row of the real
// ten-day Ceres reply; the sky motion, which that reply lacks, is made up.
std::string CeresLineInQueryOrder(const std::string& gap) {
  const auto rows = testsupport::ReadHorizonsTable("ceres_ephemerides_range.txt");
  EXPECT_FALSE(rows.empty());
  const auto& row = rows.at(0);
  // gap becomes the second comma-separated field. A blank there keeps the field, while an empty
  // string puts two commas side by side; that is the only difference between the two lines the
  // test compares.
  std::string line = " 2022-Jun-10 00:00," + gap + ", ,";
  for (const char* title : {"R.A._(ICRF)", "DEC_(ICRF)", "Azi_(a-app)", "Elev_(a-app)", "APmag", "S-brt", "Illu%", "r",
                            "rdot", "delta", "deldot", "PsAng", "PsAMV", "phi", "PAB-LON", "PAB-LAT"}) {
    line += FieldText(HorizonsNumber(row, title)) + ",";
  }
  return line + "1.25,97.5,";
}

TEST(HorizonsReplyLine, TokensFillTheirFieldsAndAnEmptyFieldShiftsTheLaterOnes) {
  NORVEX_REQUIRE_SHARED_DATA();
  const std::string line = CeresLineInQueryOrder(" ");
  double t = 0;
  ASSERT_TRUE(ParseHorizonsLineTime(line, &t));
  // The time is in Unix seconds with the line read as UTC: 19153 whole days of 86400 seconds lead
  // to 10 June 2022, 00:00.
  EXPECT_EQ(t, 1654819200);
  LINE_EPHEMERIS e{};
  FillEphemerisFromHorizonsLine(line, &e, t, 48.5, 9.25);
  EXPECT_NEAR(e.ra, 101.73343, 1e-9);
  EXPECT_NEAR(e.dec, 26.78554, 1e-9);
  const auto row = testsupport::ReadHorizonsTable("ceres_ephemerides_range.txt").at(0);
  const struct {
    double value;
    const char* title;
  } fields[] = {{e.azimuth, "Azi_(a-app)"}, {e.elevation, "Elev_(a-app)"}, {e.magVis, "APmag"}, {e.r, "r"},
                {e.delta, "delta"},         {e.psAng, "PsAng"},           {e.psAMV, "PsAMV"},  {e.phase, "phi"},
                {e.pabLon, "PAB-LON"},      {e.pabLat, "PAB-LAT"}};
  for (const auto& field : fields) EXPECT_NEAR(field.value, HorizonsNumber(row, field.title), 1e-8) << field.title;
  EXPECT_EQ(e.motionRate, 1.25);
  EXPECT_EQ(e.motionPA, 97.5);
  EXPECT_EQ(e.time, 0) << "the caller sets the time";

  // Without the blank the solar-presence field is empty and not counted: everything moves one
  // token to the left.
  LINE_EPHEMERIS shifted{};
  FillEphemerisFromHorizonsLine(CeresLineInQueryOrder(""), &shifted, t, 48.5, 9.25);
  // The declination token now lands in ra. At the far end the position angle 97.5 lands in
  // motionRate, and motionPA finds no token left and keeps its initial zero.
  EXPECT_NEAR(shifted.ra, 26.78554, 1e-9);
  EXPECT_NEAR(shifted.motionRate, 97.5, 1e-9);
  EXPECT_EQ(shifted.motionPA, 0);
}

TEST(HorizonsReplyLine, MissingTokensLeaveTheirFieldsAndNotAvailableReadsZero) {
  LINE_EPHEMERIS e{};
  // Nonzero marks in two fields that lie beyond the end of the short line below. They must come
  // through untouched, so the reader may not clear the record first.
  e.r = 7;
  e.motionPA = 8;
  FillEphemerisFromHorizonsLine(" 2024-Mar-05 06:07:08.250, , ,n.a.,12.5,", &e, 1709618828.25, 0, 0);
  EXPECT_EQ(e.ra, 0);
  EXPECT_EQ(e.dec, 12.5);
  EXPECT_EQ(e.r, 7);
  EXPECT_EQ(e.motionPA, 8);
  // The Sun and Moon are always computed: a finite altitude within range.
  EXPECT_GE(e.sunAlt, -90);
  EXPECT_LE(e.sunAlt, 90);
  EXPECT_NE(e.moonAz, 0);
}

// The source note in braces and the blanks before it are dropped. A short comet designation before
// a slash is split from the name, while a bracketed one such as C/2020 F3 is taken out from behind
// its name. 1 Ceres (A801 AA) and Mars (499) stay whole, with an empty name.
TEST(HorizonsTargetName, DesignationAndNameByTheReplyForms) {
  struct Case {
    const char* line;
    bool found;
    const char* designation;
    const char* name;
  };
  const Case cases[] = {
      {"Target body name: 1 Ceres (A801 AA)               {source: JPL#48}", true, "1 Ceres (A801 AA)", ""},
      {"Target body name: (1935 UZ)                       {source: JPL#6}", true, "(1935 UZ)", ""},
      {"Target body name: 73P-B/Schwassmann-Wachmann     {source: JPL#K063/2}\r\n", true, "73P-B",
       "Schwassmann-Wachmann"},
      {"Target body name: 29P/Schwassmann-Wachmann 1", true, "29P", "Schwassmann-Wachmann 1"},
      {"Target body name: 12P", true, "12P", ""},
      {"Target body name: 123456789P/Too Long", true, "123456789P/Too Long", ""},
      {"Target body name: NEOWISE (C/2020 F3)            {source: JPL#33}", true, "C/2020 F3", "NEOWISE"},
      {"Target body name: Mars (499)", true, "Mars (499)", ""},
      {"Center body name: Earth (399)", false, "", ""},
  };
  for (const Case& c : cases) {
    // Starting from the opposite of the expected answer proves that the parser writes the flag in
    // both outcomes.
    bool found = !c.found;
    std::string designation, name;
    ParseTargetBodyName(c.line, &found, &designation, &name);
    EXPECT_EQ(found, c.found) << c.line;
    EXPECT_EQ(designation, c.designation) << c.line;
    EXPECT_EQ(name, c.name) << c.line;
  }
}

TEST(HorizonsTargetName, ReplyTargetGoesToTheStoredNameFile) {
  NORVEX_REQUIRE_SHARED_DATA();
  testsupport::ScopedAppData appData;
  // Stale values go in so that the read has to clear all three when there is no file yet.
  bool found = true;
  std::string designation = "x", name = "y";
  ReadStoredCometName(&found, &designation, &name);
  EXPECT_FALSE(found);
  EXPECT_EQ(designation, "");
  EXPECT_EQ(name, "");

  StoreTargetNameFromReply((testsupport::SharedDataDir() / "horizons" / "no_H.txt").string());
  ReadStoredCometName(&found, &designation, &name);
  EXPECT_TRUE(found);
  EXPECT_EQ(designation, "(1935 UZ)");
  EXPECT_EQ(name, "");
  const std::string bytes = testsupport::ReadBinaryFile(appData.File("stored_comet_name.txt"));
  EXPECT_NE(bytes.find("\r\n(1935 UZ)\r\n\r\n"), std::string::npos) << bytes;

  // A reply without a target line and a missing reply leave the file as it is.
  StoreTargetNameFromReply((testsupport::SharedDataDir() / "horizons" / "tlist_error.txt").string());
  StoreTargetNameFromReply(appData.File("missing.txt"));
  ReadStoredCometName(&found, &designation, &name);
  EXPECT_EQ(designation, "(1935 UZ)");

  WriteStoredCometName("C/2020 F3", "NEOWISE");
  ReadStoredCometName(&found, &designation, &name);
  EXPECT_EQ(designation, "C/2020 F3");
  EXPECT_EQ(name, "NEOWISE");
}

TEST(JplInterfaceSettings, FileBytesAndTheSatelliteMode) {
  testsupport::ScopedAppData appData;
  SETTINGS_JPL_INTERFACE settings;
  // Zero differs from the default 3, so the check below shows that a failed load still fills the
  // record.
  settings.targetType = 0;
  EXPECT_FALSE(LoadJPLInterfaceSettings(&settings));
  EXPECT_EQ(settings.targetType, 3) << "defaults without a file";
  JPL_REPLY_OPTIONS options;
  // tleMode is filled in apart from the location and must be right even when the call returns
  // false.
  EXPECT_FALSE(GetObserverLocation(nullptr, &options));
  EXPECT_FALSE(options.tleMode);

  // Version 0x20002, type 4, 572 zero bytes, written by hand.
  std::string bytes("\x02\x00\x02\x00\x04\x00\x00\x00", 8);
  // The record is 580 bytes: version, then type, each four bytes with the low byte first, then the
  // rest. The length 8 above is needed because the literal holds zero bytes that would otherwise
  // end it.
  bytes += std::string(572, '\0');
  testsupport::WriteBinaryFile(appData.File("settings_jpl_interface.dat"), bytes);
  ASSERT_TRUE(LoadJPLInterfaceSettings(&settings));
  EXPECT_EQ(settings.targetType, 4);
  EXPECT_FALSE(GetObserverLocation(nullptr, &options)) << "no observatory";
  EXPECT_TRUE(options.tleMode);
  EXPECT_EQ(options.latitude, 0);

  settings.targetType = 2;
  ASSERT_TRUE(SaveJPLInterfaceSettings(settings));
  // Offset 4 is the low byte of the type, so the saved file must equal the handmade one in
  // everything but that byte.
  bytes[4] = 2;
  EXPECT_EQ(testsupport::ReadBinaryFile(appData.File("settings_jpl_interface.dat")), bytes);

  // Another version keeps the defaults.
  bytes[0] = 1;
  // The version now reads 0x20001. The load must refuse it and also put the type back from 2 to 3.
  testsupport::WriteBinaryFile(appData.File("settings_jpl_interface.dat"), bytes);
  EXPECT_FALSE(LoadJPLInterfaceSettings(&settings));
  EXPECT_EQ(settings.targetType, 3);
}

}  // namespace
