// The apply-background tool on a real light frame of (2713) Luxembourg: the filled patch has the
// frame's box median as its mean and the chosen fraction of the box's interquartile range as its
// standard deviation, as numpy measures them; a second application, after the sky brightened,
// keeps that spread while its mean follows the new median.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "image/fits_frame.h"
#include "processing/img_apply_bkgnd_dlg.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "support/region_tool_set.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

// Applies the background tool twice to one region of a real frame, raising the whole image by 300
// in between, and keeps a copy of each of the four stages. A Python script measures these copies,
// and the test checks the patch's mean and spread against the script's median and interquartile
// range. A last pass over the pixels confirms that the second application left everything outside
// the region alone.
constexpr uint32_t kLcgSeed = 2713;
constexpr int kBrighten = 300;

std::string RawBytes(const std::vector<uint16_t>& pixels) {
  std::string raw(pixels.size() * 2, '\0');
  for (size_t i = 0; i < pixels.size(); ++i) {
    // The low byte goes first whatever the machine's own byte order: 0x1234 is written as 34 12.
    raw[2 * i] = static_cast<char>(pixels[i] & 0xFF);
    raw[2 * i + 1] = static_cast<char>(pixels[i] >> 8);
  }
  return raw;
}

TEST(ApplyBkgndRealData, ThePatchFollowsTheBoxMedianWithTheKeptSpread) {
  NORVEX_REQUIRE_SHARED_DATA();
  FITS_FRAME frame;
  frame.path = (testsupport::SharedDataDir() /
                "fits/2713_Luxembourg_WAO_20181013/lux-180.000secs.Light.Open.00000020.fit").string();
  ASSERT_TRUE(ReadFITSFrame(&frame)) << frame.path;
  const int width = frame.width, height = frame.height;
  std::vector<uint16_t> before(static_cast<size_t>(width) * height);
  CopyFrameToUShort(frame, before.data(), width, height);

  testsupport::ScopedAppData appData;
  testsupport::RegionToolSet set(width, height, 1);
  set.Add(before);
  // The right and lower edges are exclusive, as the final loop treats them, so the region is 100 x
  // 100 pixels.
  constexpr int x1 = 600, y1 = 380, x2 = 700, y2 = 480;
  set.SetRegion(x1, y1, x2, y2);
  // The seeded generator and the constant callback make the patch the same in every run.
  CImgApplyBkgndDlg dlg(&set, testsupport::LcgRandom(kLcgSeed), [] { return 98u; });
  dlg.OnInitDialog();
  // The expected spread below is built on this fraction, so a changed default stops the test here.
  ASSERT_EQ(dlg.GetSettings().fNoiseFraction, 0.5);
  dlg.OnApplyBkgnd();
  const std::vector<uint16_t> after1 = set.Pixels(0);
  uint16_t* pixels = set.GetImage(0)->GetPixels();
  // Clamped so that bright pixels do not wrap: 65400 + 300 becomes 65535, not 164. The write goes
  // straight into the tool's image, which the second application then works on.
  for (size_t i = 0; i < after1.size(); ++i) pixels[i] = static_cast<uint16_t>(std::min(65535, pixels[i] + kBrighten));
  const std::vector<uint16_t> brighter = set.Pixels(0);
  dlg.OnApplyBkgnd();
  const std::vector<uint16_t> after2 = set.Pixels(0);

  testsupport::TempDir dir;
  const std::pair<const char*, const std::vector<uint16_t>*> files[] = {
      {"before.raw", &before}, {"after1.raw", &after1}, {"brighter.raw", &brighter}, {"after2.raw", &after2}};
  // The script takes its arguments by position; the loop below appends the four paths in the order
  // of the stages.
  std::vector<std::string> args = {std::to_string(width), std::to_string(height), std::to_string(x1),
                                   std::to_string(y1),    std::to_string(x2),     std::to_string(y2),
                                   std::to_string(kLcgSeed)};
  for (const auto& [name, image] : files) {
    testsupport::WriteBinaryFile(dir / name, RawBytes(*image));
    args.push_back((dir / name).string());
  }
  const platform::ChildResult r =
      testsupport::RunPythonScript(testsupport::FixtureDir() / "processing" / "apply_bkgnd_reference.py", args);
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
  const nlohmann::json levels = nlohmann::json::parse(r.out);
  std::printf("numpy: %s", r.out.c_str());
  const double sd = 0.5 * levels["iqr"].get<double>();
  const double n = levels["n"].get<double>();
  ASSERT_GT(sd, 1) << "a real sky has a spread";
  // Values are truncated toward zero: half a count below the normal deviates' mean.
  const double tolerance = 3 * sd / std::sqrt(n);
  EXPECT_NEAR(levels["mean1"].get<double>(), levels["median1"].get<double>() - 0.5, tolerance) << r.out;
  EXPECT_NEAR(levels["sd1"].get<double>(), sd, 0.05 * sd) << r.out;
  EXPECT_NEAR(levels["median2"].get<double>(), levels["median1"].get<double>() + kBrighten, 3 * sd) << r.out;
  EXPECT_NEAR(levels["mean2"].get<double>(), levels["median2"].get<double>() - 0.5, tolerance) << r.out;
  EXPECT_NEAR(levels["sd2"].get<double>(), sd, 0.05 * sd) << r.out;
  // Only the patch changed.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const size_t i = static_cast<size_t>(y) * width + x;
      if (x < x1 || x >= x2 || y < y1 || y >= y2) {
        // Compared with the brightened copy, since the added 300 changed the pixels outside the
        // region as well.
        ASSERT_EQ(after2[i], brighter[i]) << x << "," << y;
      }
    }
  }
}

}  // namespace
