// The resize settings file (current and older layout, written by hand), its overrides in their
// order, and the merge settings file.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/app_data_paths.h"
#include "processing/merge_images_dlg.h"
#include "processing/resize_images_dlg.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

// Builds settings files word by word and checks what the resize and merge dialogs read from them
// and write back. PutResizeWord places little-endian 32-bit values whatever the host's byte order,
// in a buffer that must already be large enough. The file tests each work in their own
// ScopedAppData, write the bytes and then load them, and some save again to compare the result
// with the same bytes. The override test uses no file: it passes a MapOverrides to ApplyOverrides
// and checks a record in memory.
void PutResizeWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

std::string ResizeSettingsPath() { return BuildSettingsFilePath(kResizeSettingsFile, false); }

TEST(SettingsResize, TheOlderLayoutSplitsEachCombinedCropInHalves) {
  testsupport::ScopedAppData appData;
  std::vector<uint8_t> bytes(4 + 28, 0);
  PutResizeWord(bytes, 0, 0x20000);
  // In file order: width, height, horizontal crop, vertical crop, binning and the two divisions.
  // Halving is integer division, so 11 gives 5 left and 5 right, 7 gives 3 top and 3 bottom, and
  // the odd pixel is dropped.
  const uint32_t values[7] = {640, 480, 11, 7, 1, 2, 3};
  for (size_t i = 0; i < 7; ++i) PutResizeWord(bytes, 4 + 4 * i, values[i]);
  testsupport::WriteBytes(ResizeSettingsPath(), bytes);
  SETTINGS_RESIZE s;
  ASSERT_TRUE(CResizeImagesDlg::LoadSettings(nullptr, &s));
  EXPECT_EQ(s.desiredWidth, 640);
  EXPECT_EQ(s.desiredHeight, 480);
  EXPECT_EQ(s.cropLeft, 5);
  EXPECT_EQ(s.cropRight, 5);
  EXPECT_EQ(s.cropTop, 3);
  EXPECT_EQ(s.cropBottom, 3);
  EXPECT_EQ(s.binning, 1);
  EXPECT_EQ(s.horzDivisions, 2);
  EXPECT_EQ(s.vertDivisions, 3);
  // The older layout has no unit field, so the unit falls back to not percent.
  EXPECT_FALSE(s.unitPercent);
}

TEST(SettingsResize, TheCurrentLayoutMatchesBytesWrittenByHand) {
  testsupport::ScopedAppData appData;
  std::vector<uint8_t> bytes(4 + 96, 0);
  PutResizeWord(bytes, 0, 0x20001);
  // Word number i holds 10 + i, so a value tells its position: cropTop 12 is the third word,
  // cropLeft 15 the sixth, vertDivisions 18 the ninth.
  for (uint32_t i = 0; i < 9; ++i) PutResizeWord(bytes, 4 + 4 * i, 10 + i);
  // The unit flag sits at body offset 72, well past the nine words that end at 36. The zeros
  // between them must survive the round trip as well.
  bytes[4 + 72] = 1;
  testsupport::WriteBytes(ResizeSettingsPath(), bytes);
  SETTINGS_RESIZE s;
  ASSERT_TRUE(CResizeImagesDlg::LoadSettings(nullptr, &s));
  EXPECT_EQ(s.desiredWidth, 10);
  EXPECT_EQ(s.cropTop, 12);
  EXPECT_EQ(s.cropLeft, 15);
  EXPECT_EQ(s.vertDivisions, 18);
  EXPECT_TRUE(s.unitPercent);

  // Saved back, the file holds the same bytes.
  ASSERT_TRUE(CResizeImagesDlg::SaveSettings(s));
  EXPECT_EQ(testsupport::ReadBytes(ResizeSettingsPath()), bytes);
}

TEST(SettingsResize, MissingOlderOrShortFilesLeaveZeros) {
  testsupport::ScopedAppData appData;
  SETTINGS_RESIZE s;
  // Filled with a nonzero pattern, so the zeros below prove that a failed load clears the record.
  std::memset(&s, 0x55, sizeof s);
  EXPECT_FALSE(CResizeImagesDlg::LoadSettings(nullptr, &s));
  EXPECT_EQ(s.desiredWidth, 0);
  EXPECT_FALSE(s.unitPercent);
  struct Case {
    uint32_t version;
    size_t body;
  };
  // A version below 0x20000 with a full body, the older layout with 20 of its 28 bytes, and the
  // current one with 90 of its 96.
  for (const Case c : {Case{0x1FFFF, 96}, Case{0x20000, 20}, Case{0x20001, 90}}) {
    // Every body byte is 7, so a crop taken from a refused file could not be 0.
    std::vector<uint8_t> bytes(4 + c.body, 7);
    PutResizeWord(bytes, 0, c.version);
    testsupport::WriteBytes(ResizeSettingsPath(), bytes);
    std::memset(&s, 0x55, sizeof s);
    EXPECT_FALSE(CResizeImagesDlg::LoadSettings(nullptr, &s)) << std::hex << c.version;
    EXPECT_EQ(s.cropLeft, 0) << std::hex << c.version;
  }
  // A later version is read as the current layout.
  std::vector<uint8_t> bytes(4 + 96, 0);
  PutResizeWord(bytes, 0, 0x20005);
  PutResizeWord(bytes, 4, 77);
  testsupport::WriteBytes(ResizeSettingsPath(), bytes);
  EXPECT_TRUE(CResizeImagesDlg::LoadSettings(nullptr, &s));
  EXPECT_EQ(s.desiredWidth, 77);
}

