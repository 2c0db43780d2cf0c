// Merging by time: the groups in list order, the pixel mean of values of 2 or more, the group's
// mean time, the surviving list, the output naming and the size check.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "image/img_data.h"
#include "processing/merge_images_engine.h"
#include "processing/merge_images_host.h"
#include "support/scoped_app_data.h"

namespace {

// Runs the merge engine against a host held in memory, whose public fields the tests set
// beforehand and read back afterwards. The fixture owns the planes and images, and the host holds
// bare pointers to them, so a replaced list or a destroyed image frees nothing. A test adds
// images, calls MergeImagesByTime, then judges the grouping from the recorded status lines and the
// result from the surviving images' pixels, times and output names.
class FakeMergeHost : public MergeImagesHost {
 public:
  bool IsAbortRequested() const override { return abort; }
  std::vector<CImgData*> GetImages() const override { return images; }
  void SetImages(const std::vector<CImgData*>& list) override { images = list; }
  // Records the pointer without deleting it: the fixture's unique_ptr still owns the image, and a
  // delete here would free it twice.
  void DestroyImage(CImgData* image) override { destroyed.push_back(image); }
  bool GetImageFilename(int index, std::string& out) const override {
    if (index < 0 || index >= static_cast<int>(files.size())) return false;
    out = files[static_cast<size_t>(index)];
    return true;
  }
  void AddStatus(const std::string& text, bool) override { status.push_back(text); }
  void SetProgressStatus(int, int, const std::string&) override {}
  int GetProcessorCount() const override { return workers; }
  void SaveImages() override { ++saves; }

  std::vector<std::string> Groups() const {
    std::vector<std::string> groups;
    for (const auto& line : status) {
      // The prefix is 16 characters long, so "Merging images [1,3]" is kept as "1,3]"; the closing
      // bracket therefore belongs to the expected strings.
      if (line.rfind("Merging images [", 0) == 0) groups.push_back(line.substr(16));
    }
    return groups;
  }

  std::vector<CImgData*> images;
  std::vector<CImgData*> destroyed;
  std::vector<std::string> files;
  std::vector<std::string> status;
  bool abort = false;
  int workers = 3;
  int saves = 0;
};

// Images of width x height with their own planes, every pixel of image i starting at values[i].
class MergeTest : public ::testing::Test {
 protected:
  // pixels must hold width * height values. The image gets a bare pointer to the plane, so planes_
  // has to keep it alive for as long as the image is used.
  CImgData* AddImage(double time, std::vector<uint16_t> pixels, int width, int height) {
    planes_.push_back(std::make_unique<std::vector<uint16_t>>(std::move(pixels)));
    auto& image = images_.emplace_back(std::make_unique<CImgData>());
    image->SetPixels(planes_.back()->data());
    image->SetSize(width, height);
    image->SetTimeStamp(time, 10);
    host_.images.push_back(image.get());
    return image.get();
  }
  CImgData* AddFlat(double time, uint16_t value, int width = 5, int height = 4) {
    return AddImage(time, std::vector<uint16_t>(static_cast<size_t>(width * height), value), width, height);
  }

