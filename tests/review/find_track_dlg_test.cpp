// The find-track dialogs' logic: both records against hand-written bytes, the sexagesimal and
// decimal OK paths with their signs, and texts that are not numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/little_endian.h"
#include "review/find_track_radec_dlg.h"
#include "review/find_track_xy_dlg.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

using testsupport::ScopedAppData;

// Image 4, RA 22.5 (1h 30m 0s), Dec -12.5 (12 30 0, south).
std::vector<uint8_t> HandWrittenRADec(uint32_t version) {
  // Four version bytes come before a 136-byte record, so "4 + n" is field offset n. The doubles
  // start at 8, which leaves four unused bytes after the image number. Bytes not set here stay
  // zero, and the save must write them as zero too.
  std::vector<uint8_t> b(4 + 136, 0);
  WriteLE<uint32_t>(&b[0], version);
  WriteLE<int32_t>(&b[4], 4);
  WriteLE<double>(&b[4 + 8], 22.5);
  // The decimal value carries its sign, while the degrees further down are stored positive with
  // the south flag in byte 72: -12.5 becomes 12, 30, 0 and 1.
  WriteLE<double>(&b[4 + 16], -12.5);
  WriteLE<double>(&b[4 + 24], 1);
  WriteLE<double>(&b[4 + 32], 30);
  WriteLE<double>(&b[4 + 40], 0);
  WriteLE<double>(&b[4 + 48], 12);
  WriteLE<double>(&b[4 + 56], 30);
  WriteLE<double>(&b[4 + 64], 0);
  b[4 + 72] = 1;
  return b;
}

// Image 2, X 640, Y -3.
std::vector<uint8_t> HandWrittenXY(uint32_t version) {
  // Three adjacent 32-bit integers follow the version, and the remaining 60 bytes are zero.
  std::vector<uint8_t> b(4 + 72, 0);
  WriteLE<uint32_t>(&b[0], version);
  WriteLE<int32_t>(&b[4], 2);
  WriteLE<int32_t>(&b[8], 640);
  WriteLE<int32_t>(&b[12], -3);
  return b;
}

TEST(FindTrackSettings, RADecRecordMatchesHandWrittenBytes) {
  ScopedAppData appData;
  const std::string path = appData.File("settings_find_track_radec.dat");
  testsupport::WriteBytes(path, HandWrittenRADec(0x1FFFF));
  CFindTrackRADECDlg dlg;
  dlg.OnLoad();
  const SETTINGS_FIND_TRACK_RADEC& s = dlg.GetSettings();
  EXPECT_EQ(s.image, 4);
  EXPECT_DOUBLE_EQ(s.ra, 22.5);
  EXPECT_DOUBLE_EQ(s.dec, -12.5);
  EXPECT_EQ(s.decNegative, 1);
  const FIND_TRACK_RADEC_TEXTS t = dlg.ControlTexts();
  EXPECT_EQ(t.image, "4");
  // 22.5 degrees divided by 15 is 1.5 hours, hence 1h 30m. Joining the fields lets one comparison
  // cover all three.
  EXPECT_EQ(t.raHours + "|" + t.raMinutes + "|" + t.raSeconds, "1|30|0.000");
  EXPECT_EQ(t.decDegrees + "|" + t.decMinutes + "|" + t.decSeconds, "-12|30|0.000");
  EXPECT_EQ(t.raDecimal + "|" + t.decDecimal, "22.500000|-12.500000");

  // The decimal OK of the same values writes the same bytes back.
  std::filesystem::remove(path);
  // The old file was removed, so the bytes compared below can only come from this save, which
  // splits the decimals into parts again.
  dlg.OnOKDecimal(t);
  EXPECT_EQ(testsupport::ReadBytes(path), HandWrittenRADec(0x1FFFF));
}

TEST(FindTrackSettings, XYRecordMatchesHandWrittenBytes) {
  ScopedAppData appData;
  const std::string path = appData.File("settings_find_track_xy.dat");
  testsupport::WriteBytes(path, HandWrittenXY(0x1FFFF));
  CFindTrackXYDlg dlg;
  dlg.OnLoad();
  const FIND_TRACK_XY_TEXTS t = dlg.ControlTexts();
  EXPECT_EQ(t.image + "|" + t.x + "|" + t.y, "2|640|-3");
  std::filesystem::remove(path);
  dlg.OnOK(t);
  EXPECT_EQ(testsupport::ReadBytes(path), HandWrittenXY(0x1FFFF));
}

