// The frame reader on hand-made files: byte order, the centred window, refusals of damaged files,
// and the dark and bias combinations.
#include "image/fits_frame.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "image/fits_frame_calibration.h"
#include "image/fits_frame_conversion.h"
#include "image/fits_plane_sampler.h"
#include "support/fits_bytes.h"
#include "support/test_paths.h"

using testsupport::FitsCard;
using testsupport::FitsHeaderBytes;
using testsupport::FitsValueCard;
using namespace std::string_literals;

namespace {

std::vector<std::string> ImageCards(int bitpix, int width, int height, std::vector<std::string> extra = {}) {
  std::vector<std::string> cards{FitsValueCard("SIMPLE", "T"), FitsValueCard("BITPIX", std::to_string(bitpix)),
                                 FitsValueCard("NAXIS", "2"), FitsValueCard("NAXIS1", std::to_string(width)),
                                 FitsValueCard("NAXIS2", std::to_string(height))};
  cards.insert(cards.end(), extra.begin(), extra.end());
  return cards;
}

class FitsFrameFiles : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::vector<std::string>& cards, const std::string& data) {
    const auto path = tmp_ / name;
    testsupport::WriteBinaryFile(path, FitsHeaderBytes(cards) + data);
    return path.string();
  }
  bool Read(const std::string& path, FITS_FRAME* frame) {
    frame->path = path;
    return ReadFITSFrame(frame);
  }
  std::vector<uint16_t> Pixels(const FITS_FRAME& frame, int width, int height, uint16_t fill = 7777) {
    std::vector<uint16_t> out(static_cast<size_t>(width) * height, fill);
    CopyFrameToUShort(frame, out.data(), width, height);
    return out;
  }

  testsupport::TempDir tmp_;
};

TEST_F(FitsFrameFiles, EightBitSamplesAreUnsignedBytes) {
  FITS_FRAME frame;
  ASSERT_TRUE(Read(Write("u8.fits", ImageCards(8, 4, 1), testsupport::PadToFitsBlock("\x00\x7f\x80\xff"s)), &frame));
  EXPECT_EQ(Pixels(frame, 4, 1), (std::vector<uint16_t>{0, 127, 128, 255}));
  FreeFITSFrame(&frame);
  // The header's BZERO -128 marks signed bytes.
  ASSERT_TRUE(Read(Write("s8.fits", ImageCards(8, 4, 1, {FitsValueCard("BZERO", "-128")}),
                         testsupport::PadToFitsBlock("\x00\x7f\x80\xff"s)),
                   &frame));
  EXPECT_EQ(Pixels(frame, 4, 1), (std::vector<uint16_t>{0, 0, 0, 127}));
  FreeFITSFrame(&frame);
}

TEST_F(FitsFrameFiles, CentredWindowOfThePlane) {
  std::vector<int16_t> values(5 * 4);
  for (int i = 0; i < 20; ++i) values[i] = static_cast<int16_t>(i + 1);
  FITS_FRAME frame;
  ASSERT_TRUE(Read(Write("w.fits", ImageCards(16, 5, 4, {FitsValueCard("BZERO", "0")}),
                         testsupport::PadToFitsBlock(testsupport::BigEndianInt16(values))),
                   &frame));
  EXPECT_EQ(Pixels(frame, 4, 3), (std::vector<uint16_t>{1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14}))
      << "one pixel smaller: the window starts at column 0 and row 0";
  EXPECT_EQ(Pixels(frame, 3, 2), (std::vector<uint16_t>{7, 8, 9, 12, 13, 14}));
  const std::vector<uint16_t> larger = Pixels(frame, 7, 6);
  EXPECT_EQ(std::vector<uint16_t>(larger.begin(), larger.begin() + 7), std::vector<uint16_t>(7, 0));
  EXPECT_EQ(std::vector<uint16_t>(larger.begin() + 7, larger.begin() + 14),
            (std::vector<uint16_t>{0, 1, 2, 3, 4, 5, 0}));
  EXPECT_EQ(Pixels(frame, 3, 0, 9), std::vector<uint16_t>{}) << "no rows: nothing is written";
  std::vector<uint16_t> untouched(3, 9);
  CopyFrameToUShort(frame, untouched.data(), 3, 0);
  EXPECT_EQ(untouched, std::vector<uint16_t>(3, 9));

  double v = -1;
  EXPECT_TRUE(GetFramePixel(frame, 4, 3, &v));
  EXPECT_EQ(v, 20);
  EXPECT_FALSE(GetFramePixel(frame, 5, 0, &v));
  EXPECT_EQ(v, 0);
  EXPECT_FALSE(GetFramePixel(frame, 0, -1, &v));
  FreeFITSFrame(&frame);
  EXPECT_FALSE(GetFramePixel(frame, 0, 0, &v)) << "a released frame holds no samples";
}

