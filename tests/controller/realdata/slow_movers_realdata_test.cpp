// Slow movers on a real night through the program's tracker run: fifteen light frames of
// (2713) Luxembourg, dark-subtracted by the calibration (without its normalisation: the sky of
// these frames runs from about 4,400 to 9,500 counts), aligned onto the first by star polygons,
// with movers of 0.15, 0.2 and 0.3 pixels per minute (6 to 13 pixels over the 45 minutes)
// injected, cut to the central 512 x 512 pixels and given a TAN solution from the header's
// pointing (1.266"/px, north up, east left). The run levels the frames' sky before it stacks;
// each mover comes out as a graded track whose sub-stack positions lie within 1" of its path,
// and so does the night's own asteroid. The aligner records its offsets in each frame (the cut
// shares the full frame's centre, so the records hold for it too); graded as the unattended run
// grades, what stands still on the detector (the field drifts about 14 pixels over these frames)
// is graded "None" as fixed on the detector, two hot pixels seen in the calibrated frames
// among it, and the asteroid, its light on the same pixels in nearly every frame, keeps all three
// points of its three-part tracklet.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "controller/run_fixture.h"
#include "core/run_types.h"
#include "controller/review/verify_track_host.h"
#include "core/sexagesimal.h"
#include "image/fits_header.h"
#include "image/frame_alignment.h"
#include "processing/align2.h"
#include "processing/calibrate_images.h"
#include "processing/calibrate_options.h"
#include "review/observation_job.h"
#include "review/observation_recheck.h"
#include "review/track_refinement.h"
#include "support/calibration_test_set.h"
#include "support/fits_bytes.h"
#include "support/catalog_field.h"
#include "support/sanitized_build.h"
#include "tracking/test_target.h"
#include "tracking/track_stamp_set.h"
#include "tracking/track_verification.h"

