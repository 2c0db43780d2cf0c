// The GIF encoder against independent readers: Pillow decodes every file (pixels, delays, loop),
// gifsicle reports its blocks (frame count, delays, colour tables, loop), and the expected colours
// come from the quantisation rule written out plainly here, pixel by pixel.
#include "image/gif_encoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/gif_reference.h"
#include "support/test_paths.h"

namespace {

using namespace testsupport;

struct GifRgb {
  uint8_t r, g, b;
  bool operator<(const GifRgb& o) const { return std::tie(r, g, b) < std::tie(o.r, o.g, o.b); }
  bool operator==(const GifRgb&) const = default;
};

// An RGBA frame of width x height.
struct RgbaFrame {
  int width, height;
  std::vector<uint8_t> rgba;
  RgbaFrame(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 255) {}
  void Set(int x, int y, GifRgb c) {
    uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b;
  }
  GifRgb At(int x, int y) const {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2]};
  }
};

// One channel of 8 bits quantised to `bits` at pixel (x, y) and widened back to 8 bits, as the
// format's rule gives it: scale in single precision, 4 x 4 ordered dither, top bits, bit repetition.
uint8_t QuantisedChannel(uint8_t c, int bits, int x, int y) {
  static const int kMatrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  if (bits == 0) return 0;
  const float scale = (255.0f - static_cast<float>((1 << (8 - bits)) - 1)) / 255.0f * 257.0f;
  const uint32_t f = static_cast<uint32_t>(scale);
  uint32_t v = c * f + ((kMatrix[y % 4][x % 4] * 4096u) >> bits);
  if (v > 65535) v = 65535;
  const uint32_t q = v >> (16 - bits);
  const uint32_t high = q << (8 - bits);
  return static_cast<uint8_t>((high | (high >> bits) | (high >> (2 * bits)) | (high >> (3 * bits))) & 0xFF);
}

GifRgb Quantised(GifRgb c, int redBits, int greenBits, int blueBits, int x, int y) {
  return {QuantisedChannel(c.r, redBits, x, y), QuantisedChannel(c.g, greenBits, x, y),
          QuantisedChannel(c.b, blueBits, x, y)};
}

GifRgb DecodedAt(const DecodedGif::Frame& frame, int width, int x, int y) {
  const uint8_t* p = &frame.rgb[(static_cast<size_t>(y) * width + x) * 3];
  return {p[0], p[1], p[2]};
}

std::vector<uint8_t> Encode(const std::vector<const RgbaFrame*>& frames, const std::vector<int>& delays, int maxDepth) {
  GifEncoder encoder;
  EXPECT_TRUE(encoder.Begin(frames[0]->width, frames[0]->height));
  for (size_t k = 0; k < frames.size(); ++k)
    EXPECT_TRUE(encoder.AddFrame(frames[k]->rgba.data(), delays[k], maxDepth, 0));
  return encoder.End();
}

// Random RGB noise: far more than 255 colours at any depth above 7.
RgbaFrame NoiseFrame(int w, int h, unsigned seed) {
  RgbaFrame frame(w, h);
  std::mt19937 gen(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      frame.Set(x, y, {static_cast<uint8_t>(gen()), static_cast<uint8_t>(gen()), static_cast<uint8_t>(gen())});
  return frame;
}

class GifEncoderTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::vector<uint8_t>& bytes, const std::string& name = "out.gif") {
    const auto path = dir_ / name;
    WriteBytes(path, bytes);
    return path;
  }
  // Encodes one frame at most maxDepth into a file; depth receives the depth it was quantised at.
  std::filesystem::path EncodeOne(const RgbaFrame& frame, int maxDepth, int* depth) {
    GifEncoder encoder;
    EXPECT_TRUE(encoder.Begin(frame.width, frame.height));
    EXPECT_TRUE(encoder.AddFrame(frame.rgba.data(), 7, maxDepth, 0));
    *depth = encoder.LastDepth();
    return Write(encoder.End());
  }
  // The pixels of the decoded frame that differ from the rule at these bit counts.
  static int Mismatches(const DecodedGif::Frame& decoded, const RgbaFrame& frame, int redBits, int greenBits,
                        int blueBits) {
    int wrong = 0;
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x)
        if (!(DecodedAt(decoded, frame.width, x, y) == Quantised(frame.At(x, y), redBits, greenBits, blueBits, x, y)))
          ++wrong;
    return wrong;
  }
  TempDir dir_;
};

TEST_F(GifEncoderTest, HeaderAndTrailerOfAnAnimationWithoutFrames) {
  GifEncoder encoder;
  ASSERT_TRUE(encoder.Begin(320, 240));
  const std::vector<uint8_t> file = encoder.End();
  const std::vector<uint8_t> expected = {'G', 'I', 'F', '8', '9', 'a', 0x40, 0x01, 0xF0, 0x00, 0x70,
                                         0x00, 0x00, 0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A',
                                         'P', 'E', '2', '.', '0', 0x03, 0x01, 0x00, 0x00, 0x00, 0x3B};
  EXPECT_EQ(file, expected);
  EXPECT_FALSE(encoder.IsBegun()) << "End empties the encoder";
  EXPECT_TRUE(encoder.End().empty());
}

