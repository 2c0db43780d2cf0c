// The calculators' settings files against bytes laid out by hand: each record read at its offsets,
// written back after a calculation, another version word or a missing file giving the defaults,
// short files filling only what they hold, and a refused calculation leaving the file alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "calculators/calc_airmass_dlg.h"
#include "calculators/calc_alt_az_dlg.h"
#include "calculators/calc_date_dlg.h"
#include "calculators/calc_designation_dlg.h"
#include "calculators/calc_exp_time_dlg.h"
#include "calculators/calc_sexagesimal_dlg.h"
#include "calculators/calc_speed_dlg.h"
#include "calculators/calc_velocity_dlg.h"
#include "calculators/fake_calc_view.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

using calctest::FakeCalcView;
using testsupport::PutBytesAt;

// A record file: the version word followed by `size` zero bytes.
std::vector<uint8_t> Record(uint32_t version, size_t size) {
  // The size counts only the payload, which is why the tests write their offsets as 4 + n. Since
  // everything starts as zero, a test sets just the values it needs and can still compare the
  // whole file, padding included.
  std::vector<uint8_t> bytes(4 + size, 0);
  PutBytesAt(bytes, 0, version);
  return bytes;
}

// The dialogs and these tests meet only through the files in the scoped data folder and the texts
// and checks of the view, so a test can write a file first and let InitDialog read it.
class CalcRecordsTest : public ::testing::Test {
 protected:
  // This only builds the path; the file need not exist, which the tests for missing files rely on.
  std::filesystem::path File(const char* name) const { return appData_.File(name); }
  testsupport::ScopedAppData appData_;
  FakeCalcView view_;
};

TEST_F(CalcRecordsTest, AirmassRecordAndRefusedAltitude) {
  std::vector<uint8_t> bytes = Record(0x1FFFF, 8);
  // 30 differs from the default altitude of 0, so the text shown after InitDialog proves that the
  // file was read.
  PutBytesAt(bytes, 4, 30.0);
  testsupport::WriteBytes(File("settings_calc_airmass.dat"), bytes);
  CCalcAirmassDlg dlg(&view_);
  dlg.InitDialog();
  EXPECT_EQ(view_.texts[CCalcAirmassDlg::kAltitude], "30.000000");

  view_.texts[CCalcAirmassDlg::kAltitude] = "45";
  dlg.OnCalculate();
  // The input buffer is patched into the expected file. Comparing all the bytes also catches a
  // changed version word or length.
  PutBytesAt(bytes, 4, 45.0);
  EXPECT_EQ(testsupport::ReadBytes(File("settings_calc_airmass.dat")), bytes);

  // The recorder has to exist before OnCalculate runs, so that the alert is captured.
  testsupport::RecordingMessageBox alerts;
  view_.texts[CCalcAirmassDlg::kAltitude] = "-1";
  view_.texts[CCalcAirmassDlg::kAirmass] = "before";
  dlg.OnCalculate();
  // The lines below read the first alert by index, so the test must stop if there is none.
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.caption, "Error");
  EXPECT_EQ(alerts.Alerts()[0].request.text, "Object altitude must be >= 0 degrees");
  EXPECT_EQ(alerts.Alerts()[0].request.style, MessageBoxStyle::kCritical);
  // The marker text shows that a refused altitude returns before any result is written to the
  // view.
  EXPECT_EQ(view_.texts[CCalcAirmassDlg::kAirmass], "before");
  EXPECT_EQ(testsupport::ReadBytes(File("settings_calc_airmass.dat")), bytes) << "the file keeps 45";
}

