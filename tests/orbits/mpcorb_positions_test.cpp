// The position computation of the element store over a plate-solved image: candidates, results,
// the completion message and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "core/command_line_args.h"
#include "element_fixtures.h"
#include "image/img_data.h"
#include "image/wcs_solution.h"
#include "orbits/mpcorb.h"
#include "orbits/object_position.h"
#include "platform/child_process.h"
#include "platform/main_thread.h"
#include "support/python_reference.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

constexpr double kRad = M_PI / 180.0;
constexpr double kStart = 1654819200.0 - 30.0;  // 2022-06-09 23:59:30 UTC, 60 s exposures

OBJ_KNOWN Asteroid(const char* name, double meanAnomaly) {
  OBJ_KNOWN r = MakeZeroObjKnown();
  std::strcpy(r.name, name);
  r.source_key = kElementsSourceAsteroid;
  r.H = 10.0f;
  r.G = 0.15f;
  r.epoch_year = 2022;
  r.epoch_month = 1;
  r.epoch_day = 21;
  r.M = meanAnomaly;
  r.w = 73.7;
  r.node = 80.3;
  r.i = 10.6;
  r.e = 0.0786;
  r.a = 2.77;
  r.n = 0.2140;
  return r;
}

// The separation of two places in arcseconds.
double Arcsec(double ra1, double dec1, double ra2, double dec2) {
  const double c = std::sin(dec1 * kRad) * std::sin(dec2 * kRad) +
                   std::cos(dec1 * kRad) * std::cos(dec2 * kRad) * std::cos((ra1 - ra2) * kRad);
  return std::acos(std::min(1.0, c)) / kRad * 3600.0;
}

class MpcorbPositionsTest : public ::testing::Test {
 protected:
  MpcorbPositionsTest() {
    platform::MarkMainThread();
    loop().ProcessPending();
    SetProcessArguments({"norvex"});
    core_ = std::make_unique<CAppCore>();
    store_.SetOwnerWnd(&owner_);
    owner_.onMessage = [this](int64_t wParam, int64_t lParam) {
      if (lParam != 3) return;
      auto* job = reinterpret_cast<OBJ_KNOWN_JOB*>(static_cast<intptr_t>(wParam));
      midTime_ = job->mid_time_jd;
      done_ = job->done;
      for (const OBJ_KNOWN* c : job->candidates) candidates_.push_back(c->name);
      results_ = std::move(job->results);
    };
  }
  ~MpcorbPositionsTest() override {
    core_->SetImages({});
    core_.reset();
    SetProcessArguments(std::vector<std::string>{});
  }
  static platform::PlainLoop& loop() { return platform::DefaultPlainLoop(); }

  // A 1000 x 1000 image of one arcsecond per pixel centred on (ra, dec).
  void PlaceImage(double ra, double dec) {
    WCS_SOLUTION wcs;
    WcsClear(&wcs);
    wcs.kind = WCS_KIND_LINEAR;
    wcs.CRPIX1 = wcs.CRPIX2 = 500.0;
    wcs.CRVAL1 = ra;
    wcs.CRVAL2 = dec;
    wcs.CD1_1 = -1.0 / 3600.0;
    wcs.CD2_2 = 1.0 / 3600.0;
    WcsInvertCD(&wcs);
    image_.SetSize(1000, 1000);
    image_.CopyWCS(wcs);
    image_.SetWCSValid(true);
    core_->SetImages({&image_});
    fieldImage_ = &image_;
  }

  std::unique_ptr<OBJ_KNOWN_JOB> Job(bool precise) {
    auto job = std::make_unique<OBJ_KNOWN_JOB>();
    job->owner = &owner_;
    job->field_image = fieldImage_;
    job->first_time = job->last_time = kStart;
    job->first_exposure = job->last_exposure = 60.0;
    job->time_rule.time_reference = 0;  // time stamps mark the start of the exposure
    job->precise = precise;
    return job;
  }

  void Run(std::unique_ptr<OBJ_KNOWN_JOB> job) {
    ASSERT_TRUE(store_.BeginComputePositions(job));
    EXPECT_EQ(job, nullptr);
    ASSERT_TRUE(loop().RunUntil([&] { return !store_.IsComputing(); }, 60));
  }

  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox messageBox_;
  orbitstest::RecordingProgress progress_;
  orbitstest::RecordingOwner owner_;
  std::unique_ptr<CAppCore> core_;
  CImgData image_;
  const CImgData* fieldImage_ = nullptr;  // the placed image, once there is one
  MPCORB store_;
  double midTime_ = 0;
  bool done_ = false;
  std::vector<std::string> candidates_;
  ObjKnownResults results_;
};

}  // namespace

