// The star-catalogue settings file: bytes written by hand at the documented offsets, the older
// version, refused files, and the conversion of the older VizieR settings file.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "astrometry/settings_starcatalog.h"
#include "core/little_endian.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

using testsupport::ReadBytes;
using testsupport::WriteBytes;

constexpr size_t kRecordSize = 42088;

// A file of the given version whose record sets a field at each documented offset.
std::vector<uint8_t> HandWrittenFile(uint32_t version) {
  std::vector<uint8_t> b(4 + kRecordSize, 0);
  WriteLE<uint32_t>(b.data(), version);
  uint8_t* r = b.data() + 4;
  std::memcpy(r + 20480, "/data/edr3", 10);  // Gaia EDR3 folder
  std::memcpy(r + 8192, "/data/ucac4", 11);  // UCAC4 folder
  std::memcpy(r + 16384, "/data/atlas", 11);  // ATLAS folder
  r[25601] = 1;                              // load automatically
  r[25602] = 0;                              // exclude outside range
  r[25603] = 0;                              // online
  r[25604] = 1;                              // keep brightest
  WriteLE<double>(r + 25608, 11.5);
  WriteLE<double>(r + 25616, 18.25);
  WriteLE<int32_t>(r + 25624, 40);
  WriteLE<int32_t>(r + 25628, 4);
  WriteLE<int32_t>(r + 25632, 2);
  WriteLE<int32_t>(r + 25636, 7);
  WriteLE<int32_t>(r + 25640, 3);
  r[25644] = 1;
  WriteLE<int32_t>(r + 42064, 1);
  WriteLE<int32_t>(r + 42068, 12);
  WriteLE<int32_t>(r + 42072, 1);
  r[42081] = 1;
  r[42083] = 1;
  return b;
}

TEST(StarCatalogSettings, DefaultsAreTheDocumentedOnes) {
  SETTINGS_STARCATALOG s;
  std::memset(&s, 0x5a, sizeof s);
  InitStarCatalogSettings(&s);
  EXPECT_EQ(s.valid, 0);
  EXPECT_EQ(s.excludeOutsideRange, 1);
  EXPECT_EQ(s.online, 1);
  EXPECT_EQ(s.keepBrightest, 1);
  EXPECT_EQ(s.minMag, 9.0);
  EXPECT_EQ(s.maxMag, 20.0);
  EXPECT_EQ(s.regionSize, 25);
  EXPECT_EQ(s.kind, kCatalogKindUCAC4);
  EXPECT_EQ(s.bandIndex, 1);
  EXPECT_EQ(CatalogFolder(s, kCatalogKindEDR3)[0], '\0');
  EXPECT_EQ(s.minPhotometricStars, 0);
}

