/*
 * Checks that ShuffleImages hands the observation times of a series round among its images while
 * the first keeps its own. The helpers build images 60 s apart, run the shuffle with a seeded
 * generator and collect its log lines, so the outcome can be compared as a list of times and
 * messages. The last test follows the new times into the headers of loaded frames.
 */
#include "tracking/image_shuffle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "image/img_data.h"
#include "support/tracker_search_set.h"

namespace {

// The raw pointers in images are what gets shuffled; owned keeps the objects alive, so a test may
// set an entry to null without leaking.
struct TimedImages {
  std::vector<std::unique_ptr<CImgData>> owned;
  std::vector<CImgData*> images;
  explicit TimedImages(int n) {
    for (int i = 0; i < n; ++i) {
      owned.push_back(std::make_unique<CImgData>());
      owned.back()->SetObsTime(1000.0 + 60 * i);
      images.push_back(owned.back().get());
    }
  }
  std::vector<double> Times() const {
    std::vector<double> t;
    // A null entry reads as -1, which no real image here has.
    for (CImgData* image : images) t.push_back(image ? image->GetObsTime() : -1);
    return t;
  }
};

std::vector<std::string> Shuffle(const std::vector<CImgData*>& images, bool* result, uint32_t seed = 1) {
  std::vector<std::string> lines;
  std::mt19937 generator(seed);
  *result = ShuffleImages(images, [&](const std::string& line) { lines.push_back(line); },
                          [&generator] { return static_cast<uint32_t>(generator()); });
  return lines;
}

// With the first image fixed, exchanging 1060 and 1120 is the only way to move both others. The
// messages count images from 1.
TEST(ImageShuffleTest, ThreeImagesSwapTheSecondAndThird) {
  TimedImages set(3);
  bool ok = false;
  const auto lines = Shuffle(set.images, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(set.Times(), (std::vector<double>{1000, 1120, 1060}));
  EXPECT_EQ(lines, (std::vector<std::string>{"ShuffleImages: Swapping 2 and 3", "ShuffleImages: Completed"}));
}

// A second image alone has no partner to trade with, so it keeps its time and the call still
// succeeds.
TEST(ImageShuffleTest, OneOrTwoImagesKeepTheirTimesAndNoneFails) {
  for (int n : {1, 2}) {
    TimedImages set(n);
    const auto before = set.Times();
    bool ok = false;
    EXPECT_EQ(Shuffle(set.images, &ok), std::vector<std::string>{"ShuffleImages: Completed"});
    EXPECT_TRUE(ok);
    EXPECT_EQ(set.Times(), before);
  }
  // Starts as true so that the false below must come from the call.
  bool ok = true;
  EXPECT_EQ(Shuffle({}, &ok), std::vector<std::string>{"ShuffleImages: [failed] First image is NULL"});
  EXPECT_FALSE(ok);
}

// Every later image gets another image's time, the first keeps its own, and no time is lost.
TEST(ImageShuffleTest, NoLaterImageKeepsItsTime) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    TimedImages set(7);
    const auto before = set.Times();
    bool ok = false;
    Shuffle(set.images, &ok, seed);
    const auto after = set.Times();
    EXPECT_EQ(after[0], before[0]);
    for (size_t i = 1; i < after.size(); ++i) EXPECT_NE(after[i], before[i]) << seed << " " << i;
    // The times were built in ascending order, so sorting restores the original list only if none
    // was lost or doubled.
    auto sorted = after;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, before);
  }
}

// Index 2 is reported as image '3', and the gap does not turn the result into a failure.
TEST(ImageShuffleTest, AMissingImageIsReportedAndSkipped) {
  TimedImages set(4);
  set.images[2] = nullptr;
  bool ok = false;
  const auto lines = Shuffle(set.images, &ok);
  EXPECT_TRUE(ok);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "ShuffleImages: [failed] Image '3' not valid"), lines.end());
  EXPECT_EQ(lines.back(), "ShuffleImages: Completed");
}

// The time stamps of loaded frames are rewritten in their headers too.
TEST(ImageShuffleTest, ShuffledTimesReachTheHeaders) {
  testsupport::SearchSetOptions options;
  options.width = options.height = 32;
  options.frames = 3;
  options.startTime = 1767225600;  // 2026-01-01T00:00:00
  options.loadFrames = true;
  testsupport::SearchTestSet set(options);
  bool ok = false;
  Shuffle(set.Images(), &ok);
  std::string date;
  ASSERT_TRUE(set.Images()[1]->GetHeader()->GetText("DATE-OBS", &date));
  // As with any three images, the second and third trade times: the second header now shows 120 s
  // after the start and the third 60 s.
  EXPECT_NE(date.find("2026-01-01T00:02:00"), std::string::npos) << date;
  double t = 0;
  ASSERT_TRUE(set.Images()[2]->GetHeader()->GetObsTime(&t));
  EXPECT_NEAR(t, 1767225600 + 60, 0.05);
}

}  // namespace
