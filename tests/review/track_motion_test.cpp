// Track positions in images, motion lengths and sample velocities, against values worked out by
// hand from the motion rules.
#include "review/track_motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "controller/app_core.h"
#include "core/command_line_args.h"
#include "image/img_data.h"
#include "platform/main_thread.h"
#include "support/scoped_app_data.h"

namespace {

constexpr double kNone = 1e9;

IMG_TRACK Track(int x, int y, double xs, double ys, double xe, double ye) {
  IMG_TRACK t{};
  t.x = x;
  t.y = y;
  t.xRateStart = xs;
  t.yRateStart = ys;
  t.xRateEnd = xe;
  t.yRateEnd = ye;
  return t;
}

// Nine images 60 s apart with 30 s exposures; the reference holds their frame table.
class NineImages {
 public:
  NineImages() {
    reference.AllocFrameTable(kCount);
    for (int k = 0; k < kCount; ++k) {
      images.push_back(std::make_unique<CImgData>());
      images.back()->SetObsTime(k * 60.0);
      reference.GetFrameTable()[k] = IMG_FRAME_ENTRY{nullptr, k * 60.0, 30.0, 0, 0};
    }
    reference.SetObsTime(0);
  }
  static constexpr int kCount = 9;
  CImgData reference;
  std::vector<std::unique_ptr<CImgData>> images;
};

TEST(TrackPositionInImage, FollowsTheMotionToThePartMiddle) {
  NineImages set;
  struct Case {
    IMG_TRACK track;
    int image, first, last;
    double x, y;
  } cases[] = {
      // constant rates: 0.05 px/s in x, -1/30 px/s in y; part 3..5 is centred on image 4
      {Track(100, 50, 20, -30, 20, -30), 3, 3, 5, 112, 42},
      {Track(100, 50, 20, -30, 20, -30), 7, 7, 7, 121, 36},
      {Track(100, 50, 20, -30, 20, -30), 0, 0, 8, 112, 42},
      // x rate from 20 to 10 s/px over the 480 s span: 15 s/px at image 4, 240 s / 15 = 16 px
      {Track(100, 50, 20, kNone, 10, kNone), 4, 4, 4, 116, 50},
      // 60 s at 24 s/px is 2.5 px, rounded away from zero either way
      {Track(10, 10, 24, -24, 24, -24), 1, 1, 1, 13, 7},
      // no motion on any axis: the track's own position everywhere
      {Track(33, 44, kNone, kNone, kNone, kNone), 6, 6, 8, 33, 44},
  };
  for (const Case& c : cases) {
    double x = 0, y = 0;
    TrackPositionInImage(c.track, set.reference, *set.images[c.image], c.first, c.last, NineImages::kCount, &x,
                         &y);
    EXPECT_DOUBLE_EQ(x, c.x) << "image " << c.image << " part " << c.first << ".." << c.last;
    EXPECT_DOUBLE_EQ(y, c.y) << "image " << c.image << " part " << c.first << ".." << c.last;
  }
}

TEST(TrackMotionLength, PixelsAtTheMeanRates) {
  EXPECT_DOUBLE_EQ(TrackMotionLength(Track(0, 0, kNone, kNone, kNone, kNone), 0, 600), 0);
  // 600 s at 20 and -30 s/px: 30 and 20 px
  EXPECT_NEAR(TrackMotionLength(Track(0, 0, 20, -30, 20, -30), 0, 600), std::sqrt(30.0 * 30 + 20 * 20), 1e-12);
  // mean x rate (10 + 30) / 2 = 20 s/px; the axis without motion adds practically nothing
  EXPECT_NEAR(TrackMotionLength(Track(0, 0, 10, kNone, 30, kNone), 100, 700), 30, 1e-9);
}

TEST(VelocityBetweenSamples, PixelsPerSecondOnlyForward) {
  const double x[] = {10, 16, 40}, y[] = {5, 2, 9}, t[] = {100, 103, 103};
  struct Case {
    int i, j;
    double vx, vy, dt;
  } cases[] = {{0, 1, 2, -1, 3}, {1, 2, 0, 0, 0}, {1, 0, 0, 0, -3}};
  for (const Case& c : cases) {
    double vx = 9, vy = 9, dt = 9;
    VelocityBetweenSamples(c.i, c.j, x, y, t, &vx, &vy, &dt);
    EXPECT_DOUBLE_EQ(vx, c.vx);
    EXPECT_DOUBLE_EQ(vy, c.vy);
    EXPECT_DOUBLE_EQ(dt, c.dt);
  }
}

class TrackSpan : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    SetProcessArguments({"norvex"});
    core_ = std::make_unique<CAppCore>();
  }
  void TearDown() override {
    core_->SetImages({});
    core_.reset();
    platform::DefaultPlainLoop().ProcessPending();
    SetProcessArguments(std::vector<std::string>{});
  }
  void LoadTimes(double first, double last) {
    images_.clear();
    for (double t : {first, (first + last) / 2, last}) {
      images_.push_back(std::make_unique<CImgData>());
      images_.back()->SetObsTime(t);
    }
    core_->SetImages({images_[0].get(), images_[1].get(), images_[2].get()});
  }
  testsupport::ScopedAppData appData_;
  std::unique_ptr<CAppCore> core_;
  std::vector<std::unique_ptr<CImgData>> images_;
};

TEST_F(TrackSpan, LongFromSevenPixels) {
  EXPECT_EQ(GetMinTrackMotionPixels(), 7);
  EXPECT_DOUBLE_EQ(TrackSpanMotionLength(Track(0, 0, 100, kNone, 100, kNone), core_->GetImages()), 0);  // no images
  struct Case {
    double span;
    bool longMotion;
  } cases[] = {{690, false}, {700, true}, {1000, true}, {0, false}};
  for (const Case& c : cases) {
    LoadTimes(5000, 5000 + c.span);
    const IMG_TRACK track = Track(0, 0, 100, kNone, 100, kNone);  // 0.01 px/s in x only
    EXPECT_NEAR(TrackSpanMotionLength(track, core_->GetImages()), c.span / 100, 1e-9);
    EXPECT_EQ(IsTrackMotionLong(track, core_->GetImages()), c.longMotion) << c.span;
  }
  LoadTimes(0, 1e6);
  EXPECT_FALSE(IsTrackMotionLong(Track(0, 0, kNone, kNone, kNone, kNone), core_->GetImages()));
}

}  // namespace