TEST_F(MpcorbPositionsTest, CandidatesInTheFieldAreDelivered) {
  ElementList& list = store_.GetElements();
  list.push_back(Asteroid("Inside", 160.0));
  list.push_back(Asteroid("Elsewhere", 250.0));
  OBJ_KNOWN oldComet = MakeZeroObjKnown();  // e > 0.9 but its epoch is before 1970
  std::strcpy(oldComet.name, "C/1960 Y1");
  oldComet.source_key = kElementsSourceComet;
  oldComet.epoch_year = 1960;
  oldComet.e = 0.99;
  oldComet.q = 1.0;
  list.push_back(oldComet);

  // The field is placed near where astropy's two-body motion puts the first record at
  // mid-exposure, 2022-06-10 0h UTC.
  const OBJ_KNOWN& probe = list.front();
  const platform::ChildResult ref = testsupport::RunPythonScript(
      testsupport::FixtureDir() / "orbits" / "two_body_reference.py",
      {"2022-01-21", std::to_string(probe.M), std::to_string(probe.w), std::to_string(probe.node),
       std::to_string(probe.i), std::to_string(probe.e), std::to_string(probe.a), std::to_string(probe.n),
       "2022-06-10T00:00:00"});
  ASSERT_TRUE(ref.Succeeded()) << ref.err << ref.error;
  double ra = 0, dec = 0;
  ASSERT_TRUE(std::istringstream(ref.out) >> ra >> dec) << ref.out;
  PlaceImage(ra + 0.05, dec - 0.05);

  Run(Job(false));
  ASSERT_EQ(owner_.messages.size(), 1u);
  EXPECT_EQ(owner_.messages[0].lParam, 3);
  EXPECT_DOUBLE_EQ(midTime_, 2459740.5);
  EXPECT_TRUE(done_);
  EXPECT_EQ(candidates_, (std::vector<std::string>{"Inside", "C/1960 Y1"}));
  ASSERT_EQ(results_.size(), 2u);
  // The model takes the Sun's latitude as 0 and its own solar position: a few arcseconds.
  EXPECT_LT(Arcsec(results_[0]->ra, results_[0]->dec, ra, dec), 5.0);
  EXPECT_GT(results_[0]->speed, 0.0);
  EXPECT_LT(results_[0]->pa, 360.0);
  EXPECT_EQ(list.front().position_valid, 1);
  EXPECT_EQ(list.back().position_valid, 0);

  // The comet without a position is not turned into a record placed at a stale position.
  std::vector<std::unique_ptr<OBJ_KNOWN>> records;
  ResultsToObjKnownVector(results_, &records);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_STREQ(records[0]->name, "Inside");
  EXPECT_FALSE(progress_.Visible());
}

TEST_F(MpcorbPositionsTest, PreciseComputationsUseTheOnlineSource) {
  store_.GetElements().push_back(Asteroid("Inside", 160.0));
  PlaceImage(0.0, 0.0);
  // Without a source the precise stage fails: no results, not done, still the message.
  Run(Job(true));
  ASSERT_EQ(owner_.messages.size(), 1u);
  EXPECT_EQ(owner_.messages[0].lParam, 3);
  EXPECT_FALSE(done_);
  EXPECT_TRUE(results_.empty());

  int32_t kindSeen = 0;
  store_.SetPrecisePositionSource([&](OBJ_KNOWN_JOB& job) {
    kindSeen = job.request_kind;
    auto result = std::make_unique<OBJ_KNOWN_RESULT>();
    std::memset(result.get(), 0, sizeof(OBJ_KNOWN_RESULT));
    std::strcpy(result->name, "Online");
    job.results.push_back(std::move(result));
    return true;
  });
  auto job = Job(true);
  job->request_kind = kKnownObjectsRequestFastTracker;
  Run(std::move(job));
  EXPECT_EQ(kindSeen, 301);
  EXPECT_TRUE(done_);
  ASSERT_EQ(results_.size(), 1u);
  EXPECT_STREQ(results_[0]->name, "Online");
}

TEST_F(MpcorbPositionsTest, ASecondComputationIsRefusedWhileOneRuns) {
  PlaceImage(0.0, 0.0);
  auto first = Job(false);
  ASSERT_TRUE(store_.BeginComputePositions(first));
  // The first cannot end before the main loop runs: it shows its progress there.
  auto second = Job(false);
  EXPECT_FALSE(store_.BeginComputePositions(second));
  ASSERT_NE(second, nullptr);  // left with the caller
  ASSERT_EQ(messageBox_.Count(), 1u);
  EXPECT_EQ(messageBox_.Alerts()[0].request.caption, "Error");
  EXPECT_EQ(messageBox_.Alerts()[0].request.text, "Computation in progress -- please wait.");
  EXPECT_EQ(messageBox_.Alerts()[0].request.style, MessageBoxStyle::kCritical);
  ASSERT_TRUE(loop().RunUntil([&] { return !store_.IsComputing(); }, 60));
  EXPECT_EQ(owner_.messages.size(), 1u);
}
