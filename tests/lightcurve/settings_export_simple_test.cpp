// The three-column export's settings file read from bytes written by hand: both layouts, a missing
// file and an unknown version word, and the bytes written back.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "lightcurve/settings_export_simple.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

// A table of byte images is fed to the loader, and the four settings that come out are compared
// with each row. Images that the loader refuses must give the same values as no file at all: 1, 0,
// 0, 0. The second test goes the other way and compares a saved file with its expected 76 bytes.
struct ExportSimpleCase {
  const char* name;
  std::vector<uint8_t> bytes;  // empty: no file
  uint8_t applyOffsets, useNormalized;
  int32_t separator, timeKind;
};

TEST(SettingsExportSimpleTest, LayoutsReadFromHandWrittenBytes) {
  std::vector<uint8_t> current(76, 0);
  testsupport::PutBytesAt<uint32_t>(current, 0, 0x20000);
  current[4] = 0;  // offsets off
  current[5] = 1;  // normalised on
  testsupport::PutBytesAt<int32_t>(current, 8, 1);
  testsupport::PutBytesAt<int32_t>(current, 12, 2);
  // This layout is 12 bytes long and holds just the separator and the time kind, so both flags
  // keep their defaults, 1 and 0.
  const std::vector<uint8_t> first = {0xFF, 0xFF, 0x01, 0x00, 2, 0, 0, 0, 1, 0, 0, 0};
  std::vector<uint8_t> unknown = current;
  // The lowest byte comes first. The rest stays valid, so the version word alone causes the fall
  // back to defaults.
  unknown[0] = 0x01;  // 0x20001
  // With 75 bytes the four values are still present, in the first 16, yet the record is refused as
  // a whole.
  std::vector<uint8_t> shortCurrent(current.begin(), current.end() - 1);
  const ExportSimpleCase cases[] = {
      {"no file", {}, 1, 0, 0, 0},
      {"first layout", first, 1, 0, 2, 1},
      {"current layout", current, 0, 1, 1, 2},
      {"unknown version", unknown, 1, 0, 0, 0},
      {"short current layout", shortCurrent, 1, 0, 0, 0},
  };
  for (const ExportSimpleCase& c : cases) {
    // A new folder for each case keeps one row's file from being read by the next.
    testsupport::ScopedAppData appData;
    if (!c.bytes.empty()) testsupport::WriteBytes(appData.File("settings_export_simple.dat"), c.bytes);
    const SETTINGS_EXPORT_SIMPLE s = LoadSettingsExportSimple();
    EXPECT_EQ(s.applyOffsets, c.applyOffsets) << c.name;
    EXPECT_EQ(s.useNormalized, c.useNormalized) << c.name;
    EXPECT_EQ(s.separator, c.separator) << c.name;
    EXPECT_EQ(s.timeKind, c.timeKind) << c.name;
  }
}

TEST(SettingsExportSimpleTest, SavedAsTheVersionWordAndSeventyTwoBytes) {
  testsupport::ScopedAppData appData;
  SETTINGS_EXPORT_SIMPLE s;
  s.separator = 2;
  s.timeKind = 1;
  ASSERT_TRUE(SaveSettingsExportSimple(s));
  std::vector<uint8_t> expected(76, 0);
  testsupport::PutBytesAt<uint32_t>(expected, 0, 0x20000);
  // applyOffsets was not set above; its default of 1 must reach the file.
  expected[4] = 1;
  testsupport::PutBytesAt<int32_t>(expected, 8, 2);
  testsupport::PutBytesAt<int32_t>(expected, 12, 1);
  EXPECT_EQ(testsupport::ReadBytes(appData.File("settings_export_simple.dat")), expected);
}

}  // namespace