class MapOverrides : public ResizeOverrideSource {
 public:
  explicit MapOverrides(std::map<std::string, std::string> values) : values_(std::move(values)) {}
  bool GetOverrideInt(const std::string& key, int& out, int offset) const override {
    const auto it = values_.find(key);
    if (it == values_.end()) return false;
    // std::stoi throws if the text does not start with a number, so a key read through here needs
    // a numeric value.
    out = std::stoi(it->second) + offset;
    return true;
  }
  bool GetOverrideBool(const std::string& key, bool& out) const override {
    const auto it = values_.find(key);
    if (it == values_.end()) return false;
    std::string upper = it->second;
    // The cast to unsigned char matters: std::toupper is undefined for negative char values other
    // than EOF.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Text other than "true" in some letter case means false but still counts as given, so "no"
    // switches a setting off instead of leaving it.
    out = upper == "TRUE";
    return true;
  }

 private:
  std::map<std::string, std::string> values_;
};

TEST(SettingsResize, OverridesApplyInOrderSoASingleCropWins) {
  SETTINGS_RESIZE s{};
  s.desiredWidth = 5;
  s.cropTop = 9;
  // The map sorts its keys, so the order of effects comes from ApplyOverrides, not from this list.
  // Horizontal 100 sets left and right to 50, then the single left crop makes left 10. Vertical 41
  // gives 20 and 20, replacing the earlier top of 9. Divisions 4 and 1 are stored as 3 and 0.
  MapOverrides overrides({{"RESIZE_BIN_FACTOR", "2"},
                          {"RESIZE_CROP_HORIZONTAL", "100"},
                          {"RESIZE_CROP_LEFT", "10"},
                          {"RESIZE_CROP_VERTICAL", "41"},
                          {"RESIZE_DIV_HORIZONTAL", "4"},
                          {"RESIZE_DIV_VERTICAL", "1"},
                          {"RESIZE_DESIRED_HEIGHT", "300"},
                          {"RESIZE_UNIT_PCT", "true"}});
  CResizeImagesDlg::ApplyOverrides(overrides, &s);
  EXPECT_EQ(s.binning, 1);
  EXPECT_EQ(s.cropLeft, 10);
  EXPECT_EQ(s.cropRight, 50);
  EXPECT_EQ(s.cropTop, 20);
  EXPECT_EQ(s.cropBottom, 20);
  EXPECT_EQ(s.horzDivisions, 3);
  EXPECT_EQ(s.vertDivisions, 0);
  EXPECT_EQ(s.desiredWidth, 5);  // no value given: unchanged
  EXPECT_EQ(s.desiredHeight, 300);
  EXPECT_TRUE(s.unitPercent);

  // Works on the same record, where the unit is now true, so the change to false must come from
  // "no".
  CResizeImagesDlg::ApplyOverrides(MapOverrides(std::map<std::string, std::string>{{"RESIZE_UNIT_PCT", "no"}}), &s);
  EXPECT_FALSE(s.unitPercent);
}

TEST(SettingsMergeImages, DefaultsUnlessTheFileHoldsTheFirstVersion) {
  testsupport::ScopedAppData appData;
  SETTINGS_MERGE_IMAGES s;
  EXPECT_FALSE(CMergeImagesDlg::ReadSettings(&s));
  // The missing file returns false but still leaves usable defaults in the record.
  EXPECT_EQ(s.maxDeltaTime, 2.0);
  EXPECT_EQ(s.cmdLineOption, 4);

  std::string path;
  ASSERT_TRUE(GetAppDataFilePath("settings_merge_images.dat", path));
  std::vector<uint8_t> bytes(4 + 16456, 0);
  PutResizeWord(bytes, 0, 0x1FFFF);
  const double delta = 400.5;
  std::memcpy(bytes.data() + 4, &delta, 8);
  // Offset 12 is the 4-byte version word plus the 8-byte double.
  PutResizeWord(bytes, 12, 9);
  testsupport::WriteBytes(path, bytes);
  ASSERT_TRUE(CMergeImagesDlg::ReadSettings(&s));
  EXPECT_EQ(s.maxDeltaTime, 400.5);
  EXPECT_EQ(s.cmdLineOption, 9);
  ASSERT_TRUE(CMergeImagesDlg::WriteSettings(s));
  EXPECT_EQ(testsupport::ReadBytes(path), bytes);

  // Only the version word changes. Unlike the resize file, a later version is refused here, and
  // the stored 400.5 gives way to the default 2.0.
  PutResizeWord(bytes, 0, 0x20000);
  testsupport::WriteBytes(path, bytes);
  EXPECT_FALSE(CMergeImagesDlg::ReadSettings(&s));
  EXPECT_EQ(s.maxDeltaTime, 2.0);
}

}  // namespace