TEST_F(CalcRecordsTest, ExposureTimeRecord) {
  // Only the first four doubles of the 88 bytes are set. The remaining 56 bytes are zero and must
  // come back as zero when OnRefresh writes the record.
  std::vector<uint8_t> bytes = Record(0x1FFFF, 88);
  PutBytesAt(bytes, 4 + 0, 2.0);
  PutBytesAt(bytes, 4 + 8, 1.25);
  PutBytesAt(bytes, 4 + 16, 3.0);
  PutBytesAt(bytes, 4 + 24, 6.0);
  testsupport::WriteBytes(File("settings_calc_exptime2.dat"), bytes);
  CCalcExpTimeDlg dlg(&view_, nullptr);
  dlg.InitDialog();
  EXPECT_EQ(view_.texts[CCalcExpTimeDlg::kPlateScale], "2.000");
  EXPECT_EQ(view_.texts[CCalcExpTimeDlg::kSpeed], "1.250");
  EXPECT_EQ(view_.texts[CCalcExpTimeDlg::kMaxStreak], "3.0");
  EXPECT_EQ(view_.texts[CCalcExpTimeDlg::kMinMovement], "6.0");

  view_.texts[CCalcExpTimeDlg::kSpeed] = "0.75";
  dlg.OnRefresh();
  // One field was edited, so one double at payload offset 8 may change; the plate scale, streak
  // and movement pass through their shown texts without losing anything.
  PutBytesAt(bytes, 4 + 8, 0.75);
  EXPECT_EQ(testsupport::ReadBytes(File("settings_calc_exptime2.dat")), bytes);
}

TEST_F(CalcRecordsTest, VelocityRecordAndShortFile) {
  // The payload is two doubles, a flag byte padded to eight bytes, then four doubles: 16 + 8 + 32
  // = 56.
  std::vector<uint8_t> bytes = Record(0x1FFFF, 56);
  PutBytesAt(bytes, 4 + 0, 1.5);
  PutBytesAt(bytes, 4 + 8, 12.0);
  // The flag takes a single byte at offset 16; the seven bytes up to the next double at 24 are
  // padding and stay zero.
  bytes[4 + 16] = 1;
  PutBytesAt(bytes, 4 + 24, 2.0);
  PutBytesAt(bytes, 4 + 32, 90.0);
  PutBytesAt(bytes, 4 + 40, 7.0);
  PutBytesAt(bytes, 4 + 48, 8.0);
  testsupport::WriteBytes(File("settings_calc_velocity.dat"), bytes);
  CCalcVelocityDlg dlg(&view_);
  dlg.InitDialog();
  EXPECT_TRUE(view_.checks[CCalcVelocityDlg::kFlipped]);
  EXPECT_EQ(view_.texts[CCalcVelocityDlg::kPlateScale], "1.500000");
  EXPECT_EQ(view_.texts[CCalcVelocityDlg::kSensorAngle], "12.000000");
  EXPECT_EQ(view_.texts[CCalcVelocityDlg::kSpeed], "2.000000");
  EXPECT_EQ(view_.texts[CCalcVelocityDlg::kObjectAngle], "90.000000");
  EXPECT_EQ(view_.texts[CCalcVelocityDlg::kXEntry], "7.000000");
  EXPECT_EQ(view_.texts[CCalcVelocityDlg::kYEntry], "8.000000");

  // The flag changes in memory only; the next calculation writes it.
  dlg.OnChkFlipped();
  EXPECT_EQ(testsupport::ReadBytes(File("settings_calc_velocity.dat")), bytes);
  // The calculation saves the whole record, yet the flag is the one byte that may differ from the
  // file read at the start.
  dlg.OnCalcSpeed();
  bytes[4 + 16] = 0;
  EXPECT_EQ(testsupport::ReadBytes(File("settings_calc_velocity.dat")), bytes);

  // A file holding only the first 16 bytes of the record replaces those two values only.
  bytes.resize(4 + 16);
  testsupport::WriteBytes(File("settings_calc_velocity.dat"), bytes);
  // A short payload with the right version word still counts as loaded, so the result is true.
  EXPECT_TRUE(dlg.LoadSettings());
  EXPECT_EQ(dlg.GetSettings().plateScale, 1.5);
  EXPECT_EQ(dlg.GetSettings().sensorAngle, 12.0);
  EXPECT_EQ(dlg.GetSettings().flipped, 0);
  // The dialog held 90 from the earlier load. Getting 235 back shows that loading starts from the
  // defaults and then lays the bytes of the file over them, instead of keeping old values.
  EXPECT_EQ(dlg.GetSettings().objectAngle, 235.0);
}