// Reading straight into the pixels gives what the whole-plane read and copy give, for planes
// streamed in row chunks (8 and 16 bits, rows longer than a chunk too) and planes read whole, through
// windows larger and smaller than the plane; a file shorter than its plane leaves the pixels as
// they were.
TEST_F(FitsFrameFiles, StraightIntoThePixelsAsReadAndCopy) {
  struct Case {
    int bitpix, width, height;
    std::vector<std::string> cards;
  };
  const std::vector<Case> cases{{8, 37, 5, {}},
                                {16, 37, 5, {}},
                                {16, 37, 5, {FitsValueCard("BZERO", "0"), FitsValueCard("BSCALE", "1.5")}},
                                {16, 140000, 2, {FitsValueCard("BZERO", "32768")}},
                                {-32, 37, 5, {}}};
  for (const Case& c : cases) {
    const size_t count = static_cast<size_t>(c.width) * c.height;
    std::string data;
    if (c.bitpix == 8) {
      for (size_t i = 0; i < count; ++i) data.push_back(static_cast<char>((i * 37) & 255));
    } else if (c.bitpix == 16) {
      std::vector<int16_t> raw;
      for (size_t i = 0; i < count; ++i) raw.push_back(static_cast<int16_t>(i * 7919 - 30000));
      data = testsupport::BigEndianInt16(raw);
    } else {
      std::vector<float> raw;
      for (size_t i = 0; i < count; ++i) raw.push_back(static_cast<float>(i % 101) * 37.5f);
      data = testsupport::BigEndianFloat32(raw);
    }
    const std::string path = Write("straight.fits", ImageCards(c.bitpix, c.width, c.height, c.cards),
                                   testsupport::PadToFitsBlock(data));
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{
             {c.width, c.height}, {c.width + 4, c.height + 3}, {c.width - 3, c.height - 2}, {5, 1}}) {
      FITS_FRAME whole;
      ASSERT_TRUE(Read(path, &whole));
      const std::vector<uint16_t> expected = Pixels(whole, w, h);
      std::vector<uint16_t> got(static_cast<size_t>(w) * h, 7777);
      FITS_FRAME frame;
      frame.path = path;
      ASSERT_TRUE(ReadFITSFrameToUShort(&frame, got.data(), w, h));
      EXPECT_EQ(got, expected) << "BITPIX " << c.bitpix << " width " << c.width << " window " << w << "x" << h;
      EXPECT_EQ(frame.width, c.width);
      EXPECT_EQ(frame.scale, whole.scale);
      EXPECT_EQ(frame.offset, whole.offset);
    }
    // The plane without its last byte.
    const std::string shortPath = Write("short.fits", ImageCards(c.bitpix, c.width, c.height, c.cards),
                                        data.substr(0, data.size() - 1));
    std::vector<uint16_t> untouched(count, 4242);
    FITS_FRAME frame;
    frame.path = shortPath;
    EXPECT_FALSE(ReadFITSFrameToUShort(&frame, untouched.data(), c.width, c.height)) << "BITPIX " << c.bitpix;
    EXPECT_EQ(untouched, std::vector<uint16_t>(count, 4242)) << "BITPIX " << c.bitpix;
  }
}

// Planes whose scaling or overflow test looks at the data are looked at first and converted after
// (from the kept plane buffer, lent again to planes larger and smaller than the last); they give
// what the whole-plane read gives (scale, offset, overflow flag and pixels, with the same random
// draws), with rows longer than a chunk, blanks leading the plane, the profile's overrides and Q factor.
TEST_F(FitsFrameFiles, DataDrivenPlanesStreamedAsReadWhole) {
  struct Case {
    const char* what;
    int bitpix, width, height;
    double (*value)(size_t i);
    const FITS_READ_OVERRIDES* profile = nullptr;
  };
  static const FITS_READ_OVERRIDES scaleOverride{false, 1, true, 0.5, true, 100};
  static const FITS_READ_OVERRIDES qFactor{true, 4, false, 1, false, 0};
  const std::vector<Case> cases{
      {"float sky, rows longer than a chunk, blank first row", -32, 70001, 3,
       [](size_t i) { return i < 70001 ? std::numeric_limits<double>::quiet_NaN() : 1000.0 + (i * 7919) % 613 * 0.37; }},
      {"double plane, many chunks", -64, 300, 400, [](size_t i) { return -50.0 + (i * 31) % 9973 * 1.25; }},
      {"normalised float", -32, 257, 129, [](size_t i) { return (i % 1000) * 0.001; }},
      {"32-bit 65536 times too large", 32, 401, 300,
       [](size_t i) { return static_cast<double>((1 + (i * 37) % 30000) * 65536); }},
      {"32-bit in range", 32, 401, 300, [](size_t i) { return static_cast<double>((i * 37) % 60000); }},
      {"float with the profile's scale and offset", -32, 300, 200, [](size_t i) { return i * 0.25; }, &scaleOverride},
      {"32-bit with a Q factor", 32, 300, 200,
       [](size_t i) { return static_cast<double>((1 + i % 30000) * 65536); }, &qFactor}};
  for (const Case& c : cases) {
    const size_t count = static_cast<size_t>(c.width) * c.height;
    std::string data;
    if (c.bitpix == 32) {
      std::vector<int32_t> raw;
      for (size_t i = 0; i < count; ++i) raw.push_back(static_cast<int32_t>(c.value(i)));
      data = testsupport::BigEndianInt32(raw);
    } else if (c.bitpix == -32) {
      std::vector<float> raw;
      for (size_t i = 0; i < count; ++i) raw.push_back(static_cast<float>(c.value(i)));
      data = testsupport::BigEndianFloat32(raw);
    } else {
      std::vector<double> raw;
      for (size_t i = 0; i < count; ++i) raw.push_back(c.value(i));
      data = testsupport::BigEndianFloat64(raw);
    }
    const std::string path = Write("twice.fits", ImageCards(c.bitpix, c.width, c.height), testsupport::PadToFitsBlock(data));
    // The same draws for both reads.
    auto seeded = [] {
      return RandomSource([state = 12345u]() mutable {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) & 0x7fff);
      });
    };
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{c.width, c.height}, {c.width / 3, c.height + 5}}) {
      FITS_FRAME whole;
      whole.path = path;
      ASSERT_TRUE(ReadFITSFrame(&whole, c.profile, seeded())) << c.what;
      const std::vector<uint16_t> expected = Pixels(whole, w, h);
      std::vector<uint16_t> got(static_cast<size_t>(w) * h, 7777);
      FITS_FRAME frame;
      frame.path = path;
      ASSERT_TRUE(ReadFITSFrameToUShort(&frame, got.data(), w, h, c.profile, seeded())) << c.what;
      EXPECT_EQ(frame.samples, nullptr) << c.what;
      EXPECT_EQ(frame.scale, whole.scale) << c.what;
      EXPECT_EQ(frame.offset, whole.offset) << c.what;
      EXPECT_EQ(frame.overflow32, whole.overflow32) << c.what;
      EXPECT_TRUE(got == expected) << c.what << " window " << w << "x" << h;
    }
  }
  // A constant 32-bit plane 65536 times too large: no range to scale by, every probe above 65535.
  FITS_FRAME frame;
  std::vector<uint16_t> out(size_t{401} * 300, 7777);
  frame.path = Write("over.fits", ImageCards(32, 401, 300),
                     testsupport::PadToFitsBlock(testsupport::BigEndianInt32(std::vector<int32_t>(401 * 300, 1000 * 65536))));
  ASSERT_TRUE(ReadFITSFrameToUShort(&frame, out.data(), 401, 300));
  EXPECT_TRUE(frame.overflow32);
  EXPECT_EQ(out, std::vector<uint16_t>(out.size(), 1000));
}

