// The debayer kernels against independent references: OpenCV's bilinear demosaic for the four
// standard layouts, and a known colour image for VNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "compute/bayer_pattern.h"
#include "compute/kernel_table.h"
#include "support/debayer_run.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "support/test_paths.h"

namespace {

using Planes = std::array<std::vector<uint16_t>, 3>;

// The mosaic a camera of that kind takes of an RGB image: each pixel keeps its own colour.
std::vector<uint16_t> MosaicOf(const Planes& rgb, int w, int h, int kind) {
  // One colour value per pixel, not three: the other two channels are dropped here, and the
  // kernels under test must estimate them again.
  std::vector<uint16_t> m(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * w + x;
      // The layout repeats every two pixels, so only the lowest bit of x and y picks the colour.
      // The code returned is used directly as the plane index, so it must be 0, 1 or 2.
      m[i] = rgb[static_cast<size_t>(BayerColourCode(kind, x & 1, y & 1))][i];
    }
  }
  return m;
}

// A smooth colour scene: each channel its own mix of slopes and waves.
Planes SmoothScene(int w, int h) {
  Planes rgb;
  for (auto& p : rgb) p.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * w + x;
      // For the 64 x 48 scene the three formulas stay between about 1000 and 41000, so none of the
      // casts to 16 bits wraps or clips.
      rgb[0][i] = static_cast<uint16_t>(9000 + 300 * x + 8000 * std::sin(y * 0.21));
      rgb[1][i] = static_cast<uint16_t>(20000 + 150 * y + 6000 * std::cos(x * 0.17 + y * 0.05));
      rgb[2][i] = static_cast<uint16_t>(30000 - 200 * x + 120 * y + 5000 * std::sin(x * 0.11 - y * 0.3));
    }
  }
  return rgb;
}

// Hands the mosaic to a Python script through a raw file and reads back three full planes, one
// after the other. On a wrong output size the planes come back empty, so the caller must check
// their size before indexing.
Planes OpenCvBilinear(const std::vector<uint16_t>& mosaic, int w, int h, const char* layout) {
  testsupport::TempDir dir;
  std::string raw(mosaic.size() * 2, '\0');
  for (size_t i = 0; i < mosaic.size(); ++i) {
    // Low byte first, whatever the byte order of the host: 0x1234 is stored as 0x34, 0x12.
    raw[2 * i] = static_cast<char>(mosaic[i] & 0xFF);
    raw[2 * i + 1] = static_cast<char>(mosaic[i] >> 8);
  }
  testsupport::WriteBinaryFile(dir / "mosaic.raw", raw);
  const auto r = testsupport::RunPythonScript(testsupport::FixtureDir() / "compute" / "opencv_demosaic.py",
                                              {(dir / "mosaic.raw").string(), std::to_string(w), std::to_string(h),
                                               layout, (dir / "rgb.raw").string()});
  EXPECT_TRUE(r.Succeeded()) << r.err << r.error;
  const std::string bytes = testsupport::ReadBinaryFile(dir / "rgb.raw");
  Planes rgb;
  // Three planes of two bytes make 6 bytes per pixel. Without this check a short file would be
  // read past its end below.
  if (bytes.size() != mosaic.size() * 6) return rgb;
  for (size_t c = 0; c < 3; ++c) {
    rgb[c].resize(mosaic.size());
    for (size_t i = 0; i < mosaic.size(); ++i) {
      // With 3072 pixels, plane 1 starts at byte 6144. The casts to uint8_t matter where char is
      // signed: a byte of 0xFF would otherwise become -1 and set all the higher bits.
      const size_t at = 2 * (c * mosaic.size() + i);
      rgb[c][i] = static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
    }
  }
  return rgb;
}

