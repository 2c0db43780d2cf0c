// FITS frames that astropy wrote, for every BITPIX with and without BSCALE/BZERO, read into
// 16-bit pixels by the scaling rules; astropy's own reading gives the raw and scaled samples.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "image/fits_frame.h"
#include "support/fits_bytes.h"
#include "support/python_reference.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// One image for astropy to write: values are the samples before BSCALE and BZERO are applied, in
// row order, and their count must equal the product of shape.
struct Fixture {
  std::string name;
  int bitpix;
  std::vector<int> shape;  // slowest axis first
  std::vector<double> values;
  // Stays an empty array when no cards are given; a braced list of key and value pairs turns it
  // into a JSON object instead, which SetUpTestSuite tells apart.
  json cards = json::array();
};

constexpr int kAstropyW = 40, kAstropyH = 30, kAstropyN = kAstropyW * kAstropyH;

// Dividing by kAstropyN - 1 makes the last sample reach the upper end: Ramp(0, 1e7) runs from 0 at
// index 0 to 1e7 at index 1199.
std::vector<double> Ramp(double from, double to) {
  std::vector<double> v(kAstropyN);
  for (int i = 0; i < kAstropyN; ++i) v[i] = from + (to - from) * i / (kAstropyN - 1);
  return v;
}

std::vector<Fixture> Fixtures() {
  std::vector<Fixture> f;
  // Every byte value occurs once and sample i holds i, so a test can look up a byte by its index.
  std::vector<double> bytes(256);
  for (int i = 0; i < 256; ++i) bytes[i] = i;
  f.push_back({"u8_plain", 8, {16, 16}, bytes});
  f.push_back({"u8_signed", 8, {16, 16}, bytes, {{"BZERO", -128.0}}});
  std::vector<double> shorts(kAstropyN);
  // Steps of 6553 wrap around the signed 16-bit range: index 0 gives -32768, index 10 gives 32762
  // and index 11 wraps to -26221.
  for (int i = 0; i < kAstropyN; ++i) shorts[i] = -32768 + (i * 6553) % 65536;
  f.push_back({"i16_unsigned", 16, {kAstropyH, kAstropyW}, shorts, {{"BSCALE", 1.0}, {"BZERO", 32768.0}}});
  f.push_back({"i16_plain", 16, {kAstropyH, kAstropyW}, shorts});
  f.push_back({"i16_bzero0", 16, {kAstropyH, kAstropyW}, shorts, {{"BZERO", 0.0}}});
  // The cards take the ramp's ends to -200 * 2 + 100 = -300, which clamps to 0, and 30000 * 2 +
  // 100 = 60100, which fits.
  f.push_back({"i16_scaled", 16, {kAstropyH, kAstropyW}, Ramp(-200, 30000), {{"BSCALE", 2.0}, {"BZERO", 100.0}}});
  f.push_back({"i16_qcard", 16, {kAstropyH, kAstropyW}, shorts, {{"BZERO", 32768.0}, {"Q_FACTOR", 4.0}}});
  f.push_back({"i32_inrange", 32, {kAstropyH, kAstropyW}, Ramp(100, 50000)});
  f.push_back({"i32_cards_inrange", 32, {kAstropyH, kAstropyW}, Ramp(100, 30000), {{"BSCALE", 2.0}, {"BZERO", 10.0}}});
  f.push_back({"f32_normalised", -32, {kAstropyH, kAstropyW}, Ramp(0, 0.8)});
  f.push_back({"f32_inrange_cards", -32, {kAstropyH, kAstropyW}, Ramp(100.25, 50000.5), {{"BSCALE", 1.0}, {"BZERO", 0.0}}});
  f.push_back({"f64_constant", -64, {kAstropyH, kAstropyW}, std::vector<double>(kAstropyN, 1234.5), {{"BSCALE", 2.0}, {"BZERO", 10.0}}});
  f.push_back({"f64_constant_plain", -64, {kAstropyH, kAstropyW}, std::vector<double>(kAstropyN, 1234.5)});
  f.push_back({"f64_zero", -64, {kAstropyH, kAstropyW}, std::vector<double>(kAstropyN, 0.0)});
  // 2 % of the samples at -500 below a ramp: the 1 % point is the pedestal.
  std::vector<double> pedestal = Ramp(1000, 20000);
  // 24 of the 1200 samples become -500, so the sorted sample's index 12, its 1 % point, lies among
  // them.
  for (int i = 0; i < kAstropyN; ++i) {
    if (i % 100 < 2) pedestal[i] = -500;
  }
  f.push_back({"f32_pedestal", -32, {kAstropyH, kAstropyW}, pedestal});
  f.push_back({"i32_stretch_range", 32, {kAstropyH, kAstropyW}, Ramp(0, 1e7)});
  // 97 % at 100000, 2 % at 0, 1 % at 5e6: the median is placed at 1000.
  std::vector<double> peaked(kAstropyN, 100000);
  // The median and the 25 % point are both 100000, so there is no spread to stretch and the scale
  // stays 1, while the outliers at 0 and 5e6 widen the range.
  for (int i = 0; i < kAstropyN; ++i) {
    if (i % 100 < 2) peaked[i] = 0;
    if (i % 100 == 50) peaked[i] = 5e6;
  }
  f.push_back({"i32_stretch_median", 32, {kAstropyH, kAstropyW}, peaked});
  // Three planes of 6 rows by 5 columns. No value repeats, so pixels taken from another plane
  // would show.
  std::vector<double> cube(3 * 6 * 5);
  for (size_t i = 0; i < cube.size(); ++i) cube[i] = -30000 + 600.0 * static_cast<double>(i);
  f.push_back({"cube", 16, {3, 6, 5}, cube, {{"BZERO", 32768.0}}});
  std::vector<double> overflow(kAstropyN);
  // Every sample is a multiple of 65536, so dividing by it is exact; the largest possible, 30000 *
  // 65536 = 1966080000, still fits a signed 32-bit integer.
  for (int i = 0; i < kAstropyN; ++i) overflow[i] = (1 + (i * 37) % 30000) * 65536.0;
  f.push_back({"i32_overflow", 32, {kAstropyH, kAstropyW}, overflow});
  return f;
}