// A series of float planes read one after another gives each the pixels of its whole read, in
// every order of planes that keep their starting scaling (sky in range: 1 and 0) and planes that
// do not (normalised, with a pedestal, with BZERO), through windows larger and smaller than the
// plane: a plane read after one that kept its scaling is converted while it is surveyed, and read
// again when its own scaling turns out otherwise.
TEST_F(FitsFrameFiles, SeriesOfFloatPlanesGiveTheirWholeReadPixels) {
  constexpr int kW = 301, kH = 230;  // rows of several chunks, planes of several blocks
  struct Plane {
    std::string path;
    const char* what;
  };
  auto plane = [&](const char* name, double (*value)(size_t), std::vector<std::string> extra = {}) {
    std::vector<float> raw;
    for (size_t i = 0; i < size_t{kW} * kH; ++i) raw.push_back(static_cast<float>(value(i)));
    return Plane{Write(name, ImageCards(-32, kW, kH, extra), testsupport::PadToFitsBlock(testsupport::BigEndianFloat32(raw))),
                 name};
  };
  const Plane sky = plane("sky.fits", [](size_t i) { return 1000.0 + (i * 7919) % 613 * 0.37; });
  const Plane sky2 = plane("sky2.fits", [](size_t i) { return 20.0 + (i * 31) % 60000 * 1.01; });
  const Plane normalised = plane("normalised.fits", [](size_t i) { return (i % 1000) * 0.001; });
  const Plane pedestal = plane("pedestal.fits", [](size_t i) { return -300.0 + (i * 13) % 5000; });
  const Plane bzero = plane("bzero.fits", [](size_t i) { return 1000.0 + i % 613; }, {FitsValueCard("BZERO", "5")});
  const std::vector<Plane> series{sky, sky2, sky, normalised, sky, sky, pedestal, normalised, sky2, bzero, sky};
  const std::vector<std::pair<int, int>> windows{{kW, kH}, {kW + 7, kH + 4}, {kW / 3, kH / 2}};
  for (size_t k = 0; k < series.size(); ++k) {
    const auto [w, h] = windows[k % windows.size()];
    FITS_FRAME whole;
    ASSERT_TRUE(Read(series[k].path, &whole));
    const std::vector<uint16_t> expected = Pixels(whole, w, h);
    std::vector<uint16_t> got(static_cast<size_t>(w) * h, 7777);
    FITS_FRAME frame;
    frame.path = series[k].path;
    ASSERT_TRUE(ReadFITSFrameToUShort(&frame, got.data(), w, h)) << series[k].what;
    EXPECT_EQ(frame.scale, whole.scale) << series[k].what << " at " << k;
    EXPECT_EQ(frame.offset, whole.offset) << series[k].what << " at " << k;
    EXPECT_TRUE(got == expected) << series[k].what << " at " << k << " window " << w << "x" << h;
  }
}

TEST_F(FitsFrameFiles, FloatBlanksAndExposure) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<float> values{nan, 0.0f, 0.25f, 0.5f, 1.0f, nan};
  FITS_FRAME frame;
  ASSERT_TRUE(Read(Write("nan.fits", ImageCards(-32, 6, 1, {FitsValueCard("EXPOSURE", "12.5")}),
                         testsupport::PadToFitsBlock(testsupport::BigEndianFloat32(values))),
                   &frame));
  EXPECT_EQ(frame.exposure, 12.5);
  // A blank first sample does not hide the range 0..1 of normalised data.
  EXPECT_EQ(frame.scale, 65535);
  EXPECT_EQ(Pixels(frame, 6, 1), (std::vector<uint16_t>{0, 0, 16383, 32767, 65535, 0}));
  FreeFITSFrame(&frame);

  ASSERT_TRUE(Read(Write("exp.fits", ImageCards(16, 1, 1, {FitsValueCard("EXPTIME", "30"), FitsValueCard("EXPOSURE", "9")}),
                         testsupport::PadToFitsBlock(std::string(2, '\0'))),
                   &frame));
  EXPECT_EQ(frame.exposure, 30) << "EXPTIME before EXPOSURE";
  FreeFITSFrame(&frame);
  ASSERT_TRUE(Read(Write("noexp.fits", ImageCards(16, 1, 1), testsupport::PadToFitsBlock(std::string(2, '\0'))), &frame));
  EXPECT_EQ(frame.exposure, 0);
  FreeFITSFrame(&frame);
}