TEST_F(CalcRecordsTest, DateRecord) {
  // The 104 bytes are five 32-bit integers, four bytes of padding so that the second starts at 24,
  // two integers at 32 and 36, and eight doubles from 40: 40 + 64 = 104.
  std::vector<uint8_t> bytes = Record(0x20001, 104);
  const int32_t ints[5] = {2001, 2, 3, 4, 5};
  for (int i = 0; i < 5; ++i) PutBytesAt(bytes, 4 + 4 * i, ints[i]);
  PutBytesAt(bytes, 4 + 24, 6.5);
  PutBytesAt(bytes, 4 + 32, int32_t{1999});
  PutBytesAt(bytes, 4 + 36, int32_t{12});
  // These follow the order decimal day, Julian date, RA, Dec, Sun distance, Sun RA, Sun Dec,
  // heliocentric date. The dates deliberately disagree: the regular fields say February 2001 while
  // 2451544.5 is the start of 2000, so a dialog that recalculated on loading would fail.
  const double doubles[8] = {31.25, 2451544.5, 10.0, -20.0, 0.98, 280.0, -23.0, 2451544.49};
  for (int i = 0; i < 8; ++i) PutBytesAt(bytes, 4 + 40 + 8 * i, doubles[i]);
  testsupport::WriteBytes(File("settings_calc_date.dat"), bytes);
  CCalcDateDlg dlg(&view_);
  dlg.InitDialog();
  using D = CCalcDateDlg;
  // The hour and minute are shown with two digits, the month and day without padding, and the
  // doubles with six decimals.
  const std::pair<int, const char*> shown[] = {
      {D::kYear, "2001"},        {D::kMonth, "2"},          {D::kDay, "3"},           {D::kHour, "04"},
      {D::kMinute, "05"},        {D::kSecond, "6.500000"},  {D::kDecYear, "1999"},    {D::kDecMonth, "12"},
      {D::kDecDay, "31.250000"}, {D::kJD, "2451544.500000"}, {D::kRA, "10.000000"},   {D::kDec, "-20.000000"},
      {D::kSunDistance, "0.980000"}, {D::kSunRA, "280.000000"}, {D::kSunDec, "-23.000000"},
      {D::kHJD, "2451544.490000"}};
  for (const auto& [field, text] : shown) EXPECT_EQ(view_.texts[field], text) << "field " << field;

  // Another version word: the defaults.
  PutBytesAt(bytes, 0, uint32_t{0x20000});
  testsupport::WriteBytes(File("settings_calc_date.dat"), bytes);
  // The same dialog still holds the year 2001 from the first load, so the defaults below also show
  // that a refused file resets the settings.
  EXPECT_FALSE(dlg.LoadSettings());
  EXPECT_EQ(dlg.GetSettings().year, 2022);
  EXPECT_EQ(dlg.GetSettings().decDay, 3.14159265);
  EXPECT_EQ(dlg.GetSettings().ra, 279.2347348);
}

