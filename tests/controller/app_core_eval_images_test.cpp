// The controller's image evaluation (run type 19) over the bundled sample: started by
// MSG_EVAL_IMAGES_DONE 2, the catalogue reload, the results handed on and the header cards of
// the saved first image; a first image without a plate solution; the live sky-background record
// reaching the next aperture measurement; and Express's tolerance check over the evaluation.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "astrometry/settings_starcatalog.h"
#include "automation/settings_express.h"
#include "controller/processing/eval_images_host.h"
#include "controller/processing/eval_images_report_host.h"
#include "controller/run_fixture.h"
#include "core/message_codes.h"
#include "image/aperture_photometry.h"
#include "image/fits_header.h"
#include "processing/eval_image_result.h"
#include "processing/eval_images_engine.h"
#include "processing/eval_images_report_dlg.h"
#include "processing/settings_eval_images.h"
#include "support/catalog_field.h"
#include "support/image_harness.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;
using runtest::RunTest;

fs::path SampleFolder() { return fs::path(testsupport::TestsDir()).parent_path() / "samples"; }

class EvalImagesRunTest : public RunTest {
 protected:
  // The report window's logic stands in the window layer: the controller hands it the records.
  void SetUp() override {
    RunTest::SetUp();
    host_.logicRefFor["WndEvalImagesReport"] = WindowLogicRef::Of(&report_);
  }

  // The first `count` sample frames copied into the test folder (the run saves over the first).
  std::vector<std::string> CopySampleFrames(int count) {
    std::vector<std::string> paths;
    for (int k = 0; k < count; ++k) {
      char name[32];
      std::snprintf(name, sizeof name, "frame%03d.fit", k);
      fs::copy_file(SampleFolder() / "demofield" / name, dir_ / name);
      paths.push_back((dir_ / name).string());
    }
    return paths;
  }
  AppCoreEvalImagesReportHost reportHost_;
  CEvalImagesReportDlg report_{&reportHost_};
  static void WriteSampleCatalogSettings() {
    SETTINGS_STARCATALOG s =
        testsupport::CatalogTestSettings(kCatalogKindEDR3, false, (SampleFolder() / "catalog" / "gaia_edr3").string());
    s.invalidatePlateSolutionOff = 1;
    ASSERT_TRUE(WriteStarCatalogSettings(s));
  }
};

TEST_F(EvalImagesRunTest, SampleFramesGiveTheStarWidthAndTheCardsOfTheSavedFirstImage) {
  WriteSampleCatalogSettings();
  const std::vector<std::string> paths = CopySampleFrames(6);
  EnterFiles(*core().GetImageManagerDlg(), paths);
  core().PostMessage(MSG_EVAL_IMAGES_DONE, 2, 0);
  platform::DefaultPlainLoop().RunUntil([&] { return StatusLogged("Evaluation complete."); }, 120);
  WaitIdle();
  ASSERT_TRUE(StatusLogged("Evaluation complete.")) << (alerts_.Count() ? alerts_.Alerts()[0].request.text : "");
  EXPECT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kCompleted);

  // Six images, the median stack and the summary, in that order.
  const auto& results = report_.Results();
  ASSERT_EQ(results.size(), 8u);
  EXPECT_EQ(results[0]->imageIndex, 0);
  EXPECT_EQ(results[6]->imageIndex, kEvalResultMedianStack);
  EXPECT_EQ(results[7]->imageIndex, kEvalResultSummary);
  const double expectedFwhm = 2.35482 * 1.2 * 1.5;
  EXPECT_NEAR(results[0]->total.medianFwhm, expectedFwhm, 0.05 * expectedFwhm);
  EXPECT_GT(results[0]->total.n, 20);
  // The frames are not shifted against each other.
  EXPECT_LT(results[3]->total.medianShift, 0.2);

  CFITSHeader header;
  ASSERT_TRUE(header.ReadFile(paths[0], false));
  double fwhm = 0, pltres = -1, limmag = 0;
  ASSERT_TRUE(header.GetDouble("T_FWHM", &fwhm));
  ASSERT_TRUE(header.GetDouble("T_PLTRES", &pltres));
  ASSERT_TRUE(header.GetDouble("T_LIMMAG", &limmag));
  EXPECT_NEAR(fwhm, expectedFwhm, 0.05 * expectedFwhm);
  EXPECT_LT(pltres, 0.5);
  EXPECT_GT(limmag, 10);
  const platform::ChildResult verify = testsupport::RunFitsverify(paths[0]);
  EXPECT_TRUE(verify.exited && verify.exitStatus == 0) << verify.out << verify.err;
  // Only the first image is saved.
  CFITSHeader other;
  ASSERT_TRUE(other.ReadFile(paths[1], false));
  EXPECT_FALSE(other.GetDouble("T_FWHM", &fwhm));
}

// A status log that first shows each line to a hook, on the thread that logs it, while that
// thread waits.
class HookedStatusSink : public testsupport::RecordingStatusSink {
 public:
  void AddStatusLine(const std::string& text, bool wantTimestamp) override {
    if (hook) hook(text);
    RecordingStatusSink::AddStatusLine(text, wantTimestamp);
  }
  std::function<void(const std::string&)> hook;
};