TEST_F(FitsFrameFiles, DamagedOrUnusableFilesAreRefused) {
  const std::string plane = testsupport::BigEndianInt16(std::vector<int16_t>(12, 5));
  struct Case {
    const char* what;
    std::vector<std::string> cards;
    std::string data;
  };
  std::vector<std::string> naxis0 = ImageCards(16, 4, 3);
  naxis0[2] = FitsValueCard("NAXIS", "0");
  std::vector<std::string> naxis1 = ImageCards(16, 4, 3);
  naxis1[2] = FitsValueCard("NAXIS", "1");
  const Case cases[] = {
      {"truncated plane", ImageCards(16, 4, 3), plane.substr(0, 23)},
      {"BITPIX 12", ImageCards(12, 4, 3), testsupport::PadToFitsBlock(plane)},
      {"NAXIS 0", naxis0, testsupport::PadToFitsBlock(plane)},
      {"NAXIS 1", naxis1, testsupport::PadToFitsBlock(plane)},
      {"width 0", ImageCards(16, 0, 3), testsupport::PadToFitsBlock(plane)},
      {"negative height", ImageCards(16, 4, -3), testsupport::PadToFitsBlock(plane)},
      {"a plane far larger than the file", ImageCards(-64, 100000, 100000), testsupport::PadToFitsBlock(plane)},
  };
  for (const Case& c : cases) {
    FITS_FRAME frame;
    EXPECT_FALSE(Read(Write("bad.fits", c.cards, c.data), &frame)) << c.what;
    EXPECT_EQ(frame.header, nullptr) << c.what;
    EXPECT_EQ(frame.samples, nullptr) << c.what;
    EXPECT_TRUE(frame.path.empty()) << c.what;
  }
  FITS_FRAME frame;
  testsupport::WriteBinaryFile(tmp_ / "cut.fits", FitsHeaderBytes(ImageCards(16, 4, 3)).substr(0, 1000));
  EXPECT_FALSE(Read((tmp_ / "cut.fits").string(), &frame)) << "header cut short";
  EXPECT_FALSE(Read((tmp_ / "missing.fits").string(), &frame));
  EXPECT_FALSE(ReadFITSFrame(nullptr));
  FreeFITSFrame(nullptr);

  // The exact plane without the block padding is whole.
  EXPECT_TRUE(Read(Write("exact.fits", ImageCards(16, 4, 3), plane), &frame));
  FreeFITSFrame(&frame);
}

// Frames in memory: 16-bit samples with BZERO 32768 so values equal the stored numbers + 32768.
FITS_FRAME MemoryFrame(const std::vector<double>& values, int width, int height, double exposure) {
  FITS_FRAME frame;
  std::vector<int16_t> raw;
  for (double v : values) raw.push_back(static_cast<int16_t>(v - 32768));
  const std::string bytes = testsupport::BigEndianInt16(raw);
  frame.samples.reset(new uint8_t[bytes.size()]);
  std::copy(bytes.begin(), bytes.end(), frame.samples.get());
  frame.bitpix = 16;
  frame.width = width;
  frame.height = height;
  frame.scale = 1;
  frame.offset = 32768;
  frame.exposure = exposure;
  return frame;
}

TEST(FitsFrameCalibration, DarkAndBiasLevels) {
  const FITS_FRAME dark = MemoryFrame({300, 400, 100, 40000}, 2, 2, 60);
  const FITS_FRAME bias = MemoryFrame({100, 100, 150, 100}, 2, 2, 0);
  std::vector<uint16_t> level(4);
  CombineDarkAndBias(&dark, true, level.data(), &bias, true, true, 0.5, 2, 2);
  // (dark - bias) × 0.5 + bias + 0.5, clamped and truncated
  EXPECT_EQ(level, (std::vector<uint16_t>{200, 250, 125, 20050}));
  CombineDarkAndBias(&dark, true, level.data(), &bias, true, false, 2, 2, 2);
  EXPECT_EQ(level, (std::vector<uint16_t>{700, 900, 350, 65535}));
  CombineDarkAndBias(nullptr, false, level.data(), &bias, true, true, 3, 2, 2);
  EXPECT_EQ(level, (std::vector<uint16_t>{100, 100, 150, 100})) << "without a dark: the bias plus 0.5";
}

