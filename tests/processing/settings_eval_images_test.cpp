// The image-evaluation settings file against bytes written by hand: defaults, a foreign version
// word, a stored target SNR of 0 and a round trip.
#include "processing/settings_eval_images.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/app_data_paths.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

void PutDouble(std::vector<uint8_t>& bytes, size_t offset, double value) {
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// Version word then the 120 bytes of the defaults, written field by field from the layout table.
std::vector<uint8_t> DefaultEvalSettingsFile(uint32_t version) {
  std::vector<uint8_t> bytes(124, 0);
  std::memcpy(bytes.data(), &version, 4);
  const size_t b = 4;
  PutDouble(bytes, b + 0, 1.2);
  PutDouble(bytes, b + 8, 1.8);
  PutDouble(bytes, b + 16, 60);
  PutDouble(bytes, b + 24, 25);
  PutDouble(bytes, b + 32, 0.5);
  PutDouble(bytes, b + 40, 1.1);
  for (size_t flag = 48; flag <= 52; ++flag) bytes[b + flag] = 1;
  bytes[b + 56] = 3;
  PutDouble(bytes, b + 64, 10.0);
  return bytes;
}

std::string EvalSettingsPath() { return BuildSettingsFilePath(kEvalImagesSettingsFile, false); }

TEST(SettingsEvalImages, DefaultsSaveAsTheDocumentedBytes) {
  testsupport::ScopedAppData appData;
  SETTINGS_EVAL_IMAGES s;
  SetEvalImagesDefaults(&s);
  ASSERT_TRUE(SaveEvalImagesSettings(s));
  EXPECT_EQ(testsupport::ReadBytes(EvalSettingsPath()), DefaultEvalSettingsFile(0x20001));
}

TEST(SettingsEvalImages, LoadKeepsDefaultsForForeignFilesAndMendsTargetSnr) {
  testsupport::ScopedAppData appData;
  SETTINGS_EVAL_IMAGES s;

  // Missing file.
  EXPECT_FALSE(LoadEvalImagesSettings(&s));
  EXPECT_DOUBLE_EQ(s.T1_PS, 1.2);

  // Another version word: ignored even though the body differs.
  std::vector<uint8_t> foreign = DefaultEvalSettingsFile(0x20000);
  PutDouble(foreign, 4 + 0, 9.9);
  testsupport::WriteBytes(EvalSettingsPath(), foreign);
  EXPECT_FALSE(LoadEvalImagesSettings(&s));
  EXPECT_DOUBLE_EQ(s.T1_PS, 1.2);
  EXPECT_DOUBLE_EQ(s.T2_SM, 25);

  // Target SNR 0 and a changed flag and threshold.
  std::vector<uint8_t> stored = DefaultEvalSettingsFile(0x20001);
  PutDouble(stored, 4 + 64, 0.0);
  PutDouble(stored, 4 + 24, 40.0);
  stored[4 + 48] = 0;
  testsupport::WriteBytes(EvalSettingsPath(), stored);
  EXPECT_TRUE(LoadEvalImagesSettings(&s));
  EXPECT_DOUBLE_EQ(s.Target_SNR, 10.0);
  EXPECT_DOUBLE_EQ(s.T2_SM, 40.0);
  EXPECT_EQ(s.Update_FITS_Header, 0);

  // A short file keeps the defaults.
  stored.resize(60);
  testsupport::WriteBytes(EvalSettingsPath(), stored);
  EXPECT_FALSE(LoadEvalImagesSettings(&s));
  EXPECT_EQ(s.Update_FITS_Header, 1);
}

}  // namespace
