// The FITS save options record and its window logic: the stored bytes against a record written by
// hand, the defaults for a missing or foreign file, and the typed custom exposure kept in range.
#include "image/settings_save_fits_options.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "image/save_fits_options_dlg.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

// Version word 0x1FFFF, the custom exposure as a little-endian double, the mode, 60 zero bytes.
std::string HandMadeSaveOptions(const char (&exposure)[9], char mode) {
  std::string bytes("\xFF\xFF\x01\x00", 4);
  bytes.append(exposure, 8);
  bytes.append(1, mode);
  bytes.append(3 + 60, '\0');
  return bytes;
}

TEST(SaveFITSOptions, StoresTheRecordByteForByte) {
  testsupport::ScopedAppData appData;
  CSaveFITSOptionsDlg dlg;
  dlg.LoadSettings();
  EXPECT_EQ(dlg.GetSettings().mode, 0);
  EXPECT_EQ(dlg.GetSettings().customExposure, 120.0);
  dlg.SetMode(kSaveFITSExposureCustom);
  dlg.Save("300");
  // 300.0 = 0x4072C00000000000
  EXPECT_EQ(testsupport::ReadBinaryFile(appData.File("settings_save_fits_options.dat")),
            HandMadeSaveOptions("\x00\x00\x00\x00\x00\xC0\x72\x40", 2));

  // 90.5 = 0x4056A00000000000, mode 1, written by hand.
  testsupport::WriteBinaryFile(appData.File("settings_save_fits_options.dat"),
                               HandMadeSaveOptions("\x00\x00\x00\x00\x00\xA0\x56\x40", 1));
  SETTINGS_SAVE_FITS_OPTIONS read;
  ASSERT_TRUE(ReadSaveFITSOptions(read));
  EXPECT_EQ(read.mode, kSaveFITSExposureSame);
  EXPECT_EQ(read.customExposure, 90.5);
}

TEST(SaveFITSOptions, ForeignOrShortFilesGiveTheDefaults) {
  testsupport::ScopedAppData appData;
  const std::string path = appData.File("settings_save_fits_options.dat");
  std::string foreign = HandMadeSaveOptions("\x00\x00\x00\x00\x00\xC0\x72\x40", 2);
  foreign[2] = '\x02';  // version 0x2FFFF
  const std::string files[] = {foreign, HandMadeSaveOptions("\x00\x00\x00\x00\x00\xC0\x72\x40", 2).substr(0, 40)};
  for (const std::string& bytes : files) {
    testsupport::WriteBinaryFile(path, bytes);
    SETTINGS_SAVE_FITS_OPTIONS read;
    read.mode = 7;
    EXPECT_FALSE(ReadSaveFITSOptions(read));
    EXPECT_EQ(read.mode, 0);
    EXPECT_EQ(read.customExposure, 120.0);
  }
}

TEST(SaveFITSOptions, TypedCustomExposureIsKeptInRange) {
  testsupport::ScopedAppData appData;
  const struct {
    const char* text;
    double stored;
  } cases[] = {{"-5", 0}, {"1e7", 999999}, {"999999", 999999}, {"abc", 0}, {"", 0}, {"12.25 s", 12.25}, {"nan", 0}};
  for (const auto& c : cases) {
    CSaveFITSOptionsDlg dlg;
    dlg.LoadSettings();
    dlg.Save(c.text);
    SETTINGS_SAVE_FITS_OPTIONS read;
    ASSERT_TRUE(ReadSaveFITSOptions(read));
    EXPECT_EQ(read.customExposure, c.stored) << c.text;
  }
}

}  // namespace