// Takes the file as bare doubles in this machine's byte order; bytes left over after the last
// whole double are dropped.
std::vector<double> ReadDoubles(const fs::path& path) {
  const std::string bytes = testsupport::ReadBinaryFile(path);
  std::vector<double> v(bytes.size() / sizeof(double));
  std::memcpy(v.data(), bytes.data(), v.size() * sizeof(double));
  return v;
}

// The expected pixel for a value: 16383.75 gives 16383 and 70000 gives 65535. The negated
// comparison also sends NaN to 0, and both limits are checked before the cast because converting
// an out-of-range double is undefined.
uint16_t Clamped(double v) {
  if (!(v > 0)) return 0;
  return v > 65535 ? 65535 : static_cast<uint16_t>(v);
}

// The Python script runs once for the whole suite and the tests share its files through the static
// dir_ and made_. Each test has its own frame_, which Load refills and TearDown releases.
class FitsFrameAstropy : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new testsupport::TempDir;
    json images = json::array();
    for (const Fixture& f : Fixtures()) {
      json cards = json::array();
      // Cards travel as a list of [key, value] pairs; an empty array yields no pairs.
      for (auto& [key, value] : f.cards.items()) cards.push_back(json::array({key, value}));
      images.push_back({{"name", f.name}, {"bitpix", f.bitpix}, {"shape", f.shape}, {"values", f.values},
                      {"cards", f.cards.is_object() ? cards : f.cards}});
    }
    testsupport::WriteBinaryFile(*dir_ / "images.json", images.dump());
    const fs::path script = testsupport::FixtureDir() / "fits" / "astropy_fixtures.py";
    const platform::ChildResult r =
        testsupport::RunPythonScript(script, {"make", (*dir_ / "images.json").string(), dir_->str()});
    // Kept for SetUp, whose fatal assertion then stops every test before its body reads files that
    // were not made.
    made_ = r.Succeeded();
    if (!made_) ADD_FAILURE() << "astropy fixtures: " << r.err << r.error;
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(made_); }

  // Reads a fixture into frame_ and returns its 16-bit pixels.
  std::vector<uint16_t> Load(const std::string& name, const FITS_READ_OVERRIDES* profile = nullptr) {
    // A test may call Load many times on the same frame_, so the previous image is released first.
    // The last frame stays loaded for the test to inspect its scale, offset and flags.
    FreeFITSFrame(&frame_);
    frame_.path = (*dir_ / (name + ".fits")).string();
    // A fatal assertion cannot be used in a function that returns a value, so a failed read is
    // recorded and the function goes on.
    EXPECT_TRUE(ReadFITSFrame(&frame_, profile)) << name;
    std::vector<uint16_t> pixels(static_cast<size_t>(frame_.width) * frame_.height);
    // The window has the plane's own size, so nothing is cropped or padded.
    CopyFrameToUShort(frame_, pixels.data(), frame_.width, frame_.height);
    return pixels;
  }
  static std::vector<double> Phys(const std::string& name) { return ReadDoubles(*dir_ / (name + ".phys")); }
  static std::vector<double> Raw(const std::string& name) { return ReadDoubles(*dir_ / (name + ".raw")); }

  void TearDown() override { FreeFITSFrame(&frame_); }

  static inline testsupport::TempDir* dir_ = nullptr;
  static inline bool made_ = false;
  FITS_FRAME frame_;
};

