/*
 * Checks how settings records are stored as a little-endian version word followed by the raw
 * record, and how a file name leads to a common file or a profile's own copy. The first tests call
 * the reader and writer with explicit paths and compare against hand-made bytes. The
 * SettingsByName tests go through the name-based functions, which depend on the application-data
 * folder, a one-byte flag file per settings name and the current observatory id. That environment
 * and the id source are global to the process, so the fixture sets them up and puts them back
 * around each test.
 */
#include "core/settings_file.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/app_data_paths.h"
#include "core/file_utils.h"
#include "core/little_endian.h"
#include "support/file_bytes.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ReadBytes;
using testsupport::WriteBytes;

// A settings record shaped like the program's: natural alignment, a fixed text field.
struct TEST_SETTINGS {
  int32_t mode;
  int32_t count;
  double threshold;
  char label[14];
  uint8_t enabled;
  uint8_t reserved;

  // Called on the record by the settings code, not by these tests; the unterminated label test
  // relies on it to put a NUL inside the 14 bytes.
  void TerminateTexts() { TerminateText(label); }
};
// The field sizes 4 + 4 + 8 + 14 + 1 + 1 add up to 32, so the record has no padding. Both the
// byte-for-byte comparison with kCurrentFile and SameBytes rely on this.
static_assert(sizeof(TEST_SETTINGS) == 32);
static_assert(offsetof(TEST_SETTINGS, count) == 4);
static_assert(offsetof(TEST_SETTINGS, threshold) == 8);
static_assert(offsetof(TEST_SETTINGS, label) == 16);
static_assert(offsetof(TEST_SETTINGS, enabled) == 30);

constexpr uint32_t kTestVersion = 0x20000;
constexpr uint32_t kOldTestVersion = kSettingsFirstVersion;

// Every default differs from the values in the sample files, except for the reserved byte, so a
// check can tell a loaded field from one left alone. The memset gives the label's tail and the
// reserved byte fixed values before the fields are filled in.
TEST_SETTINGS Defaults() {
  TEST_SETTINGS s;
  std::memset(&s, 0, sizeof s);
  s.mode = 1;
  s.count = 10;
  s.threshold = 3.0;
  CopyTextBounded(s.label, "default", sizeof s.label);
  s.enabled = 0;
  return s;
}

