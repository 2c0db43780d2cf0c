// The sky-background settings file: defaults for a missing, short or foreign file, and the bytes
// of the defaults and of a changed record.
#include "image/settings_sky_bkgnd.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/app_data_paths.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

// The record takes 20 bytes: the version word 0x0001FFFF in little-endian order, bExclude and
// bQuads as single bytes at offsets 4 and 5, two zero bytes, then nQuadChoice at 8, bOutlier at 12
// and nUseMean at 16. A change to the struct's layout shows up here as a byte difference.
const std::vector<uint8_t> kSkyDefaultFile = {0xFF, 0xFF, 0x01, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00,
                                              0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
// Zeros kept, no quadrants, second-lowest choice, no clipping, mean.
const std::vector<uint8_t> kSkyChangedFile = {0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00,
                                              0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00};

std::string SkyPath() { return BuildSettingsFilePath(kSkyBkgndSettingsFile, false); }

void ExpectSkyDefaults(const SETTINGS_SKY_BKGND& s) {
  EXPECT_EQ(s.bExclude, 1);
  EXPECT_EQ(s.bQuads, 1);
  EXPECT_EQ(s.nQuadChoice, 0);
  EXPECT_EQ(s.bOutlier, 1);
  EXPECT_EQ(s.nUseMean, 0);
}

TEST(SettingsSkyBkgnd, DefaultsAndChangedRecordRoundTripAsBytes) {
  testsupport::ScopedAppData appData;
  SETTINGS_SKY_BKGND s;
  InitSkyBkgndSettings(&s);
  ASSERT_TRUE(SaveSkyBkgndSettings(s));
  EXPECT_EQ(testsupport::ReadBytes(SkyPath()), kSkyDefaultFile);

  // Loading starts from bytes written by hand, so an error shared by the save and load code cannot
  // cancel itself out.
  testsupport::WriteBytes(SkyPath(), kSkyChangedFile);
  ASSERT_TRUE(LoadSkyBkgndSettings(&s));
  EXPECT_EQ(s.bExclude, 0);
  EXPECT_EQ(s.bQuads, 0);
  EXPECT_EQ(s.nQuadChoice, 1);
  EXPECT_EQ(s.bOutlier, 0);
  EXPECT_EQ(s.nUseMean, 1);
  ASSERT_TRUE(SaveSkyBkgndSettings(s));
  EXPECT_EQ(testsupport::ReadBytes(SkyPath()), kSkyChangedFile);
}

TEST(SettingsSkyBkgnd, MissingShortOrForeignFilesGiveTheDefaults) {
  testsupport::ScopedAppData appData;
  std::vector<uint8_t> foreign = kSkyChangedFile;
  foreign[0] = 0x01;  // version 0x1FF01
  std::vector<uint8_t> shortFile = kSkyChangedFile;
  // The version word is intact, but the bytes end after nQuadChoice, so only the length gives this
  // file away.
  shortFile.resize(12);
  const struct {
    const char* name;
    const std::vector<uint8_t>* bytes;
  } cases[] = {{"missing", nullptr}, {"foreign version", &foreign}, {"short", &shortFile}};
  for (const auto& c : cases) {
    // Removes what the previous case left behind; a null `bytes` then stands for a missing file.
    std::filesystem::remove(SkyPath());
    if (c.bytes) testsupport::WriteBytes(SkyPath(), *c.bytes);
    SETTINGS_SKY_BKGND s;
    // 7 is neither the default nor a value in the files, so a failed load that left the record
    // untouched would be noticed.
    s.nUseMean = 7;
    EXPECT_FALSE(LoadSkyBkgndSettings(&s)) << c.name;
    SCOPED_TRACE(c.name);
    ExpectSkyDefaults(s);
  }
}

}  // namespace
