// The calibration step over small image sets written as FITS files: bias, dark and flats, the
// pedestal rule, flats per filter, the pseudo-flat trim, the post-steps and their order, and the
// failures that stop a calibration.
#include "processing/calibrate_images.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/settings_img_dir.h"
#include "processing/calibrate_options.h"
#include "processing/calibration_post_steps.h"
#include "processing/flat_frame_map.h"
#include "platform/main_thread.h"
#include "support/calibration_test_set.h"
#include "support/fits_bytes.h"
#include "support/image_harness.h"
#include "support/recording_message_box.h"
#include "support/recording_status_sink.h"
#include "support/scoped_app_data.h"

namespace {

namespace fs = std::filesystem;
using testsupport::CalibrationTestSet;
using testsupport::FitsValueCard;
using testsupport::WriteFits16;

// The sides differ, so a mix-up of width and height or of x and y shows in the results.
constexpr int kW = 12, kH = 10;

// Builds the pixels row by row, with (x, y) at index y * w + x. The tests use the same formula to
// change single pixels.
std::vector<uint16_t> PlaneOf(int w, int h, const std::function<uint16_t(int x, int y)>& value) {
  std::vector<uint16_t> p(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) p[static_cast<size_t>(y) * w + x] = value(x, y);
  }
  return p;
}

std::vector<std::string> StatusTexts(const testsupport::RecordingStatusSink& sink) {
  std::vector<std::string> lines;
  for (const auto& line : sink.Lines()) lines.push_back(line.text);
  return lines;
}

// Compares whole lines, so a message with extra text around it does not count as found.
bool HasLine(const std::vector<std::string>& lines, const std::string& text) {
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

class CalibrateImagesTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::MarkMainThread(); }

  // A light frame named name with the pixels and cards.
  std::string Frame(const std::string& name, const std::vector<uint16_t>& pixels,
                    const std::vector<std::string>& cards = {}, int w = kW, int h = kH) {
    // The name may contain a subfolder, as in "flats/R.fit", which is created on the way. Tests
    // use this to keep the files of separate cases apart.
    const fs::path path = dir_ / name;
    fs::create_directories(path.parent_path());
    WriteFits16(path, w, h, pixels, cards);
    return path.string();
  }
  std::string Uniform(const std::string& name, uint16_t value, const std::vector<std::string>& cards = {}) {
    // Has the standard size without exception; frames of another size go through Frame with w and
    // h.
    return Frame(name, std::vector<uint16_t>(static_cast<size_t>(kW) * kH, value), cards);
  }
  // Runs the calibration step alone with the options.
  bool Calibrate(CalibrationTestSet& set, const CalibrateOptions& options) {
    // Starts as true, so the check below proves that the call itself clears it when no resize
    // options are passed.
    bool tookOver = true;
    const bool ok = CalibrateImages(set, &tookOver, &options, nullptr, nullptr, false);
    EXPECT_FALSE(tookOver);
    return ok;
  }
  static CalibrateOptions Options() {
    CalibrateOptions o;
    o.overrideOutputDir = false;
    return o;
  }

  testsupport::ScopedAppData appData_;
  testsupport::TempDir dir_;
  testsupport::RecordingMessageBox alerts_;
};