// Compares all 32 bytes, including the reserved byte and the text after the label's NUL, so even a
// partial write by a failed read shows up.
bool SameBytes(const TEST_SETTINGS& a, const TEST_SETTINGS& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The first layout: int32 mode, 4 bytes of padding, double threshold.
void ConvertFirstLayout(std::span<const uint8_t> bytes, TEST_SETTINGS& s) {
  // Offsets count from the start of the record, after the version word. Only mode and threshold
  // are assigned; count, label and enabled keep what the caller put in s.
  s.mode = ReadLE<int32_t>(bytes.data());
  s.threshold = ReadLE<double>(bytes.data() + 8);
}
// The 16 is the record size without the version word: 4 for mode, 4 of padding and 8 for
// threshold. With the word in front, kFirstLayoutFile is 20 bytes long.
const SettingsLayout<TEST_SETTINGS> kOlderLayouts[] = {{kOldTestVersion, 16, &ConvertFirstLayout}};

// Version 0x20000; mode 7, count -2, threshold 2.5, label "M31", enabled 1 (bytes from Python's
// struct.pack('<I', 0x20000) + struct.pack('<iid', 7, -2, 2.5) + b'M31' + 11 NULs + bytes([1, 0])).
const std::vector<uint8_t> kCurrentFile = {
    0x00, 0x00, 0x02, 0x00, 0x07, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x04, 0x40, 0x4D, 0x33, 0x31, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00};
// Version 0x1FFFF; mode 5, threshold 0.75 (struct.pack('<I', 0x1FFFF) + struct.pack('<i4xd', 5, 0.75)).
const std::vector<uint8_t> kFirstLayoutFile = {0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00,
                                               0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE8, 0x3F};

TEST(SettingsFile, RoundTripsAgainstHandWrittenBytes) {
  testsupport::TempDir tmp;
  const std::string path = (tmp / "settings_test.dat").string();
  TEST_SETTINGS s = Defaults();
  s.mode = 7;
  s.count = -2;
  s.threshold = 2.5;
  // Clears the rest of "default" first, since the whole label field goes to disk and the expected
  // bytes have NULs after "M31".
  std::memset(s.label, 0, sizeof s.label);
  CopyTextBounded(s.label, "M31", sizeof s.label);
  s.enabled = 1;
  ASSERT_TRUE(WriteSettingsFile(path, kTestVersion, s));
  EXPECT_EQ(ReadBytes(path), kCurrentFile);

  // The read starts from the hand-written bytes rather than the writer's output, so matching
  // mistakes in reader and writer can't cancel out.
  WriteBytes(path, kCurrentFile);
  TEST_SETTINGS read = Defaults();
  ASSERT_TRUE(ReadSettingsFile<TEST_SETTINGS>(path, kTestVersion, read, kOlderLayouts));
  EXPECT_EQ(read.mode, 7);
  EXPECT_EQ(read.count, -2);
  EXPECT_EQ(read.threshold, 2.5);
  EXPECT_STREQ(read.label, "M31");
  EXPECT_EQ(read.enabled, 1);
}

// A refused file must leave the caller's record untouched, whatever the reason for the refusal.
// The cases cover both accepted versions with too few bytes, as well as an absent file and a
// version in neither list.
TEST(SettingsFile, BadFilesKeepEveryDefault) {
  testsupport::TempDir tmp;
  std::vector<uint8_t> unknownVersion = kCurrentFile;
  // The low byte comes first in the file, so changing byte 0 turns 0x20000 into 0x20001.
  unknownVersion[0] = 0x01;  // 0x20001
  const struct {
    const char* what;
    std::optional<std::vector<uint8_t>> bytes;  // none: no file
  } cases[] = {
      {"missing file", std::nullopt},
      {"empty file", std::vector<uint8_t>{}},
      {"shorter than the version word", std::vector<uint8_t>{0x00, 0x00, 0x02}},
      {"unknown version word", unknownVersion},
      {"record cut short by one byte", std::vector<uint8_t>(kCurrentFile.begin(), kCurrentFile.end() - 1)},
      {"version word only", std::vector<uint8_t>(kCurrentFile.begin(), kCurrentFile.begin() + 4)},
      {"older layout cut short", std::vector<uint8_t>(kFirstLayoutFile.begin(), kFirstLayoutFile.end() - 2)},
  };
  for (const auto& c : cases) {
    const fs::path path = tmp / "settings_test.dat";
    // Removes the file of the previous case, so that a case without bytes really runs with no
    // file.
    fs::remove(path);
    if (c.bytes) WriteBytes(path, *c.bytes);
    TEST_SETTINGS read = Defaults();
    EXPECT_FALSE(ReadSettingsFile<TEST_SETTINGS>(path.string(), kTestVersion, read, kOlderLayouts)) << c.what;
    EXPECT_TRUE(SameBytes(read, Defaults())) << c.what;
  }
}

// An unreadable file must not block saving. The seven bytes of junk are replaced as a whole,
// leaving 4 + 32 = 36 bytes that begin with the current version.
TEST(SettingsFile, UnknownVersionIsReplacedByTheNextSave) {
  testsupport::TempDir tmp;
  const std::string path = (tmp / "settings_test.dat").string();
  WriteBytes(path, {0x99, 0x99, 0x99, 0x99, 1, 2, 3});
  TEST_SETTINGS s = Defaults();
  EXPECT_FALSE(ReadSettingsFile(path, kTestVersion, s));
  ASSERT_TRUE(WriteSettingsFile(path, kTestVersion, s));
  const auto bytes = ReadBytes(path);
  ASSERT_EQ(bytes.size(), 4 + sizeof(TEST_SETTINGS));
  EXPECT_EQ(ReadLE<uint32_t>(bytes.data()), kTestVersion);
}

TEST(SettingsFile, OlderLayoutIsConvertedAndMissingFieldsKeepDefaults) {
  testsupport::TempDir tmp;
  const std::string path = (tmp / "settings_test.dat").string();
  WriteBytes(path, kFirstLayoutFile);
  TEST_SETTINGS read = Defaults();
  ASSERT_TRUE(ReadSettingsFile<TEST_SETTINGS>(path, kTestVersion, read, kOlderLayouts));
  EXPECT_EQ(read.mode, 5);
  EXPECT_EQ(read.threshold, 0.75);
  // The first layout has no count or label, so these still hold the values from Defaults.
  EXPECT_EQ(read.count, 10);
  EXPECT_STREQ(read.label, "default");
  // Without the older layout in its list the reader refuses the file.
  TEST_SETTINGS strict = Defaults();
  EXPECT_FALSE(ReadSettingsFile(path, kTestVersion, strict));
  EXPECT_TRUE(SameBytes(strict, Defaults()));
}

TEST(SettingsFile, UnterminatedTextFieldIsTerminated) {
  testsupport::TempDir tmp;
  const std::string path = (tmp / "settings_test.dat").string();
  std::vector<uint8_t> bytes = kCurrentFile;
  // The label sits at offset 16 of the record, which is byte 20 of the file after the 4-byte
  // version word. Its 14 bytes run to 33, and byte 34 is the enabled flag.
  for (size_t i = 20; i < 34; ++i) bytes[i] = 'A';
  WriteBytes(path, bytes);
  TEST_SETTINGS read = Defaults();
  ASSERT_TRUE(ReadSettingsFile(path, kTestVersion, read));
  // The fourteenth character gives way to the NUL, which leaves 13.
  EXPECT_STREQ(read.label, std::string(13, 'A').c_str());
}

// Settings files by name in a temporary application-data folder.
class SettingsByName : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("NORVEX_APPDATA");
    // Copied into a string at once, because the setenv below may invalidate the pointer from
    // getenv. The optional keeps an unset variable apart from one set to an empty text.
    if (old) oldAppData_ = old;
    setenv("NORVEX_APPDATA", tmp_.str().c_str(), 1);
    // The lambda reads the member at call time, so a test switches profile by assigning
    // observatoryId_.
    SetSettingsObservatoryIdSource([this] { return observatoryId_; });
  }
  void TearDown() override {
    // The source holds a pointer to this fixture, so it has to be removed before the fixture is
    // destroyed.
    SetSettingsObservatoryIdSource(nullptr);
    if (oldAppData_) {
      setenv("NORVEX_APPDATA", oldAppData_->c_str(), 1);
    } else {
      unsetenv("NORVEX_APPDATA");
    }
  }
  fs::path AppData(const std::string& name) const { return tmp_ / name; }
  static TEST_SETTINGS WithMode(int mode) {
    TEST_SETTINGS s = Defaults();
    s.mode = mode;
    return s;
  }
  // Returns 1, the default mode, when nothing could be loaded. Tests therefore store other modes
  // to show which file was read.
  static int LoadMode(const std::string& name) {
    TEST_SETTINGS s = Defaults();
    LoadSettings(name, kTestVersion, s);
    return s.mode;
  }

  testsupport::TempDir tmp_;
  std::optional<std::string> oldAppData_;
  int observatoryId_ = 1003;
};