TEST(FitsFrameCalibration, CalibratedCopyAndItsMean) {
  const FITS_FRAME light = MemoryFrame({1000, 2000, 50, 65535}, 2, 2, 120);
  const FITS_FRAME dark = MemoryFrame({300, 400, 300, 100}, 2, 2, 60);
  const FITS_FRAME bias = MemoryFrame({100, 100, 100, 100}, 2, 2, 0);
  std::vector<uint16_t> out(4);
  double mean = -1;
  // Dark includes bias, scaled by 120 / 60: v - b - 2 (d - b) + 0.5.
  SubtractDarkAndBias(light, out.data(), &bias, true, &dark, true, true, true, true, &mean, 2, 2);
  EXPECT_EQ(out, (std::vector<uint16_t>{500, 1300, 0, 65435}));
  EXPECT_DOUBLE_EQ(mean, (500 + 1300 + 0 + 65435) / 4.0);
  SubtractDarkAndBias(light, out.data(), &bias, true, &dark, true, false, true, false, &mean, 2, 2);
  EXPECT_EQ(out, (std::vector<uint16_t>{600, 1500, 0, 65335}));
  SubtractDarkAndBias(light, out.data(), &bias, true, nullptr, false, true, true, true, &mean, 2, 2);
  EXPECT_EQ(out, (std::vector<uint16_t>{900, 1900, 0, 65435})) << "without a dark the bias is still removed";
  SubtractDarkAndBias(light, out.data(), &bias, true, &dark, true, true, false, true, &mean, 2, 2);
  EXPECT_EQ(out, (std::vector<uint16_t>{1000, 2000, 50, 65535})) << "without apply: the plain light";
}

}  // namespace

