// Calibration of a real night (the 25 light frames of (2713) Luxembourg with five darks and five
// biases): the dark chosen for a light, the bias and dark subtraction against ccdproc, and the hot
// pixels of the camera before and after calibration and as the hot-pixel map finds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "image/img_data.h"
#include "platform/main_thread.h"
#include "processing/calibrate_images.h"
#include "processing/calibrate_options.h"
#include "processing/dark_frame_selection.h"
#include "processing/hot_pixels.h"
#include "support/calibration_test_set.h"
#include "support/image_harness.h"
#include "support/python_reference.h"
#include "support/recording_status_sink.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

// Calibrates real light frames and checks the outcome at known hot pixels and against a Python
// reference. The helpers find the night's files by name, load them as planes and reduce a list of
// pixel positions to those that stand out. The hot-pixel tests build on one chain: positions hot
// in a dark, those of them visible in a raw light, and those still visible after calibration.
constexpr int kSide = 1024;

fs::path NightDir() { return testsupport::SharedDataDir() / "fits/2713_Luxembourg_WAO_20181013"; }

// The night's files whose name holds kind (".Light.", ".Dark.", ".Bias."), in name order.
std::vector<std::string> NightFiles(const std::string& kind) {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(NightDir())) {
    if (entry.path().filename().string().find(kind) != std::string::npos) files.push_back(entry.path().string());
  }
  // Directory order is unspecified; sorting makes index 0 the same light in every run and keeps
  // the frames in sequence.
  std::sort(files.begin(), files.end());
  return files;
}

std::string NightFile(const std::string& kind, int number) {
  for (const std::string& f : NightFiles(kind)) {
    // The six zeros in front suit numbers of up to two digits: 42 looks for "00000042.fit". If no
    // file matches, the result is an empty path.
    if (f.find("000000" + std::to_string(number) + ".fit") != std::string::npos) return f;
  }
  return {};
}

std::vector<uint16_t> LoadPlane(const std::string& path) {
  testsupport::ImageHarness h(kSide, kSide);
  EXPECT_EQ(h.Load(path), IMG_LOAD_OK) << path;
  return h.Pixels();
}

// Takes a copy because nth_element reorders it. For an even count this is the upper of the two
// middle values, not their mean; the plane must not be empty.
uint16_t PlaneMedian(std::vector<uint16_t> pixels) {
  auto mid = pixels.begin() + static_cast<std::ptrdiff_t>(pixels.size() / 2);
  std::nth_element(pixels.begin(), mid, pixels.end());
  return *mid;
}

// Positions of dark 42 above 1500 ADU.
std::vector<size_t> DarkHotPositions() {
  const std::vector<uint16_t> dark = LoadPlane(NightFile(".Dark.", 42));
  std::vector<size_t> hot;
  for (size_t i = 0; i < dark.size(); ++i) {
    if (dark[i] > 1500) hot.push_back(i);
  }
  return hot;
}

// Those of the positions that stand more than 300 ADU above the plane's median.
std::vector<size_t> StandingOut(const std::vector<uint16_t>& plane, const std::vector<size_t>& positions) {
  const int median = PlaneMedian(plane);
  std::vector<size_t> out;
  for (size_t i : positions) {
    // Strictly above: with a median of 1000, a pixel at 1300 is dropped and one at 1301 kept. The
    // result is again a list of positions, so it can be passed in for another plane.
    if (plane[i] > median + 300) out.push_back(i);
  }
  return out;
}

class CalibrationRealData : public ::testing::Test {
 protected:
  void SetUp() override { platform::MarkMainThread(); }
  testsupport::ScopedAppData appData_;
  testsupport::TempDir dir_;
};

TEST_F(CalibrationRealData, TheDarkAtTheLightsTemperatureIsChosen) {
  NORVEX_REQUIRE_SHARED_DATA();
  const fs::path folder = dir_ / "frames";
  fs::create_directories(folder);
  for (const char* kind : {".Dark.", ".Bias."}) {
    // Links gather darks and biases in one folder without copying them, so the selection has to
    // pass over the biases by itself.
    for (const std::string& f : NightFiles(kind)) fs::create_symlink(f, folder / fs::path(f).filename());
  }
  testsupport::ImageHarness light(kSide, kSide);
  ASSERT_EQ(light.Load(NightFile(".Light.", 15)), IMG_LOAD_OK);
  EXPECT_NEAR(light.image().GetCCDTemperature(), -19.98, 0.01);
  std::string chosen;
  ASSERT_TRUE(SelectDarkFrame(folder.string(), kSide, kSide, light.image().GetExposure(),
                              light.image().GetCCDTemperature(), &chosen));
  EXPECT_EQ(fs::path(chosen).filename().string(), "lux-180.000secs.Dark.Open.00000042.fit");
  // No frame of the lights' size: nothing to choose.
  EXPECT_FALSE(SelectDarkFrame(folder.string(), 512, 512, 180, -20, &chosen));
}