TEST(StarCatalogSettings, ReadsBothVersionsFromHandWrittenBytes) {
  testsupport::ScopedAppData appData;
  struct Case {
    uint32_t version;
    int32_t minCountCheckOff, minPhotometricStars;
  };
  // The older version never wrote the minimum-count fields: they read as 0.
  const Case cases[] = {{0x20002, 1, 12}, {0x20001, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    WriteBytes(appData.File("settings_starcatalog.dat"), HandWrittenFile(c.version));
    SETTINGS_STARCATALOG s;
    ASSERT_TRUE(ReadStarCatalogSettings(&s));
    EXPECT_EQ(s.valid, 1);
    EXPECT_STREQ(CatalogFolder(s, kCatalogKindEDR3), "/data/edr3");
    EXPECT_STREQ(CatalogFolder(s, kCatalogKindUCAC4), "/data/ucac4");
    EXPECT_STREQ(CatalogFolder(s, kCatalogKindATLAS), "/data/atlas");
    EXPECT_EQ(s.loadAutomatically, 1);
    EXPECT_EQ(s.excludeOutsideRange, 0);
    EXPECT_EQ(s.online, 0);
    EXPECT_EQ(s.minMag, 11.5);
    EXPECT_EQ(s.maxMag, 18.25);
    EXPECT_EQ(s.regionSize, 40);
    EXPECT_EQ(s.kind, 4);
    EXPECT_EQ(s.bandIndex, 2);
    EXPECT_EQ(s.filterIndex, 7);
    EXPECT_EQ(s.mirrorIndex, 3);
    EXPECT_EQ(s.globalZeroPoint, 1);
    EXPECT_EQ(s.minCountCheckOff, c.minCountCheckOff);
    EXPECT_EQ(s.minPhotometricStars, c.minPhotometricStars);
    EXPECT_EQ(s.localAstrometryOff, 1);
    EXPECT_EQ(s.matchFilterToBand, 1);
    EXPECT_EQ(s.invalidatePlateSolutionOff, 1);
  }
}

TEST(StarCatalogSettings, WriterProducesTheHandWrittenBytes) {
  testsupport::ScopedAppData appData;
  const std::vector<uint8_t> expected = HandWrittenFile(0x20002);
  WriteBytes(appData.File("input.dat"), expected);
  SETTINGS_STARCATALOG s;
  ASSERT_TRUE(ReadStarCatalogSettingsFile(appData.File("input.dat"), appData.File("none.dat"), &s));
  s.valid = 0;  // the hand-written record has the flag clear
  ASSERT_TRUE(WriteStarCatalogSettings(s));
  EXPECT_EQ(ReadBytes(appData.File("settings_starcatalog.dat")), expected);
}

TEST(StarCatalogSettings, RefusedFilesKeepTheDefaults) {
  testsupport::ScopedAppData appData;
  std::vector<uint8_t> foreign = HandWrittenFile(0x20003);
  std::vector<uint8_t> truncated = HandWrittenFile(0x20002);
  truncated.resize(4 + kRecordSize - 1);
  std::vector<uint8_t> wordOnly(3, 0x02);
  for (const auto* bytes : {&foreign, &truncated, &wordOnly}) {
    WriteBytes(appData.File("settings_starcatalog.dat"), *bytes);
    SETTINGS_STARCATALOG s;
    EXPECT_FALSE(ReadStarCatalogSettings(&s));
    EXPECT_EQ(s.valid, 0);
    EXPECT_EQ(s.kind, kCatalogKindUCAC4);
    EXPECT_EQ(s.online, 1);
    EXPECT_EQ(CatalogFolder(s, kCatalogKindEDR3)[0], '\0');
  }
}

// "vizier_conf.dat": version, mirror, choice, two 4096-byte folders, three flag bytes, source
// mode, two magnitudes, region size and one more double, packed.
std::vector<uint8_t> VizierConf(uint32_t version, int32_t mirror, int32_t choice, int32_t sourceMode) {
  std::vector<uint8_t> b(4 + 4 + 4 + 8192 + 3 + 4 + 8 + 8 + 4 + 8, 0);
  WriteLE<uint32_t>(b.data(), version);
  WriteLE<int32_t>(b.data() + 4, mirror);
  WriteLE<int32_t>(b.data() + 8, choice);
  WriteLE<int32_t>(b.data() + 12 + 8192 + 3, sourceMode);
  return b;
}

TEST(StarCatalogSettings, OlderVizierFileIsConvertedWhenNoNewFileExists) {
  struct Case {
    int32_t choice, sourceMode;
    int kind, band, online;
  };
  const Case cases[] = {
      {0, 0, 2, 1, 1},  // UCAC4 online
      {1, 0, 3, 0, 1},  // Gaia DR2 online
      {1, 1, 2, 1, 0},  // source mode 1 forces local UCAC4
      {0, 2, 3, 0, 0},  // source mode 2 forces local Gaia DR2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice * 10 + c.sourceMode);
    testsupport::ScopedAppData appData;
    WriteBytes(appData.File("vizier_conf.dat"), VizierConf(0x20007, 5, c.choice, c.sourceMode));
    SETTINGS_STARCATALOG s;
    ASSERT_TRUE(ReadStarCatalogSettings(&s));
    EXPECT_EQ(s.valid, 1);
    EXPECT_EQ(s.kind, c.kind);
    EXPECT_EQ(s.bandIndex, c.band);
    EXPECT_EQ(s.online, c.online);
    EXPECT_EQ(s.mirrorIndex, 5);
    EXPECT_EQ(s.regionSize, 25);  // the rest stays at the defaults
  }
  testsupport::ScopedAppData appData;
  std::vector<uint8_t> shortFile = VizierConf(0x20007, 5, 1, 2);
  shortFile.resize(100);
  for (const auto& bytes : {VizierConf(0x20006, 5, 1, 2), shortFile}) {
    WriteBytes(appData.File("vizier_conf.dat"), bytes);
    SETTINGS_STARCATALOG s;
    EXPECT_FALSE(ReadStarCatalogSettings(&s));
    EXPECT_EQ(s.valid, 0);
    EXPECT_EQ(s.kind, kCatalogKindUCAC4);
  }
  // A new file that cannot be read is not replaced by the older one.
  WriteBytes(appData.File("vizier_conf.dat"), VizierConf(0x20007, 5, 1, 2));
  WriteBytes(appData.File("settings_starcatalog.dat"), HandWrittenFile(0x1234));
  SETTINGS_STARCATALOG s;
  EXPECT_FALSE(ReadStarCatalogSettings(&s));
}

}  // namespace