// A version above or below the expected one and a record cut to 100 bytes are all refused. The
// defaults then stand: image 1 and zero coordinates.
TEST(FindTrackSettings, ForeignOrShortFilesKeepTheDefaults) {
  ScopedAppData appData;
  std::vector<uint8_t> shortRADec = HandWrittenRADec(0x1FFFF);
  shortRADec.resize(4 + 100);
  for (const auto& bytes : {HandWrittenRADec(0x20000), shortRADec}) {
    testsupport::WriteBytes(appData.File("settings_find_track_radec.dat"), bytes);
    CFindTrackRADECDlg dlg;
    dlg.OnLoad();
    EXPECT_EQ(dlg.GetSettings().image, 1);
    EXPECT_EQ(dlg.GetSettings().dec, 0);
  }
  testsupport::WriteBytes(appData.File("settings_find_track_xy.dat"), HandWrittenXY(0x10000));
  CFindTrackXYDlg xy;
  xy.OnLoad();
  EXPECT_EQ(xy.GetSettings().image, 1);
  EXPECT_EQ(xy.GetSettings().x, 0);
}

// The number -0 does not compare below zero, so the sign has to come from the text. With 30
// minutes it gives -0.5, and 23h 30m gives 23.5 * 15 = 352.5.
TEST(FindTrackRADec, SexagesimalInputKeepsTheMinusBeforeZeroDegrees) {
  ScopedAppData appData;
  {
    CFindTrackRADECDlg dlg;
    dlg.OnLoad();
    FIND_TRACK_RADEC_TEXTS t = dlg.ControlTexts();
    t.image = "3";
    t.raHours = "23";
    t.raMinutes = "30";
    t.raSeconds = "0";
    t.decDegrees = "-0";
    t.decMinutes = "30";
    t.decSeconds = "0";
    dlg.OnOKSexagesimal(t);
    EXPECT_DOUBLE_EQ(dlg.GetSettings().dec, -0.5);
    EXPECT_DOUBLE_EQ(dlg.GetSettings().ra, 352.5);
    EXPECT_EQ(dlg.GetSettings().decNegative, 1);
  }
  // A second dialog reads what the first one saved. Its "-0" can come only from the stored south
  // flag, as the degrees are zero.
  CFindTrackRADECDlg next;
  next.OnLoad();
  EXPECT_EQ(next.GetSettings().image, 3);
  EXPECT_EQ(next.ControlTexts().decDegrees, "-0");
  EXPECT_DOUBLE_EQ(next.GetSettings().dec, -0.5);
}

// The sign is taken off before the split: -0.25 gives 0 degrees, 0.25 * 60 = 15 minutes and flag
// 1. The right ascension 187.5 / 15 = 12.5 gives 12h 30m in each case.
TEST(FindTrackRADec, DecimalInputSplitsIntoPositiveDegreesAndTheSouthFlag) {
  ScopedAppData appData;
  struct Case {
    const char* dec;
    double degrees, minutes;
    int negative;
  } cases[] = {{"-12.5", 12, 30, 1}, {"-0.25", 0, 15, 1}, {"45.75", 45, 45, 0}};
  for (const Case& c : cases) {
    CFindTrackRADECDlg dlg;
    FIND_TRACK_RADEC_TEXTS t = dlg.ControlTexts();
    t.raDecimal = "187.5";
    t.decDecimal = c.dec;
    dlg.OnOKDecimal(t);
    const SETTINGS_FIND_TRACK_RADEC& s = dlg.GetSettings();
    EXPECT_DOUBLE_EQ(s.decDegrees, c.degrees) << c.dec;
    EXPECT_DOUBLE_EQ(s.decMinutes, c.minutes) << c.dec;
    // Seconds are what remains after degrees and minutes are taken out, so a tiny rounding error
    // is allowed.
    EXPECT_NEAR(s.decSeconds, 0, 1e-9) << c.dec;
    EXPECT_EQ(s.decNegative, c.negative) << c.dec;
    EXPECT_DOUBLE_EQ(s.raHours, 12) << c.dec;
    EXPECT_DOUBLE_EQ(s.raMinutes, 30) << c.dec;
  }
}

// The default image is 1, so reading 0 shows that the bad text was really converted and the old
// value was not kept.
TEST(FindTrackDialogs, ImageTextThatIsNoNumberReadsZero) {
  ScopedAppData appData;
  for (const char* text : {"abc", "", " x12"}) {
    CFindTrackRADECDlg radec;
    FIND_TRACK_RADEC_TEXTS t = radec.ControlTexts();
    t.image = text;
    radec.OnOKSexagesimal(t);
    EXPECT_EQ(radec.GetSettings().image, 0) << text;
    CFindTrackXYDlg xy;
    xy.OnOK({text, "5", "6"});
    EXPECT_EQ(xy.GetSettings().image, 0) << text;
    // A bad image text does not stop the other fields from being taken.
    EXPECT_EQ(xy.GetSettings().x, 5);
  }
}

}  // namespace
