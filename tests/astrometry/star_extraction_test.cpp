// The own extraction pipeline on synthetic star fields: positions against the drawn stars and
// against sep, bin factors 1 and 2, counts, saturated stars and the libastrometry path.
#include "astrometry/star_extraction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "astrometry/extraction_pass.h"
#include "compute/compute_pass.h"
#include "support/fits_bytes.h"
#include "support/image_harness.h"
#include "support/python_reference.h"
#include "support/scoped_compute_host.h"
#include "support/star_field.h"
#include "support/test_paths.h"

namespace {

using testsupport::SyntheticStar;

// Side length and star width shared by the drawn fields and the sep script's arguments, so both
// sides describe the same image.
constexpr int kSize = 512;
constexpr double kSigma = 1.5;

// An image object over a processor-only context holding the pixels in slot 0.
class FieldImage {
 public:
  // The pixels are copied into the harness's buffer, so the caller's vector may be a temporary. It
  // must hold width x height values, as the whole vector is copied into the slot. The image then
  // points into that slot, which lives as long as this object.
  FieldImage(const std::vector<uint16_t>& pixels, int width, int height) : harness_(width, height) {
    uint16_t* slot = harness_.context().GetHostBuffer();
    std::memcpy(slot, pixels.data(), pixels.size() * sizeof(uint16_t));
    harness_.image().SetSize(width, height);
    harness_.image().SetPixels(slot);
  }
  CImgData& image() { return harness_.image(); }
  const uint16_t* pixels() { return harness_.image().GetPixels(); }

