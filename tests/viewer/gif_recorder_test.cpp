// The viewer's GIF recorder with a fake clock and a fake view: which refreshes add frames, their
// delays as gifsicle reads them, the duration check, and what is (not) written.
#include "viewer/gif_recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "support/gif_reference.h"
#include "support/test_paths.h"
#include "ui/image_surface.h"
#include "fake_gif_view.h"

namespace {

using namespace testsupport;

class GifRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    recorder_.SetClock([this] { return now_; });
    recorder_.SetViewSource(&view_);
    recorder_.SetPath(Path());
    recorder_.SetQuality(0);
  }
  std::string Path() const { return (dir_ / "view.gif").string(); }
  // Display refreshes every `step` ms up to and including `until`.
  void RefreshEvery(double step, double until) {
    for (; now_ <= until + 1e-9; now_ += step) recorder_.CaptureFrame();
    now_ -= step;
  }

  TempDir dir_;
  FakeGifView view_;
  GifRecorder recorder_;
  double now_ = 5000;
};

TEST_F(GifRecorderTest, RefreshesTenMsApartAddAFrameOnceThirtyMsHavePassed) {
  ASSERT_TRUE(recorder_.StartFromViewer());
  EXPECT_EQ(recorder_.GetWidth(), 24);
  EXPECT_EQ(recorder_.GetHeight(), 16);
  // The first refresh only starts the interval; then 30, 60 and 90 ms later a frame each.
  RefreshEvery(10, 5100);
  EXPECT_EQ(recorder_.GetFrameCount(), 3);
  EXPECT_EQ(view_.grabs, 3) << "no grab before the interval is due";
  now_ = 5136;  // 46 ms after the last frame: delay 4 cs
  recorder_.CaptureFrame();
  EXPECT_EQ(recorder_.GetFrameCount(), 4);
  ASSERT_TRUE(recorder_.Save());
  EXPECT_FALSE(recorder_.IsRecording());

  const std::string info = GifsicleInfo(Path());
  EXPECT_NE(info.find("4 images"), std::string::npos) << info;
  EXPECT_EQ(CountOccurrences(info, "delay 0.03s"), 3) << info;
  EXPECT_EQ(CountOccurrences(info, "delay 0.04s"), 1) << info;
  EXPECT_NE(info.find("loop forever"), std::string::npos) << info;
  const auto decoded = DecodeGifWithPillow(Path());
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 24);
  EXPECT_EQ(decoded->height, 16);
}

TEST_F(GifRecorderTest, DurationCheckRoundsToWholeSecondsAndSavesAtTheDuration) {
  int elapsed = -1, duration = -1;
  bool finished = false;
  EXPECT_FALSE(recorder_.CheckDuration(&elapsed, &duration, &finished));
  EXPECT_EQ(elapsed, 0);
  EXPECT_EQ(duration, 0);
  EXPECT_TRUE(finished) << "idle counts as finished";

  recorder_.SetDuration(2);
  ASSERT_TRUE(recorder_.StartFromViewer());
  RefreshEvery(10, 5400);
  now_ = 6499;
  EXPECT_FALSE(recorder_.CheckDuration(&elapsed, &duration, &finished));
  EXPECT_EQ(elapsed, 1);
  EXPECT_EQ(duration, 2);
  EXPECT_FALSE(finished);
  EXPECT_FALSE(std::filesystem::exists(Path()));
  now_ = 6500;  // 1.5 s rounds to 2
  EXPECT_TRUE(recorder_.CheckDuration(&elapsed, &duration, &finished));
  EXPECT_EQ(elapsed, 2);
  EXPECT_TRUE(finished);
  EXPECT_FALSE(recorder_.IsRecording());
  EXPECT_TRUE(std::filesystem::exists(Path()));
}

TEST_F(GifRecorderTest, WhatIsNotWritten) {
  // A second start while recording is refused.
  ASSERT_TRUE(recorder_.Start(10, 10));
  EXPECT_FALSE(recorder_.Start(12, 12));
  EXPECT_EQ(recorder_.GetWidth(), 10);
  // Cancel discards.
  recorder_.Cancel();
  EXPECT_FALSE(recorder_.IsRecording());
  EXPECT_FALSE(recorder_.Save()) << "idle";
  EXPECT_FALSE(std::filesystem::exists(Path()));

  // A size the encoder refuses records nothing and writes nothing.
  ASSERT_TRUE(recorder_.Start(65536, 10));
  RefreshEvery(10, 5100);
  EXPECT_EQ(view_.grabs, 0);
  EXPECT_FALSE(recorder_.Save());
  EXPECT_FALSE(recorder_.IsRecording());
  EXPECT_FALSE(std::filesystem::exists(Path()));

  // A bitmap of another size adds no frame; saving before any frame writes header and trailer.
  view_.wrongSize = true;
  ASSERT_TRUE(recorder_.StartFromViewer());
  RefreshEvery(10, 5400);
  EXPECT_GT(view_.grabs, 0);
  EXPECT_EQ(recorder_.GetFrameCount(), 0);
  ASSERT_TRUE(recorder_.Save());
  EXPECT_EQ(std::filesystem::file_size(Path()), 33u);

  // A file that cannot be created.
  recorder_.SetPath((dir_ / "no such folder" / "view.gif").string());
  ASSERT_TRUE(recorder_.StartFromViewer());
  EXPECT_FALSE(recorder_.Save());

  // Without a view nothing starts.
  GifRecorder alone;
  EXPECT_FALSE(alone.StartFromViewer());
}

TEST(CopyBitmapToRGBATest, StraightColoursOnlyAtTheExactSize) {
  ImageSurface surface(3, 2);
  surface.SetPixel(0, 0, {200, 100, 50, 255});
  surface.SetPixel(1, 0, {200, 100, 50, 128});
  surface.SetPixel(2, 1, {10, 20, 30, 0});
  std::vector<uint8_t> buffer(3 * 2 * 4, 0xAB);
  EXPECT_FALSE(CopyBitmapToRGBA(surface, 3, 3, buffer.data()));
  EXPECT_FALSE(CopyBitmapToRGBA(surface, 2, 2, buffer.data()));
  EXPECT_EQ(buffer, std::vector<uint8_t>(24, 0xAB)) << "untouched";
  ASSERT_TRUE(CopyBitmapToRGBA(surface, 3, 2, buffer.data()));
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 4), (std::vector<uint8_t>{200, 100, 50, 255}));
  // Half-covered: the straight colour within the rounding of the premultiplied store.
  EXPECT_NEAR(buffer[4], 200, 1);
  EXPECT_NEAR(buffer[5], 100, 1);
  EXPECT_NEAR(buffer[6], 50, 1);
  EXPECT_EQ(buffer[7], 128);
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + 20, buffer.end()), (std::vector<uint8_t>{0, 0, 0, 0}));
}

}  // namespace