// The flag lives in its own file, named "obs_" plus the settings name. A missing or empty flag
// file counts as off.
TEST_F(SettingsByName, FlagFileHoldsOneByte) {
  EXPECT_EQ(ReadPerObservatoryFlag("settings_debayer.dat"), 0);
  // 257 doesn't fit in one byte; the file must hold a single 1.
  WritePerObservatoryFlag("settings_debayer.dat", 257);
  EXPECT_EQ(ReadBytes(AppData("obs_settings_debayer.dat")), std::vector<uint8_t>{1});
  EXPECT_EQ(ReadPerObservatoryFlag("settings_debayer.dat"), 1);
  WritePerObservatoryFlag("settings_debayer.dat", 0);
  EXPECT_EQ(ReadPerObservatoryFlag("settings_debayer.dat"), 0);
  WriteBytes(AppData("obs_settings_debayer.dat"), {});
  EXPECT_EQ(ReadPerObservatoryFlag("settings_debayer.dat"), 0);
}

TEST_F(SettingsByName, SaveWritesTheCommonFileAndTheProfileCopy) {
  ASSERT_TRUE(SaveSettings("settings_debayer.dat", kTestVersion, WithMode(4)));
  const auto common = ReadBytes(AppData("settings_debayer.dat"));
  ASSERT_EQ(common.size(), 4 + sizeof(TEST_SETTINGS));
  EXPECT_EQ(ReadBytes(AppData("obs1003_settings_debayer.dat")), common);

  // This name isn't in the per-observatory set, so the save makes the common file alone.
  ASSERT_TRUE(SaveSettings("settings_img_dir.dat", kTestVersion, WithMode(4)));
  EXPECT_TRUE(fs::exists(AppData("settings_img_dir.dat")));
  EXPECT_FALSE(fs::exists(AppData("obs1003_settings_img_dir.dat"))) << "not a per-observatory file";
}

