// Kernel source files: scrambling, reading, placeholders, paths, and the launch geometry.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "compute/kernel_scramble.h"
#include "compute/kernel_source.h"
#include "compute/kernel_table.h"
#include "compute/opencl_launch.h"
#include "support/test_paths.h"

namespace {

// Binary mode keeps the bytes as they are; scrambled text can hold any value, including ones a
// text stream may translate as line ends.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(KernelScramble, RoundTripsEveryByteAndHidesTheText) {
  std::string text;
  // 700 bytes run through all 256 values at least twice, including zero, so the length must come
  // from size() and not from a terminator.
  for (int i = 0; i < 700; ++i) text.push_back(static_cast<char>(i % 256));
  text += "__kernel void k(int REPLACE_WITH_LENGTH) {}\naaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
  std::string scrambled = text;
  ScrambleBuffer(reinterpret_cast<unsigned char*>(scrambled.data()), scrambled.size(), true, kDefaultKernelScrambleKey);
  EXPECT_EQ(scrambled.find("__kernel"), std::string::npos);
  // A long run of one letter must not stay visible as such a run.
  EXPECT_EQ(scrambled.find("aaaaaaaa"), std::string::npos);
  std::string back = scrambled;
  ScrambleBuffer(reinterpret_cast<unsigned char*>(back.data()), back.size(), false, kDefaultKernelScrambleKey);
  EXPECT_EQ(back, text);

  // Another key reads something else.
  std::string other = scrambled;
  // A wrong key is not reported as an error; it shows only in the bytes that come out.
  ScrambleBuffer(reinterpret_cast<unsigned char*>(other.data()), other.size(), false, "another key");
  EXPECT_NE(other, text);
}

TEST(KernelScramble, DefaultKeyHasTwentyNineCharacters) {
  EXPECT_EQ(std::string(kDefaultKernelScrambleKey).size(), 29u);
  EXPECT_EQ(KernelScrambleKey(), kDefaultKernelScrambleKey);
}

TEST(KernelSource, ReadsTheUnscrambledTextAndRefusesAMissingFile) {
  testsupport::TempDir dir;
  const std::string text = "__kernel void k_stack_max_zero() {}\n";
  std::string scrambled = text;
  // No key is passed here or to ReadOpenCLKernel, so the text comes back only while both use the
  // same default.
  ScrambleBuffer(reinterpret_cast<unsigned char*>(scrambled.data()), scrambled.size(), true);
  WriteBytes((dir / "k.maccl").string(), scrambled);
  EXPECT_EQ(ReadOpenCLKernel((dir / "k.maccl").string()), text);
  WriteBytes((dir / "empty.maccl").string(), "");
  // An empty file is a successful read of an empty string, while a missing file gives no value at
  // all. Callers can tell the two apart.
  EXPECT_EQ(ReadOpenCLKernel((dir / "empty.maccl").string()), std::string());
  EXPECT_FALSE(ReadOpenCLKernel((dir / "missing.maccl").string()).has_value());
}