namespace {

// What the image list's check says of each file before a run: nothing for a sound frame (also one
// without the padding of its last block), the reason for each kind of file it cannot read.
TEST_F(FitsFrameFiles, ReadProblemNamesWhyAFrameCannotBeRead) {
  const std::string plane = testsupport::BigEndianInt16(std::vector<int16_t>(12 * 10, 5));
  struct Case {
    const char* what;
    std::string bytes;
    std::string problem;  // "" : readable
  };
  std::vector<std::string> naxis1 = ImageCards(16, 12, 10);
  naxis1[2] = FitsValueCard("NAXIS", "1");
  // Float planes: quiet NaN (float), infinities of both signs (double), and NaN up to one finite
  // value in the last sample.
  const std::string nan32 = std::string("\x7f\xc0\x00\x00", 4);
  std::string allNan, lastFinite, allInfinite;
  for (int i = 0; i < 12 * 10; ++i) {
    allNan += nan32;
    lastFinite += i + 1 < 12 * 10 ? nan32 : std::string("\x42\x28\x00\x00", 4);  // 42.0
    allInfinite += std::string(i % 2 ? "\xff\xf0" : "\x7f\xf0", 2) + std::string(6, '\0');
  }
  std::string bigNan;
  for (int i = 0; i < 300 * 300; ++i) bigNan += nan32;
  std::string bigLast = bigNan;
  bigLast.replace(bigLast.size() - 4, 4, std::string("\x42\x28\x00\x00", 4));
  const Case cases[] = {
      {"sound", FitsHeaderBytes(ImageCards(16, 12, 10)) + testsupport::PadToFitsBlock(plane), ""},
      {"all NaN", FitsHeaderBytes(ImageCards(-32, 12, 10)) + testsupport::PadToFitsBlock(allNan),
       "has no finite pixel (every value of its image is NaN or infinite)"},
      {"all infinite", FitsHeaderBytes(ImageCards(-64, 12, 10)) + testsupport::PadToFitsBlock(allInfinite),
       "has no finite pixel"},
      {"one finite value last", FitsHeaderBytes(ImageCards(-32, 12, 10)) + testsupport::PadToFitsBlock(lastFinite), ""},
      // Large enough for several reads of growing size.
      {"large, all NaN", FitsHeaderBytes(ImageCards(-32, 300, 300)) + testsupport::PadToFitsBlock(bigNan),
       "has no finite pixel"},
      {"large, one finite value last", FitsHeaderBytes(ImageCards(-32, 300, 300)) + testsupport::PadToFitsBlock(bigLast),
       ""},
      {"without padding", FitsHeaderBytes(ImageCards(16, 12, 10)) + plane, ""},
      {"empty", "", "is empty"},
      {"garbage", std::string(5000, 'Z'), "is not a FITS file (no complete header)"},
      {"header cut short", FitsHeaderBytes(ImageCards(16, 12, 10)).substr(0, 1000), "is not a FITS file"},
      {"truncated", FitsHeaderBytes(ImageCards(16, 12, 10)) + plane.substr(0, 100),
       "is truncated (100 of the 240 bytes of its image)"},
      {"BITPIX 12", FitsHeaderBytes(ImageCards(12, 12, 10)) + testsupport::PadToFitsBlock(plane), "has BITPIX 12"},
      {"one axis", FitsHeaderBytes(naxis1) + testsupport::PadToFitsBlock(plane), "holds no image plane (NAXIS 1)"},
      {"too narrow", FitsHeaderBytes(ImageCards(16, 9, 10)) + testsupport::PadToFitsBlock(plane),
       "has invalid dimensions 9 x 10"},
      {"too wide", FitsHeaderBytes(ImageCards(16, 999999999, 10)) + testsupport::PadToFitsBlock(plane),
       "has invalid dimensions 999999999 x 10"},
  };
  // The exposure, EXPTIME else EXPOSURE: 0 (a bias, or neither card) to a day.
  const struct {
    const char* key;
    const char* value;
    std::string problem;
  } exposures[] = {
      {"EXPTIME", "30.5", ""},
      {"EXPTIME", "0", ""},
      {"EXPOSURE", "86400", ""},
      {"EXPTIME", "2147483647", "has EXPTIME 2147483647 (0 to 86400 seconds are read)"},
      {"EXPTIME", "1E308", "has EXPTIME 1e+308 (0 to 86400 seconds are read)"},
      {"EXPTIME", "-30", "has EXPTIME -30 (0 to 86400 seconds are read)"},
      {"EXPOSURE", "-0.001", "has EXPOSURE -0.001 (0 to 86400 seconds are read)"},
      {"EXPOSURE", "86400.5", "has EXPOSURE 86400.5 (0 to 86400 seconds are read)"},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  for (const auto& e : exposures) {
    all.push_back({e.value, FitsHeaderBytes(ImageCards(16, 12, 10, {FitsValueCard(e.key, e.value)})) +
                                testsupport::PadToFitsBlock(plane),
                   e.problem});
  }
  for (const Case& c : all) {
    const auto path = tmp_ / "frame.fits";
    testsupport::WriteBinaryFile(path, c.bytes);
    const std::string problem = FITSFrameReadProblem(path.string());
    if (c.problem.empty()) {
      EXPECT_EQ(problem, "") << c.what;
    } else {
      EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << c.what << ": " << problem;
    }
  }
  EXPECT_EQ(FITSFrameReadProblem((tmp_ / "missing.fits").string()), "cannot be opened");
  // A file the user may not read (stood in for, as the tests may run with every permission).
  testsupport::WriteBinaryFile(tmp_ / "locked.fits", cases[0].bytes);
  const FrameFileOpener denied = [](const char*) {
    errno = EACCES;
    return -1;
  };
  EXPECT_EQ(FITSFrameReadProblem((tmp_ / "locked.fits").string(), denied), "cannot be read (Permission denied)");
  // Without every permission the file itself can be locked too.
  if (::geteuid() != 0) {
    std::filesystem::permissions(tmp_ / "locked.fits", std::filesystem::perms::none);
    EXPECT_EQ(FITSFrameReadProblem((tmp_ / "locked.fits").string()), "cannot be read (Permission denied)");
  }
}

}  // namespace

// The whole-row conversion loops against the per-pixel definition (GetFramePixel, then clamped to
// 0..65535 and truncated, NaN and the outside 0) for every BITPIX and conversion, on a plane
// whose width is no multiple of any vector width, holding blanks, infinities and extremes, through
// windows larger and smaller than the plane.
TEST(FitsFrameConversion, RowLoopsMatchThePerPixelValue) {
  constexpr int kW = 37, kH = 5;
  constexpr double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> values;
  for (int i = 0; i < kW * kH; ++i) values.push_back(std::fmod(i * 7919.37, 140000.0) - 70000.0);
  const std::vector<std::pair<int, double>> special{{0, 0},      {1, -1},    {2, 32767},  {3, -32768}, {4, 65535.9},
                                                    {5, 65536},  {6, 255},   {7, 0.9999}, {40, nan},   {41, inf},
                                                    {42, -inf},  {43, 2e9},  {44, -2e9},  {180, 1e300}, {184, nan}};
  for (const auto& [index, value] : special) values[index] = value;

  struct Case {
    int bitpix;
    double scale, offset, qFactor;
    bool qApplied, overflow32;
  };
  const std::vector<Case> cases{
      {8, 1, 0, 1, false, false},       {8, 1, -100, 1, false, false},   {8, 2.5, 0.25, 1, false, false},
      {16, 1, 32768, 1, false, false},  {16, 1, 0, 1, false, false},     {16, 1, -5, 1, false, false},
      {16, 1, 98303, 1, false, false},  {16, 1, 98304, 1, false, false}, {16, 1, 40000, 1, false, false},
      {16, 1, 32767, 1, false, false},  {16, 1, -32767, 1, false, false}, {16, 1, -32768, 1, false, false},
      {16, 1.5, 32768, 1, false, false}, {16, 1, 32768.5, 1, false, false}, {16, 1, 32768, 3, true, false},
      {32, 1, 0, 1, false, false},      {32, 0.001, 7, 1, false, false}, {32, 1, 0, 1, false, true},
      {32, 1, 0, 7, true, false},       {-32, 1, 0, 1, false, false},    {-32, 0.5, 600, 1, false, false},
      {-32, 1, 0, 0.3, true, false},    {-64, 1, 0, 1, false, false},    {-64, 3, -1000, 1, false, false}};
  for (const Case& c : cases) {
    std::string bytes;
    std::vector<double> stored;
    for (double v : values) {
      if (c.bitpix == 8) stored.push_back(std::isfinite(v) ? static_cast<double>(static_cast<uint8_t>(std::fabs(std::fmod(v, 256)))) : 9);
      if (c.bitpix == 16) stored.push_back(std::isfinite(v) ? std::clamp(std::trunc(v), -32768.0, 32767.0) : 11);
      if (c.bitpix == 32) stored.push_back(std::isfinite(v) ? std::clamp(std::trunc(v), -2147483648.0, 2147483647.0) : 13);
      if (c.bitpix == -32) stored.push_back(static_cast<float>(std::isfinite(v) ? std::clamp(v, -3e38, 3e38) : v));
      if (c.bitpix == -64) stored.push_back(v);
    }
    if (c.bitpix == 8) {
      for (double v : stored) bytes.push_back(static_cast<char>(static_cast<uint8_t>(v)));
    } else if (c.bitpix == 16) {
      std::vector<int16_t> raw(stored.begin(), stored.end());
      bytes = testsupport::BigEndianInt16(raw);
    } else if (c.bitpix == 32) {
      std::vector<int32_t> raw;
      for (double v : stored) raw.push_back(static_cast<int32_t>(v));
      bytes = testsupport::BigEndianInt32(raw);
    } else if (c.bitpix == -32) {
      bytes = testsupport::BigEndianFloat32(std::vector<float>(stored.begin(), stored.end()));
    } else {
      bytes = testsupport::BigEndianFloat64(stored);
    }
    FITS_FRAME frame;
    frame.samples.reset(new uint8_t[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), frame.samples.get());
    frame.bitpix = c.bitpix;
    frame.width = kW;
    frame.height = kH;
    frame.scale = c.scale;
    frame.offset = c.offset;
    frame.qFactor = c.qFactor;
    frame.qApplied = c.qApplied;
    frame.overflow32 = c.overflow32;
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{kW, kH}, {kW + 6, kH + 3}, {kW - 10, kH - 2}, {5, 9}}) {
      std::vector<uint16_t> out(static_cast<size_t>(w) * h, 4321);
      CopyFrameToUShort(frame, out.data(), w, h);
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          double v = 0;
          GetFramePixel(frame, (kW - w) / 2 + x, (kH - h) / 2 + y, &v);
          const uint16_t expected = !(v > 0) ? 0 : v > 65535 ? 65535 : static_cast<uint16_t>(v);
          ASSERT_EQ(out[static_cast<size_t>(y) * w + x], expected)
              << "BITPIX " << c.bitpix << " scale " << c.scale << " offset " << c.offset << " window " << w << "x"
              << h << " at " << x << "," << y;
        }
      }
    }
  }
}