TEST_F(SettingsByName, ProfileCopyIsReadWhenItsFlagIsOn) {
  const std::string name = "settings_plate_solver.dat";
  // Both files are written directly because SaveSettings would put the same record in each; modes
  // 2 and 3 tell them apart.
  ASSERT_TRUE(WriteSettingsFile(AppData(name).string(), kTestVersion, WithMode(2)));
  ASSERT_TRUE(WriteSettingsFile(AppData("obs1003_" + name).string(), kTestVersion, WithMode(3)));

  EXPECT_EQ(LoadMode(name), 2) << "flag off: the common file";
  WritePerObservatoryFlag(name, 1);
  EXPECT_EQ(LoadMode(name), 3) << "flag on: the profile's copy";
  EXPECT_EQ(GetSettingsFilePath(name), AppData("obs1003_" + name).string());

  observatoryId_ = 1004;
  EXPECT_EQ(LoadMode(name), 2) << "flag on, no copy for this profile yet: the common file";
  EXPECT_EQ(GetSettingsFilePath(name), AppData(name).string());

  // Saving as profile 1004 writes mode 9 to the common file and to a new copy for 1004. The 3 read
  // afterwards for 1003 can therefore come only from that profile's own file.
  ASSERT_TRUE(SaveSettings(name, kTestVersion, WithMode(9)));
  EXPECT_EQ(LoadMode(name), 9);
  observatoryId_ = 1003;
  EXPECT_EQ(LoadMode(name), 3) << "a save under another profile leaves this profile's copy alone";
}

// The id goes into the name as plain decimal text, sign included, giving the prefix "obs-1_".
TEST_F(SettingsByName, WithoutAProfileTheIdIsMinusOne) {
  SetSettingsObservatoryIdSource(nullptr);
  EXPECT_EQ(BuildSettingsFilePath("settings_debayer.dat", true), AppData("obs-1_settings_debayer.dat").string());
  EXPECT_EQ(BuildSettingsFilePath("settings_debayer.dat", false), AppData("settings_debayer.dat").string());
}

TEST_F(SettingsByName, EveryPerObservatoryFileIsRecognised) {
  for (const char* name : {"transform_display_conf.dat", "settings_comet_icq.dat", "align_img_conf.dat",
                           "settings_persons_involved.dat", "settings_fast_tracker.dat", "settings_resize_conf.dat",
                           "settings_debayer.dat", "settings_calibration.dat", "settings_filter_known_obj.dat",
                           "settings_plate_solver.dat", "settings_line_fixer.dat"}) {
    EXPECT_TRUE(IsPerObservatorySettingsFile(name)) << name;
  }
  // Matching is on the exact name: the flag file of a per-observatory settings file is not such a
  // file itself.
  for (const char* name : {"settings_gpu.dat", "fits_reader_conf.dat", "obs_settings_debayer.dat", ""}) {
    EXPECT_FALSE(IsPerObservatorySettingsFile(name)) << name;
  }
}

}  // namespace
