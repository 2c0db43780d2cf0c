// PNG files written by a batch on the pool's threads: each is the file the surface's own write
// makes, and the files that cannot be written are told in the order they were added.
#include "ui/png_write_batch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/test_paths.h"

namespace {

std::vector<uint8_t> BatchFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A surface of its own pattern for each index.
ImageSurface BatchPattern(int index) {
  ImageSurface s(40 + index, 30);
  s.Clear(0.1 * (index % 10), 0.5, 1.0, 1.0);
  for (int x = 0; x < 30; ++x) s.SetPixel(x, (x * (index + 1)) % 30, {255, static_cast<uint8_t>(index), 0, 255});
  return s;
}

}  // namespace

TEST(PngWriteBatch, FilesAreTheSurfacesOwnWritesAndFailuresComeInOrder) {
  testsupport::TempDir dir;
  const int kCount = 12;
  PngWriteBatch batch;
  std::vector<std::string> expectedFailures;
  for (int i = 0; i < kCount; ++i) {
    ASSERT_TRUE(BatchPattern(i).WritePng((dir / ("direct" + std::to_string(i) + ".png")).string()));
    // Every fourth file goes to a folder that does not exist.
    const std::filesystem::path path =
        i % 4 == 1 ? dir / "missing" / ("f" + std::to_string(i) + ".png") : dir / ("f" + std::to_string(i) + ".png");
    if (i % 4 == 1) expectedFailures.push_back(path.string());
    batch.Add(BatchPattern(i), path.string());
  }
  EXPECT_EQ(batch.Finish(), expectedFailures);
  for (int i = 0; i < kCount; ++i) {
    if (i % 4 == 1) continue;
    const std::vector<uint8_t> direct = BatchFileBytes(dir / ("direct" + std::to_string(i) + ".png"));
    ASSERT_FALSE(direct.empty());
    EXPECT_EQ(BatchFileBytes(dir / ("f" + std::to_string(i) + ".png")), direct) << i;
  }
  // A finished batch has nothing left to tell; an empty surface is a failed write.
  EXPECT_TRUE(batch.Finish().empty());
  batch.Add(ImageSurface(0, 0), (dir / "empty.png").string());
  EXPECT_EQ(batch.Finish(), std::vector<std::string>{(dir / "empty.png").string()});
}