TEST_F(CalibrateImagesTest, BiasOnlySubtractsTheBiasAndThePedestalRuleDecides) {
  // Bias 100 + x; lights 1000 (or 150) + 3x; (11, 9) of the light below its bias clamps at 0.
  const std::vector<uint16_t> bias = PlaneOf(kW, kH, [](int x, int) { return static_cast<uint16_t>(100 + x); });
  struct Case {
    const char* what;
    uint16_t level;
    bool applyOffset;
    double offset;
    float pedestal;
    const char* line;
  };
  // With bias 100 + x, a bright light at x = 4 gives 1012 - 104 = 908. The faint one gives 162 -
  // 104 = 58, and 158 with the automatic pedestal of 100. An offset below 1 counts as not defined,
  // so 0.5 leads to 100 as well.
  const Case cases[] = {
      {"bright lights, no offset", 1000, false, 0, 0, "Pedestal (offset)=[0] ADU"},
      {"faint lights, no offset", 150, false, 0, 100, "Pedestal not defined; setting pedestal=[100] ADU"},
      {"faint lights, offset 5", 150, true, 5, 5, "Pedestal (offset)=[5] ADU"},
      {"faint lights, offset below 1", 150, true, 0.5, 100, "Pedestal not defined; setting pedestal=[100] ADU"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string biasPath = Frame(std::string(c.what) + "/bias.fit", bias);
    std::vector<uint16_t> light = PlaneOf(kW, kH, [&](int x, int) { return static_cast<uint16_t>(c.level + 3 * x); });
    // The bias here is 111, so the difference is -61: it ends at 39 with a pedestal of 100 and at
    // 0 with 5 or 0. The bright lights contain this pixel too and still get no pedestal, so one
    // pixel below the bias does not trigger the rule.
    light[static_cast<size_t>(9) * kW + 11] = 50;
    CalibrationTestSet set({Frame(std::string(c.what) + "/l1.fit", light), Frame(std::string(c.what) + "/l2.fit", light)});
    CalibrateOptions o = Options();
    o.biasMode = kCalibrateApplyFile;
    o.biasPath = biasPath;
    o.applyOffset = c.applyOffset;
    o.offset = c.offset;
    // Created before the run so that it is in place when the status lines are written.
    testsupport::RecordingStatusSink status;
    ASSERT_TRUE(Calibrate(set, o));
    const auto lines = StatusTexts(status);
    EXPECT_TRUE(HasLine(lines, c.line));
    EXPECT_TRUE(HasLine(lines, "Bias=[" + biasPath + "]"));
    // The second image must come out like the first, which shows that bias and pedestal are
    // applied once to each.
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(set.At(k, 4, 2), static_cast<uint16_t>(c.level + 12 - 104 + c.pedestal));
      EXPECT_EQ(set.At(k, 0, 0), static_cast<uint16_t>(c.level - 100 + c.pedestal));
      // 50 - 111 + p, never below 0.
      EXPECT_EQ(set.At(k, 11, 9), static_cast<uint16_t>(std::max(0.0f, 50.0f - 111.0f + c.pedestal)));
      // Each flag starts as the opposite of what is expected, so a getter that left one unwritten
      // would fail the test.
      bool b = false, d = true, f = true;
      set.Image(k).GetCalibrationFlags(&b, &d, &f);
      EXPECT_TRUE(b);
      EXPECT_FALSE(d);
      EXPECT_FALSE(f);
    }
  }
}

TEST_F(CalibrateImagesTest, DarkScaledByExposureAndCalibratedByTheBias) {
  // Light 60 s of 3000; dark 120 s of 1100 over a bias of 100: the master is (1100 - 100) / 2 +
  // 100 = 600 with the exposure scaling, 1100 without.
  for (bool optimize : {true, false}) {
    SCOPED_TRACE(optimize);
    const std::string sub = optimize ? "opt/" : "plain/";
    CalibrateOptions o = Options();
    o.biasMode = kCalibrateApplyFile;
    o.biasPath = Uniform(sub + "bias.fit", 100);
    o.darkMode = kCalibrateApplyFile;
    // The dark was exposed twice as long as the light, so scaling halves its signal above the
    // bias: 1000 becomes 500.
    o.darkPath = Uniform(sub + "dark.fit", 1100, {FitsValueCard("EXPTIME", "120.0")});
    o.calibrateDark = true;
    o.optimizeDark = optimize;
    CalibrationTestSet set({Uniform(sub + "l.fit", 3000, {FitsValueCard("EXPTIME", "60.0")})});
    ASSERT_TRUE(Calibrate(set, o));
    // The master dark already contains the bias again, so the light loses the master alone: 3000 -
    // 600 = 2400 or 3000 - 1100 = 1900. Subtracting the bias a second time would give 2300 and
    // 1800.
    EXPECT_EQ(set.At(0, 5, 5), optimize ? 2400 : 1900);
  }
}

