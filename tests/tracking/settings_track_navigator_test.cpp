// The navigator's settings file: defaults, bytes written by hand at the documented offsets, and
// foreign or short files that keep the defaults.
#include "tracking/settings_track_navigator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "core/little_endian.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

using testsupport::ReadBytes;
using testsupport::ScopedAppData;
using testsupport::WriteBytes;

// The flags are single bytes in a 64-byte record, one at offset 0 and four at 40 to 43, with zeros
// between and after them. Highlighting is set to 0 because its default is 1; a load that changed
// nothing would be noticed.
TEST(SettingsTrackNavigator, ReadsHandWrittenBytesAndWritesThemBack) {
  ScopedAppData appData;
  std::vector<uint8_t> file(4 + 64, 0);
  WriteLE<uint32_t>(&file[0], 0x1FFFF);
  file[4 + 0] = 0;   // highlight off
  file[4 + 40] = 1;  // plain PA sort
  file[4 + 41] = 1;  // flux
  file[4 + 42] = 1;  // track end
  file[4 + 43] = 1;  // apply to auto-run
  WriteBytes(appData.File("settings_trk_nav.dat"), file);

  SETTINGS_TRACK_NAVIGATOR s;
  ASSERT_TRUE(LoadSettingsTrackNavigator(s));
  EXPECT_EQ(s.highlightConfidence, 0);
  EXPECT_EQ(s.plainPASort, 1);
  EXPECT_EQ(s.includeFlux, 1);
  EXPECT_EQ(s.includeTrackEnd, 1);
  EXPECT_EQ(s.applyInAutoRun, 1);

  ASSERT_TRUE(SaveSettingsTrackNavigator(s));
  EXPECT_EQ(ReadBytes(appData.File("settings_trk_nav.dat")), file);
}

// The three files are one with another version and a full body, one a single byte short, and one
// with nothing after the version word.
TEST(SettingsTrackNavigator, MissingForeignOrShortFilesGiveTheDefaults) {
  const struct {
    uint32_t version;
    size_t body;
  } cases[] = {{0x20000, 64}, {0x1FFFF, 63}, {0x1FFFF, 0}};
  for (const auto& c : cases) {
    ScopedAppData appData;
    // The body is filled with ones, so a record taken from it would show flux and track end
    // switched on, while their defaults are off.
    std::vector<uint8_t> file(4 + c.body, 1);
    WriteLE<uint32_t>(&file[0], c.version);
    WriteBytes(appData.File("settings_trk_nav.dat"), file);
    SETTINGS_TRACK_NAVIGATOR s;
    EXPECT_FALSE(LoadSettingsTrackNavigator(s)) << c.version << " " << c.body;
    EXPECT_EQ(s.highlightConfidence, 1);
    EXPECT_EQ(s.includeFlux, 0);
    EXPECT_EQ(s.includeTrackEnd, 0);
  }
  // A new data directory without any settings file covers the remaining case.
  ScopedAppData empty;
  SETTINGS_TRACK_NAVIGATOR s;
  EXPECT_FALSE(LoadSettingsTrackNavigator(s));
  EXPECT_EQ(s.highlightConfidence, 1);
  EXPECT_EQ(s.plainPASort, 0);
}

}  // namespace
