// The folder list of a mutual-event run: twelve frames on disk listed by observation time, a frame
// of another size, a text file and a subfolder left out, and batches of four taken before and then
// after the loaded frames until every frame was loaded once.
#include "photometry/phemu_file_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/solved_frame.h"
#include "support/test_paths.h"

namespace {

TEST(PhemuFileList, TwelveFramesInBatchesOfFourAndTheOddSizeNever) {
  testsupport::TempDir dir;
  // Frame k is observed at start + 60 k; the names run the other way round.
  std::vector<std::string> byTime;
  for (int k = 0; k < 12; ++k) {
    testsupport::SolvedFrame frame;
    frame.width = 40;
    frame.height = 30;
    frame.start = 1709618820 + 60 * k;
    const std::string name = "f" + std::to_string(20 - k) + (k % 3 == 0 ? ".FITS" : ".fit");
    testsupport::WriteSolvedFrame(dir / name, frame);
    byTime.push_back((dir / name).string());
  }
  testsupport::SolvedFrame odd;
  odd.width = 41;
  odd.height = 30;
  odd.start = 1709618820 + 30;
  testsupport::WriteSolvedFrame(dir / "odd.fits", odd);
  testsupport::WriteBinaryFile(dir / "notes.txt", "not an image");
  std::filesystem::create_directories(dir / "sub.fits");

  PhemuFileList list;
  const std::vector<std::string> loaded(byTime.begin() + 4, byTime.begin() + 8);
  ASSERT_TRUE(list.Build(byTime[4], 40, 30, loaded));
  ASSERT_EQ(list.Entries().size(), 12u);
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(list.Entries()[k].path, byTime[k]);
    EXPECT_EQ(list.Entries()[k].position, k);
    EXPECT_EQ(list.Entries()[k].loaded, k >= 4 && k < 8) << k;
  }
  EXPECT_EQ(list.PositionOf((dir / "odd.fits").string()), -1);

  // Earlier files first, nearest first; then later ones in ascending order.
  std::vector<std::string> seen = loaded;
  int first = list.PositionOf(loaded.front()), last = list.PositionOf(loaded.back());
  int direction = 0;
  std::vector<std::string> batch = list.NextBatch(first, last, 4, &direction);
  EXPECT_EQ(direction, -1);
  EXPECT_EQ(batch, (std::vector<std::string>{byTime[3], byTime[2], byTime[1], byTime[0]}));
  for (int round = 0; round < 5 && !batch.empty(); ++round) {
    list.MarkLoaded(batch);
    seen.insert(seen.end(), batch.begin(), batch.end());
    for (const std::string& path : batch) {
      first = std::min(first, list.PositionOf(path));
      last = std::max(last, list.PositionOf(path));
    }
    batch = list.NextBatch(first, last, 4, &direction);
    if (round == 0) {
      EXPECT_EQ(direction, 1);
      EXPECT_EQ(batch, (std::vector<std::string>{byTime[8], byTime[9], byTime[10], byTime[11]}));
    }
  }
  EXPECT_TRUE(batch.empty());
  EXPECT_EQ(direction, 0);
  EXPECT_EQ(seen.size(), 12u);
  EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), 12u) << "every frame once";

  // An empty folder cannot be listed.
  testsupport::TempDir empty;
  EXPECT_FALSE(list.Build((empty / "x.fits").string(), 40, 30, {}));
}

}  // namespace