TEST_F(CalibrateImagesTest, AFlatPixelOfZeroLeavesTheLightUndivided) {
  // Flat: 1000 on the left half, 3000 on the right, 0 at (2, 3); its mean is (60 x 1000 + 60 x
  // 3000 - 1000) / 120.
  std::vector<uint16_t> flat = PlaneOf(kW, kH, [](int x, int) { return static_cast<uint16_t>(x < 6 ? 1000 : 3000); });
  flat[static_cast<size_t>(3) * kW + 2] = 0;
  // The zero pixel counts in the mean: 239000 / 120 is about 1991.7, not the 2000 of an undamaged
  // flat.
  const double mean = (60.0 * 1000 + 60.0 * 3000 - 1000) / 120.0;
  CalibrateOptions o = Options();
  o.flatMode = kCalibrateApplyFile;
  o.flatPath = Frame("flat.fit", flat);
  CalibrationTestSet set({Uniform("l.fit", 1200)});
  ASSERT_TRUE(Calibrate(set, o));
  // A division by this flat pixel has no usable result, so the light keeps its 1200 and is not
  // scaled by the mean either.
  EXPECT_EQ(set.At(0, 2, 3), 1200);
  // Gives about 2390 here and 796 on the right. The expectation is computed in float and cut to an
  // integer, since rounding or double arithmetic could be off by one.
  EXPECT_EQ(set.At(0, 1, 1), static_cast<uint16_t>(1200.0f / 1000.0f * static_cast<float>(mean)));
  EXPECT_EQ(set.At(0, 9, 1), static_cast<uint16_t>(1200.0f / 3000.0f * static_cast<float>(mean)));
  bool b = true, d = true, f = false;
  set.Image(0).GetCalibrationFlags(&b, &d, &f);
  EXPECT_TRUE(f);
}

TEST_F(CalibrateImagesTest, FlatsPerFilterTakeLayersInTheOrderTheFiltersFirstOccur) {
  // The value is wrapped in single quotes because FITS writes string values that way.
  auto filter = [](const char* name) { return std::vector<std::string>{FitsValueCard("FILTER", std::string("'") + name + "'")}; };
  // Flats of each filter: 2000 on the left half and the filter's own value on the right.
  const std::vector<std::pair<const char*, uint16_t>> flats = {{"R", 1000}, {"V", 4000}, {"B", 500}};
  for (const auto& [name, right] : flats) {
    // A plain copy, because C++17 does not let a lambda capture a structured binding.
    const uint16_t r = right;
    Frame(std::string("flats/") + name + ".fit", PlaneOf(kW, kH, [r](int x, int) { return static_cast<uint16_t>(x < 6 ? 2000 : r); }),
          filter(name));
  }
  // A flat of the wrong size with filter I never matches.
  Frame("flats/I_small.fit", std::vector<uint16_t>(16, 2000), filter("I"), 4, 4);
  // The filters first occur as V, B, R, and the second V adds nothing. Neither the alphabetical
  // order nor the order in which the flats were written gives this sequence, so the layer tags
  // below can only follow the lights.
  CalibrationTestSet set({Uniform("l/1.fit", 3000, filter("V")), Uniform("l/2.fit", 3000, filter("B")),
                          Uniform("l/3.fit", 3000, filter("V")), Uniform("l/4.fit", 3000, filter("R"))});
  FlatFrameMap map;
  // No bias or dark frame and no options: the flats are loaded as they are, and the means checked
  // below are those of the raw pixels.
  const FlatCalibration none{nullptr, nullptr, false, false, false, kW, kH};
  std::vector<CImgData*> images;
  for (int k = 0; k < 4; ++k) images.push_back(&set.Image(k));
  set.Image(0).AllocFrameTable(4);
  ASSERT_TRUE(LoadFlatFrames((dir_ / "flats").string(), images, &map, none));
  ASSERT_EQ(map.size(), 3u);
  EXPECT_EQ(map.at("V")->layerTag, 1000);
  EXPECT_EQ(map.at("B")->layerTag, 1001);
  EXPECT_EQ(map.at("R")->layerTag, 1002);
  // Half the pixels are 2000 and half 500, so the mean is 1250.
  EXPECT_DOUBLE_EQ(map.at("B")->calibratedMean, (2000.0 + 500.0) / 2);
  // The run below is given only the folder path and not this map, so it has to find the flats by
  // itself.
  map.clear();

  CalibrateOptions o = Options();
  o.flatMode = kCalibrateFromFolder;
  o.flatPath = (dir_ / "flats").string();
  ASSERT_TRUE(Calibrate(set, o));
  // Right half: 3000 / right x mean, mean = (2000 + right) / 2.
  EXPECT_EQ(set.At(0, 8, 4), static_cast<uint16_t>(3000.0f / 4000.0f * 3000.0f));
  // The light divided by its own filter's flat, times that flat's mean: 3000 / 500 x 1250 = 7500
  // for B. V gives 2250 and R 4500, so a flat taken from the wrong layer would show.
  EXPECT_EQ(set.At(1, 8, 4), static_cast<uint16_t>(3000.0f / 500.0f * 1250.0f));
  EXPECT_EQ(set.At(3, 8, 4), static_cast<uint16_t>(3000.0f / 1000.0f * 1500.0f));

  // A fourth filter without a flat of the lights' size fails the whole calibration.
  CalibrationTestSet more({Uniform("m/1.fit", 3000, filter("V")), Uniform("m/2.fit", 3000, filter("I"))});
  testsupport::RecordingStatusSink status;
  EXPECT_FALSE(Calibrate(more, o));
  const auto lines = StatusTexts(status);
  const auto missing = std::find(lines.begin(), lines.end(), "Error: Unable to find a flat frame having filter=[I]");
  ASSERT_NE(missing, lines.end());
  // The next two lines are read through this iterator, so they have to exist; the messages must
  // follow each other directly, from the cause to the general error.
  ASSERT_LT(missing + 2, lines.end());
  EXPECT_EQ(*(missing + 1),
            "Unable to find matching flat frames in specified directory; please verify calibration settings");
  EXPECT_EQ(*(missing + 2), "Error returned from PerformCalibration(...)");
  EXPECT_EQ(more.At(0, 8, 4), 3000);  // nothing calibrated
}