 private:
  testsupport::ImageHarness harness_;
};

// 40 stars of 4,000 to 80,000 counts at least 25 pixels apart and 30 from the edges (the
// detector leaves out the 20 pixels next to each edge).
std::vector<SyntheticStar> FieldStars() {
  return testsupport::RandomStars(40, kSize, kSize, 30, 25, 4000, 80000, kSigma, 7);
}

// A sparser field for binned extraction, whose border and candidate window scale with the bin
// factor: 30 stars at least 60 pixels apart and 65 from the edges.
std::vector<SyntheticStar> SparseFieldStars() {
  return testsupport::RandomStars(30, kSize, kSize, 65, 60, 4000, 80000, kSigma, 11);
}

// Only the size is set; the other options keep their defaults, which give the sky level near 1000
// that the first test expects.
std::vector<uint16_t> FieldPixels(const std::vector<SyntheticStar>& stars) {
  testsupport::StarFieldOptions options;
  options.width = kSize;
  options.height = kSize;
  return testsupport::RenderStarField(options, stars);
}

// The nearest position of the list to (x, y), if any lies within `radius`.
template <class List>
std::optional<size_t> Nearest(const List& list, double x, double y, double radius) {
  // The radius is the starting best distance, so it also acts as the limit. The comparison is
  // strict: an entry exactly at the radius does not match, and of two equally near entries the
  // first wins. An empty list gives no value.
  std::optional<size_t> best;
  double bestDistance = radius;
  for (size_t i = 0; i < list.size(); ++i) {
    const double d = std::hypot(list[i].x - x, list[i].y - y);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

// The call must succeed even when it yields no stars. The check is an EXPECT because an ASSERT
// cannot be used in a function that returns a value; after a failure the test goes on with
// whatever the list holds.
ExtractedStarList Extract(FieldImage& field, int bin, int maximum = kMaxExtractedStars) {
  ExtractedStarList stars;
  EXPECT_TRUE(ExtractStarsBinned(nullptr, &field.image(), 0, field.pixels(), &stars, maximum, bin, true, true));
  return stars;
}

TEST(StarExtraction, FindsEveryDrawnStarWithinATenthOfAPixel) {
  const auto truth = FieldStars();
  ASSERT_EQ(truth.size(), 40u);
  FieldImage field(FieldPixels(truth), kSize, kSize);
  const ExtractedStarList stars = Extract(field, 1);
  // Drawn stars are at least 25 pixels apart and matched within 3, so no found star can serve two
  // of them. Equal counts plus a match for each drawn star therefore rule out spurious detections
  // as well as missed ones.
  EXPECT_EQ(stars.size(), truth.size());
  for (const SyntheticStar& t : truth) {
    const auto found = Nearest(stars, t.x, t.y, 3.0);
    ASSERT_TRUE(found.has_value()) << t.x << "," << t.y;
    const EXTRACTED_STAR& s = stars[*found];
    EXPECT_NEAR(s.x, t.x, 0.1) << t.x << "," << t.y;
    EXPECT_NEAR(s.y, t.y, 0.1) << t.x << "," << t.y;
    EXPECT_EQ(s.psfFitted, 1.0);
    // The peak pixel is the position plus a half, truncated: x = 100.4 gives 100 and x = 100.6
    // gives 101.
    EXPECT_EQ(s.peakX, static_cast<int>(s.x + 0.5));
    EXPECT_NEAR(s.sky, 1000, 5);
    EXPECT_GT(s.snr, 10);
  }
  // The list is ordered by falling flux, which lets a count limit keep the brightest stars.
  for (size_t i = 1; i < stars.size(); ++i) EXPECT_GE(stars[i - 1].flux, stars[i].flux);
}

TEST(StarExtraction, BinnedPositionsAgreeWithFullResolution) {
  const auto truth = SparseFieldStars();
  ASSERT_EQ(truth.size(), 30u);
  FieldImage field(FieldPixels(truth), kSize, kSize);
  const ExtractedStarList full = Extract(field, 1);
  ASSERT_EQ(full.size(), truth.size());
  // 512 is divisible by 2 but not by 3: 170 whole blocks cover 510 pixels and leave 2 over.
  // Positions must come back in full-resolution pixels for both factors, since they are compared
  // directly with the unbinned list.
  for (int bin : {2, 3}) {
    const ExtractedStarList binned = Extract(field, bin);
    EXPECT_EQ(binned.size(), truth.size()) << bin;
    for (const EXTRACTED_STAR& b : binned) {
      const auto match = Nearest(full, b.x, b.y, 3.0);
      ASSERT_TRUE(match.has_value()) << bin << ": " << b.x << "," << b.y;
      EXPECT_NEAR(b.x, full[*match].x, 0.1) << bin;
      EXPECT_NEAR(b.y, full[*match].y, 0.1) << bin;
      EXPECT_EQ(b.peakY, static_cast<int>(b.y + 0.5));
    }
  }
}

TEST(StarExtraction, PositionsAgreeWithSep) {
  const auto truth = FieldStars();
  const std::vector<uint16_t> pixels = FieldPixels(truth);
  testsupport::TempDir dir;
  // Each pixel is written low byte first, whatever the byte order of the machine: 1000 is 0x03E8
  // and becomes E8 03.
  std::string raw(pixels.size() * 2, '\0');
  for (size_t i = 0; i < pixels.size(); ++i) {
    raw[2 * i] = static_cast<char>(pixels[i] & 0xFF);
    raw[2 * i + 1] = static_cast<char>(pixels[i] >> 8);
  }
  testsupport::WriteBinaryFile(dir / "field.raw", raw);
  const platform::ChildResult r =
      testsupport::RunPythonScript(testsupport::FixtureDir() / "astrometry" / "sep_reference.py",
                                   {(dir / "field.raw").string(), std::to_string(kSize), std::to_string(kSize),
                                    std::to_string(kSigma)});
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
  struct Position {
    double x, y;
  };
  std::vector<Position> sep;
  // The script prints a JSON array with one array per source, whose first two numbers are x and y.
  for (const auto& p : nlohmann::json::parse(r.out)) sep.push_back({p[0].get<double>(), p[1].get<double>()});
  // sep may report more sources than were drawn. The loop below runs over our own stars and looks
  // each one up in sep's list, so extra sep entries do no harm.
  ASSERT_GE(sep.size(), truth.size());

  FieldImage field(pixels, kSize, kSize);
  const ExtractedStarList stars = Extract(field, 1);
  for (const EXTRACTED_STAR& s : stars) {
    const auto match = Nearest(sep, s.x, s.y, 3.0);
    ASSERT_TRUE(match.has_value()) << s.x << "," << s.y;
    EXPECT_NEAR(s.x, sep[*match].x, 0.1);
    EXPECT_NEAR(s.y, sep[*match].y, 0.1);
  }
}

TEST(StarExtraction, CountLimitsAndBadBinFactor) {
  const auto truth = FieldStars();
  FieldImage field(FieldPixels(truth), kSize, kSize);
  const ExtractedStarList all = Extract(field, 1);
  const ExtractedStarList ten = Extract(field, 1, 10);
  ASSERT_EQ(ten.size(), 10u);
  // The limited list must be the first ten entries of the full one, in the same order. Exact
  // equality is fair because both runs work on the same pixels with the same bin factor.
  for (size_t i = 0; i < ten.size(); ++i) EXPECT_EQ(ten[i].x, all[i].x) << i;
  // A negative limit is not an error: the call inside Extract still has to return true, and the
  // list comes back empty.
  EXPECT_TRUE(Extract(field, 1, -1).empty());

  // A list with one marked entry shows that a rejected bin factor leaves the caller's list as it
  // was, neither cleared nor resized.
  ExtractedStarList kept(1);
  kept[0].x = 42;
  for (int bin : {0, -3}) {
    EXPECT_FALSE(ExtractStarsBinned(nullptr, &field.image(), 0, field.pixels(), &kept, 100, bin, true, true));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].x, 42);
  }
}

// A star whose 3 x 3 core is clipped at 65535 (flat at full resolution, rounded after binning),
// beside an ordinary star.
std::vector<SyntheticStar> SaturatedField() {
  return {{256.5, 256.5, 1.6e6, kSigma}, {150.3, 340.7, 30000, kSigma}};
}

TEST(StarExtraction, SaturatedStarDroppedAtFullResolutionAndFlaggedWhenBinned) {
  const auto truth = SaturatedField();
  FieldImage field(FieldPixels(truth), kSize, kSize);
  const ExtractedStarList full = Extract(field, 1);
  // Only the ordinary star is left at full resolution, and its refineX is 0. In the binned run
  // below the clipped star stays in the list and is told apart by refineX being 1.
  ASSERT_EQ(full.size(), 1u);
  EXPECT_NEAR(full[0].x, 150.3, 0.1);
  EXPECT_EQ(full[0].refineX, 0);

  const ExtractedStarList binned = Extract(field, 2);
  ASSERT_EQ(binned.size(), 2u);
  const auto saturated = Nearest(binned, 256.5, 256.5, 1.0);
  ASSERT_TRUE(saturated.has_value());
  EXPECT_EQ(binned[*saturated].refineX, 1);
  // With exactly two entries, 1 minus one index is the other, so the size assertion above has to
  // come first.
  EXPECT_EQ(binned[1 - *saturated].refineX, 0);
}

TEST(StarExtraction, SourceLevelsChooseBinAndDetector) {
  std::vector<SyntheticStar> truth = SaturatedField();
  truth.push_back({40.5, 300.5, 30000, kSigma});  // inside the border of bin factor 3 only
  FieldImage field(FieldPixels(truth), kSize, kSize);
  // Starts with three blank entries; the count of two after the call shows that old contents are
  // replaced, not appended to.
  ExtractedStarList stars(3);
  // Level 0 acts as bin factor 1: the clipped star is dropped, and the star 40.5 pixels from the
  // left edge lies well outside the 20-pixel border.
  ExtractSources(&field.image(), &field.image(), 0, 0, false, &stars);
  ASSERT_EQ(stars.size(), 2u);
  EXPECT_TRUE(Nearest(stars, 40.5, 300.5, 0.1).has_value());
  EXPECT_FALSE(Nearest(stars, 256.5, 256.5, 1.0).has_value());

  // Level 2 acts as bin factor 3. The border grows to 3 x 20 = 60 pixels and takes in the star at
  // 40.5, which the 40 pixels of factor 2 would still have spared. The clipped star is now kept
  // and flagged.
  ExtractSources(&field.image(), &field.image(), 0, 2, false, &stars);
  ASSERT_EQ(stars.size(), 2u);
  EXPECT_FALSE(Nearest(stars, 40.5, 300.5, 1.0).has_value());
  const auto saturated = Nearest(stars, 256.5, 256.5, 1.0);
  ASSERT_TRUE(saturated.has_value());
  EXPECT_EQ(stars[*saturated].refineX, 1);
}

TEST(StarExtraction, LibastrometrySourcesInPixelCentreConvention) {
  std::vector<SyntheticStar> truth = FieldStars();
  truth.push_back({10.5, 200.5, 50000, kSigma});   // within 15 pixels of the left edge: dropped
  truth.push_back({200.5, 505.2, 50000, kSigma});  // within 15 pixels of the bottom edge: dropped
  FieldImage field(FieldPixels(truth), kSize, kSize);
  ExtractedStarList stars;
  // The true flag selects the libastrometry detector. Its list has to follow the same position
  // convention and flux order as the own pipeline's.
  ExtractSources(&field.image(), &field.image(), 0, 0, true, &stars);
  EXPECT_EQ(stars.size(), truth.size() - 2);
  // A saturated star cannot be fitted and keeps the detector's own position.
  truth.insert(truth.begin(), SaturatedField()[0]);
  FieldImage withSaturated(FieldPixels(truth), kSize, kSize);
  ExtractSources(&withSaturated.image(), &withSaturated.image(), 0, 0, true, &stars);
  EXPECT_EQ(stars.size(), truth.size() - 2);
  // The two edge stars were appended last and the saturated one inserted at the front, so stopping
  // two short of the end visits exactly the 41 stars that should be found, out of 43.
  for (size_t i = 0; i + 2 < truth.size(); ++i) {
    const auto found = Nearest(stars, truth[i].x, truth[i].y, 3.0);
    ASSERT_TRUE(found.has_value()) << truth[i].x << "," << truth[i].y;
    EXPECT_NEAR(stars[*found].x, truth[i].x, 0.1);
    EXPECT_NEAR(stars[*found].y, truth[i].y, 0.1);
  }
  EXPECT_FALSE(Nearest(stars, 10.5, 200.5, 5.0).has_value());
  EXPECT_FALSE(Nearest(stars, 200.5, 505.2, 5.0).has_value());
  for (size_t i = 1; i < stars.size(); ++i) EXPECT_GE(stars[i - 1].flux, stars[i].flux);
}

// The size and compute pass come from the set's first image, the pixels from image 1 of the set;
// the binned path smooths image 1 of the global buffer.
TEST(StarExtraction, SourcesOfAnotherImageOfTheSet) {
  const auto truth = SparseFieldStars();
  const std::vector<uint16_t> field = FieldPixels(truth);
  testsupport::ImageHarness harness(kSize, kSize, 2);
  uint16_t* slots = harness.context().GetHostBuffer();
  // Image 0 is flat, so any star found must have come from image 1. The two images lie back to
  // back in the buffer, the second starting field.size() = 512 x 512 pixels in.
  std::fill(slots, slots + field.size(), uint16_t{1000});
  std::memcpy(slots + field.size(), field.data(), field.size() * sizeof(uint16_t));
  CImgData& first = harness.image();
  first.SetSize(kSize, kSize);
  first.SetPixels(slots);
  // Shares the harness's context and points into its buffer. Being declared after the harness, it
  // is destroyed before it.
  CImgData second;
  second.AttachBuffer(&harness.context());
  second.SetSize(kSize, kSize);
  second.SetPixels(slots + field.size());
  // Level 0 takes the full-resolution path and level 1 the binned one. Both must read image 1,
  // although the first argument is image 0.
  for (int level : {0, 1}) {
    ExtractedStarList stars;
    ExtractSources(&first, &second, 1, level, false, &stars);
    EXPECT_EQ(stars.size(), truth.size()) << level;
    for (const SyntheticStar& t : truth) EXPECT_TRUE(Nearest(stars, t.x, t.y, 0.1).has_value()) << level;
  }
}

TEST(StarExtraction, PassSlicesFromTheCallerTheContextOrOne) {
  // The 3 is the slice count that the cases with a context and no positive request expect to get.
  testsupport::ScopedComputeHost host(GPU_BACKEND_NONE, 0, 3);
  testsupport::ImageHarness harness(16, 16);
  CImgData& image = harness.image();
  struct Case {
    bool context;
    int slices, expected;
  };
  // Without a context the stars are still found on the processor, in one slice.
  const Case cases[] = {{true, 0, 3}, {true, -2, 3}, {true, 4, 4}, {false, 0, 1}, {false, -1, 1}, {false, 2, 2}};
  // A positive request wins with or without a context; zero and negative ones fall back. The same
  // image serves all cases, so going from 4 slices to 1 also shows that an earlier pass's count
  // does not carry over.
  for (const Case& c : cases) {
    image.AttachBuffer(c.context ? &harness.context() : nullptr);
    PrepareExtractionPass(&image, c.slices);
    EXPECT_EQ(image.GetComputePass()->GetCpuSliceCount(), c.expected) << c.context << " " << c.slices;
  }
}

}  // namespace
