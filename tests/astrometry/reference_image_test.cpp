/*
 * Renders three star fields that differ in sharpness, writes them as 16-bit FITS files and checks
 * that the reference search picks the sharpest. The search reaches the files through the count and
 * path callbacks of a PlateSolveEnv and reports through its status callback. The same environment
 * then serves the refusals, with its image count replaced between calls.
 */
#include "astrometry/reference_image.h"

#include <gtest/gtest.h>

#include "astrometry/plate_solve_env.h"
#include "support/fits_bytes.h"
#include "support/star_field.h"
#include "support/test_paths.h"

namespace {

constexpr int kRefW = 400, kRefH = 300;

std::vector<uint16_t> RenderedField(double sigma, uint32_t seed) {
  testsupport::StarFieldOptions o;
  o.width = kRefW;
  o.height = kRefH;
  o.noise = 5;
  o.seed = seed;
  // The star arguments other than sigma are constants, so the images differ just in sigma and in
  // the seed of the options.
  return testsupport::RenderStarField(o, testsupport::RandomStars(40, kRefW, kRefH, 30, 15, 20000, 200000, sigma, 11));
}

TEST(ReferenceImage, PicksTheSharpestImage) {
  testsupport::TempDir dir;
  std::vector<std::string> paths;
  // The sharpest image is in the middle, so neither a default of 0 nor the last index can pass.
  const double sigmas[] = {2.4, 1.3, 1.9};
  for (int i = 0; i < 3; ++i) {
    std::vector<int16_t> data;
    for (uint16_t p : RenderedField(sigmas[i], static_cast<uint32_t>(i + 1))) {
      // FITS 16-bit data is signed, so pixels are stored less 32768 and the BZERO card adds it
      // back: 40000 is stored as 7232.
      data.push_back(static_cast<int16_t>(static_cast<int>(p) - 32768));
    }
    std::vector<std::string> cards = {testsupport::FitsValueCard("SIMPLE", "T"),
                                      testsupport::FitsValueCard("BITPIX", "16"),
                                      testsupport::FitsValueCard("NAXIS", "2"),
                                      testsupport::FitsValueCard("NAXIS1", std::to_string(kRefW)),
                                      testsupport::FitsValueCard("NAXIS2", std::to_string(kRefH)),
                                      testsupport::FitsValueCard("BZERO", "32768")};
    paths.push_back((dir / ("f" + std::to_string(i) + ".fits")).string());
    testsupport::WriteBinaryFile(paths.back(), testsupport::FitsHeaderBytes(cards) +
                                                   testsupport::PadToFitsBlock(testsupport::BigEndianInt16(data)));
  }
  PlateSolveEnv env;
  std::vector<std::string> lines;
  env.status = [&](const std::string& t) { lines.push_back(t); };
  env.imageCount = [&] { return 3; };
  env.imagePath = [&](int i, std::string* p) {
    *p = paths[static_cast<size_t>(i)];
    return true;
  };
  int index = -1;
  ASSERT_TRUE(FindBestReferenceImage(env, &index, true, false));
  EXPECT_EQ(index, 1);
  ASSERT_FALSE(lines.empty());
  // rfind with position 0 is a prefix test, which leaves the star count open.
  EXPECT_EQ(lines.back().rfind("Best: idx=[1] num_stars=[", 0), 0u) << lines.back();

  // A single image has no reference; a plate solution that is required but missing drops every sample.
  env.imageCount = [] { return 1; };
  EXPECT_FALSE(FindBestReferenceImage(env, &index, false, false));
  // The failed search resets the index, which was 1.
  EXPECT_EQ(index, 0);
  env.imageCount = [] { return 3; };
  EXPECT_FALSE(FindBestReferenceImage(env, &index, false, true));
}

}  // namespace