TEST_F(CalibrateImagesTest, FailuresNameTheFrameAndLeaveThePixels) {
  struct Case {
    const char* what;
    std::function<void(CalibrateOptions&)> set;
    const char* line;
  };
  // Has the same exposure time as the light used below, so its size is the only thing that can
  // rule it out.
  const std::string small = Frame("small.fit", std::vector<uint16_t>(16, 10), {FitsValueCard("EXPTIME", "60.0")}, 4, 4);
  fs::create_directories(dir_ / "empty");
  const Case cases[] = {
      {"bias unreadable", [&](CalibrateOptions& o) { o.biasMode = 1; o.biasPath = (dir_ / "none.fit").string(); },
       "Unable to load bias frame; please verify calibration settings"},
      {"dark unreadable", [&](CalibrateOptions& o) { o.darkMode = 1; o.darkPath = (dir_ / "none.fit").string(); },
       "Unable to load dark frame; please verify calibration settings"},
      {"dark of another size", [&](CalibrateOptions& o) { o.darkMode = 1; o.darkPath = small; },
       "Error: Dark frame does not match light frame dimensions"},
      {"no dark in the folder", [&](CalibrateOptions& o) { o.darkMode = 2; o.darkPath = (dir_ / "empty").string(); },
       "Unable to find suitable dark frame in specified directory; please verify calibration settings"},
      {"flat of another size", [&](CalibrateOptions& o) { o.flatMode = 1; o.flatPath = small; },
       "Error: Flat frame does not match light frame dimensions"},
      {"flat unreadable", [&](CalibrateOptions& o) { o.flatMode = 1; o.flatPath = (dir_ / "none.fit").string(); },
       "Unable to load flat frame; please verify calibration settings"},
      {"bias of another size", [&](CalibrateOptions& o) { o.biasMode = 1; o.biasPath = small; },
       "Error: Bias frame does not match light frame dimensions"},
  };
  // The exposure time lets the dark cases get as far as the check they are meant to fail.
  const std::string light = Uniform("light.fit", 2000, {FitsValueCard("EXPTIME", "60.0")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Loaded afresh for each case, so one failure cannot affect the next.
    CalibrationTestSet set({light});
    CalibrateOptions o = Options();
    // Each case switches on one kind of frame only, which ties the expected message to that frame.
    c.set(o);
    testsupport::RecordingStatusSink status;
    EXPECT_FALSE(Calibrate(set, o));
    const auto lines = StatusTexts(status);
    EXPECT_TRUE(HasLine(lines, c.line));
    // Calling back() on an empty list is undefined, so the test stops here if nothing was
    // reported.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Error returned from PerformCalibration(...)");
    EXPECT_EQ(set.At(0, 3, 3), 2000);
  }
}

TEST_F(CalibrateImagesTest, NothingToApplySkipsTheFramesButRunsThePostSteps) {
  CalibrationTestSet set({Uniform("a.fit", 1000), Uniform("b.fit", 3000)});
  CalibrateOptions o = Options();
  o.invertPixels = true;
  ASSERT_TRUE(Calibrate(set, o));
  EXPECT_TRUE(std::find(set.progress.begin(), set.progress.end(), "Calibration: skipping dark and flat frames") !=
              set.progress.end());
  // Inversion takes the value from 65535, so 1000 becomes 64535 although no bias, dark or flat was
  // applied.
  EXPECT_EQ(set.At(0, 0, 0), 65535 - 1000);
  EXPECT_EQ(set.At(1, 7, 7), 65535 - 3000);
  // Inverted again, every pixel is as loaded.
  const std::vector<uint16_t> before = set.Pixels(1);
  ASSERT_TRUE(Calibrate(set, o));
  ASSERT_TRUE(Calibrate(set, o));
  EXPECT_EQ(set.Pixels(1), before);
  // Every image is saved into the step's "_c" folder for the lights' folder.
  EXPECT_TRUE(set.Image(1).GetSaveEnabled());
  EXPECT_EQ(set.Image(1).GetOutputDir(), MakeOutputPath(dir_.str(), "_c"));
}

TEST_F(CalibrateImagesTest, NormaliseBringsEveryBackgroundToTheUpperMiddle) {
  // Each frame is uniform, so its background is simply its pixel value. Sorted, these are 100,
  // 200, 300, 400; with an even count the upper of the two middle values, 300, is the target.
  CalibrationTestSet set({Uniform("a.fit", 100), Uniform("b.fit", 400), Uniform("c.fit", 200), Uniform("d.fit", 300)});
  CalibrateOptions o = Options();
  o.normalize = true;
  ASSERT_TRUE(Calibrate(set, o));
  // Both darker frames and the brighter one move to 300, and the frame already there stays.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(set.At(k, 5, 5), 300) << k;
  EXPECT_DOUBLE_EQ(NormaliseTarget({100, 200, 300, 400}), 300);
  // The input is unsorted: the middle of the sorted values is 3, whereas the element in the middle
  // of the list as given is 1.
  EXPECT_DOUBLE_EQ(NormaliseTarget({5, 1, 3}), 3);
  // Without any backgrounds the target is 0 and no element is read.
  EXPECT_DOUBLE_EQ(NormaliseTarget({}), 0);
}

TEST_F(CalibrateImagesTest, PseudoFlatTrimsHalfTheWindowAndTurnsNormaliseOff) {
  // Default pseudo-flat settings: window 41, 3 passes, keep the level.
  constexpr int w = 100, h = 90;
  std::vector<std::string> paths;
  for (int k = 0; k < 3; ++k) {
    paths.push_back(Frame("pf/" + std::to_string(k) + ".fit",
                          PlaneOf(w, h, [k](int x, int y) { return static_cast<uint16_t>(1000 + 5 * x + 2 * y + 100 * k); }),
                          {}, w, h));
  }
  CalibrationTestSet set(paths);
  CalibrateOptions o = Options();
  o.applyPseudoFlat = true;
  // Asked for together with the pseudo flat, which overrides it; the progress texts below must not
  // mention normalising.
  o.normalize = true;
  ASSERT_TRUE(Calibrate(set, o));
  for (int k = 0; k < 3; ++k) {
    // Half of the window of 41 is 20 pixels, lost on each side: 100 - 40 = 60 and 90 - 40 = 50.
    EXPECT_EQ(set.Image(k).GetWidth(), 60);
    EXPECT_EQ(set.Image(k).GetHeight(), 50);
  }
  // The shared GPU context has to take on the trimmed size along with the images; otherwise later
  // steps would work with the old width.
  EXPECT_EQ(set.GetGpuContext()->GetWidth(), 60);
  EXPECT_TRUE(std::none_of(set.progress.begin(), set.progress.end(),
                           [](const std::string& p) { return p == "Normalizing image"; }));
  // The gradient is flattened: the far corners of a trimmed frame are at about the same level.
  const int a = set.At(1, 0, 0), b = set.At(1, 59, 49);
  // Before flattening, these corners were (20, 20) and (79, 69) of the full frame, at 1240 and
  // 1633. A gradient left in place would differ by about a quarter, far outside the 5 percent
  // allowed.
  EXPECT_NEAR(a, b, 0.05 * b);
}

TEST_F(CalibrateImagesTest, HotPixelsAtAnEdgeAndACornerAreRepairedInEveryImage) {
  std::vector<std::string> paths;
  for (int k = 0; k < 3; ++k) {
    // The background varies only between 500 and 504, so a repaired pixel can be told from a hot
    // one by that range alone.
    std::vector<uint16_t> p = PlaneOf(kW, kH, [k](int x, int y) { return static_cast<uint16_t>(500 + ((x * 7 + y * 3 + k) % 5)); });
    // A corner pixel has three neighbours and an edge pixel five, so the repair cannot count on a
    // full ring of eight.
    p[0] = 9000;                                    // corner
    p[static_cast<size_t>(4) * kW + (kW - 1)] = 8000;  // right edge
    paths.push_back(Frame("hot/" + std::to_string(k) + ".fit", p));
  }
  CalibrationTestSet set(paths);
  CalibrateOptions o = Options();
  o.fixPixels = true;
  ASSERT_TRUE(Calibrate(set, o));
  for (int k = 0; k < 3; ++k) {
    // The repaired value must come from the neighbourhood: at most 504, and not below 500, as
    // would happen if missing neighbours were counted as 0.
    EXPECT_LE(set.At(k, 0, 0), 504) << k;
    EXPECT_GE(set.At(k, 0, 0), 500) << k;
    EXPECT_LE(set.At(k, kW - 1, 4), 504) << k;
    // An ordinary pixel keeps its exact value, here 500 + k, so the repair does not smooth the
    // whole image.
    EXPECT_EQ(set.At(k, 5, 5), 500 + ((5 * 7 + 5 * 3 + k) % 5)) << k;
  }
  EXPECT_EQ(set.Image(0).GetThreshold(), kCalibrationThreshold);
}

TEST_F(CalibrateImagesTest, AbortBeforeTheStartChangesNothing) {
  CalibrationTestSet set({Uniform("a.fit", 1000)});
  // Set before the call, so the run has to notice it before doing any work. The result is false
  // and the inversion asked for below does not happen.
  set.abort_ = true;
  CalibrateOptions o = Options();
  o.invertPixels = true;
  EXPECT_FALSE(Calibrate(set, o));
  EXPECT_EQ(set.At(0, 1, 1), 1000);
}

TEST_F(CalibrateImagesTest, TheResizeStepTakesOverWithTheGivenOutputFolder) {
  CalibrationTestSet set({Uniform("r/a.fit", 1000), Uniform("r/b.fit", 2000)});
  set.step = 3;
  CalibrateOptions o = Options();
  // A post-step is switched on so that the saved file shows whether calibration ran before the
  // resize.
  o.invertPixels = true;
  ResizeOptions r;
  r.binning = 1;  // 2 x 2
  r.overrideOutputDir = true;
  r.outputDir = (dir_ / "binned").string();
  // Starts as false here, the reverse of the helper above, so true can only come from the call.
  bool tookOver = false;
  std::set<std::string> names;
  testsupport::RecordingStatusSink status;
  ASSERT_TRUE(CalibrateImages(set, &tookOver, &o, &r, &names, true));
  EXPECT_TRUE(tookOver);
  // The resize must report its end exactly once.
  EXPECT_EQ(set.resizeHost.finished, 1);
  // The override is announced in a message box outside a command-line job.
  ASSERT_EQ(alerts_.Alerts().size(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.caption, "bOverrideOutputDir=TRUE");
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "szUserOutputDir=[" + r.outputDir + "]");
  testsupport::ImageHarness out(kW / 2, kH / 2);
  // Loaded from disk and not from the set: the file keeps the light's name inside the override
  // folder.
  ASSERT_EQ(out.Load((dir_ / "binned" / "b.fit").string()), IMG_LOAD_OK);
  EXPECT_EQ(out.image().GetWidth(), kW / 2);
  // Inverted first, then binned. Four equal pixels of 63535 give 63535 again, so binning averages
  // them; their sum would not fit into 16 bits. The image is uniform, so any index would do.
  EXPECT_EQ(out.Pixels()[3], 65535 - 2000);
}

TEST(CalibrateOptionsTest, FilledFromTheSettingsAndCopiedBack) {
  SETTINGS_CALIBRATE s;
  InitCalibrateSettings(&s);
  s.biasMode = 1;
  // The size of the target field is passed along so that the copy can respect the field's limit.
  CopyCalibratePath("/b.fit", s.biasPath, sizeof s.biasPath);
  s.darkMode = 2;
  CopyCalibratePath("/darks", s.darkPath, sizeof s.darkPath);
  s.flatMode = 1;
  s.optimizeDark = 1;
  s.applyScale = 1;
  s.scale = 1.5;
  s.applyOffset = 1;
  s.offset = 42;
  s.invertPixels = 1;
  const CalibrateOptions o = CalibrateOptionsFromSettings(s);
  EXPECT_EQ(o.biasPath, "/b.fit");
  EXPECT_EQ(o.darkPath, "/darks");
  EXPECT_EQ(o.darkMode, 2);
  EXPECT_TRUE(o.optimizeDark);
  EXPECT_TRUE(o.invertPixels);
  EXPECT_FALSE(o.fixLines);
  EXPECT_FALSE(o.overrideOutputDir);
  EXPECT_DOUBLE_EQ(o.offset, 42);
  SETTINGS_CALIBRATE back;
  // Starts from defaults and not from s, so whatever is found in it below was carried by the
  // options alone.
  InitCalibrateSettings(&back);
  ApplyCalibrateOptions(o, &back);
  EXPECT_EQ(std::string(back.darkPath), "/darks");
  EXPECT_EQ(back.flatMode, 1);
  EXPECT_EQ(back.applyScale, 1);
  EXPECT_DOUBLE_EQ(back.scale, 1.5);
  EXPECT_EQ(back.invertPixels, 1);

  SETTINGS_RESIZE r{};
  // These are positions in a list of choices and not amounts: position 2 means a bin factor of 3,
  // and position 3 means 4 divisions.
  r.binning = 2;
  r.horzDivisions = 3;
  r.vertDivisions = 7;
  EXPECT_EQ(ResizeBinFactor(r), 3);
  EXPECT_EQ(ResizeHorzDivisions(r), 4);
  // Position 7 is not a valid choice and falls back to 1 division, which leaves that direction
  // unsplit.
  EXPECT_EQ(ResizeVertDivisions(r), 1);
  // The 4 horizontal divisions are enough to count as a split, even with a single vertical one.
  EXPECT_TRUE(ResizeSettingsSplitImages(r));
  EXPECT_TRUE(ResizeAsksAnything(r));
  // A zeroed record means a bin factor of 1 and no split, so there is nothing to do.
  EXPECT_FALSE(ResizeAsksAnything(SETTINGS_RESIZE{}));
  // The options keep the stored position 3, not the count of 4, so the conversion must not be
  // applied before this point.
  EXPECT_EQ(ResizeOptionsFromSettings(r).horzDivisions, 3);
}

}  // namespace
