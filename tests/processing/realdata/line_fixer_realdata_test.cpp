// The row/column defect fixer on a real night's light frames of (2713) Luxembourg: with its
// defaults it leaves every unaltered frame as it is, and a bright column drawn into a frame is
// found and filled with values of the frame's background where the column lies, as sep measures it
// (the frames are vignetted: the centre is about 4 sigma above the frame's median).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "image/fits_frame.h"
#include "processing/line_fixer.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "support/test_paths.h"

namespace {

// Both ends are included, which makes 25 frames.
constexpr int kFirstLight = 15, kLastLight = 39;

std::string LightPath(int n) {
  char name[96];
  // The number is padded to eight digits, so 20 becomes 00000020. The finished name has 73
  // characters, which fits the buffer with its terminator.
  std::snprintf(name, sizeof name, "fits/2713_Luxembourg_WAO_20181013/lux-180.000secs.Light.Open.%08d.fit", n);
  return (testsupport::SharedDataDir() / name).string();
}

struct LightFrame {
  int width = 0;
  int height = 0;
  std::vector<uint16_t> pixels;
};

// Returns false and leaves the light untouched when the file cannot be read. Otherwise the pixel
// vector is sized first, because the copy writes through a bare pointer and needs width x height
// elements already there.
bool ReadLight(int n, LightFrame* light) {
  FITS_FRAME frame;
  frame.path = LightPath(n);
  if (!ReadFITSFrame(&frame)) return false;
  light->width = frame.width;
  light->height = frame.height;
  light->pixels.assign(static_cast<size_t>(frame.width) * frame.height, 0);
  CopyFrameToUShort(frame, light->pixels.data(), frame.width, frame.height);
  return true;
}

// Runs the fixer with its default settings and returns the result. The fixer gets a mutable
// pointer to its input, so it works on a copy and the caller's frame stays usable for comparison.
// The fixed seed keeps the result the same from run to run.
std::vector<uint16_t> FixLight(const LightFrame& light) {
  SETTINGS_LINE_FIXER settings;
  InitLineFixerSettings(&settings);
  std::vector<uint16_t> work = light.pixels;
  std::vector<uint16_t> out(work.size());
  LineFixerOptions options;
  options.seed = 2713;
  RunLineFixer(settings, work.data(), out.data(), light.width, light.height, options);
  return out;
}

TEST(LineFixerRealData, TheDefaultsLeaveUnalteredLightsAlone) {
  NORVEX_REQUIRE_SHARED_DATA();
  for (int n = kFirstLight; n <= kLastLight; ++n) {
    LightFrame light;
    ASSERT_TRUE(ReadLight(n, &light)) << LightPath(n);
    const std::vector<uint16_t> fixed = FixLight(light);
    // The search stops at the first altered pixel. The reported number is an offset into the
    // row-by-row plane: in a frame 1024 wide, 2058 means row 2, column 10.
    const auto changed = std::mismatch(fixed.begin(), fixed.end(), light.pixels.begin());
    EXPECT_TRUE(changed.first == fixed.end())
        << "frame " << n << " changed at pixel " << (changed.first - fixed.begin());
  }
}

TEST(LineFixerRealData, ADrawnBrightColumnIsFilledWithTheBackground) {
  NORVEX_REQUIRE_SHARED_DATA();
  LightFrame light;
  ASSERT_TRUE(ReadLight(20, &light));
  // The stretch covers rows 362 to 661 of column 500. The two size checks below keep it inside the
  // frame with more than eight pixels to spare on the right and at the bottom.
  constexpr int kColumn = 500, kTop = 362, kRows = 300, kBrighter = 400;
  ASSERT_GT(light.width, kColumn + 8);
  ASSERT_GT(light.height, kTop + kRows + 8);
  LightFrame drawn = light;
  for (int y = kTop; y < kTop + kRows; ++y) {
    uint16_t& p = drawn.pixels[static_cast<size_t>(y) * drawn.width + kColumn];
    // The sum is made in int and capped, so a pixel at 65400 becomes 65535 rather than wrapping
    // round to 264.
    p = static_cast<uint16_t>(std::min(65535, p + kBrighter));
  }
  const std::vector<uint16_t> fixed = FixLight(drawn);

  std::vector<double> filled;
  int filledInStretch = 0, firstRow = drawn.height, lastRow = -1;
  for (int y = 0; y < drawn.height; ++y) {
    for (int x = 0; x < drawn.width; ++x) {
      const size_t i = static_cast<size_t>(y) * drawn.width + x;
      // The fixer's output is compared with the drawn frame, its real input, and not with the
      // unaltered light. A pixel that differs is one the fixer filled.
      if (fixed[i] == drawn.pixels[i]) continue;
      ASSERT_EQ(x, kColumn) << "only the drawn column changes; row " << y;
      filled.push_back(fixed[i]);
      firstRow = std::min(firstRow, y);
      lastRow = std::max(lastRow, y);
      // The comparison adds 1 or 0. Filled pixels above or below the stretch are allowed and still
      // enter the median and the row range, but they do not count towards the required share.
      filledInStretch += y >= kTop && y < kTop + kRows;
    }
  }
  // A few pixels of the column can stay where stars or the brightest noise surround them.
  EXPECT_GE(filledInStretch, kRows * 95 / 100);

  testsupport::TempDir dir;
  // The script gets the light as it was before the column was drawn, so the added brightness
  // cannot raise the background it measures. Samples are written low byte first: 0x1234 becomes 34
  // 12.
  std::string raw(light.pixels.size() * 2, '\0');
  for (size_t i = 0; i < light.pixels.size(); ++i) {
    raw[2 * i] = static_cast<char>(light.pixels[i] & 0xFF);
    raw[2 * i + 1] = static_cast<char>(light.pixels[i] >> 8);
  }
  testsupport::WriteBinaryFile(dir / "light.raw", raw);
  const platform::ChildResult r =
      testsupport::RunPythonScript(testsupport::FixtureDir() / "processing" / "sep_background.py",
                                   {(dir / "light.raw").string(), std::to_string(light.width),
                                    std::to_string(light.height), std::to_string(kColumn), std::to_string(firstRow),
                                    std::to_string(lastRow)});
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
  const nlohmann::json background = nlohmann::json::parse(r.out);
  const double back = background["back"].get<double>();
  const double rms = background["rms"].get<double>();
  // Only the middle element has to be in its sorted place, so a full sort is not needed. For an
  // even count this takes the upper of the two middle values: with 300 values, the 151st smallest.
  std::nth_element(filled.begin(), filled.begin() + filled.size() / 2, filled.end());
  const double median = filled[filled.size() / 2];
  // The tolerance is the noise measured in the same place, so it follows the frame instead of
  // being a fixed number of ADU.
  EXPECT_NEAR(median, back, rms) << "sep background along the column " << back << " +- " << rms;
}

}  // namespace