  testsupport::ScopedAppData appData_;
  FakeMergeHost host_;
  MergeImagesEngine engine_;
  std::vector<std::unique_ptr<std::vector<uint16_t>>> planes_;
  std::vector<std::unique_ptr<CImgData>> images_;
};

TEST_F(MergeTest, GroupsFollowTheListWithinTheTimeDifferenceOfTheirFirstImage) {
  struct Case {
    const char* what;
    std::vector<double> times;
    std::vector<std::string> groups;
    std::vector<double> survivingTimes;
  };
  // With a limit of 2 s, the image at 2 s still joins the one at 0 s, while 3 s opens a new group
  // whose mean is (3 + 4) / 2 = 3.5. An image earlier than the first joins however far back it
  // lies: 5 goes with 10, and 35 / 4 gives 8.75.
  const Case cases[] = {
      {"0..4 s", {0, 1, 2, 3, 4}, {"1,3]", "4,5]"}, {1, 3.5}},
      {"backwards", {10, 9, 5, 11}, {"1,4]"}, {8.75}},
      {"each alone", {0, 3, 6}, {"1,1]", "2,2]", "3,3]"}, {0, 3, 6}},
      {"empty", {}, {}, {}},
  };
  for (const Case& c : cases) {
    // The host is replaced before the images are cleared, so it never holds pointers to freed
    // images, and its counters and status lines start empty for each case.
    host_ = FakeMergeHost();
    images_.clear();
    for (double t : c.times) AddFlat(t, 100);
    MERGE_PLUGIN_OPTIONS options;
    options.maxDeltaTime = 2.0;
    ASSERT_TRUE(engine_.MergeImagesByTime(host_, true, &options)) << c.what;
    EXPECT_EQ(host_.Groups(), c.groups) << c.what;
    std::vector<double> times;
    for (const CImgData* image : host_.images) times.push_back(image->GetObsTime());
    EXPECT_EQ(times, c.survivingTimes) << c.what;
    // One image survives per group and the others are handed back: five images in two groups make
    // three destroyed.
    EXPECT_EQ(host_.destroyed.size(), c.times.size() - c.survivingTimes.size()) << c.what;
    // The save request and the closing message are expected for the empty list too.
    EXPECT_EQ(host_.saves, 1) << c.what;
    EXPECT_EQ(host_.status.back(), "Merge process complete.") << c.what;
  }
}

TEST_F(MergeTest, PixelsAverageTheValuesOfTwoOrMore) {
  struct Case {
    std::vector<uint16_t> values;  // one pixel per image
    uint16_t merged;
  };
  // Values of 0 and 1 count neither in the sum nor in the divisor, and the mean is truncated: {10,
  // 0, 21} gives 31 / 2 = 15. With nothing left to average the result is 0. The cases at 65535
  // need a sum wider than 16 bits.
  const Case cases[] = {
      {{0, 1}, 0},       {{1, 100}, 100},  {{65535, 65535, 65534}, 65534}, {{2, 3}, 2},
      {{10, 0, 21}, 15}, {{0, 0, 0}, 0},   {{65535, 65535}, 65535},
  };
  for (const Case& c : cases) {
    std::vector<const uint16_t*> planes;
    // v must be a reference: its address serves as a one-pixel plane and has to point into the
    // case's own vector.
    for (const uint16_t& v : c.values) planes.push_back(&v);
    EXPECT_EQ(MergedPixelValue(planes.data(), planes.size(), 0), c.merged);
  }
}

TEST_F(MergeTest, WorkersShareTheRowsAndEveryPixelIsMerged) {
  // 7 rows over 3 workers; pixel (x, y) of image k is 10 * k + x + 100 * y + 2.
  const int width = 9, height = 7;
  for (int k = 0; k < 3; ++k) {
    std::vector<uint16_t> pixels;
    for (int y = 0; y < height; ++y) {
      // The 2 added keeps the smallest value at the threshold, so no pixel is left out of the
      // mean.
      for (int x = 0; x < width; ++x) pixels.push_back(static_cast<uint16_t>(10 * k + x + 100 * y + 2));
    }
    AddImage(k, pixels, width, height);
  }
  // The merged pixels are looked for in the first image's own plane, because the group is merged
  // in place.
  const std::vector<uint16_t>& first = *planes_[0];
  ASSERT_TRUE(engine_.MergeImagesByTime(host_, false, nullptr));
  ASSERT_EQ(host_.images.size(), 1u);
  for (int y = 0; y < height; ++y) {
    // The mean of 10 * k over k = 0, 1, 2 is 10, and with the constant 2 that makes 12.
    for (int x = 0; x < width; ++x) EXPECT_EQ(first[static_cast<size_t>(y * width + x)], x + 100 * y + 12);
  }
  EXPECT_EQ(host_.saves, 0);
}

TEST_F(MergeTest, AOneImageGroupKeepsItsPixelsAndTime) {
  // The value 1 is telling: averaged, it would become 0, so finding it unchanged shows that a
  // single image bypasses the mean.
  CImgData* alone = AddFlat(0, 1);
  AddFlat(100, 500);
  ASSERT_TRUE(engine_.MergeImagesByTime(host_, false, nullptr));
  ASSERT_EQ(host_.images.size(), 2u);
  EXPECT_EQ(host_.images[0], alone);
  EXPECT_EQ(alone->GetPixels()[0], 1);
  EXPECT_EQ(alone->GetObsTime(), 0);
}

TEST_F(MergeTest, AnImageOfAnotherSizeOpensAGroupOfItsOwn) {
  AddFlat(0, 100);
  // Only 1 s after the first image, so the size alone separates them. The next one has the same
  // size and merges with this one to (300 + 500) / 2 = 400.
  AddFlat(1, 300, 6, 4);
  AddFlat(1.5, 500, 6, 4);
  ASSERT_TRUE(engine_.MergeImagesByTime(host_, false, nullptr));
  EXPECT_EQ(host_.Groups(), (std::vector<std::string>{"1,1]", "2,3]"}));
  EXPECT_NE(std::find(host_.status.begin(), host_.status.end(),
                      "Image 2 differs in size from image 1; it is not merged with it."),
            host_.status.end());
  EXPECT_EQ(host_.images[0]->GetPixels()[0], 100);
  EXPECT_EQ(host_.images[1]->GetPixels()[0], 400);
}

TEST_F(MergeTest, OutputFolderAndPrefixByCommandLineOptionsOrStepFolder) {
  AddFlat(0, 100);
  host_.files = {"/data/night/a.fits"};
  ASSERT_TRUE(engine_.MergeImagesByTime(host_, false, nullptr));
  EXPECT_EQ(host_.images[0]->GetOutputDir(), "/data/night_m");
  EXPECT_EQ(host_.images[0]->GetSavePrefix(), "m_");
  EXPECT_TRUE(host_.images[0]->GetSaveEnabled());

  // These values stay in the engine for later calls, so the order of the calls in this test
  // matters.
  engine_.SetCmdLineValues(7, 0.5, "/out/cmd");
  ASSERT_TRUE(engine_.MergeImagesByTime(host_, false, nullptr));
  EXPECT_EQ(host_.images[0]->GetOutputDir(), "/out/cmd");
  EXPECT_EQ(engine_.GetSettings().maxDeltaTime, 0.5);
  EXPECT_EQ(engine_.GetSettings().cmdLineOption, 7);

  // A plug-in's flag decides whether its folder replaces the command line's.
  MERGE_PLUGIN_OPTIONS options;
  options.useOutputDir = true;
  options.outputDir = "/out/plugin";
  ASSERT_TRUE(engine_.MergeImagesByTime(host_, false, &options));
  EXPECT_EQ(host_.images[0]->GetOutputDir(), "/out/plugin");
  options.useOutputDir = false;
  // With options passed but their folder switched off, the result is the step folder, not the
  // command line's "/out/cmd" that was set earlier.
  ASSERT_TRUE(engine_.MergeImagesByTime(host_, false, &options));
  EXPECT_EQ(host_.images[0]->GetOutputDir(), "/data/night_m");
}

TEST_F(MergeTest, AnAbortBeforeTheStartChangesNothing) {
  AddFlat(0, 100);
  AddFlat(1, 300);
  host_.abort = true;
  EXPECT_FALSE(engine_.MergeImagesByTime(host_, true, nullptr));
  EXPECT_EQ(host_.images.size(), 2u);
  EXPECT_TRUE(host_.status.empty());
  EXPECT_EQ(host_.saves, 0);
}

}  // namespace