TEST_F(CalibrationRealData, BiasAndDarkSubtractionEqualsCcdproc) {
  NORVEX_REQUIRE_SHARED_DATA();
  const fs::path script = testsupport::FixtureDir() / "processing" / "calibration_reference.py";
  // Joins the paths with commas, so that each list reaches the script as a single argument.
  auto joined = [](const std::vector<std::string>& files) {
    std::string list;
    for (const std::string& f : files) list += (list.empty() ? "" : ",") + f;
    return list;
  };
  const std::string bias = (dir_ / "master_bias.fit").string(), dark = (dir_ / "master_dark.fit").string();
  // The script builds the masters, and both the engine and the later comparison use these same two
  // files, so any difference comes from the calibration alone.
  const platform::ChildResult made = testsupport::RunPythonScript(
      script, {"masters", joined(NightFiles(".Bias.")), joined(NightFiles(".Dark.")), bias, dark});
  ASSERT_TRUE(made.Succeeded()) << made.out << made.err;

  const std::vector<std::string> lights = NightFiles(".Light.");
  ASSERT_EQ(lights.size(), 25u);
  testsupport::CalibrationTestSet set(lights);
  CalibrateOptions o;
  o.biasMode = kCalibrateApplyFile;
  o.biasPath = bias;
  o.darkMode = kCalibrateApplyFile;
  o.darkPath = dark;
  o.calibrateDark = true;
  bool tookOver = false;
  // The sink has to exist before the calibration starts, as the pedestal line is searched for in
  // what it recorded.
  testsupport::RecordingStatusSink status;
  ASSERT_TRUE(CalibrateImages(set, &tookOver, &o, nullptr, nullptr, false));
  bool pedestalZero = false;
  for (const auto& line : status.Lines()) pedestalZero |= line.text == "Pedestal (offset)=[0] ADU";
  EXPECT_TRUE(pedestalZero);
  const fs::path out = dir_ / "calibrated";
  fs::create_directories(out);
  for (int k = 0; k < set.GetImageCount(); ++k) {
    // Each result is saved under its light's file name, so a frame and its calibrated version can
    // be matched; this relies on the set keeping the order of the list.
    testsupport::WriteFits16(out / fs::path(lights[static_cast<size_t>(k)]).filename(), kSide, kSide, set.Pixels(k));
  }
  const fs::path lightsDir = dir_ / "lights";
  fs::create_directories(lightsDir);
  for (const std::string& f : lights) fs::create_symlink(f, lightsDir / fs::path(f).filename());
  const platform::ChildResult check =
      testsupport::RunPythonScript(script, {"compare", bias, dark, lightsDir.string(), out.string()});
  ASSERT_TRUE(check.Succeeded()) << check.out << check.err;
  // The master adds 0.5 before truncating; the reference is exact: at most 1 ADU apart.
  float files = 0, worst = 99;
  ASSERT_EQ(std::sscanf(check.out.c_str(), "files=%f maxdiff=%f", &files, &worst), 2) << check.out;
  EXPECT_EQ(files, 25);
  EXPECT_LE(worst, 1.0f);
}

TEST_F(CalibrationRealData, TheDarksHotPixelsAreRemovedByTheDark) {
  NORVEX_REQUIRE_SHARED_DATA();
  const std::vector<size_t> hot = DarkHotPositions();
  // A plausibility check on the dark itself: about 400 positions are expected, and a count far
  // from that would make the later figures meaningless.
  EXPECT_GT(hot.size(), 350u);
  EXPECT_LT(hot.size(), 450u);
  const std::string lightPath = NightFile(".Light.", 15);
  const std::vector<size_t> raw = StandingOut(LoadPlane(lightPath), hot);
  EXPECT_EQ(raw.size(), 328u);

  testsupport::CalibrationTestSet set({lightPath});
  CalibrateOptions o;
  o.darkMode = kCalibrateApplyFile;
  o.darkPath = NightFile(".Dark.", 42);
  bool tookOver = false;
  ASSERT_TRUE(CalibrateImages(set, &tookOver, &o, nullptr, nullptr, false));
  // Looks only at positions that stood out before, now against the calibrated plane's own median.
  // Fewer than 60 of 328 may remain, so at least 269 must be gone.
  const std::vector<size_t> after = StandingOut(set.Pixels(0), raw);
  EXPECT_LT(after.size(), 60u);
}

TEST_F(CalibrationRealData, WithoutADarkTheMapOfTheMedianStackFindsTheHotPixels) {
  NORVEX_REQUIRE_SHARED_DATA();
  const std::vector<size_t> raw = StandingOut(LoadPlane(NightFile(".Light.", 15)), DarkHotPositions());
  testsupport::CalibrationTestSet set(NightFiles(".Light."));
  CImgData& reference = set.Image(0);
  // The table must be allocated before any frame is stored in it. The reference goes in as frame 0
  // like the others, and the median is taken once all are there.
  reference.AllocFrameTable(set.GetImageCount());
  for (int k = 0; k < set.GetImageCount(); ++k) set.Image(k).StoreAsFrame(&reference, k);
  const uint16_t* median = reference.GetMedianStack();
  ASSERT_NE(median, nullptr);
  // Starts at zero, so a nonzero entry afterwards is a pixel that FindHotPixels marked.
  std::vector<int16_t> map(static_cast<size_t>(kSide) * kSide, 0);
  FindHotPixels(median, kSide, kSide, map.data(), true);
  const auto marked = std::count_if(raw.begin(), raw.end(), [&](size_t i) { return map[i] != 0; });
  // For 328 positions, 95 percent is 311.6, so at least 312 must be marked.
  EXPECT_GE(static_cast<double>(marked), 0.95 * static_cast<double>(raw.size())) << marked << " of " << raw.size();

  // The hot-pixel step repairs most of them in every frame (pairs of hot pixels keep each other up,
  // as the dark does not).
  CalibrateOptions o;
  // No dark is set, so the drop in the count below has to come from the pixel repair.
  o.fixPixels = true;
  bool tookOver = false;
  ASSERT_TRUE(CalibrateImages(set, &tookOver, &o, nullptr, nullptr, false));
  EXPECT_LT(StandingOut(set.Pixels(0), raw).size(), 60u);
}

}  // namespace
