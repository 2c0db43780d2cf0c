// The auto-run settings record: its file against bytes written by hand, version rules and defaults.
#include "automation/auto_run_settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "automation/auto_run_dlg.h"
#include "core/command_line_args.h"
#include "core/little_endian.h"
#include "support/scoped_app_data.h"

namespace {

using testsupport::ScopedAppData;

// Opening in binary mode keeps the bytes as given and truncates an earlier file of that name. The
// stream closes on return, so a load that follows sees the whole content.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that is missing or cannot be opened comes back as an empty vector, with no error, so
// callers check the size before they index into it.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// "auto_run_conf.dat" by hand: the version word, then every field at its documented offset.
std::vector<uint8_t> SettingsFile(uint32_t version, int32_t trackerFlags) {
  // The record takes 144 bytes after the four of the version word. Bytes that no line below sets
  // stay zero, and the write-back test compares those gaps too, so a saver must write zeros there.
  std::vector<uint8_t> b(4 + 144, 0);
  WriteLE<uint32_t>(&b[0], version);
  // Offsets below count from the record, not from the file: a field at r + 128 is byte 132 of the
  // file, which other tests spell as 4 + 128.
  uint8_t* r = &b[4];
  r[0] = 0;  // performExpress
  r[1] = 1;  // runTracker
  r[2] = 0;  // closeOnFinish
  // Apart from runTracker, the fields whose defaults ConstructionDefaults checks get other values
  // here, 65 against 50 for instance. A field the loader skipped would therefore show its default
  // and fail the test.
  WriteLE<int32_t>(r + 4, 65);
  r[8] = 1;
  WriteLE<double>(r + 16, 0.25);
  WriteLE<double>(r + 24, 1.75);
  r[32] = 1;
  WriteLE<double>(r + 40, 90.0);
  WriteLE<double>(r + 48, 180.0);
  r[56] = 1;
  WriteLE<int32_t>(r + 60, 40);
  r[64] = 0;
  WriteLE<int32_t>(r + 68, 25);
  r[72] = 0;
  WriteLE<int32_t>(r + 76, 6);
  WriteLE<int32_t>(r + 80, 120);
  WriteLE<int32_t>(r + 84, 2);
  WriteLE<double>(r + 88, 6.5);
  WriteLE<int32_t>(r + 96, 3);
  WriteLE<int32_t>(r + 100, -2);
  WriteLE<int32_t>(r + 104, 11);
  WriteLE<double>(r + 112, 2.5);
  r[128] = 1;
  r[129] = 1;
  r[130] = 1;
  WriteLE<int32_t>(r + 132, 1003);
  // The flags are stored unchanged, zero included; replacing zero by the default is the loader's
  // part, which VersionRules checks.
  WriteLE<int32_t>(r + 136, trackerFlags);
  return b;
}

// These values matter beyond this test: a load that is refused leaves them in place, and the
// version and short-file tests below compare against them.
TEST(AutoRunSettings, ConstructionDefaults) {
  AUTO_RUN_SETTINGS s;
  ResetAutoRunSettings(s);
  EXPECT_TRUE(s.performExpress && s.runTracker && s.closeOnFinish);
  EXPECT_EQ(s.sensitivityLevel, 50);
  EXPECT_FALSE(s.limitSpeed);
  EXPECT_DOUBLE_EQ(s.speedStart, 0.2);
  EXPECT_DOUBLE_EQ(s.speedStop, 0.8);
  EXPECT_DOUBLE_EQ(s.paStart, 220);
  EXPECT_DOUBLE_EQ(s.paStop, 340);
  EXPECT_EQ(s.granularity, 67);
  EXPECT_TRUE(s.cropSearch);
  EXPECT_EQ(s.cropAmount, 60);
  EXPECT_TRUE(s.enableMultithreading);
  EXPECT_EQ(s.numThreads, 3);
  EXPECT_EQ(s.numTracksToVerify, 300);
  EXPECT_EQ(s.minTrackConfidence, 3);
  EXPECT_DOUBLE_EQ(s.maxObjectStreak, 4.0);
  EXPECT_EQ(s.imageSelection, 0);
  EXPECT_DOUBLE_EQ(s.minImageShift, -1);
  EXPECT_FALSE(s.saveZeroMotion || s.skipObservations || s.skipSnapshots);
  EXPECT_EQ(s.observatoryOverride, -1);
  EXPECT_EQ(s.trackerFlags, 3);
}

TEST(AutoRunSettings, ReadsHandWrittenFileAndWritesTheSameBytes) {
  ScopedAppData appData;
  // The flags make 12: bit 8 is what IsBackgroundRun reports further down, and bit 4 without bit 2
  // is a choice that TrackerKindTable lists as not synthetic.
  const std::vector<uint8_t> bytes = SettingsFile(0x20007, 8 | 4);
  WriteFile(appData.File("auto_run_conf.dat"), bytes);
  CAutoRunDlg dlg;
  ASSERT_TRUE(dlg.LoadSettings());
  const AUTO_RUN_SETTINGS& s = dlg.GetSettings();
  EXPECT_FALSE(s.performExpress);
  EXPECT_TRUE(s.runTracker);
  EXPECT_FALSE(s.closeOnFinish);
  EXPECT_EQ(s.sensitivityLevel, 65);
  EXPECT_TRUE(s.limitSpeed);
  EXPECT_DOUBLE_EQ(s.speedStart, 0.25);
  EXPECT_DOUBLE_EQ(s.speedStop, 1.75);
  EXPECT_TRUE(s.limitPA);
  EXPECT_DOUBLE_EQ(s.paStart, 90);
  EXPECT_DOUBLE_EQ(s.paStop, 180);
  EXPECT_TRUE(s.forceGranularity);
  EXPECT_EQ(s.granularity, 40);
  EXPECT_FALSE(s.cropSearch);
  EXPECT_EQ(s.cropAmount, 25);
  EXPECT_FALSE(s.enableMultithreading);
  EXPECT_EQ(s.numThreads, 6);
  EXPECT_EQ(s.numTracksToVerify, 120);
  EXPECT_EQ(s.minTrackConfidence, 2);
  EXPECT_DOUBLE_EQ(s.maxObjectStreak, 6.5);
  EXPECT_EQ(s.imageContrastLevel, 3);
  EXPECT_EQ(s.imageIntensityLevel, -2);
  EXPECT_EQ(s.imageSelection, 11);
  EXPECT_DOUBLE_EQ(s.minImageShift, 2.5);
  EXPECT_TRUE(s.saveZeroMotion && s.skipObservations && s.skipSnapshots);
  EXPECT_EQ(s.observatoryOverride, 1003);
  EXPECT_EQ(s.trackerFlags, 12);
  EXPECT_TRUE(dlg.IsBackgroundRun());

  // With the original removed, the comparison below can succeed only on a file that SaveSettings
  // has written itself, not on the one left over from the load.
  std::filesystem::remove(appData.File("auto_run_conf.dat"));
  ASSERT_TRUE(dlg.SaveSettings());
  // Equality over the whole file covers the version word, each field's offset and the zero gaps
  // between fields, which the single expectations above cannot see.
  EXPECT_EQ(ReadFile(appData.File("auto_run_conf.dat")), bytes);
}

// Both accepted versions are tried with the same 148 bytes, so the version word alone decides
// whether the 11 stored at offset 104 is used. A refused file shows the defaults, 0 for the
// selection and 3 for the flags, even though it stores 11 and 6.
TEST(AutoRunSettings, VersionRules) {
  struct Case {
    uint32_t version;
    int32_t flags;
    bool loads;
    int32_t imageSelection;
    int32_t trackerFlags;
  };
  const Case cases[] = {
      {0x20007, 6, true, 11, 6},
      {0x20006, 6, true, 0, 6},   // the older layout has no image selection
      {0x20007, 0, true, 11, 3},  // no tracker chosen reads as the default
      {0x20006, 0, true, 0, 3},
      {0x20005, 6, false, 0, 3},
      {0x07000200, 6, false, 0, 3},  // the version word in the other byte order
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    ScopedAppData appData;
    WriteFile(appData.File("auto_run_conf.dat"), SettingsFile(c.version, c.flags));
    // A new dialog for each case starts from the defaults, so values loaded by an accepted case
    // cannot pass for those of a refused one.
    CAutoRunDlg dlg;
    EXPECT_EQ(dlg.LoadSettings(), c.loads);
    EXPECT_EQ(dlg.GetSettings().imageSelection, c.imageSelection);
    EXPECT_EQ(dlg.GetSettings().trackerFlags, c.trackerFlags);
  }
}

TEST(AutoRunSettings, ShortOrMissingFileKeepsTheRecord) {
  ScopedAppData appData;
  CAutoRunDlg dlg;
  EXPECT_FALSE(dlg.LoadSettings());
  EXPECT_FALSE(dlg.IsBackgroundRun());
  std::vector<uint8_t> bytes = SettingsFile(0x20007, 8);
  // One byte short of the full 148. The last field ends at offset 140 of the record, so every
  // field is still present, yet the load must fail: the length is judged by the whole record.
  bytes.resize(4 + 143);
  WriteFile(appData.File("auto_run_conf.dat"), bytes);
  EXPECT_FALSE(dlg.LoadSettings());
  // The file holds 65 here; seeing 50 shows that nothing was taken over before the load failed.
  // The same goes for the background bit 8 below.
  EXPECT_EQ(dlg.GetSettings().sensitivityLevel, 50);
  EXPECT_TRUE(dlg.GetSettings().performExpress);
  EXPECT_FALSE(dlg.IsBackgroundRun());
}

// The two odd bytes must be turned into a proper bool on reading, and saving then writes 1 for
// each. A file with such bytes is therefore not reproduced byte for byte, unlike the one in the
// round trip above.
TEST(AutoRunSettings, StoredBoolBytesOtherThanOneReadAsTrue) {
  ScopedAppData appData;
  std::vector<uint8_t> bytes = SettingsFile(0x20007, 2);
  bytes[4 + 0] = 0x7f;    // performExpress
  bytes[4 + 128] = 0xff;  // saveZeroMotion
  WriteFile(appData.File("auto_run_conf.dat"), bytes);
  CAutoRunDlg dlg;
  ASSERT_TRUE(dlg.LoadSettings());
  EXPECT_TRUE(dlg.GetSettings().performExpress);
  EXPECT_TRUE(dlg.GetSettings().saveZeroMotion);
  ASSERT_TRUE(dlg.SaveSettings());
  const std::vector<uint8_t> saved = ReadFile(appData.File("auto_run_conf.dat"));
  // Stops the test before the indexing below if the save produced a short or empty file.
  ASSERT_EQ(saved.size(), 148u);
  EXPECT_EQ(saved[4], 1);
  EXPECT_EQ(saved[4 + 128], 1);
}

// A run goes without windows when both conditions hold: the arguments name an auto-run mode, and
// the saved flags contain bit 8. Mode 7 or a bare program name stays interactive although 2 | 8 is
// saved, and so does mode 1 with flags 2 or without a file.
TEST(AutoRunSettings, SavedBackgroundFlagDecidesWindows) {
  struct Case {
    bool file;
    int32_t flags;
    std::vector<std::string> args;
    bool interactive;
  };
  const Case cases[] = {
      {true, 2 | 8, {"norvex", "1", "/data/night1"}, false},
      {true, 2 | 8, {"norvex", "201", "/data/night1", "/data/o.txt"}, false},
      {true, 2, {"norvex", "1", "/data/night1"}, true},
      {false, 0, {"norvex", "1", "/data/night1"}, true},
      {true, 2 | 8, {"norvex", "7", "/data/night1"}, true},
      {true, 2 | 8, {"norvex"}, true},
  };
  // The hook is shared by the process. It builds a new dialog at each call and does not call
  // LoadSettings itself, so the saved file has to be reached through construction and the question
  // alone.
  SetAutoRunBackgroundCheck([] { return CAutoRunDlg().IsBackgroundRun(); });
  for (const Case& c : cases) {
    // A fresh data folder per case keeps the case without a file from finding the file of the case
    // before it.
    ScopedAppData appData;
    if (c.file) WriteFile(appData.File("auto_run_conf.dat"), SettingsFile(0x20007, c.flags));
    EXPECT_EQ(DecideInteractive(c.args), c.interactive) << c.flags << " " << c.args.size();
  }
  // Clears the shared hook so that later tests do not inherit it.
  SetAutoRunBackgroundCheck(nullptr);
}

// The choice is synthetic unless bit 4 is set while bit 2 is clear: 6 has both and is synthetic, 5
// and 12 have 4 without 2 and are not, and 0 and 1 have neither and fall back to synthetic.
TEST(AutoRunSettings, TrackerKindTable) {
  struct Case {
    int32_t flags;
    bool synthetic;
  };
  const Case cases[] = {{3, true}, {2, true}, {4, false}, {6, true}, {0, true}, {1, true}, {12, false}, {5, false}};
  for (const Case& c : cases) EXPECT_EQ(IsSyntheticTrackerChoice(c.flags), c.synthetic) << c.flags;
}

// The count includes the program name, so three or four entries pass, and two or five give -1. The
// mode must be a whole number: "1x" is refused, while "0101" is read as decimal 101.
TEST(AutoRunSettings, ParseModeTable) {
  struct Case {
    std::vector<std::string> args;
    int mode;
  };
  const Case cases[] = {
      {{"norvex", "1", "/data/night1"}, 1},
      {{"norvex", "101", "/data/night1", "/data/o.txt"}, 101},
      {{"norvex", "201", "x"}, 201},
      {{"norvex", "2", "x"}, -1},
      {{"norvex", "1"}, -1},
      {{"norvex", "1", "a", "b", "c"}, -1},
      {{"norvex", "1x", "a"}, -1},
      {{"norvex", "0101", "a"}, 101},
  };
  // The message prints args[1], so a case added to the table needs at least two entries.
  for (const Case& c : cases) EXPECT_EQ(CAutoRunDlg::ParseMode(c.args), c.mode) << c.args[1];
}

}  // namespace
