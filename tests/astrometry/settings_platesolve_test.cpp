/*
 * Checks the binary settings file of the plate solver across its versions, the override keys, and
 * saving and loading. The files are built byte by byte as a version word and a body, written to a
 * temporary folder and read back over default settings, so a field still at its default shows that
 * it was not taken from the file. The offsets in these tests are therefore a second record of the
 * layout and must change together with the reader and writer.
 */
#include "astrometry/settings_platesolve.h"

#include <gtest/gtest.h>

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "core/app_data_paths.h"
#include "support/fits_bytes.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

// Little-endian helpers for hand-made files.
void Put32(std::string& b, size_t at, uint32_t v) {
  // Shifting the value instead of copying its memory gives the low byte first on any host.
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void PutDouble(std::string& b, size_t at, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  for (int i = 0; i < 8; ++i) b[at + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// A file: version word, then a body of `size` bytes with the fields common to every layout.
std::string File(uint32_t version, size_t size) {
  // The buffer holds at least 64 body bytes while the common fields are written, and is cut to
  // size afterwards. A body of 40 would otherwise be overrun by the double at offset 48. The 4 in
  // each offset skips the version word.
  std::string b(4 + std::max<size_t>(size, 64), '\0');
  Put32(b, 0, version);
  PutDouble(b, 4 + 0, 0.5);
  PutDouble(b, 4 + 8, 3.25);
  Put32(b, 4 + 20, 3);   // downsample
  Put32(b, 4 + 24, 0);   // mode
  PutDouble(b, 4 + 48, 2.5);
  b[4 + 57] = 0;         // narrow search off
  b.resize(4 + size);
  return b;
}

SETTINGS_PLATESOLVE SettingsFromBytes(const std::string& bytes, bool* ok) {
  testsupport::TempDir dir;
  testsupport::WriteBinaryFile(dir / "s.dat", bytes);
  SETTINGS_PLATESOLVE s;
  // Defaults go in before the read, so the caller can see which fields a failed or older file left
  // alone.
  InitPlateSolveSettings(&s);
  *ok = ReadPlateSolveSettingsFile((dir / "s.dat").string(), &s);
  return s;
}

TEST(SettingsPlateSolve, DefaultsAndCurrentLayoutRoundTrip) {
  SETTINGS_PLATESOLVE s;
  // The fill pattern exposes a field that the initialiser forgets, which zeroed memory could hide.
  std::memset(&s, 0xAB, sizeof(s));
  InitPlateSolveSettings(&s);
  EXPECT_EQ(s.scaleLower, 0.2);
  EXPECT_EQ(s.scaleUpper, 10.0);
  EXPECT_EQ(s.reserved16, 1);
  EXPECT_EQ(s.solveAll, 0);
  EXPECT_EQ(s.refImage, kRefImageFirst);
  EXPECT_EQ(s.searchRadius, 15.0);
  EXPECT_EQ(s.narrowSearch, 1);
  EXPECT_EQ(s.positionText[0], '\0');
  EXPECT_EQ(s.positionSource, 0);

  std::string bytes = File(0x20009, 632);
  bytes[4 + 17] = 1;
  Put32(bytes, 4 + 28, 3);
  // The 18 characters are copied without a terminator; the zero bytes already behind them end the
  // text.
  std::memcpy(&bytes[4 + 59], "12 30 00 -05 00 00", 18);
  Put32(bytes, 4 + 612, 1);
  bool ok = false;
  const SETTINGS_PLATESOLVE r = SettingsFromBytes(bytes, &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(r.scaleLower, 0.5);
  EXPECT_EQ(r.scaleUpper, 3.25);
  EXPECT_EQ(r.solveAll, 1);
  EXPECT_EQ(r.downsample, 3);
  EXPECT_EQ(r.refImage, 3);
  EXPECT_EQ(r.searchRadius, 2.5);
  EXPECT_STREQ(r.positionText, "12 30 00 -05 00 00");
  EXPECT_EQ(r.positionSource, 1);

  testsupport::TempDir dir;
  ASSERT_TRUE(WritePlateSolveSettingsFile((dir / "w.dat").string(), r));
  // Byte equality also covers the bytes that no check above names. They are zero in the hand-made
  // file, so the writer must not put indeterminate padding there.
  EXPECT_EQ(testsupport::ReadBinaryFile(dir / "w.dat"), bytes);
}

TEST(SettingsPlateSolve, OlderLayoutsConvert) {
  struct Case {
    const char* name;
    uint32_t version;
    size_t size;
    uint8_t byte17, byte18;
    int32_t storedMode;
    int32_t mode, solveAll;
  };
  // Byte 17 is 0 in all rows, yet solveAll is 1 in two of them: these layouts take it from byte
  // 18, with the opposite sense. A stored mode 0 becomes 1 for 0x20006 but stays 0 for 0x20007.
  const Case cases[] = {
      {"0x20006 mode 0 is Standard", 0x20006, 64, 0, 0, 0, 1, 1},
      {"0x20007 mode 0 is Auto", 0x20007, 64, 0, 0, 0, 0, 1},
      {"0x20007 byte 18 set: only the reference", 0x20007, 64, 0, 1, 2, 2, 0},
  };
  for (const Case& c : cases) {
    std::string b = File(c.version, c.size);
    b[4 + 17] = static_cast<char>(c.byte17);
    b[4 + 18] = static_cast<char>(c.byte18);
    Put32(b, 4 + 24, static_cast<uint32_t>(c.storedMode));
    Put32(b, 4 + 28, 3);  // not read by these layouts
    bool ok = false;
    const SETTINGS_PLATESOLVE r = SettingsFromBytes(b, &ok);
    ASSERT_TRUE(ok) << c.name;
    EXPECT_EQ(r.mode, c.mode) << c.name;
    EXPECT_EQ(r.solveAll, c.solveAll) << c.name;
    EXPECT_EQ(r.refImage, kRefImageFirst) << c.name;
    EXPECT_EQ(r.downsample, 3) << c.name;
    EXPECT_EQ(r.searchRadius, 2.5) << c.name;
    EXPECT_EQ(r.narrowSearch, 0) << c.name;
  }

  // This layout already has solveAll at 17 and the reference choice at 28, but keeps the position
  // source at 100 instead of 612. It yields no position text, so that stays empty.
  std::string v8 = File(0x20008, 120);
  v8[4 + 17] = 1;
  Put32(v8, 4 + 28, 2);
  Put32(v8, 4 + 100, 1);
  bool ok = false;
  const SETTINGS_PLATESOLVE r = SettingsFromBytes(v8, &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(r.positionSource, 1);
  EXPECT_EQ(r.refImage, 2);
  EXPECT_EQ(r.solveAll, 1);
  EXPECT_EQ(r.positionText[0], '\0');
}

TEST(SettingsPlateSolve, ForeignShortOrMissingFilesKeepDefaults) {
  // In turn: an unsupported version, a body of 600 where the layout has 632, one of 40 where it
  // has 64, and a file shorter than the version word. The last needs an explicit length because
  // its text contains a zero byte.
  const std::string files[] = {File(0x20005, 64), File(0x20009, 600), File(0x20007, 40), std::string("\x09\x00", 2)};
  for (const std::string& f : files) {
    bool ok = true;
    const SETTINGS_PLATESOLVE r = SettingsFromBytes(f, &ok);
    EXPECT_FALSE(ok);
    // The first three files carry 0.5 here, so 0.2 shows that a refused file is not applied in
    // part.
    EXPECT_EQ(r.scaleLower, 0.2);
    EXPECT_EQ(r.refImage, kRefImageFirst);
  }
  SETTINGS_PLATESOLVE s;
  InitPlateSolveSettings(&s);
  EXPECT_FALSE(ReadPlateSolveSettingsFile("/nonexistent/settings_plate_solver.dat", &s));
}

// Override getters over a table of keys, as the run's getters answer them.
class TableOverrides : public PlateSolveOverrideSource {
 public:
  explicit TableOverrides(std::map<std::string, std::string> keys) : keys_(std::move(keys)) {}
  bool GetOverrideDouble(const std::string& key, double& out) const override {
    const auto it = keys_.find(key);
    // In all three getters an absent key returns false and leaves out untouched, which is how a
    // setting keeps its value.
    if (it == keys_.end()) return false;
    out = std::atof(it->second.c_str());
    return true;
  }
  bool GetOverrideInt(const std::string& key, int& out, int offset) const override {
    const auto it = keys_.find(key);
    if (it == keys_.end()) return false;
    // The offset is added after parsing: "3" with an offset of -1 gives 2.
    out = std::atoi(it->second.c_str()) + offset;
    return true;
  }
  bool GetOverrideBool(const std::string& key, bool& out) const override {
    const auto it = keys_.find(key);
    if (it == keys_.end()) return false;
    // Any text other than "true", in whatever case, gives false, but the key still counts as
    // found: "1" switches a setting off.
    out = strcasecmp(it->second.c_str(), "TRUE") == 0;
    return true;
  }

 private:
  std::map<std::string, std::string> keys_;
};

TEST(SettingsPlateSolve, OverrideKeys) {
  const TableOverrides overrides({{"PLTSVR_ONLY_REF", "true"},
                                  {"PLTSVR_DOWNSAMPLE", "3"},
                                  {"PLTSVR_SCALE_LOWER", "0.75"},
                                  {"PLTSVR_USE_EXPECTED_RA_DEC", "FALSE"},
                                  {"PLTSVR_EXPECTED_RADIUS_IN_DEG", "4.5"},
                                  {"PLTSVR_MODE_EXTRACT", "2"},
                                  {"PLTSVR_REF_IMAGE", "3"}});
  SETTINGS_PLATESOLVE s;
  InitPlateSolveSettings(&s);
  // solveAll is 0 by default, so it is raised first. Otherwise the inverted PLTSVR_ONLY_REF could
  // be ignored unnoticed.
  s.solveAll = 1;
  ApplyPlateSolveOverrides(&s, overrides);
  EXPECT_EQ(s.solveAll, 0);
  EXPECT_EQ(s.downsample, 3);
  EXPECT_EQ(s.scaleLower, 0.75);
  EXPECT_EQ(s.scaleUpper, 10.0) << "a key the file does not give";
  EXPECT_EQ(s.narrowSearch, 0);
  EXPECT_EQ(s.searchRadius, 4.5);
  EXPECT_EQ(s.mode, 2);
  EXPECT_EQ(s.refImage, 3);
}

TEST(SettingsPlateSolve, SaveWritesCommonAndProfileFilesAndLoadReadsThem) {
  testsupport::ScopedAppData appData;
  SETTINGS_PLATESOLVE s;
  InitPlateSolveSettings(&s);
  s.downsample = 7;
  ASSERT_TRUE(SavePlateSolveSettings(s));
  const std::string common = testsupport::ReadBinaryFile(BuildSettingsFilePath(kPlateSolveSettingsName, false));
  // 636 bytes are the version word of 4 and the body of 632 of the 0x20009 layout.
  EXPECT_EQ(common.size(), 636u);
  EXPECT_EQ(common, testsupport::ReadBinaryFile(BuildSettingsFilePath(kPlateSolveSettingsName, true)));
  SETTINGS_PLATESOLVE loaded;
  // loaded is not initialised beforehand, so the loader has to fill it itself. No override source
  // is passed, so the 7 can come just from the saved files.
  LoadPlateSolveSettings(&loaded, nullptr);
  EXPECT_EQ(loaded.downsample, 7);
}

}  // namespace
