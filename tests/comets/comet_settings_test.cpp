// The two comet settings records against hand-laid bytes: defaults, the 0x20017 conversion,
// foreign files, and the aperture radii and lock the photometry derives from them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "comets/settings_comet_icq.h"
#include "comets/settings_comet_photometry.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

using testsupport::PutBytesAt;

class CometSettingsTest : public ::testing::Test {
 protected:
  testsupport::ScopedAppData appData_;
};

// Lays out a settings file as a four-byte version followed by the body. Offsets in the tests count
// from the body, so body offset 512 is byte 516 of the file.
std::vector<uint8_t> WithVersion(uint32_t version, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> bytes(4);
  PutBytesAt(bytes, 0, version);
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

TEST_F(CometSettingsTest, PhotometryRecordFromHandLaidBytes) {
  // The zero fill ends the strings, which are copied without their terminators. Each name has 256
  // bytes, which puts the first number at 512.
  std::vector<uint8_t> body(664, 0);
  std::memcpy(&body[0], "C/2020 F3", 9);
  std::memcpy(&body[256], "NEOWISE", 7);
  PutBytesAt(body, 512, 0.69);
  PutBytesAt(body, 520, 0.31);
  // The three sizes add up outwards before the scale factor applies. Index 3 at offset 592 means
  // factor 5: 30 x 5 = 150, (30 + 10) x 5 = 200 and (30 + 10 + 40) x 5 = 400.
  PutBytesAt(body, 552, 30.0);
  PutBytesAt(body, 560, 10.0);
  PutBytesAt(body, 568, 40.0);
  PutBytesAt(body, 580, int32_t{2});
  PutBytesAt(body, 588, int32_t{101});
  PutBytesAt(body, 592, int32_t{3});
  body[604] = 0;
  body[605] = 1;
  body[640] = 1;
  testsupport::WriteBytes(appData_.File(kCometPhotometrySettingsFile), WithVersion(0x20018, body));

  SETTINGS_COMET_PHOTOMETRY s;
  ASSERT_TRUE(LoadCometPhotometrySettings(&s));
  EXPECT_STREQ(s.cometName, "C/2020 F3");
  EXPECT_STREQ(s.longName, "NEOWISE");
  EXPECT_EQ(s.deltaAU, 0.69);
  EXPECT_EQ(s.rAU, 0.31);
  EXPECT_EQ(s.extinctionUse, 2);
  EXPECT_EQ(s.units, 101);
  EXPECT_EQ(s.displayAperture, 0);
  EXPECT_EQ(s.lockAspect, 1);
  // Factor 5: R_coma 150, R_dead 200, R_sky 400.
  EXPECT_EQ(CometComaRadius(s), 150.0);
  EXPECT_EQ(CometDeadZoneRadius(s), 200.0);
  EXPECT_EQ(CometSkyRadius(s), 400.0);

  // Saving writes the same bytes back.
  ASSERT_TRUE(SaveCometPhotometrySettings(s));
  // The comparison takes in the version and all 664 body bytes, so fields without a check of their
  // own must survive the round trip too.
  EXPECT_EQ(testsupport::ReadBytes(appData_.File(kCometPhotometrySettingsFile)), WithVersion(0x20018, body));
}

TEST_F(CometSettingsTest, PhotometryOldLayoutIsConvertedAndForeignFilesKeepDefaults) {
  // The 0x20017 body has one 256-byte name where the newer one has two, so it is 256 bytes shorter
  // (664 - 256 = 408) and the fields set here lie 256 lower: deltaAU at 256 instead of 512.
  std::vector<uint8_t> body(408, 0);
  std::memcpy(&body[0], "C/1995 O1", 9);
  PutBytesAt(body, 256, 1.5);     // deltaAU
  PutBytesAt(body, 264, 0.9);     // rAU
  PutBytesAt(body, 296, 12.0);    // coma
  PutBytesAt(body, 324, int32_t{2});   // extinctionUse
  PutBytesAt(body, 336, int32_t{7});   // scaleFactorIndex
  PutBytesAt(body, 340, int32_t{1});   // skyMethod
  body[348] = 0;
  body[349] = 1;
  const std::string path = appData_.File(kCometPhotometrySettingsFile);
  testsupport::WriteBytes(path, WithVersion(0x20017, body));
  SETTINGS_COMET_PHOTOMETRY s;
  ASSERT_TRUE(LoadCometPhotometrySettings(&s));
  // The old name is not carried over: the file holds "C/1995 O1", yet both names come out empty.
  EXPECT_STREQ(s.cometName, "");
  EXPECT_STREQ(s.longName, "");
  EXPECT_EQ(s.deltaAU, 1.5);
  EXPECT_EQ(s.rAU, 0.9);
  EXPECT_EQ(s.coma, 12.0);
  EXPECT_EQ(s.extinctionUse, 2);
  EXPECT_EQ(s.skyMethod, 1);
  EXPECT_EQ(s.displayAperture, 0);
  EXPECT_EQ(s.displayText, 1);
  EXPECT_EQ(s.lockAspect, 0);
  EXPECT_EQ(CometComaRadius(s), 600.0);  // index 7: factor 50

  const SETTINGS_COMET_PHOTOMETRY defaults = MakeDefaultCometPhotometrySettings();
  // Three ways to be refused: a later version with a body of full size, the current version with
  // the shorter old body, and a file too short to hold even the version.
  for (const auto& bytes : {WithVersion(0x20019, std::vector<uint8_t>(664, 7)), WithVersion(0x20018, body),
                            std::vector<uint8_t>{1, 2}}) {
    testsupport::WriteBytes(path, bytes);
    EXPECT_FALSE(LoadCometPhotometrySettings(&s));
    // s still holds the converted values on the first pass, so a failed load must overwrite it
    // with defaults. memcmp compares padding as well, so the two records must match byte for byte.
    EXPECT_EQ(std::memcmp(&s, &defaults, sizeof s), 0);
  }
  EXPECT_EQ(defaults.coma, 50.0);
  EXPECT_EQ(defaults.reservedSunMag, -27.09);
  EXPECT_EQ(defaults.units, 100);
}

TEST_F(CometSettingsTest, ScaleFactorsAndLockAspect) {
  const double factors[] = {1, 2, 3, 5, 10, 20, 40, 50};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(CometScaleFactor(i), factors[i]);
  // An index outside 0 to 7 falls back to factor 1 instead of reading past the table.
  EXPECT_EQ(CometScaleFactor(8), 1.0);
  EXPECT_EQ(CometScaleFactor(-1), 1.0);

  SETTINGS_COMET_PHOTOMETRY s = MakeDefaultCometPhotometrySettings();
  s.lockAspect = 1;
  s.coma = 30;
  // The second argument names the size that was edited, and the other two follow in the ratio 3 :
  // 1 : 4. With 0 the coma leads: 30 gives a dead zone of 10 and a sky annulus of 40.
  ApplyLockAspect(&s, 0);
  EXPECT_EQ(s.deadZone, 10.0);
  EXPECT_EQ(s.skyAnnulus, 40.0);
  s = MakeDefaultCometPhotometrySettings();
  s.lockAspect = 1;
  s.skyAnnulus = 40;
  // With 2 the sky annulus leads, and 40 gives back 30 and 10.
  ApplyLockAspect(&s, 2);
  EXPECT_EQ(s.coma, 30.0);
  EXPECT_EQ(s.deadZone, 10.0);
  // With the lock off the call changes nothing: a coma of 7 leaves the dead zone at the 10 set
  // above.
  s.lockAspect = 0;
  s.coma = 7;
  ApplyLockAspect(&s, 0);
  EXPECT_EQ(s.deadZone, 10.0);
}

TEST_F(CometSettingsTest, ICQRecordFromHandLaidBytes) {
  SETTINGS_COMET_ICQ s;
  // No file exists yet, so the load reports false but still fills the record with the defaults
  // checked next.
  EXPECT_FALSE(LoadCometICQSettings(&s));
  EXPECT_STREQ(s.method, "C");
  EXPECT_STREQ(s.telescope, "L");
  EXPECT_STREQ(s.camera, "ZMP");
  EXPECT_STREQ(s.chip, "IMX");
  EXPECT_EQ(s.calibration, 0);

  // The five texts come first, in slots of 32 bytes each: observer, method, telescope, camera and
  // chip.
  std::vector<uint8_t> body(224, 0);
  std::memcpy(&body[0], "KAC02", 5);
  std::memcpy(&body[32], "S", 1);
  std::memcpy(&body[64], "R", 1);
  std::memcpy(&body[96], "ZWO", 3);
  // Fills the chip slot to its last byte; the load must keep 31 characters and end the string
  // itself.
  std::memset(&body[128], 'X', 32);  // unterminated
  body[161] = 1;
  body[201] = 2;  // any non-zero byte is true
  PutBytesAt(body, 204, int32_t{6});
  testsupport::WriteBytes(appData_.File(kCometICQSettingsFile), WithVersion(0x1FFFF, body));
  ASSERT_TRUE(LoadCometICQSettings(&s));
  EXPECT_STREQ(s.observer, "KAC02");
  EXPECT_STREQ(s.method, "S");
  EXPECT_EQ(std::string(s.chip), std::string(31, 'X'));
  EXPECT_FALSE(s.includeLocation);
  EXPECT_TRUE(s.includeCometAlt);
  EXPECT_TRUE(s.includeMagErr);
  EXPECT_FALSE(s.includeFluxValue);
  EXPECT_EQ(s.calibration, 6);

  // The same body is refused once the version reaches 0x20000, while 0x1FFFF was accepted. The
  // observer returns to its default "XXX", so nothing of the earlier load remains there.
  testsupport::WriteBytes(appData_.File(kCometICQSettingsFile), WithVersion(0x20000, body));
  EXPECT_FALSE(LoadCometICQSettings(&s));
  EXPECT_STREQ(s.observer, "XXX");
}

}  // namespace