namespace {

constexpr int kFirst = 15, kFrames = 15, kDark = 42, kSize = 1024, kCut = 256, kCutSize = 512;
constexpr double kScale = 1.266;  // arcseconds per pixel

std::string LuxPath(const char* kind, int n) {
  char name[112];
  std::snprintf(name, sizeof name, "fits/2713_Luxembourg_WAO_20181013/lux-180.000secs.%s.Open.%08d.fit", kind, n);
  return (testsupport::SharedDataDir() / name).string();
}

struct SlowMover {
  double pixelsPerMinute;
  double pa;              // degrees
  double offsetX, offsetY;  // percent of half the full frame from its centre, at the middle of the night
};
constexpr SlowMover kMovers[] = {{0.15, 60, -35, 30}, {0.2, 200, 30, -30}, {0.3, 300, -20, -40}};

using SlowMoversRealData = runtest::RunTest;

TEST_F(SlowMoversRealData, InjectedSlowMoversAndTheNightsAsteroidAreFoundOnTheirPaths) {
  NORVEX_REQUIRE_SHARED_DATA();
  NORVEX_SKIP_IN_SANITIZED_BUILD("a whole calibration, alignment and tracker run over real frames");
  std::vector<std::string> lights;
  for (int n = kFirst; n < kFirst + kFrames; ++n) lights.push_back(LuxPath("Light", n));
  testsupport::CalibrationTestSet set(lights);
  CalibrateOptions calibration;
  calibration.darkMode = kCalibrateApplyFile;
  calibration.darkPath = LuxPath("Dark", kDark);
  bool tookOver = false;
  ASSERT_TRUE(CalibrateImages(set, &tookOver, &calibration, nullptr, nullptr, false));
  std::vector<CImgData*> images;
  for (int k = 0; k < set.GetImageCount(); ++k) images.push_back(&set.Image(k));
  Align2 align;
  ASSERT_TRUE(align.Run(images, nullptr, [] { return false; }));
  ASSERT_EQ(align.aligned.load(), kFrames - 1);

  std::string raText, decText;
  ASSERT_TRUE(images[0]->GetHeader()->GetText("OBJCTRA", &raText));
  ASSERT_TRUE(images[0]->GetHeader()->GetText("OBJCTDEC", &decText));
  testsupport::PlateOptions plate;
  ParseRADecText(&plate.ra, &plate.dec, raText.c_str(), decText.c_str());
  plate.scale = kScale;
  const WCS_SOLUTION solution = testsupport::CatalogTanPlate(kSize, kSize, plate.ra, plate.dec, kScale);
  for (CImgData* image : images) {
    image->SetWCSValid(true);
    image->CopyWCS(solution);
  }
  for (const SlowMover& m : kMovers) {
    TEST_TARGET_SETTINGS s;
    ResetTestTargetSettings(s);
    s.Motion_Type = 0;
    s.Speed = m.pixelsPerMinute * kScale;
    s.PA = m.pa;
    s.Num_Tgts_X = s.Num_Tgts_Y = 1;
    s.Pct_Offset_X = m.offsetX;
    s.Pct_Offset_Y = m.offsetY;
    s.Target_SNR = 8.0;
    s.Unit_Pixels_FWHM = 1;
    s.Target_FWHM = 3.0;
    ASSERT_TRUE(TestTarget(images, nullptr, s, TARGET_SKY_OPTIONS{}, [](const std::string&) {}));
  }
  // The truth of every frame (full-frame pixels) before the frames leave this set.
  const double mid = (images.front()->GetObsTime() + images.back()->GetObsTime()) / 2;
  std::vector<std::vector<std::pair<double, double>>> truth;
  for (const SlowMover& m : kMovers) {
    double rateX = 0, rateY = 0;
    images[0]->MotionToPixelRates(m.pixelsPerMinute * kScale, m.pa, &rateX, &rateY);
    std::vector<std::pair<double, double>> path;
    for (const CImgData* image : images) {
      const double dt = image->GetObsTime() - mid + image->GetExposure() / 2;
      path.emplace_back(m.offsetX / 100 * kSize / 2 + kSize / 2 + dt / rateX, m.offsetY / 100 * kSize / 2 + kSize / 2 + dt / rateY);
    }
    truth.push_back(path);
  }
  std::vector<std::string> paths;
  for (int k = 0; k < kFrames; ++k) {
    const uint16_t* pixels = set.Image(k).GetPixels();
    std::vector<uint16_t> cut(size_t(kCutSize) * kCutSize);
    for (int y = 0; y < kCutSize; ++y) {
      std::copy_n(pixels + size_t(y + kCut) * kSize + kCut, kCutSize, cut.begin() + size_t(y) * kCutSize);
    }
    const std::string path = (dir_ / ("lux" + std::to_string(k) + ".fit")).string();
    // The alignment's record goes with the frame (about the same centre in the cut).
    const FrameAlignment a = ReadFrameAlignment(*images[size_t(k)]->GetHeader());
    ASSERT_TRUE(a.known) << k;
    char number[3][32];
    std::snprintf(number[0], sizeof number[0], "%.6f", a.dx);
    std::snprintf(number[1], sizeof number[1], "%.6f", a.dy);
    std::snprintf(number[2], sizeof number[2], "%.6f", a.rotation);
    const std::vector<std::string> record = {testsupport::FitsValueCard(kAlignShiftXKeyword, number[0]),
                                             testsupport::FitsValueCard(kAlignShiftYKeyword, number[1]),
                                             testsupport::FitsValueCard(kAlignRotationKeyword, number[2])};
    testsupport::WriteBinaryFile(path, testsupport::FrameFitsBytes(cut, kCutSize, kCutSize, images[size_t(k)]->GetObsTime(),
                                                                   images[size_t(k)]->GetExposure(), plate, record));
    paths.push_back(path);
  }

  EnterFiles(*core().GetImageManagerDlg(), paths);
  core().SetSkipTrackerConfig(1);
  core().GetTrackerConfig().rateStart = 100;  // up to 25 pixels over the night
  core().GetTrackerConfig().minImageShift = 1.0;
  core().SetRunType(RUN_SYNTHETIC_TRACKER);
  ASSERT_EQ(core().StartRun(false), nullptr);
  platform::DefaultPlainLoop().RunUntil([&] { return alerts_.Count() > 0 || HostLogged("show WndTrackAstrometry 1"); },
                                        600);
  WaitIdle();
  bool levelled = false;
  for (const auto& line : status_.Lines()) levelled = levelled || line.text.rfind("StackImages: sky of ", 0) == 0;
  EXPECT_TRUE(levelled);

  CImgData& reference = *core().GetImage(0);
  TrackList& tracks = core().GetTrackerResult().tracks;
  const CONFIDENCE_JOB job = MakeConfidenceJob(reference, 0);
  auto stamps = NewStampSet(kFrames, 11, -1);
  // The best track starting within 5 pixels of (x, y) at the first frame, refined and graded as the
  // unattended run does it; null when there is none.
  const auto gradeNear = [&](double x, double y, TRACK_VERIFY_RESULT* result) -> IMG_TRACK* {
    for (auto& track : tracks) {
      if (std::hypot(track->x - x, track->y - y) > 5) continue;
      VerifyTrack::RefineTrack(reference, *track);
      GradeTrack(StampSourceOf(reference, true), *track, *result, *stamps, job);
      track->confidence = result->confidence;
      return track.get();
    }
    return nullptr;
  };
  for (size_t j = 0; j < truth.size(); ++j) {
    SCOPED_TRACE("mover at " + std::to_string(kMovers[j].pixelsPerMinute) + " px/min");
    const double x0 = truth[j][0].first - kCut, y0 = truth[j][0].second - kCut;
    TRACK_VERIFY_RESULT result{};
    const IMG_TRACK* track = gradeNear(x0, y0, &result);
    ASSERT_NE(track, nullptr) << "no track near (" << x0 << ", " << y0 << ")";
    EXPECT_GE(track->confidence, 3);
    for (int third = 0; third < 3; ++third) {
      // The truth of the third: the mean of the stamps' centres drawn into its frames (the
      // injection centres each stamp on a whole pixel; pixel i covers i .. i + 1 for the centroids).
      int first = 0, last = 0;
      GetPartitionRange(kFrames, third, 3, &first, &last);
      double tx = 0, ty = 0;
      for (int k = first; k <= last; ++k) {
        tx += std::trunc(truth[j][size_t(k)].first + 0.5) - kCut + 0.5;
        ty += std::trunc(truth[j][size_t(k)].second + 0.5) - kCut + 0.5;
      }
      tx /= last - first + 1;
      ty /= last - first + 1;
      // The object's centroid on the raw sub-stack of the third along the track.
      double cx = 0, cy = 0;
      MeasureStampCentroid(*stamps, stamps->stamps[size_t(GetStampIndex(third, 3, false))], &cx, &cy);
      const double off = std::hypot(cx - tx, cy - ty) * kScale;
      std::printf("mover %.2f px/min third %d: (%.2f, %.2f) against (%.2f, %.2f): %.2f\"\n", kMovers[j].pixelsPerMinute,
                  third, cx, cy, tx, ty, off);
      EXPECT_LT(off, 1.0) << "third " << third;
    }
  }
  // The night's asteroid, about 100 pixels from the centre of the full frame.
  TRACK_VERIFY_RESULT result{};
  const IMG_TRACK* asteroid = gradeNear(440 - kCut, 438 - kCut, &result);
  ASSERT_NE(asteroid, nullptr);
  EXPECT_GE(asteroid->confidence, 3);
  const auto perMinute = [](double rate) { return std::fabs(rate) < 1e8 && rate != 0 ? 60 / rate : 0.0; };
  std::printf("asteroid: at (%d, %d) in frame 1, motion (%.3f, %.3f) px/min refined, %.3f px/min between the thirds, "
              "confidence %d\n",
              asteroid->x + kCut, asteroid->y + kCut, perMinute(asteroid->xRateStart), perMinute(asteroid->yRateStart),
              result.measuredSpeed / kScale, asteroid->confidence);
  FreeStampSet(stamps);

  // Every track graded as the unattended run grades them.
  const std::atomic<bool> cancel{false};
  GradeTracksOnWorkers(reference, tracks, job, 4, cancel);
  int fixed = 0;
  for (const auto& track : tracks) fixed += track->gradeNote == kGradeNoteFixedOnDetector ? 1 : 0;
  std::printf("%zu tracks, %d fixed on the detector\n", tracks.size(), fixed);
  EXPECT_GT(fixed, 0);
  EXPECT_EQ(asteroid->gradeNote, kGradeNoteNone);
  EXPECT_GE(asteroid->confidence, 3);
  // Hot pixels of the calibrated frames (full-frame detector pixels, where they are in the first,
  // the alignment's reference): no track the run keeps starts there.
  const double hotPixels[][2] = {{590, 745}, {664, 587}};
  for (const auto& track : tracks) {
    if (track->confidence < 3 || track->gradeNote != kGradeNoteNone) continue;
    for (const auto& hot : hotPixels) {
      EXPECT_GT(std::hypot(track->x + kCut - hot[0], track->y + kCut - hot[1]), 6)
          << "a kept track at (" << track->x + kCut << ", " << track->y + kCut << ")";
    }
  }
  // The asteroid's tracklets of one, two and three parts, checked as the run checks them: every
  // point of the three-part one is kept.
  AppCoreVerifyTrackHost verifyHost;
  OBSERVATION_JOB* observations = nullptr;
  const char* const names[] = {"A00000", "B00000", "C00000"};
  for (int parts = 1; parts <= 3; ++parts) {
    observations = VerifyTrack::CreateObservations(verifyHost, nullptr, observations, nullptr, asteroid, parts, "", "",
                                                   names[parts - 1], false, nullptr, kObservationModeADES, false);
    ASSERT_NE(observations, nullptr);
  }
  std::unique_ptr<OBSERVATION_JOB, void (*)(OBSERVATION_JOB*)> held(observations, VerifyTrack::FreeObservationJob);
  ASSERT_EQ(observations->observations.size(), 6u);
  const std::vector<ObservationRecheck> checks = RecheckObservationsAgainstMotion(*observations);
  for (size_t k = 3; k < checks.size(); ++k) {
    const OBSERVATION_ENTRY& e = *observations->observations[k];
    std::printf("asteroid %s %s %s: %.2f\" from the line of the others (limit %.2f)%s\n", e.trkSub, e.raText,
                e.decText, checks[k].fit.residualArcsec, checks[k].fit.limitArcsec,
                checks[k].ownLightFrames >= 0 ? ", measured as first measured" : "");
    EXPECT_TRUE(checks[k].fit.fits) << k;
    EXPECT_FALSE(checks[k].movedByStar) << k;
  }
}

}  // namespace