TEST(DebayerReference, ColourBilinearMatchesOpenCv) {
  const int w = 64, h = 48;
  const Planes scene = SmoothScene(w, h);
  for (int kind = kBayerRGGB; kind <= kBayerGRBG; ++kind) {
    SCOPED_TRACE(BayerPatternName(kind));
    const auto mosaic = MosaicOf(scene, w, h, kind);
    const Planes cv = OpenCvBilinear(mosaic, w, h, BayerPatternName(kind));
    // The expectation inside the helper does not end the test, so a failed script run has to be
    // stopped here, before the empty planes are indexed.
    ASSERT_EQ(cv[0].size(), mosaic.size());
    const auto ours = testsupport::RunDebayerKernel(k_debayer_rgb_bilinear, mosaic, w, h, kind, 3);
    int worst = 0;
    // The outermost pixels lack some of the neighbours that are averaged, so their values depend
    // on how the border is treated and are not compared.
    for (int y = 1; y < h - 1; ++y) {
      for (int x = 1; x < w - 1; ++x) {
        const size_t i = static_cast<size_t>(y) * w + x;
        for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(ours[c][i]) - int(cv[c][i])));
      }
    }
    // One count of difference allows for rounding: the mean of 10 and 11 may come out as either.
    EXPECT_LE(worst, 1);
  }
}

// Root mean square over the three channels together, leaving out a frame of border pixels. The
// border must be less than half of both sizes, or n stays 0 and the result is not a number.
double RmsError(const Planes& got, const Planes& truth, int w, int h, int border) {
  double sum = 0;
  int n = 0;
  for (int y = border; y < h - border; ++y) {
    for (int x = border; x < w - border; ++x) {
      const size_t i = static_cast<size_t>(y) * w + x;
      for (size_t c = 0; c < 3; ++c) {
        const double d = double(got[c][i]) - truth[c][i];
        sum += d * d;
        ++n;
      }
    }
  }
  return std::sqrt(sum / n);
}

// Squares of 8 pixels in two colours, softened by a slight (binomial 1-2-1) blur: edges that
// bilinear smears into false colour and VNG follows.
TEST(DebayerReference, VngIsCloserThanBilinearOnEdges) {
  const int w = 96, h = 80;
  const std::array<std::array<double, 3>, 2> colours = {{{52000, 14000, 6000}, {8000, 30000, 47000}}};
  Planes sharp, truth;
  for (size_t c = 0; c < 3; ++c) {
    sharp[c].resize(static_cast<size_t>(w) * h);
    truth[c].resize(sharp[c].size());
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Neighbouring squares alternate: (7, 0) gives 0, (8, 0) gives 1 and (8, 8) gives 0 again.
      const int which = ((x / 8) + (y / 8)) & 1;
      for (size_t c = 0; c < 3; ++c) sharp[c][static_cast<size_t>(y) * w + x] = static_cast<uint16_t>(colours[which][c]);
    }
  }
  // The binomial 1-2-1 blur along both axes (edges repeated).
  constexpr double centreWeight = 2.0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      for (size_t c = 0; c < 3; ++c) {
        double s = 0, n = 0;
        for (int dv = -1; dv <= 1; ++dv) {
          for (int du = -1; du <= 1; ++du) {
            const int v = std::clamp(y + dv, 0, h - 1), u = std::clamp(x + du, 0, w - 1);
            const double weight = (dv == 0 ? centreWeight : 1.0) * (du == 0 ? centreWeight : 1.0);
            s += weight * sharp[c][static_cast<size_t>(v) * w + u];
            n += weight;
          }
        }
        // Clamping repeats edge pixels instead of dropping them, so n is 16 everywhere. Beside a
        // straight vertical edge, away from corners, red becomes 0.75 x 52000 + 0.25 x 8000 =
        // 41000.
        truth[c][static_cast<size_t>(y) * w + x] = static_cast<uint16_t>(s / n + 0.5);
      }
    }
  }
  for (int kind = kBayerRGGB; kind <= kBayerGRBG; ++kind) {
    SCOPED_TRACE(BayerPatternName(kind));
    // The mosaic is taken from the blurred image, not the sharp one, so a perfect demosaic would
    // reproduce truth exactly.
    const auto mosaic = MosaicOf(truth, w, h, kind);
    const auto bilinear = testsupport::RunDebayerKernel(k_debayer_rgb_bilinear, mosaic, w, h, kind);
    const auto vng = testsupport::RunDebayerKernel(k_debayer_rgb_vng, mosaic, w, h, kind);
    // Both errors cover the same pixels. The frame of 2 keeps out those whose 5 x 5 neighbourhood,
    // which VNG works on, reaches past the image.
    const double rmsBilinear = RmsError(bilinear, truth, w, h, 2), rmsVng = RmsError(vng, truth, w, h, 2);
    EXPECT_LT(rmsVng, rmsBilinear) << "VNG " << rmsVng << ", bilinear " << rmsBilinear;
  }
}

}  // namespace