TEST_F(EvalImagesRunTest, ControllerStaysBusyFromTheLastStatusLineUntilTheSaveHasEnded) {
  // The worker still saves after its last status line: a controller that looked idle then could
  // be torn down (or handed a new run) while the worker reaches it.
  WriteSampleCatalogSettings();
  const std::vector<std::string> paths = CopySampleFrames(3);
  EnterFiles(*core().GetImageManagerDlg(), paths);
  std::atomic<bool> seen{false}, idleAtEnd{true}, busyDuringRun{false};
  HookedStatusSink sink;
  sink.hook = [&](const std::string& text) {
    const bool idle = !core().IsProcessingImages() && !core().IsSavingImages() && core().GetBusyText().empty();
    if (text == "EvalImages: Beginning evaluation...") busyDuringRun = !idle;
    if (text != "Evaluation complete.") return;
    idleAtEnd = idle;
    seen = true;
  };
  core().PostMessage(MSG_EVAL_IMAGES_DONE, 2, 0);
  platform::DefaultPlainLoop().RunUntil([&] { return seen.load(); }, 120);
  ASSERT_TRUE(seen) << (alerts_.Count() ? alerts_.Alerts()[0].request.text : "");
  EXPECT_TRUE(busyDuringRun);
  EXPECT_FALSE(idleAtEnd);
  // Once the controller looks idle again the save has ended: the first image carries its cards.
  WaitIdle();
  sink.hook = nullptr;
  EXPECT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kCompleted);
  const auto lines = sink.Lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& l) { return l.text == "Save complete."; }));
  CFITSHeader header;
  ASSERT_TRUE(header.ReadFile(paths[0], false));
  double fwhm = 0;
  EXPECT_TRUE(header.GetDouble("T_FWHM", &fwhm));
}

TEST_F(EvalImagesRunTest, FirstImageWithoutPlateSolutionEndsTheRun) {
  AddFrames({500, 600});
  core().PostMessage(MSG_EVAL_IMAGES_DONE, 2, 0);
  platform::DefaultPlainLoop().RunUntil([&] { return alerts_.Count() > 0; }, 30);
  WaitIdle();
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "The first image must be plate solved");
  EXPECT_EQ(alerts_.Alerts()[0].request.caption, "Error");
  EXPECT_FALSE(core().GetEvalImagesEngine().IsPending());
  EXPECT_TRUE(report_.Results().empty());
}

TEST_F(EvalImagesRunTest, ExpressStopsAtTheToleranceCheckOnlyWhenTheSampleFailsIt) {
  // The sample frames are not shifted and every one matches the first: a matching-star floor
  // above 100 % fails them, the default floor of 25 % passes them.
  struct Case {
    double matchFloor;
    bool passes;
  };
  for (const Case c : {Case{101, false}, Case{25, true}}) {
    SCOPED_TRACE(c.matchFloor);
    WriteSampleCatalogSettings();
    SETTINGS_EXPRESS express{};
    express.evaluateImages = true;
    ASSERT_TRUE(WriteExpressSettings(express));
    SETTINGS_EVAL_IMAGES eval;
    SetEvalImagesDefaults(&eval);
    eval.T2_SM = c.matchFloor;
    eval.Update_FITS_Header = 0;
    ASSERT_TRUE(SaveEvalImagesSettings(eval));
    const size_t from = status_.Lines().size();
    auto logged = [&](const std::string& text) {
      const auto lines = status_.Lines();
      return std::any_of(lines.begin() + static_cast<ptrdiff_t>(from), lines.end(),
                         [&](const auto& line) { return line.text == text; });
    };
    core().ClearImageList();
    std::filesystem::remove_all(dir_.path());
    std::filesystem::create_directories(dir_.path());
    EnterFiles(*core().GetImageManagerDlg(), CopySampleFrames(3));

    ASSERT_TRUE(core().StartExpressForAutoRun());
    platform::DefaultPlainLoop().RunUntil(
        [&] { return logged("Express mode finished") || logged("Processing aborted due to evaluation result."); },
        120);
    WaitIdle();
    EXPECT_TRUE(logged("Performing image evaluation..."));
    EXPECT_EQ(logged("[  OK  ] Dataset is within tolerance."), c.passes);
    EXPECT_EQ(logged("[FAILED] Dataset is outside tolerance."), !c.passes);
    EXPECT_EQ(logged("Processing aborted due to evaluation result."), !c.passes);
    // Past the check the chain goes on with the steps after it.
    EXPECT_EQ(logged("Skipping test target injection..."), c.passes);
    EXPECT_EQ(logged("Express mode finished"), c.passes);
  }
}

TEST_F(EvalImagesRunTest, LiveSkyRecordReachesTheNextMeasurement) {
  // A sky ring whose quadrants differ: left-above 1000, left-below 1050, the right half 1200. The
  // lowest quadrant gives 1000, the second-lowest 1050.
  constexpr int kW = 64, kH = 64;
  std::vector<uint16_t> pixels(kW * kH, 1000);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      uint16_t& p = pixels[static_cast<size_t>(y * kW + x)];
      if (x >= 32) p = 1200;
      else if (y >= 32) p = 1050;
    }
  }
  pixels[static_cast<size_t>(32 * kW + 32)] = 9000;
  AppCoreEvalImagesHost host(core());
  APERTURE_SETTINGS aperture = host.GetApertureSettings();
  const OBSERVATORY_INFO observatory = host.GetObservatory();

  SETTINGS_SKY_BKGND sky = core().CopySkyBkgndSettings();
  sky.nQuadChoice = 0;
  sky.bOutlier = 0;
  core().SetSkyBkgndSettings(sky);
  APERTURE_RESULT lowest{};
  MeasureCircularAperture(pixels.data(), aperture, observatory, host.CopySkyBkgndSettings(), kW, kH, 32, 32, &lowest, 0);
  sky.nQuadChoice = 1;
  core().SetSkyBkgndSettings(sky);
  APERTURE_RESULT second{};
  MeasureCircularAperture(pixels.data(), aperture, observatory, host.CopySkyBkgndSettings(), kW, kH, 32, 32, &second, 0);
  EXPECT_EQ(lowest.sky, 1000);
  EXPECT_EQ(second.sky, 1050);
}

}  // namespace