TEST_F(CalcRecordsTest, AltAzRecordWrittenAfterCalculation) {
  CCalcAltAzDlg dlg(&view_);
  dlg.InitDialog();
  using D = CCalcAltAzDlg;
  // No file has been written yet, so these are the built-in defaults: west, north and second 26.
  EXPECT_TRUE(view_.checks[D::kWest]);
  EXPECT_FALSE(view_.checks[D::kEast]);
  EXPECT_TRUE(view_.checks[D::kNorth]);
  EXPECT_FALSE(view_.checks[D::kSouth]);
  EXPECT_EQ(view_.texts[D::kSecond], "26");
  view_.texts[D::kLongitude] = "71.5";
  view_.texts[D::kLatitude] = "33.25";
  view_.texts[D::kRA] = "120";
  view_.texts[D::kDec] = "-5.5";
  const char* when[6] = {"2024", "7", "9", "22", "41", "3"};
  // As in the date dialog, the six ids from kYear to the second must be consecutive.
  for (int i = 0; i < 6; ++i) view_.texts[D::kYear + i] = when[i];
  // Each call must set its own box and clear the opposite one, which the checks below confirm
  // before anything is calculated.
  dlg.OnEast();
  dlg.OnSouth();
  EXPECT_FALSE(std::filesystem::exists(File("settings_calc_altaz.dat"))) << "the boxes alone save nothing";
  EXPECT_TRUE(view_.checks[D::kEast]);
  EXPECT_FALSE(view_.checks[D::kWest]);
  EXPECT_TRUE(view_.checks[D::kSouth]);
  dlg.OnCalculate();

  // Four doubles fill the first 32 bytes, two flag bytes and two of padding follow, and six
  // integers run from 36 to 60. Four more bytes of padding round the record up to 64.
  std::vector<uint8_t> bytes = Record(0x20005, 64);
  PutBytesAt(bytes, 4 + 0, 71.5);
  PutBytesAt(bytes, 4 + 8, 33.25);
  PutBytesAt(bytes, 4 + 16, 120.0);
  PutBytesAt(bytes, 4 + 24, -5.5);
  // East is stored as 1 at offset 32, and south as 0 at offset 33, the byte that holds 1 for
  // north.
  bytes[4 + 32] = 1;
  bytes[4 + 33] = 0;
  const int32_t ints[6] = {2024, 7, 9, 22, 41, 3};
  for (int i = 0; i < 6; ++i) PutBytesAt(bytes, 4 + 36 + 4 * i, ints[i]);
  EXPECT_EQ(testsupport::ReadBytes(File("settings_calc_altaz.dat")), bytes);

  // Read back by a new window.
  FakeCalcView again;
  CCalcAltAzDlg reopened(&again);
  reopened.InitDialog();
  EXPECT_TRUE(again.checks[D::kEast]);
  EXPECT_TRUE(again.checks[D::kSouth]);
  EXPECT_EQ(again.texts[D::kLatitude], "33.250000");
  EXPECT_EQ(again.texts[D::kMinute], "41");
}

// The record is four text fields of 256 bytes each: packed designation, readable designation,
// packed number and readable number, at 0, 256, 512 and 768.
TEST_F(CalcRecordsTest, DesignationRecordSavesAll1024Bytes) {
  CCalcDesignationDlg dlg(&view_);
  dlg.InitDialog();
  using D = CCalcDesignationDlg;
  EXPECT_EQ(view_.texts[D::kPacked], "CK21J010");
  EXPECT_EQ(view_.texts[D::kReadable], "C/2021 J1");
  // A leading letter in a packed number stands for the ten-thousands: D is 13, so D4034 reads
  // 134034.
  EXPECT_EQ(view_.texts[D::kPackedNumber], "D4034");
  EXPECT_EQ(view_.texts[D::kReadableNumber], "134034");
  view_.texts[D::kReadable] = "2007 TA418";
  view_.texts[D::kReadableNumber] = "12a";
  dlg.OnPack();
  // K07 is 2007, T is the half-month, and the count 41 before the 8 becomes f, since a stands for
  // 36. The second letter A moves to the end.
  EXPECT_EQ(view_.texts[D::kPacked], "K07Tf8A");
  EXPECT_EQ(view_.texts[D::kPackedNumber], "") << "12a cannot be packed";

  std::vector<uint8_t> bytes = Record(0x1FFFF, 1024);
  // The copies leave out the NUL because the zero fill supplies it. The defaults were longer in
  // places, CK21J010 against K07Tf8A, so the comparison also requires the tail of each field to be
  // zero, with no leftover characters.
  std::memcpy(&bytes[4 + 0], "K07Tf8A", 7);
  std::memcpy(&bytes[4 + 256], "2007 TA418", 10);
  std::memcpy(&bytes[4 + 768], "12a", 3);
  EXPECT_EQ(testsupport::ReadBytes(File("settings_calc_designation.dat")), bytes);

  // A file whose texts fill their fields without a NUL is read terminated.
  std::memset(&bytes[4], 'A', 1024);
  testsupport::WriteBytes(File("settings_calc_designation.dat"), bytes);
  EXPECT_TRUE(dlg.LoadSettings());
  // Of the 256 bytes in a field, the last has to become the NUL, which leaves 255 characters.
  EXPECT_EQ(std::string(dlg.GetSettings().packed), std::string(255, 'A'));
  EXPECT_EQ(std::string(dlg.GetSettings().readableNumber), std::string(255, 'A'));
}

