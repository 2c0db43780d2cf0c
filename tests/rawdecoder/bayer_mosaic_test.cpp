/*
 * Checks how a four-channel image is reduced to one 16-bit word per pixel, and how a 2 x 2 colour
 * layout is built from sensor colours. Test images go through Mosaic, which hands them to
 * WriteBayerMosaic and returns the bytes; the tests compare these directly, as signed words, or
 * through ReaderValue. Layouts come from RggbLayout, ProcessedRggbLayout or BayerLayoutFromColors,
 * and the last gives an empty result when the colours form no usable pattern.
 */
#include "rawdecoder/bayer_mosaic.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace rawdecoder;

namespace {

// A 3 x 3 four-channel image: pixel i holds 1000 * (channel + 1) + i in each channel.
std::vector<std::array<uint16_t, 4>> SmallImage() {
  std::vector<std::array<uint16_t, 4>> img(9);
  for (int i = 0; i < 9; ++i)
    for (int c = 0; c < 4; ++c) img[i][c] = static_cast<uint16_t>(1000 * (c + 1) + i);
  return img;
}

// The arrays lie one after another in the vector, so their storage can be viewed as rows of four
// values. The pointer is good only while img lives and is not resized.
const uint16_t (*Pixels(const std::vector<std::array<uint16_t, 4>>& img))[4] {
  return reinterpret_cast<const uint16_t(*)[4]>(img.data());
}

std::vector<unsigned char> Mosaic(const std::vector<std::array<uint16_t, 4>>& img, int w, int h,
                                  const MosaicLayout& layout, double zero = 32768, double scale = 1) {
  // Two bytes per pixel, so w * h must equal img.size(). The 0xAA fill makes a byte left unwritten
  // show up as a wrong value.
  std::vector<unsigned char> out(2 * img.size(), 0xAA);
  WriteBayerMosaic(Pixels(img), w, h, layout, out.data(), zero, scale);
  return out;
}

// The value a FITS reader applying BZERO 32768 sees in word i.
int ReaderValue(const std::vector<unsigned char>& out, size_t i) {
  // The cast restores the sign before the offset is added. Pixel 1000 is stored as 1000 - 32768 =
  // -31768, bytes 0x83 0xE8, and reads back as 1000.
  return static_cast<int16_t>(out[2 * i] << 8 | out[2 * i + 1]) + 32768;
}

}  // namespace

TEST(BayerMosaic, SitesTakeTheirLayoutChannelAndOddLastRowFollowsTheEvenRule) {
  const auto img = SmallImage();
  struct Case {
    MosaicLayout layout;
    int expected[9];
  };
  // An expected value names its source: 4003 is channel 3 of pixel 3, which is row 1, column 0.
  // Pixels 6 to 8 form row 2, where the layout's row 0 applies again.
  const Case cases[] = {
      // Raw image of an RGGB sensor: red, green / second green, blue.
      {RggbLayout(), {1000, 2001, 1002, 4003, 3004, 4005, 1006, 2007, 1008}},
      // Demosaiced image: both green sites take the green channel.
      {ProcessedRggbLayout(), {1000, 2001, 1002, 2003, 3004, 2005, 1006, 2007, 1008}},
      // Raw image of a GRBG sensor, each site its own colour.
      {*BayerLayoutFromColors("RGBG", 1, 0, 2, 3), {2000, 1001, 2002, 3003, 4004, 3005, 2006, 1007, 2008}},
  };
  for (const auto& c : cases) {
    const auto out = Mosaic(img, 3, 3, c.layout);
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(ReaderValue(out, i), c.expected[i]) << c.layout.pattern << " " << i;
  }
}

TEST(BayerMosaic, WordsAreBigEndianAndOffsetByZero) {
  // In a single row the sites alternate between channels 0 and 1, so the values under test are 0,
  // 65535, 32768 and 32769. Less 32768 they become -32768, 32767, 0 and 1, which covers both ends
  // of the signed range.
  std::vector<std::array<uint16_t, 4>> img = {{0, 0, 0, 0}, {0, 65535, 0, 0}, {32768, 0, 0, 0}, {0, 32769, 0, 0}};
  const auto out = Mosaic(img, 4, 1, RggbLayout());
  const std::vector<unsigned char> expected = {0x80, 0x00, 0x7F, 0xFF, 0x00, 0x00, 0x00, 0x01};
  EXPECT_EQ(out, expected);
}

TEST(BayerMosaic, OtherZeroAndScaleTruncateTowardZeroWithinSixteenBits) {
  std::vector<std::array<uint16_t, 4>> img = {{1001, 0, 0, 0}, {0, 999, 0, 0}, {60000, 0, 0, 0}, {0, 0, 0, 0}};
  struct Case {
    double zero, scale;
    int16_t words[4];
  };
  // The word is (value - zero) / scale, cut to a whole number and held to at most 32767: (1001 -
  // 0) / 2 = 500.5 gives 500.
  const Case cases[] = {
      {0, 2, {500, 499, 30000, 0}},           // 500.5 and 499.5 truncate down
      {1000.5, 1, {0, -1, 32767, -1000}},     // 0.5 -> 0, -1.5 -> -1 (not -2), 59000.5 limited
      {0, 1, {1001, 999, 32767, 0}},
  };
  for (const auto& c : cases) {
    const auto out = Mosaic(img, 4, 1, RggbLayout(), c.zero, c.scale);
    for (size_t i = 0; i < 4; ++i)
      EXPECT_EQ(static_cast<int16_t>(out[2 * i] << 8 | out[2 * i + 1]), c.words[i]) << c.zero << " " << i;
  }
}

TEST(BayerMosaic, LayoutFromSensorColours) {
  struct Case {
    const char* names;
    int c[4];
    const char* pattern;  // nullptr: no layout
  };
  // The numbers index the names string in the order top left, top right, bottom left, bottom
  // right, so {1, 2, 0, 3} reads G, B, R, G. The last three cases hold an index outside their
  // string: 4, -1, and 3 with a three-letter name.
  const Case cases[] = {
      {"RGBG", {0, 1, 3, 2}, "RGGB"}, {"RGBG", {2, 3, 1, 0}, "BGGR"}, {"RGBG", {1, 2, 0, 3}, "GBRG"},
      {"RGBG", {1, 0, 2, 3}, "GRBG"}, {"RGBG", {0, 1, 1, 2}, "RGGB"},  // greens sharing one channel
      {"RGBG", {0, 0, 1, 2}, nullptr},                                  // two reds
      {"RGBG", {0, 2, 1, 3}, nullptr},                                  // greens side by side: RBGG
      {"GMCY", {0, 1, 2, 3}, nullptr},                                  // complementary-colour sensor
      {"RGBG", {0, 1, 3, 4}, nullptr}, {"RGBG", {-1, 1, 3, 2}, nullptr}, {"RGB", {0, 1, 3, 2}, nullptr},
  };
  for (const auto& c : cases) {
    const auto layout = BayerLayoutFromColors(c.names, c.c[0], c.c[1], c.c[2], c.c[3]);
    if (!c.pattern) {
      EXPECT_FALSE(layout.has_value()) << c.names << c.c[0] << c.c[1] << c.c[2] << c.c[3];
      continue;
    }
    ASSERT_TRUE(layout.has_value()) << c.pattern;
    EXPECT_EQ(layout->pattern, c.pattern);
    EXPECT_EQ(layout->channel[0][0], c.c[0]);
    EXPECT_EQ(layout->channel[0][1], c.c[1]);
    EXPECT_EQ(layout->channel[1][0], c.c[2]);
    EXPECT_EQ(layout->channel[1][1], c.c[3]);
  }
}