TEST(KernelSource, ReplacesEveryOccurrence) {
  // The search runs from left to right and goes on behind each replacement. "XXX" without "XX"
  // therefore leaves one X, and a value that contains its own placeholder does not loop forever.
  const struct {
    const char* text;
    const char* placeholder;
    const char* value;
    const char* expected;
  } cases[] = {
      {"a N b N N", "N", "12", "a 12 b 12 12"},
      {"NN", "N", "NN", "NNNN"},  // a value holding the placeholder is not replaced again
      {"none here", "X", "1", "none here"},
      {"XXX", "XX", "", "X"},
      {"", "X", "1", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    ReplaceAllInSource(text, c.placeholder, c.value);
    EXPECT_EQ(text, c.expected);
  }
}

TEST(KernelSource, FillsThePlaceholdersOfAnOpenCLSource) {
  std::string text =
      "ushort v[REPLACE_WITH_LENGTH]; int h = REPLACE_WITH_HALF_LENGTH; int m = REPLACE_WITH_LENGTH;\n"
      "COMMENT_PRIVATE ushort p[REPLACE_WITH_LENGTH];\n"
      "COMMENT_LOCAL __local ushort l[REPLACE_WITH_LOCAL_WORK_SIZE * REPLACE_WITH_LENGTH];\n"
      "COMMENT_LOCAL int w = REPLACE_WITH_LOCAL_WORK_SIZE;\n";
  // A length of 7 gives a half length of 3, as the division drops the remainder. With these
  // arguments COMMENT_PRIVATE turns into a space, which keeps the private array, and COMMENT_LOCAL
  // turns into slashes, which disables the lines for local memory.
  SubstituteOpenCLPlaceholders(text, 7, 32);
  EXPECT_EQ(text,
            "ushort v[7]; int h = 3; int m = 7;\n"
            "  ushort p[7];\n"
            "// __local ushort l[32 * 7];\n"
            "// int w = 32;\n");
}

TEST(KernelSource, PathsOfTheKernelTypes) {
  std::string path;
  std::string name;
  // Kernel types are table ids shifted by kGpuKernelTypeBase. The ids just below the first and
  // just past the last are refused; the final flag picks the .metal file over the .maccl one.
  EXPECT_FALSE(GetKernelFilePath(kGpuKernelTypeBase - 1, path, name, false));
  EXPECT_FALSE(GetKernelFilePath(kGpuKernelTypeBase + kKernelCount, path, name, false));
  ASSERT_TRUE(GetKernelFilePath(kGpuKernelTypeBase + k_stack_max_zero, path, name, false));
  EXPECT_EQ(name, "k_stack_max_zero");
  EXPECT_EQ(path, KernelFolder() + "/k_stack_max_zero.maccl");
  ASSERT_TRUE(GetKernelFilePath(kGpuKernelTypeBase + k_streak_img2, path, name, true));
  EXPECT_EQ(path, KernelFolder() + "/k_streak_img2.metal");
}

TEST(OpenCLLaunch, GlobalSizeCoversEveryPixelWithAtMostOneGroupMore) {
  const struct {
    int n;
    // The results follow (n / 64 + 1) * 64 with whole-number division: 63 gives 64, 1000 gives 16
    // * 64 = 1024, and an exact multiple such as 64 still gains a group and gives 128. Some work
    // items thus lie outside the image, and a kernel must return early for them.
    size_t expected;
  } cases[] = {{0, 64}, {1, 64}, {63, 64}, {64, 128}, {100, 128}, {127, 128}, {128, 192}, {1000, 1024}};
  for (const auto& c : cases) EXPECT_EQ(OpenCLGlobalSize(c.n), c.expected) << c.n;
}

TEST(OpenCLLaunch, OutputArgumentsOfTheKernels) {
  // Here first is the position of the first output among the kernel's arguments and count is how
  // many there are. The debayer kernels have three outputs starting at argument 1, the others one.
  const struct {
    int32_t id;
    int first;
    int count;
  } cases[] = {{k_stack_count, 2, 1},        {k_stack_median_abv, 2, 1},       {k_detector_abv, 2, 1},
               {k_stack_count_spread, 3, 1}, {k_stack_median_abv_spread, 3, 1}, {k_cal_pre_smooth, 3, 1},
               {k_cal_smooth, 3, 1},         {k_debayer_lum_superpixel, 1, 3}, {k_debayer_rgb_vng, 1, 3},
               {k_stack_median_zero, 1, 1},  {k_stack_max_zero, 1, 1},         {k_streak_img2, 1, 1}};
  for (const auto& c : cases) {
    const GpuOutputArgs outputs = GetGpuOutputArgs(c.id);
    EXPECT_EQ(outputs.first, c.first) << c.id;
    EXPECT_EQ(outputs.count, c.count) << c.id;
  }
}

}  // namespace

namespace {

// The installed kernels lie beside the program's folder; a program in the build tree (no such
// folder) uses the build tree's kernels.
TEST(KernelSource, KernelFolderFollowsTheProgramsPlace) {
  // The program's name and its bin folder are dropped from the path and the share folder is added
  // beside them. An empty program path gives an empty folder, not a relative one.
  EXPECT_EQ(InstalledKernelFolder("/opt/nv/bin/norvex"), "/opt/nv/share/norvex/000_kernels");
  EXPECT_EQ(InstalledKernelFolder(""), "");
  EXPECT_EQ(KernelFolder(), (testsupport::BuildDir() / "resources" / "000_kernels").string());
}

}  // namespace