// A file of the right size whose version word is another (every byte 0x40 after it) or that holds
// only part of its version word leaves every record at its defaults.
TEST_F(CalcRecordsTest, AnotherVersionGivesTheDefaults) {
  struct Case {
    const char* file;
    uint32_t version;
    size_t size;
    std::function<bool(std::string&)> loadAndDescribe;  // LoadSettings, then the record's first values
    std::string defaults;
  };
  // Each function builds a new dialog, so its values come from the defaults or the file, never
  // from an earlier load. They use LoadSettings directly, without InitDialog.
  const Case cases[] = {
      {"settings_calc_airmass.dat", 0x1FFFF, 8,
       [this](std::string& out) {
         CCalcAirmassDlg d(&view_);
         const bool ok = d.LoadSettings();
         out = std::to_string(d.GetSettings().altitude);
         return ok;
       },
       "0.000000"},
      {"settings_calc_exptime2.dat", 0x1FFFF, 88,
       [this](std::string& out) {
         CCalcExpTimeDlg d(&view_, nullptr);
         const bool ok = d.LoadSettings();
         out = std::to_string(d.GetSettings().plateScale) + " " + std::to_string(d.GetSettings().minMovement);
         return ok;
       },
       "1.650000 5.000000"},
      {"settings_calc_velocity.dat", 0x1FFFF, 56,
       [this](std::string& out) {
         CCalcVelocityDlg d(&view_);
         const bool ok = d.LoadSettings();
         out = std::to_string(d.GetSettings().objectAngle) + " " + std::to_string(d.GetSettings().flipped);
         return ok;
       },
       "235.000000 0"},
      {"settings_calc_date.dat", 0x20001, 104,
       [this](std::string& out) {
         CCalcDateDlg d(&view_);
         const bool ok = d.LoadSettings();
         out = std::to_string(d.GetSettings().year) + " " + std::to_string(d.GetSettings().hjd);
         return ok;
       },
       "2022 2460000.000000"},
      {"settings_calc_designation.dat", 0x1FFFF, 1024,
       [this](std::string& out) {
         CCalcDesignationDlg d(&view_);
         const bool ok = d.LoadSettings();
         out = std::string(d.GetSettings().packed) + " " + d.GetSettings().readableNumber;
         return ok;
       },
       "CK21J010 134034"},
      {"settings_calc_altaz.dat", 0x20005, 64,
       [this](std::string& out) {
         CCalcAltAzDlg d(&view_);
         const bool ok = d.LoadSettings();
         out = std::to_string(d.GetSettings().north) + " " + std::to_string(d.GetSettings().second);
         return ok;
       },
       "1 26"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string values;
    // The steps of this loop depend on their order: the missing file has to be tried before the
    // first write, and each later step overwrites the file of the one before.
    EXPECT_FALSE(c.loadAndDescribe(values)) << "no file";
    EXPECT_EQ(values, c.defaults);
    // The fill byte gives values unlike the defaults: about 32.5 as a double, 1077952576 as a
    // 32-bit integer, 64 as a flag byte and @ as a character. If a refused payload leaked into the
    // settings, the comparison would show it.
    std::vector<uint8_t> bytes(4 + c.size, 0x40);
    PutBytesAt(bytes, 0, c.version + 1);
    testsupport::WriteBytes(File(c.file), bytes);
    EXPECT_FALSE(c.loadAndDescribe(values)) << "another version";
    EXPECT_EQ(values, c.defaults);
    // Two bytes cannot fill the four-byte version word, so there is no version to compare.
    testsupport::WriteBytes(File(c.file), {0xFF, 0xFF});
    EXPECT_FALSE(c.loadAndDescribe(values)) << "a cut version word";
    EXPECT_EQ(values, c.defaults);
    // The same payload now gets the right version word and must load. This shows that the refusals
    // above came from the version word and not from the payload.
    PutBytesAt(bytes, 0, c.version);
    testsupport::WriteBytes(File(c.file), bytes);
    EXPECT_TRUE(c.loadAndDescribe(values)) << "the right version";
    EXPECT_NE(values, c.defaults);
  }
}

TEST_F(CalcRecordsTest, BareFilesFillTheirLeadingValues) {
  // These two files have no version word, so the first double sits at offset 0. Both get the same
  // 16 bytes, and each dialog reads them as its own first two values.
  std::vector<uint8_t> bytes(16, 0);
  PutBytesAt(bytes, 0, 18.0);
  PutBytesAt(bytes, 8, 36.0);
  testsupport::WriteBytes(File("calc_decimal_conversion.dat"), bytes);
  testsupport::WriteBytes(File("calc_speed_obs_conf.dat"), bytes);

  CCalcSexagesimalDlg sexagesimal(&view_);
  sexagesimal.InitDialog();
  EXPECT_EQ(view_.texts[CCalcSexagesimalDlg::kRAHours], "18");
  EXPECT_EQ(view_.texts[CCalcSexagesimalDlg::kRAMinutes], "36");
  // The file ends after two doubles, so the remaining values stay at zero.
  EXPECT_EQ(view_.texts[CCalcSexagesimalDlg::kRASeconds], "0.000");
  EXPECT_EQ(view_.texts[CCalcSexagesimalDlg::kDecSeconds], "0.00");

  FakeCalcView speedView;
  CCalcSpeedDlg speed(&speedView);
  speed.InitDialog();
  EXPECT_EQ(speedView.texts[CCalcSpeedDlg::kFirst + CCalcSpeedDlg::kYear], "18");
  // 36 is no valid month, but it is shown as stored: loading does not check ranges.
  EXPECT_EQ(speedView.texts[CCalcSpeedDlg::kFirst + CCalcSpeedDlg::kMonth], "36");
  EXPECT_EQ(speedView.texts[CCalcSpeedDlg::kFirst + CCalcSpeedDlg::kDay], "0.000000");
  EXPECT_EQ(speedView.texts[CCalcSpeedDlg::kSecond + CCalcSpeedDlg::kYear], "0");

  // After a conversion the nine values are written in their file order.
  view_.texts[CCalcSexagesimalDlg::kRADecimal2] = "15";
  view_.texts[CCalcSexagesimalDlg::kDecDecimal2] = "-0.5";
  sexagesimal.OnConvert_DecimalToSexagesimal();
  // Nine doubles make 72 bytes: three RA parts, three Dec parts, then the RA in hours, the RA in
  // degrees and the Dec. 15 degrees is 1 hour, and -0.5 degrees splits into 0 degrees and 30
  // minutes.
  std::vector<uint8_t> expected(72, 0);
  PutBytesAt(expected, 0, 1.0);            // RA hours
  PutBytesAt(expected, 32, 30.0);          // Dec minutes
  PutBytesAt(expected, 48, 1.0);           // RA decimal hours
  PutBytesAt(expected, 56, 15.0);          // RA decimal degrees
  PutBytesAt(expected, 64, -0.5);          // Dec
  std::vector<uint8_t> written = testsupport::ReadBytes(File("calc_decimal_conversion.dat"));
  // The next line writes to byte 31 directly, so a shorter file must end the test first.
  ASSERT_EQ(written.size(), 72u);
  // Byte 31 is the top byte of the little-endian double at offset 24, and its highest bit is the
  // sign. Clearing that bit turns -0 into +0, whose bytes are all zero as expected.
  written[24 + 7] &= 0x7F;  // the Dec degrees of -0.5 split as -0: compare the magnitude
  EXPECT_EQ(written, expected);
}

}  // namespace