// Streamed stores give the cached stores' pixels for runs of every length from every alignment of
// the output, and leave the values around the run alone.
TEST(FitsFrameConversion, StreamedRunsMatchCachedRuns) {
  constexpr int kSamples = 300;
  std::vector<int16_t> shorts;
  std::vector<float> floats;
  for (int i = 0; i < kSamples; ++i) {
    shorts.push_back(static_cast<int16_t>(i % 3 == 0 ? -32768 + 977 * i : 32767 - 641 * i));
    floats.push_back(static_cast<float>(std::fmod(i * 523.7, 80000.0) - 5000.0));
  }
  floats[7] = std::numeric_limits<float>::quiet_NaN();
  floats[40] = std::numeric_limits<float>::infinity();
  const std::string shortBytes = testsupport::BigEndianInt16(shorts);
  const std::string floatBytes = testsupport::BigEndianFloat32(floats);
  struct Case {
    int bitpix;
    double scale, offset;
  };
  for (const Case& c : std::vector<Case>{{16, 1, 32768}, {16, 1, 0}, {16, 1, 98303}, {16, 1, -32767}, {16, 1, 1000},
                                         {16, 2, 5}, {-32, 1, 0}, {-32, 0.5, 3}}) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(c.bitpix == 16 ? shortBytes.data() : floatBytes.data());
    for (const int count : {0, 1, 15, 16, 17, 37, 100, 250}) {
      for (const int shift : {0, 1, 3, 8, 15}) {
        std::vector<uint16_t> cached(kSamples + 32, 4321), streamed(kSamples + 32, 4321);
        ConvertFrameRun(bytes, c.bitpix, FrameConversion::kPlain, 11, count, c.scale, c.offset, 1,
                        cached.data() + shift, PixelStores::kCached);
        ConvertFrameRun(bytes, c.bitpix, FrameConversion::kPlain, 11, count, c.scale, c.offset, 1,
                        streamed.data() + shift, PixelStores::kStreamed);
        ASSERT_EQ(streamed, cached) << "BITPIX " << c.bitpix << " offset " << c.offset << " count " << count
                                    << " shift " << shift;
      }
    }
  }
}

// The data-driven scaling sees the extremes wherever they lie, past blanks and infinities at the
// start, and in planes without infinities: a normalised float plane (median within 0..3) is
// stretched by 65535 over its maximum.
TEST(FitsFrameConversion, FloatScalingFindsTheExtremesAnywhere) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const bool infinities : {true, false})
  for (const size_t at : {size_t{2}, size_t{9}, size_t{37}, size_t{64}, size_t{1000}, size_t{1022}}) {
    std::vector<float> plane(1023);
    for (size_t i = 0; i < plane.size(); ++i) plane[i] = static_cast<float>(0.5 + 0.001 * static_cast<double>(i % 97));
    plane[0] = static_cast<float>(nan);
    if (infinities) plane[1] = static_cast<float>(inf);
    plane[at] = 2.75f;
    plane[(at + 500) % plane.size() == 0 ? 3 : (at + 500) % plane.size()] =
        infinities ? static_cast<float>(-inf) : static_cast<float>(nan);
    const std::string bytes = testsupport::BigEndianFloat32(plane);
    FITS_FRAME frame;
    frame.samples.reset(new uint8_t[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), frame.samples.get());
    frame.bitpix = -32;
    frame.width = 31;
    frame.height = 33;
    frame.scale = 1;
    ChooseFrameScaling(&frame, -32, false, false);
    EXPECT_DOUBLE_EQ(frame.scale, 65535 / 2.75) << "maximum at " << at;
    EXPECT_EQ(frame.offset, 0) << "maximum at " << at;

    // A sky of 1000..1096 with a minimum of -500 at `at` and a maximum of 100000: the stretch
    // maps the whole range onto 0..64900, so both extremes show in the scale and offset.
    for (size_t i = 2; i < plane.size(); ++i) plane[i] = static_cast<float>(1000 + i % 97);
    plane[at] = -500.0f;
    plane[(at + 300) % plane.size() < 2 ? 5 : (at + 300) % plane.size()] = 100000.0f;
    const std::string wide = testsupport::BigEndianFloat32(plane);
    std::copy(wide.begin(), wide.end(), frame.samples.get());
    frame.scale = 1;
    frame.offset = 0;
    ChooseFrameScaling(&frame, -32, false, false);
    const double t = 1 / ((100000.0 + 500.0) / 64900);
    EXPECT_DOUBLE_EQ(frame.scale, t) << "minimum at " << at;
    EXPECT_DOUBLE_EQ(frame.offset, -t * -500.0 + 600) << "minimum at " << at;
  }
}