TEST_F(GifEncoderTest, BeginRefusesSizesOutsideItsLimits) {
  struct Case {
    int width, height;
  };
  // 2^28 / 65535 = 4096 and 2^28 / 16384 = 16384: the width must stay below.
  for (const Case c : {Case{65536, 1}, Case{1, 65536}, Case{0, 10}, Case{10, 0}, Case{-5, 10}, Case{4096, 65535},
                       Case{16384, 16384}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    GifEncoder encoder;
    EXPECT_FALSE(encoder.Begin(c.width, c.height));
    EXPECT_FALSE(encoder.IsBegun());
    const std::vector<uint8_t> pixels(64, 0);
    EXPECT_FALSE(encoder.AddFrame(pixels.data(), 10, 16, 0));
    EXPECT_TRUE(encoder.End().empty()) << "nothing to save";
  }
  GifEncoder edge;
  EXPECT_TRUE(edge.Begin(65535, 1));
  EXPECT_TRUE(edge.Begin(4095, 64)) << "a second Begin starts again";
}

TEST_F(GifEncoderTest, FewColoursKeepDepth16AndDecodeToTheir565Colours) {
  // Channel levels that the dither cannot move out of their 5- or 6-bit step, combined into 250
  // distinct colours laid out in 4 x 4 blocks.
  std::vector<int> redBlue, green;
  for (int c = 0; c < 256; ++c) {
    if ((c * 249) % 2048 < 2048 - 1920) redBlue.push_back(c);
    if ((c * 253) % 1024 < 1024 - 960) green.push_back(c);
  }
  std::vector<GifRgb> colours;
  for (size_t i = 0; colours.size() < 250; ++i)
    colours.push_back({static_cast<uint8_t>(redBlue[i % redBlue.size()]),
                       static_cast<uint8_t>(green[(i / redBlue.size()) % green.size()]),
                       static_cast<uint8_t>(redBlue[(i * 7) % redBlue.size()])});
  RgbaFrame frame(100, 40);
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) frame.Set(x, y, colours[((y / 4) * 25 + x / 4) % colours.size()]);
  std::set<GifRgb> expectedColours;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) expectedColours.insert(Quantised(frame.At(x, y), 5, 6, 5, x, y));
  ASSERT_LE(expectedColours.size(), 255u) << "the fixture's colours stay apart at 5-6-5";

  int depth = 0;
  const auto path = EncodeOne(frame, 16, &depth);
  EXPECT_EQ(depth, 16);
  const auto decoded = DecodeGifWithPillow(path);
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->frames.size(), 1u);
  EXPECT_EQ(Mismatches(decoded->frames[0], frame, 5, 6, 5), 0);
  // 250 colours and the transparent slot: a table of 256 entries.
  EXPECT_NE(GifsicleInfo(path).find("local color table [256]"), std::string::npos);
}

TEST_F(GifEncoderTest, NoiseDropsDepthAndDecodesPixelExactPastTheCodeLimit) {
  // 76,800 random pixels: every 3-3-2 value occurs, so the depth falls to 7 (2-3-2); the LZW table
  // fills many times over, each time followed by a clear code.
  const RgbaFrame frame = NoiseFrame(320, 240, 7);
  int depth = 0;
  const auto path = EncodeOne(frame, 16, &depth);
  EXPECT_EQ(depth, 7);
  const auto decoded = DecodeGifWithPillow(path);
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->frames.size(), 1u);
  EXPECT_EQ(Mismatches(decoded->frames[0], frame, 2, 3, 2), 0);
}

TEST_F(GifEncoderTest, BlocksReadByGifsicle) {
  // Three frames with their delays, looping for ever; a 1 x 1 frame has a table of 4 entries.
  const RgbaFrame a = NoiseFrame(40, 30, 1), b = NoiseFrame(40, 30, 2), c = NoiseFrame(40, 30, 3);
  const auto path = Write(Encode({&a, &b, &c}, {3, 17, 250}, 8));
  const std::string info = GifsicleInfo(path);
  EXPECT_NE(info.find("3 images"), std::string::npos) << info;
  EXPECT_NE(info.find("logical screen 40x30"), std::string::npos) << info;
  EXPECT_NE(info.find("loop forever"), std::string::npos) << info;
  EXPECT_NE(info.find("delay 0.03s"), std::string::npos) << info;
  EXPECT_NE(info.find("delay 0.17s"), std::string::npos) << info;
  EXPECT_NE(info.find("delay 2.50s"), std::string::npos) << info;
  EXPECT_EQ(CountOccurrences(info, "transparent 0"), 3) << info;
  const auto decoded = DecodeGifWithPillow(path);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->loop, 0);
  ASSERT_EQ(decoded->frames.size(), 3u);
  EXPECT_EQ(decoded->frames[1].delayMs, 170);

  RgbaFrame dot(1, 1);
  dot.Set(0, 0, {200, 100, 50});
  const auto dotPath = Write(Encode({&dot}, {5}, 16), "dot.gif");
  const std::string dotInfo = GifsicleInfo(dotPath);
  EXPECT_NE(dotInfo.find("local color table [4]"), std::string::npos) << dotInfo;
  const auto dotDecoded = DecodeGifWithPillow(dotPath);
  ASSERT_TRUE(dotDecoded);
  EXPECT_EQ(DecodedAt(dotDecoded->frames[0], 1, 0, 0), Quantised({200, 100, 50}, 5, 6, 5, 0, 0));
}

