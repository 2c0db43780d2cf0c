// The sweep's steps against a scripted host: the refusals of step 100 and of a loop's
// preparation leave the engine idle with the run ended as failed; a sweep without images to
// count in ends instead of hanging; an abort between loops finishes the sweep; the loop progress
// text; the default injected speed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "image/img_data.h"
#include "support/scoped_app_data.h"
#include "tracking/eval_sweep_host.h"
#include "tracking/eval_thresholds.h"

namespace {

// Records what the engine asks for and answers from the public fields below. PostStep merely notes
// the number, so a posted step does not run until the test passes it to HandleStep itself, which
// lets a test stop between two steps.
class ScriptedSweepHost : public EvalSweepHost {
 public:
  std::vector<CImgData*> GetImages() override { return images; }
  bool AllowsFewImages() override { return allowFew; }
  bool IsAbortRequested() override { return false; }
  void PostStep(int step) override { steps.push_back(step); }
  void ShowError(const std::string& text) override { errors.push_back(text); }
  void SetProgressText(const std::string& text) override { texts.push_back(text); }
  bool CanLoadStarCatalog() override { return false; }
  void LoadStarCatalog() override {}
  double GetMedianExposure() override { return 30; }
  int GetReferenceTimeMode() override { return 1; }
  void SetTrackerConfig(const TRACKER_CONFIG&, int) override {}
  TARGET_SKY_OPTIONS GetTargetSkyOptions() override { return {}; }
  bool GetObservationContext(OBSERVATION_CONTEXT&) override { return false; }
  void BeginTracking() override {}
  const TrackList& GetTracks() override { return tracks; }
  void EndLoopRun() override { ++loopEnds; }
  void EndFailedRun() override { ++failedRuns; }
  void ShowProgressWindow(bool show) override { windows.push_back(show ? "progress 1" : "progress 0"); }
  // A null text leaves no record, so percent-only updates do not show up in windows. With text the
  // entry is the text, " @" and the percent, which is the form the tests compare against.
  void SetProgressWindow(const std::string* text, int percent) override {
    if (text) windows.push_back(*text + " @" + std::to_string(percent));
  }
  void ShowResultsWindow() override { windows.push_back("results"); }
  // Runs the task inline, so its effects are complete when the call returns and no test has to
  // wait.
  void RunOnWorker(std::function<void()> task) override { task(); }