// The scaling's levels are those of the sorted sample (NaN after every number): the median and
// 25th percentile show in the stretch (scale 1 / (m - p25), offset 1000 - m × scale), the 1st
// percentile in the shift (offset -p1). Samples of every small length and a full one, with blanks,
// infinities, signed zeros and runs of ties, in shuffled order.
TEST(FitsFrameConversion, SampledScalingLevelsAreThoseOfTheSortedSample) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  std::mt19937 rng(11);
  std::normal_distribution<double> sky(100, 5);
  for (const size_t n : {size_t{3}, size_t{4}, size_t{5}, size_t{7}, size_t{10}, size_t{101}, size_t{16384}}) {
    for (int variant = 0; variant < 3; ++variant) {
      ValueList kept(n);
      for (size_t i = 0; i < n; ++i) {
        kept[i] = variant == 2 ? std::round(sky(rng) / 4) * 4 : sky(rng);  // variant 2: many ties
        if (variant >= 1 && i % 11 == 5) kept[i] = nan;
        if (variant >= 1 && i % 17 == 3) kept[i] = inf;
        if (variant == 2 && i % 13 == 1) kept[i] = (i % 2 ? -0.0 : 0.0) + 96;
      }
      std::shuffle(kept.begin(), kept.end(), rng);
      ValueList sorted = kept;
      std::stable_sort(sorted.begin(), sorted.end(), [](double a, double b) { return !std::isnan(a) && (std::isnan(b) || a < b); });
      const double m = sorted[n / 2], p25 = sorted[static_cast<size_t>(0.25 * n)], p1 = sorted[static_cast<size_t>(0.01 * n)];
      const std::string label = "n " + std::to_string(n) + " variant " + std::to_string(variant);
      ASSERT_FALSE(std::isnan(m) || std::isnan(p25)) << label;

      FITS_FRAME stretched;
      ChooseSampledFrameScaling(&stretched, FitsPlaneSample{kept, true, -100000, 1e6});
      const double t = 1 / std::max(1.0, m - p25);
      EXPECT_EQ(stretched.scale, t) << label;
      EXPECT_EQ(stretched.offset, 400 - m * t + 600) << label;

      FITS_FRAME shifted;
      ChooseSampledFrameScaling(&shifted, FitsPlaneSample{kept, true, -10, 60000});
      if (m - p1 > 1) {
        EXPECT_EQ(shifted.scale, 1) << label;
        EXPECT_EQ(shifted.offset, -p1) << label;
      }
    }
  }
}

// The levels come out those of the sorted sample however the sample is laid out: in order either
// way, one or two values only, infinities at either end, and numbers whose every 32nd one (where a
// sparse probe of the sample looks) is the same outlier.
TEST(FitsFrameConversion, SampledScalingLevelsForEveryLayoutOfTheSample) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const size_t n = 16384;
  struct Layout {
    const char* name;
    double (*value)(size_t i);
  };
  const Layout layouts[] = {
      {"ascending", [](size_t i) { return 0.5 * static_cast<double>(i); }},
      {"descending", [](size_t i) { return 20000.0 - static_cast<double>(i); }},
      {"one value", [](size_t) { return 3.5; }},
      {"two values", [](size_t i) { return i < 9000 ? 7.0 : 9.0; }},
      {"lowest tenth -inf", [](size_t i) { return i % 10 == 0 ? -inf : 1000.0 + static_cast<double>(i % 97); }},
      {"highest third +inf", [](size_t i) { return i % 3 == 0 ? inf : 1000.0 + static_cast<double>(i % 89); }},
      {"every 32nd an outlier",
       [](size_t i) { return i % 32 == 0 ? 5.0 : 100.0 + 0.01 * static_cast<double>(i % 1000); }},
  };
  for (const Layout& layout : layouts) {
    ValueList kept(n);
    for (size_t i = 0; i < n; ++i) kept[i] = layout.value(i);
    ValueList sorted = kept;
    std::sort(sorted.begin(), sorted.end());
    const double m = sorted[n / 2], p25 = sorted[n / 4];
    // A range from just below the median to far above: the stretch 1 / (m - p25) stands, and
    // the offset -scale x minimum + 600 follows from it.
    const double minimum = m - 1;
    FITS_FRAME stretched;
    ChooseSampledFrameScaling(&stretched, FitsPlaneSample{kept, true, minimum, minimum + 1e9});
    const double t = 1 / std::max(1.0, m - p25);
    EXPECT_EQ(stretched.scale, t) << layout.name;
    EXPECT_EQ(stretched.offset, -t * minimum + 600) << layout.name;
    const double p1 = sorted[static_cast<size_t>(0.01 * n)];
    FITS_FRAME shifted;
    ChooseSampledFrameScaling(&shifted, FitsPlaneSample{kept, true, -10, 60000});
    if (m - p1 > 1 && std::isfinite(p1)) {
      EXPECT_EQ(shifted.offset, -p1) << layout.name;
    }
  }
}
