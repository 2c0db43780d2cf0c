/*
 * Checks the GPU settings reader and writer against one hand-built byte image. Each test runs with
 * NORVEX_APPDATA pointing at a temporary directory, where the helpers write, read back and remove
 * the settings file. One test decodes the image, then encodes the same values and expects
 * identical bytes. The other feeds missing, wrongly versioned or truncated input and expects a
 * false return with the defaults filled in.
 */
#include "compute/settings_gpu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "support/test_paths.h"

namespace fs = std::filesystem;

namespace {

// Version 0x20000; preprocessing 1, back end 1, device 2, reserved doubles 1.5, 0, 0, -2.25,
// reserved flags 0 1 0 0, threads 8, reserved ints 7 0 0. Made with Python:
// struct.pack('<I', 0x20000) + struct.pack('<B3xii4x4d4Bi3i4x', 1, 1, 2, 1.5, 0, 0, -2.25,
//                                          0, 1, 0, 0, 8, 7, 0, 0)
const std::vector<uint8_t> kFile = {
    0x00, 0x00, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0xC0, 0x00, 0x01, 0x00, 0x00, 0x08,
    0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

class GpuSettingsTest : public ::testing::Test {
 protected:
  // The pointer from getenv may go stale once setenv changes the variable, so the old value is
  // copied into a string first.
  void SetUp() override {
    if (const char* old = std::getenv("NORVEX_APPDATA")) old_ = old;
    setenv("NORVEX_APPDATA", tmp_.str().c_str(), 1);
  }
  void TearDown() override {
    if (old_) {
      setenv("NORVEX_APPDATA", old_->c_str(), 1);
    } else {
      unsetenv("NORVEX_APPDATA");
    }
  }

  fs::path FilePath() const { return tmp_ / "settings_gpu.dat"; }
  void WriteFile(const std::vector<uint8_t>& bytes) const {
    std::ofstream out(FilePath(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<uint8_t> ReadFile() const {
    std::ifstream in(FilePath(), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }

  testsupport::TempDir tmp_;
  // Empty means the variable was not set at all, which TearDown restores with unsetenv rather than
  // an empty value.
  std::optional<std::string> old_;
};

void ExpectDefaults(const SETTINGS_GPU& s) {
  EXPECT_EQ(s.backend, GPU_BACKEND_NONE);
  EXPECT_EQ(s.deviceIndex, 0);
  EXPECT_EQ(s.useGpuForPreprocessing, 0);
  EXPECT_EQ(s.cpuThreads, 1);
  EXPECT_EQ(s.reservedDoubles[3], 0.0);
  EXPECT_EQ(s.reservedInts[0], 0);
}

TEST_F(GpuSettingsTest, ReadsAndWritesTheHandWrittenFile) {
  WriteFile(kFile);
  SETTINGS_GPU read;
  ASSERT_TRUE(ReadGpuSettings(read));
  EXPECT_EQ(read.useGpuForPreprocessing, 1);
  EXPECT_EQ(read.backend, GPU_BACKEND_OPENCL);
  EXPECT_EQ(read.deviceIndex, 2);
  EXPECT_EQ(read.reservedDoubles[0], 1.5);
  EXPECT_EQ(read.reservedDoubles[3], -2.25);
  EXPECT_EQ(read.reservedFlags[1], 1);
  EXPECT_EQ(read.cpuThreads, 8);
  EXPECT_EQ(read.reservedInts[0], 7);

  // Without the removal, the file from the read half would satisfy the byte comparison even if
  // nothing were written.
  fs::remove(FilePath());
  SETTINGS_GPU written;
  ResetGpuSettings(written);
  written.useGpuForPreprocessing = 1;
  written.backend = GPU_BACKEND_OPENCL;
  written.deviceIndex = 2;
  written.reservedDoubles[0] = 1.5;
  written.reservedDoubles[3] = -2.25;
  written.reservedFlags[1] = 1;
  written.cpuThreads = 8;
  written.reservedInts[0] = 7;
  ASSERT_TRUE(WriteGpuSettings(written));
  // Compares all 76 bytes, 4 of version and 72 of record, so the padding must come out as zeros
  // too.
  EXPECT_EQ(ReadFile(), kFile);
}

TEST_F(GpuSettingsTest, ForeignOrDamagedFilesLeaveTheDefaults) {
  // Little-endian bytes FF FF 01 00 give a version one below that of kFile; the record behind it
  // stays intact, so only the version can cause the rejection.
  std::vector<uint8_t> olderVersion = kFile;
  olderVersion[0] = 0xFF;  // 0x1FFFF
  olderVersion[1] = 0xFF;
  olderVersion[2] = 0x01;
  const struct {
    const char* what;
    std::optional<std::vector<uint8_t>> bytes;  // none: no file
  } cases[] = {
      {"missing file", std::nullopt},
      {"version word 0x1FFFF", olderVersion},
      {"record cut short", std::vector<uint8_t>(kFile.begin(), kFile.end() - 1)},
      {"version word only", std::vector<uint8_t>(kFile.begin(), kFile.begin() + 4)},
      {"shorter than the version word", std::vector<uint8_t>{0x00, 0x00}},
  };
  for (const auto& c : cases) {
    fs::remove(FilePath());
    if (c.bytes) WriteFile(*c.bytes);
    SETTINGS_GPU read;
    // Fills the struct with nonzero garbage, so the defaults checked below must be written by
    // ReadGpuSettings even when it fails.
    std::memset(&read, 0x5A, sizeof read);
    EXPECT_FALSE(ReadGpuSettings(read)) << c.what;
    ExpectDefaults(read);
  }
}

}  // namespace
