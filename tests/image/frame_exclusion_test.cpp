// The frame-exclusion record, its window logic's check of the stride, and the list applying the
// saved rule.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "image/exclude_dlg.h"
#include "support/list_entries.h"
#include "image/image_manager_dlg.h"
#include "image/settings_exclude.h"
#include "platform/main_thread.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

// The 20 bytes of the file: version word 0x1FFFF, mode, stride, interval (little-endian).
std::string ExcludeFileBytes(int32_t mode, int32_t stride, double interval) {
  // A list of characters keeps the closing zero byte, which a plain string literal would lose.
  std::string bytes = {'\xFF', '\xFF', '\x01', '\x00'};
  // The cast to unsigned makes the shifts work on the bit pattern, lowest byte first: stride 7
  // becomes 07 00 00 00.
  for (int32_t v : {mode, stride}) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  }
  uint64_t bits = 0;
  // The double's bits are copied unchanged into an integer, so the shifts below write them lowest
  // byte first, as for the two integers.
  std::memcpy(&bits, &interval, 8);
  for (int i = 0; i < 8; ++i) bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
  return bytes;
}

// Paths in list order, so a comparison checks both which entries remain and their order.
std::vector<std::string> ListPaths(const CImageManagerDlg& list) {
  std::vector<std::string> paths;
  for (const auto& e : list.GetEntries()) paths.push_back(e->path);
  return paths;
}

// GoogleTest builds a new fixture for each test, so each has its own appData; the settings file is
// reached through it.
class FrameExclusionTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::MarkMainThread(); }
  testsupport::ScopedAppData appData;
};

// The builder is first checked against bytes written by hand, because the other tests take their
// expected files from it.
TEST_F(FrameExclusionTest, RecordRoundTripsThroughTheTwentyByteFile) {
  // Interval 90.5 s is 0x4056A00000000000.
  const std::string handWritten("\xFF\xFF\x01\x00" "\x01\x00\x00\x00" "\x07\x00\x00\x00"
                                 "\x00\x00\x00\x00\x00\xA0\x56\x40", 20);
  ASSERT_EQ(handWritten.size(), 20u);
  ASSERT_EQ(ExcludeFileBytes(1, 7, 90.5), handWritten);
  testsupport::WriteBinaryFile(appData.File("settings_exclude.dat"), handWritten);
  SETTINGS_EXCLUDE read;
  ASSERT_TRUE(ReadExcludeSettings(read));
  EXPECT_EQ(read.mode, 1);
  EXPECT_EQ(read.stride, 7);
  EXPECT_EQ(read.interval, 90.5);

  // All three values differ from those just read, so a file left unchanged would not pass.
  SETTINGS_EXCLUDE written{0, 3, 25.0};
  ASSERT_TRUE(WriteExcludeSettings(written));
  EXPECT_EQ(testsupport::ReadBinaryFile(appData.File("settings_exclude.dat")), ExcludeFileBytes(0, 3, 25.0));
}

// A failed read must reset the whole record. The 12-byte file still holds a valid version, mode
// and stride and lacks only the interval, yet none of its values may come through; the last case
// has version word 0x20000.
TEST_F(FrameExclusionTest, MissingShortOrForeignFileGivesTheDefaults) {
  const std::string cases[] = {
      "",  // no file
      ExcludeFileBytes(1, 7, 90.5).substr(0, 12),
      std::string("\x00\x00\x02\x00", 4) + ExcludeFileBytes(1, 7, 90.5).substr(4),
  };
  for (const std::string& bytes : cases) {
    // Without this the file of an earlier case would still be there for a case that needs none.
    std::filesystem::remove(appData.File("settings_exclude.dat"));
    if (!bytes.empty()) testsupport::WriteBinaryFile(appData.File("settings_exclude.dat"), bytes);
    // Starts away from the defaults, so they can only come from the failing read.
    SETTINGS_EXCLUDE read{1, 9, 1.0};
    EXPECT_FALSE(ReadExcludeSettings(read)) << bytes.size();
    EXPECT_EQ(read.mode, 0);
    EXPECT_EQ(read.stride, 2);
    EXPECT_EQ(read.interval, 60.0);
  }
}

// A refused stride gives one alert and leaves the saved file byte for byte as it was.
TEST_F(FrameExclusionTest, OutOfRangeStrideIsRefusedAndTheFileKept) {
  const std::string saved = ExcludeFileBytes(0, 4, 30.0);
  for (int32_t stride : {0, 10001, -5}) {
    testsupport::WriteBinaryFile(appData.File("settings_exclude.dat"), saved);
    testsupport::RecordingMessageBox box;
    CExcludeDlg dlg;
    dlg.LoadSettings();
    EXPECT_FALSE(dlg.Accept(stride, 45.0)) << stride;
    // Stops here unless there is exactly one alert, as the next lines index the first.
    ASSERT_EQ(box.Count(), 1u) << stride;
    EXPECT_EQ(box.Alerts()[0].request.text, "Stride must be between 1 and 10000");
    EXPECT_EQ(box.Alerts()[0].request.caption, "Error");
    EXPECT_EQ(testsupport::ReadBinaryFile(appData.File("settings_exclude.dat")), saved) << stride;
  }
  // The bounds themselves are accepted and saved with the interval.
  for (int32_t stride : {1, 10000}) {
    testsupport::RecordingMessageBox box;
    CExcludeDlg dlg;
    // The mode is set directly, without loading; the file still holds mode 0 and stride 4 from the
    // loop above, so the comparison shows that Accept saved the new record.
    dlg.SetMode(1);
    EXPECT_TRUE(dlg.Accept(stride, 45.0));
    EXPECT_EQ(box.Count(), 0u);
    EXPECT_EQ(testsupport::ReadBinaryFile(appData.File("settings_exclude.dat")), ExcludeFileBytes(1, stride, 45.0));
  }
}

// Mode 0 keeps every stride-th image counted from the first; mode 1 goes by the time between
// images. The first image stays in every case.
TEST_F(FrameExclusionTest, ListAppliesTheSavedRule) {
  struct Case {
    std::string file;  // empty: no file (defaults: every 2nd)
    int count;
    double step;  // seconds between images
    std::vector<std::string> kept;
  };
  // In the second row the gap counts from the last image kept, not from fixed 60 s marks: after 0
  // s the next kept is 75 s, then 125 s is only 50 s later and is dropped, and 150 s is kept.
  const Case cases[] = {
      {ExcludeFileBytes(0, 3, 60), 10, 30, {"e0", "e3", "e6", "e9"}},
      {ExcludeFileBytes(1, 3, 60), 8, 25, {"e0", "e3", "e6"}},  // 0, 75, 150 s
      {ExcludeFileBytes(0, 1, 60), 4, 30, {"e0", "e1", "e2", "e3"}},
      {ExcludeFileBytes(0, 3, 60), 1, 30, {"e0"}},
      {ExcludeFileBytes(1, 3, 600), 1, 30, {"e0"}},
      {"", 5, 30, {"e0", "e2", "e4"}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(appData.File("settings_exclude.dat"));
    if (!c.file.empty()) testsupport::WriteBinaryFile(appData.File("settings_exclude.dat"), c.file);
    CImageManagerDlg list;
    std::vector<double> times;
    // Times rise evenly from 0, so entry i, listed as "e" and its index, lies at i x step seconds.
    for (int i = 0; i < c.count; ++i) times.push_back(i * c.step);
    testsupport::AddListEntries(list, times);
    list.ApplyExclusion();
    EXPECT_EQ(ListPaths(list), c.kept) << c.count << " step " << c.step;
  }
}

}  // namespace