TEST_F(GifEncoderTest, LowQualityLeavesTwoGreenLevels) {
  // Maximum depth 1: green alone at one bit.
  RgbaFrame frame(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) frame.Set(x, y, x < 8 ? GifRgb{250, 10, 30} : GifRgb{20, 250, 200});
  int depth = 0;
  const auto path = EncodeOne(frame, 1, &depth);
  EXPECT_EQ(depth, 1);
  const std::string info = GifsicleInfo(path);
  // Transparent slot, green 0 and green 1 expanded by three repetitions (0xF0).
  EXPECT_NE(info.find("local color table [4]"), std::string::npos) << info;
  EXPECT_NE(info.find("1: #000000"), std::string::npos) << info;
  EXPECT_NE(info.find("2: #00F000"), std::string::npos) << info;
  const auto decoded = DecodeGifWithPillow(path);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(Mismatches(decoded->frames[0], frame, 0, 1, 0), 0);
  std::set<GifRgb> seen;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) seen.insert(DecodedAt(decoded->frames[0], 16, x, y));
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(GifEncoderTest, UnchangedPixelsAreTransparentOnlyWhenTheBitCountsMatch) {
  // Noise (depth 7: all 256 values of 3-3-2 occur in 16,384 pixels), the same noise again, then a
  // flat dark red that is value 1 at depth 8 (3-3-2), where the search starts one above the noise's.
  // Value 1 is also a colour of the noise at 2-3-2 (red 85), so comparing values across the two
  // layouts would leave those pixels transparent, showing the noise's red through.
  const RgbaFrame noise = NoiseFrame(128, 128, 11);
  RgbaFrame flat(128, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) flat.Set(x, y, {37, 0, 0});
  GifEncoder encoder;
  ASSERT_TRUE(encoder.Begin(128, 128));
  ASSERT_TRUE(encoder.AddFrame(noise.rgba.data(), 4, 16, 0));
  ASSERT_EQ(encoder.LastDepth(), 7);
  ASSERT_TRUE(encoder.AddFrame(noise.rgba.data(), 4, 16, 0));
  ASSERT_EQ(encoder.LastDepth(), 7);
  ASSERT_TRUE(encoder.AddFrame(flat.rgba.data(), 4, 16, 0));
  ASSERT_EQ(encoder.LastDepth(), 8);
  const auto path = Write(encoder.End());
  const auto decoded = DecodeGifWithPillow(path);
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->frames.size(), 3u);
  EXPECT_EQ(decoded->frames[1].rgb, decoded->frames[0].rgb) << "the repeated frame shows the first";

  const auto second = StoredIndicesOfFrame(path, 1);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->transparent, 0);
  EXPECT_EQ(second->indices, std::vector<int>{0}) << "every pixel of the repeated frame is transparent";

  const auto third = StoredIndicesOfFrame(path, 2);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->indices.size(), 1u);
  EXPECT_NE(third->indices[0], third->transparent) << "a frame of another depth is written in full";
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) ASSERT_EQ(DecodedAt(decoded->frames[2], 128, x, y), (GifRgb{36, 0, 0}));
}

TEST_F(GifEncoderTest, RowPitchAndBottomUpRowsGiveTheSameFile) {
  const RgbaFrame frame = NoiseFrame(21, 9, 5);
  GifEncoder plain;
  ASSERT_TRUE(plain.Begin(21, 9));
  ASSERT_TRUE(plain.AddFrame(frame.rgba.data(), 9, 8, 0));

  // Rows padded to 100 bytes, stored bottom-up.
  const int pitch = 100;
  std::vector<uint8_t> padded(static_cast<size_t>(pitch) * 9, 0xEE);
  for (int y = 0; y < 9; ++y)
    std::copy_n(&frame.rgba[static_cast<size_t>(y) * 21 * 4], 21 * 4, &padded[static_cast<size_t>(8 - y) * pitch]);
  GifEncoder flipped;
  ASSERT_TRUE(flipped.Begin(21, 9));
  ASSERT_TRUE(flipped.AddFrame(padded.data(), 9, 8, -pitch));
  EXPECT_EQ(flipped.End(), plain.End());
}

}  // namespace