// Where the header's BSCALE and BZERO stand (or no card asks for a change), the pixels are
// astropy's scaled values, clamped and truncated.
TEST_F(FitsFrameAstropy, HeaderScalingMatchesAstropy) {
  for (const char* name : {"u8_plain", "u8_signed", "i16_unsigned", "i16_bzero0", "i16_scaled", "i32_inrange",
                           "f64_constant", "f64_zero"}) {
    const std::vector<uint16_t> pixels = Load(name);
    const std::vector<double> phys = Phys(name);
    // The loop below indexes pixels by the length of phys, so a difference in size has to stop the
    // test here.
    ASSERT_EQ(pixels.size(), phys.size()) << name;
    size_t mismatches = 0;
    // Counting gives one failure per fixture instead of one for each differing pixel. In
    // u8_signed, byte 200 becomes 72 and byte 100 becomes -28, hence 0.
    for (size_t i = 0; i < phys.size(); ++i) mismatches += pixels[i] != Clamped(phys[i]);
    EXPECT_EQ(mismatches, 0u) << name;
  }
  const std::vector<uint16_t> bytes = Load("u8_plain");
  EXPECT_EQ(std::vector<uint16_t>(bytes.begin(), bytes.begin() + 2), (std::vector<uint16_t>{0, 1}))
      << "8-bit samples are unsigned bytes";
  EXPECT_EQ(bytes[0x7F], 127);
  // The first byte with its top bit set; read as signed it would be -128 and clamp to 0.
  EXPECT_EQ(bytes[0x80], 128);
  EXPECT_EQ(bytes[0xFF], 255);
}

// Where the reader's own rules set scale and offset, the expected pixel follows from astropy's raw
// samples.
TEST_F(FitsFrameAstropy, RuleScalingFromRawSamples) {
  struct Case {
    const char* name;
    double scale, offset;
  };
  // The scale and offset the reader should choose for each file. In the last row a sample of 5e6
  // becomes 5e6 * 0.00649 + 600 = 33050.
  const Case cases[] = {
      {"i16_plain", 1, 32768},              // no cards: unsigned 16-bit convention
      {"i32_cards_inrange", 1, 0},          // in range: the header's BSCALE 2 and BZERO 10 give way
      {"f32_inrange_cards", 1, 0},
      {"f64_constant_plain", 1, 0},         // minimum not below maximum: nothing changes
      {"f32_pedestal", 1, 500},             // the 1 % point -500 becomes 0
      {"i32_stretch_median", 1, -99000},    // median 100000 placed at 400 + 600
      {"i32_stretch_range", 64900.0 / 1e7, 600},  // the whole range mapped to 600..65500
  };
  for (const Case& c : cases) {
    const std::vector<uint16_t> pixels = Load(c.name);
    const std::vector<double> raw = Raw(c.name);
    ASSERT_EQ(pixels.size(), raw.size()) << c.name;
    // The scale is compared with a relative tolerance, as it ranges from 0.00649 to 1; the offset
    // with an absolute one, as it may be 0.
    EXPECT_NEAR(frame_.scale, c.scale, 1e-12 * c.scale) << c.name;
    EXPECT_NEAR(frame_.offset, c.offset, 1e-9) << c.name;
    size_t mismatches = 0;
    for (size_t i = 0; i < raw.size(); ++i) {
      const double expected = raw[i] * c.scale + c.offset;
      // Values that land within rounding of a whole number may truncate either way.
      const bool nearWhole = std::fabs(expected - std::round(expected)) < 1e-6;
      if (!nearWhole) mismatches += pixels[i] != Clamped(expected);
    }
    EXPECT_EQ(mismatches, 0u) << c.name;
  }
  const std::vector<uint16_t> peaked = Load("i32_stretch_median");
  // 100000 - 99000 = 1000. Below, index 0 holds 0, which falls to -99000 and clamps to 0, and
  // index 50 holds 5e6, which clamps to 65535.
  EXPECT_EQ(peaked[10], 1000);
  EXPECT_EQ(peaked[0], 0);
  EXPECT_EQ(peaked[50], 65535);
}

TEST_F(FitsFrameAstropy, NormalisedFloatDataReachFullScale) {
  const std::vector<uint16_t> pixels = Load("f32_normalised");
  const std::vector<double> raw = Raw("f32_normalised");
  double maximum = 0;
  // The maximum comes from the stored samples, because 0.8 has no exact 32-bit float and the scale
  // follows the stored value.
  for (double v : raw) maximum = std::max(maximum, v);
  EXPECT_DOUBLE_EQ(frame_.scale, 65535 / maximum);
  EXPECT_EQ(pixels.back(), 65535);
  EXPECT_EQ(pixels.front(), 0);
  // Index 600 of 1199 steps gives about 32794.83, far enough from a whole number that rounding
  // cannot change the truncated pixel.
  EXPECT_EQ(pixels[kAstropyN / 2], Clamped(raw[kAstropyN / 2] * 65535 / maximum));
}