  std::vector<CImgData*> images;
  bool allowFew = false;
  TrackList tracks;
  std::vector<int> steps;
  std::vector<std::string> errors, texts, windows;
  int loopEnds = 0, failedRuns = 0;
};

// An image object over a plane of its own, with a time and a plate-solution flag.
struct SweepImage {
  // Declared before image, so it is built first and destroyed last: image is handed a raw pointer
  // into this buffer.
  std::vector<uint16_t> pixels;
  CImgData image;
  SweepImage(double time, bool solved) : pixels(64 * 64, 1000) {
    image.SetSize(64, 64);
    image.SetPixels(pixels.data());
    image.SetObsTime(time);
    image.SetWCSValid(solved);
  }
};

// Puts the settings where the engine looks for them, in the slot marked as selected. A failing
// ASSERT_TRUE returns from this helper alone; the calling test carries on.
void SaveSelectedSlot(const SETTINGS_EVAL_THRESHOLDS& s) {
  ASSERT_TRUE(SaveEvalThresholdsSlot(0, s));
  EVAL_SLOT_INFO info;
  // Loaded before the change so that the labels written back come from the store and not from an
  // unfilled struct.
  LoadEvalSlotInfo(info);
  info.selectedSlot = 0;
  ASSERT_TRUE(SaveEvalSlotInfo(info));
}

SETTINGS_EVAL_THRESHOLDS SlotDefaults() {
  SETTINGS_EVAL_THRESHOLDS s;
  SetEvalThresholdsDefaults(s, 3.0, 50);
  return s;
}

// The first three cases fail on the image, the last two on the slot's values with a good image.
// All must end the same way: one error, one failed run, nothing posted.
TEST(EvalSweepSteps, RefusalsOfTheStartLeaveTheEngineIdle) {
  testsupport::ScopedAppData appData;
  SweepImage solved(1000, true), unsolved(1000, false);
  SETTINGS_EVAL_THRESHOLDS stepZero = SlotDefaults();
  stepZero.sensitivityStep = 0;
  SETTINGS_EVAL_THRESHOLDS widthOutside = SlotDefaults();
  widthOutside.fwhmStop = 11;
  const struct {
    const char* name;
    std::vector<CImgData*> images;
    SETTINGS_EVAL_THRESHOLDS slot;
    const char* error;
  } cases[] = {
      {"no images", {}, SlotDefaults(), "EvalThresholds: First image is NULL"},
      {"a null first image", {nullptr}, SlotDefaults(), "EvalThresholds: First image is NULL"},
      {"unsolved", {&unsolved.image}, SlotDefaults(), "EvalThresholds: First image must be plate solved"},
      {"step 0 in the slot", {&solved.image}, stepZero, "Error: Field 'Sensitivity_Step' must be at least 1"},
      {"width beyond 10", {&solved.image}, widthOutside, "Error: Field 'FWHM_Stop' must not exceed 10.000000"},
  };
  for (const auto& c : cases) {
    SaveSelectedSlot(c.slot);
    // A fresh host and engine for each case, so the counts of one belong to that case alone. The
    // host is declared first and so outlives the engine that keeps its address.
    ScriptedSweepHost host;
    host.images = c.images;
    EvalThresholds eval;
    eval.SetSweepHost(&host);
    eval.HandleStep(kEvalStepStart);
    // Comparing the whole list also proves that checking stops at the first refusal instead of
    // reporting several.
    EXPECT_EQ(host.errors, std::vector<std::string>{c.error}) << c.name;
    EXPECT_FALSE(eval.IsRunning()) << c.name;
    EXPECT_FALSE(eval.IsLoopBusy()) << c.name;
    EXPECT_EQ(host.failedRuns, 1) << c.name;
    // A posted step would restart the refused run when the host got round to delivering it.
    EXPECT_TRUE(host.steps.empty()) << c.name;
    EXPECT_EQ(eval.GetRunInfo().HasInfo, 0) << c.name;
  }
}

// Ten images are one short of the minimum, and allowFew is false. Unlike the refusals of the
// start, this one comes after the sweep has been counted and its first loop announced, so the loop
// count and progress text are already set.
TEST(EvalSweepSteps, TooFewImagesEndTheEvaluationWhenTheLoopStarts) {
  testsupport::ScopedAppData appData;
  SaveSelectedSlot(SlotDefaults());
  // The host keeps plain pointers to the images, so each frame lives in its own allocation and
  // stays put while the vector grows.
  std::vector<std::unique_ptr<SweepImage>> frames;
  for (int k = 0; k < 10; ++k) frames.push_back(std::make_unique<SweepImage>(1000 + 60 * k, true));
  ScriptedSweepHost host;
  for (auto& f : frames) host.images.push_back(&f->image);
  EvalThresholds eval;
  eval.SetSweepHost(&host);
  eval.HandleStep(kEvalStepStart);
  EXPECT_EQ(host.errors, std::vector<std::string>{"EvalThresholds: A minimum of 11 images are required"});
  EXPECT_FALSE(eval.IsRunning());
  EXPECT_FALSE(eval.IsLoopBusy());
  EXPECT_EQ(host.failedRuns, 1);
  // FWHM has 1 value, SNR 2 (0.8, 1.3), sensitivity 5 (0 to 20 by 5) and granularity 3 (20, 40,
  // 60): 1 * 2 * 5 * 3 = 30.
  EXPECT_EQ(eval.GetLoopCount(), 30) << "the defaults sweep 30 loops";
  EXPECT_EQ(host.texts, std::vector<std::string>{"EvalThresholds: (1)"});
}

TEST(EvalSweepSteps, ALoopWithoutImagesLeftFinishesTheSweep) {
  testsupport::ScopedAppData appData;
  ScriptedSweepHost host;
  EvalThresholds eval;
  eval.SetSweepHost(&host);
  // Marks a sweep as under way without the start step, which would refuse an empty image list.
  eval.SetRunning(true);
  eval.OnTrackingComplete();
  EXPECT_EQ(host.loopEnds, 1);
  EXPECT_FALSE(eval.IsRunning());
  EXPECT_TRUE(eval.GetResults().empty());
  // The order matters: the progress window closes before the results window opens, even with no
  // result to show.
  EXPECT_EQ(host.windows, (std::vector<std::string>{"progress 0", "results"}));
}

TEST(EvalSweepSteps, AbortBetweenLoopsFinishesAndProgressCountsTheLoops) {
  testsupport::ScopedAppData appData;
  SETTINGS_EVAL_THRESHOLDS s = SlotDefaults();
  SaveSelectedSlot(s);
  ScriptedSweepHost host;  // no images: the first loop stops at its image count
  host.allowFew = true;
  EvalThresholds eval;
  eval.SetSweepHost(&host);
  // A sweep begun by hand, as the catalogue handler begins it.
  eval.SetRunning(true);
  eval.BeginSweep(false);
  // Set again so that the steps below act on a running sweep, whatever the first loop left behind
  // when it stopped.
  eval.SetRunning(true);
  eval.HandleStep(kEvalStepBeginTracking);
  // No loop is finished yet, so the text shows 0 of 30 and the percentage handed over separately
  // is 0 as well.
  EXPECT_EQ(host.windows.back(), "Processing [0/30]... 0.0% complete @0");
  eval.RequestAbort(true);
  // The request is noticed at the boundary between loops: this step finishes the sweep where it
  // would otherwise start the second loop, so Iterations stays at 1.
  eval.HandleStep(kEvalStepNextLoop);
  EXPECT_FALSE(eval.IsRunning());
  // Finishing clears the request; left set, it would cut short the next sweep on the same engine.
  EXPECT_FALSE(eval.IsAbortRequested());
  EXPECT_EQ(eval.GetRunInfo().Iterations, 1);
  EXPECT_EQ(host.windows.back(), "results");
  // Steps other than the four are ignored.
  const size_t before = host.windows.size();
  eval.HandleStep(250);
  EXPECT_EQ(host.windows.size(), before);
}

// The speed is scale * 60 / exposure: 1.5 * 60 / 30 = 3 and 2 * 60 / 60 = 2. An exposure of 0
// yields infinity and no substitute value, so callers must cope with it; the settings window
// refuses "inf" in its speed field.
TEST(EvalSweepSteps, DefaultInjectedSpeedIsOnePixelPerExposure) {
  EXPECT_NEAR(EvalThresholds::DefaultInjectedSpeed(1.5, 30), 3.0, 1e-12);
  EXPECT_NEAR(EvalThresholds::DefaultInjectedSpeed(2.0, 60), 2.0, 1e-12);
  EXPECT_TRUE(std::isinf(EvalThresholds::DefaultInjectedSpeed(1.5, 0)));
}

}  // namespace