TEST_F(FitsFrameAstropy, CubeGivesItsFirstPlane) {
  const std::vector<uint16_t> pixels = Load("cube");
  // The shape 3, 6, 5 has its fastest axis last, so the width is 5 and the height 6.
  EXPECT_EQ(frame_.width, 5);
  EXPECT_EQ(frame_.height, 6);
  const std::vector<double> phys = Phys("cube");
  ASSERT_EQ(pixels.size(), 30u);
  for (size_t i = 0; i < pixels.size(); ++i) EXPECT_EQ(pixels[i], Clamped(phys[i])) << i;
}

TEST_F(FitsFrameAstropy, ProfileOverridesAndQFactor) {
  const std::vector<double> phys = Phys("i16_unsigned");
  FITS_READ_OVERRIDES q;
  q.apply_qfactor = true;
  q.value_qfactor = 4;
  std::vector<uint16_t> pixels = Load("i16_unsigned", &q);
  // The factor divides the scaled value, after BZERO: the sample at index 1 is -26215 + 32768 =
  // 6553, and 6553 / 4 truncates to 1638.
  for (size_t i = 0; i < phys.size(); ++i) ASSERT_EQ(pixels[i], Clamped(phys[i] / 4)) << i;

  // The same profile as before, but here the card in the file keeps the pixels undivided.
  pixels = Load("i16_qcard", &q);
  const std::vector<double> physCard = Phys("i16_qcard");
  EXPECT_FALSE(frame_.qApplied) << "a file with a Q_FACTOR card was divided when it was saved";
  for (size_t i = 0; i < physCard.size(); ++i) ASSERT_EQ(pixels[i], Clamped(physCard[i])) << i;

  // An offset override skips the data-driven choice, also for floating data.
  FITS_READ_OVERRIDES bzero;
  bzero.override_bzero = true;
  bzero.value_bzero = 100;
  pixels = Load("f32_normalised", &bzero);
  const std::vector<double> raw = Raw("f32_normalised");
  EXPECT_EQ(frame_.scale, 1);
  EXPECT_EQ(frame_.offset, 100);
  // Samples of 0 to 0.8 plus 100 all truncate to 100, where the data-driven scale would have
  // spread them up to 65535.
  for (size_t i = 0; i < raw.size(); ++i) ASSERT_EQ(pixels[i], Clamped(raw[i] + 100)) << i;

  FITS_READ_OVERRIDES zeroQ;
  zeroQ.apply_qfactor = true;
  zeroQ.value_qfactor = 0;
  // Load expects the read to succeed, so the refusal is tested by calling the reader directly.
  // frame_ still holds the last image, so the null samples below show that a refused read releases
  // it.
  frame_.path = (*dir_ / "i16_unsigned.fits").string();
  EXPECT_FALSE(ReadFITSFrame(&frame_, &zeroQ)) << "a Q factor of 0 is refused";
  EXPECT_TRUE(frame_.path.empty());
  EXPECT_EQ(frame_.samples, nullptr);
}

TEST_F(FitsFrameAstropy, ThirtyTwoBitDataTooLargeBy65536) {
  // The BZERO override switches off the data-driven scaling, which would otherwise hide the
  // division by 65536 that this test looks for.
  FITS_READ_OVERRIDES keep;
  keep.override_bzero = true;
  keep.value_bzero = 0;
  const std::vector<uint16_t> pixels = Load("i32_overflow", &keep);
  EXPECT_TRUE(frame_.overflow32);
  const std::vector<double> raw = Raw("i32_overflow");
  // The sample at index 1 is 38 * 65536 and must come out as 38.
  for (size_t i = 0; i < raw.size(); ++i) ASSERT_EQ(pixels[i], Clamped(raw[i] / 65536)) << i;

  // Copied from keep, so the Q factor is the only difference from the read above.
  FITS_READ_OVERRIDES q = keep;
  q.apply_qfactor = true;
  q.value_qfactor = 2;
  Load("i32_overflow", &q);
  EXPECT_FALSE(frame_.overflow32) << "the overflow test does not run with a Q factor";

  // Samples of 100 to 50000 fit 16 bits, so the flag must stay clear even though no profile is
  // given.
  Load("i32_inrange");
  EXPECT_FALSE(frame_.overflow32);
}

}  // namespace
