// Real FITS frames of the shared data: headers, observation times and pixels against astropy.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "image/fits_frame.h"
#include "image/fits_header.h"
#include "support/fits_bytes.h"
#include "support/python_reference.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Expected Unix time of a UTC calendar date, worked out by ERFA so that the header parser is not
// checked against itself. eraDtf2d splits the Julian date into two parts: for 2023-02-25
// 03:38:42.64, d1 is 2460000.5 and d2 is 13122.64 / 86400, which gives 19413 days plus 13122.64 s,
// or 1677296322.64.
double ErfaUnixSeconds(int year, int month, int day, int hour, int minute, double second) {
  double d1 = 0, d2 = 0;
  // Negative codes are errors; positive ones are only warnings and still leave a usable date.
  EXPECT_GE(eraDtf2d("UTC", year, month, day, hour, minute, second, &d1, &d2), 0);
  // The epoch is taken off the large part first. A double near 2.46 million days resolves only
  // about 40 microseconds, too coarse beside the 1e-4 s tolerance below.
  return ((d1 - 2440587.5) + d2) * 86400.0;
}

// Reads a raw dump of doubles in the machine's own byte order. The integer division drops a
// trailing partial value, so callers compare the element count with what they expect.
std::vector<double> ReadDoubles(const fs::path& path) {
  const std::string bytes = testsupport::ReadBinaryFile(path);
  std::vector<double> v(bytes.size() / sizeof(double));
  std::memcpy(v.data(), bytes.data(), v.size() * sizeof(double));
  return v;
}

struct RealFrame {
  const char* file;
  int width, height, bitpix, hdus;
  double exposure;
  int year, month, day, hour, minute;
  double second;  // the observation time as its header states it (time from UT or UTCSTART where DATE-OBS has none)
};

const RealFrame kFrames[] = {
    {"2713_Luxembourg_WAO_20181013/lux-180.000secs.Light.Open.00000015.fit", 1024, 1024, 16, 1, 180, 2018, 10,
     13, 2, 3, 10.984},
    {"2713_Luxembourg_WAO_20181013/lux-180.000secs.Bias.Open.00000046.fit", 1024, 1024, 16, 1, 0, 2018, 10, 13,
     3, 44, 9.044},
    {"3122_Florence_20241127/3122_mpc_4.3_00001.fits", 1024, 768, 16, 1, 20, 2024, 11, 27, 17, 35, 48.190},
    {"5945_Roachapproach_Lowell42in_20190326/20190326.0126.fits", 1432, 1370, 16, 1, 300, 2019, 3, 26, 2, 27, 31.13},
    {"misc/feder_sip-wcs_100x50_int16.fit", 100, 50, 16, 1, 120, 2011, 9, 1, 2, 9, 5},
    {"misc/saao1m_a8280271_int16_noWCS.fits", 536, 520, 16, 1, 150.04, 2013, 7, 13, 0, 57, 33},
    {"misc/lco_fts_65803_Didymos_20240610_hotpants_diff_float32.fits", 100, 100, -32, 2, 170, 2024, 6, 10, 11,
     39, 15.759},
    {"misc/mro24m_didymos_20230225_float32_noWCS.fits", 512, 512, -32, 1, 150, 2023, 2, 25, 3, 38, 42.64},
};

TEST(FitsRealData, HeadersTimesAndPixelsAgreeWithAstropy) {
  NORVEX_REQUIRE_SHARED_DATA();
  const fs::path script = testsupport::FixtureDir() / "fits" / "astropy_fixtures.py";
  testsupport::TempDir tmp;
  for (const RealFrame& f : kFrames) {
    SCOPED_TRACE(f.file);
    const fs::path path = testsupport::SharedDataDir() / "fits" / f.file;
    // Each frame's dump reuses this prefix, so its .raw and .phys files must be read before the
    // next pass of the loop.
    const fs::path prefix = tmp / "frame";
    const platform::ChildResult r = testsupport::RunPythonScript(script, {"dump", path.string(), prefix.string()});
    ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
    const json reference = json::parse(r.out);

    CFITSHeader header;
    ASSERT_TRUE(header.ReadFile(path.string(), false));
    EXPECT_EQ(header.GetHDUCount(), reference["hdus"].get<int>());
    // astropy joins a long string and its CONTINUE cards into one card.
    size_t ownCards = 0;
    std::map<std::string, int> occurrences;
    for (const FITS_HDR_CARD& card : header.GetCards()) {
      if (card.keyword != "CONTINUE") ++ownCards;
      ++occurrences[card.keyword];
    }
    EXPECT_EQ(ownCards, reference["cards"].size());
    size_t compared = 0;
    for (const json& card : reference["cards"]) {
      const std::string keyword = card[0];
      // Only cards with a numeric reference value and a standard keyword of up to 8 characters are
      // compared. The map is keyed by the padded keyword, hence PadKeyword; a repeated keyword is
      // skipped because a lookup by name cannot tell which card is meant.
      if (card[1].is_null() || keyword.size() > 8 || occurrences[CFITSHeader::PadKeyword(keyword)] != 1) continue;
      double v = 0;
      EXPECT_TRUE(header.GetDouble(keyword, &v)) << keyword;
      // The tolerance is relative above 1 and absolute below it: 1e-12 for a value of 0.5, 1e-9
      // for 1000.
      EXPECT_NEAR(v, card[1].get<double>(), 1e-12 * std::max(1.0, std::fabs(v))) << keyword;
      ++compared;
    }
    // Keeps the loop from passing with nearly every card skipped.
    EXPECT_GT(compared, 3u);

    double t = 0;
    ASSERT_TRUE(header.GetObsTime(&t));
    EXPECT_NEAR(t, ErfaUnixSeconds(f.year, f.month, f.day, f.hour, f.minute, f.second), 1e-4);

    FITS_FRAME frame;
    frame.path = path.string();
    ASSERT_TRUE(ReadFITSFrame(&frame));
    EXPECT_EQ(frame.width, f.width);
    EXPECT_EQ(frame.height, f.height);
    EXPECT_EQ(frame.bitpix, f.bitpix);
    EXPECT_EQ(frame.exposure, f.exposure);
    const std::vector<double> raw = ReadDoubles(prefix.string() + ".raw");
    const std::vector<double> phys = ReadDoubles(prefix.string() + ".phys");
    // Fatal, because the loops below index the frame by this count.
    ASSERT_EQ(raw.size(), static_cast<size_t>(f.width) * f.height);
    size_t rawMismatches = 0;
    for (size_t i = 0; i < raw.size(); ++i) {
      const double own = FrameRawSample(frame, i);
      // NaN never equals itself, so blank float pixels need their own test. Mismatches are counted
      // to give one failure per frame instead of one per pixel.
      rawMismatches += !(own == raw[i] || (std::isnan(own) && std::isnan(raw[i])));
    }
    EXPECT_EQ(rawMismatches, 0u);
    // Float frames stay out: their negative, fractional or NaN samples have no exact 16-bit
    // counterpart.
    if (f.bitpix == 16) {
      // BZERO 32768 and BSCALE 1 stand: the pixels are astropy's values.
      std::vector<uint16_t> pixels(raw.size());
      CopyFrameToUShort(frame, pixels.data(), f.width, f.height);
      size_t mismatches = 0;
      for (size_t i = 0; i < phys.size(); ++i) mismatches += pixels[i] != phys[i];
      EXPECT_EQ(mismatches, 0u);
    }
    FreeFITSFrame(&frame);
  }
}

// The Lowell frames carry only the date in DATE-OBS and the start time in UTCSTART: their times
// are astropy's reading of the two joined, to the millisecond.
TEST(FitsRealData, DateOnlyFramesTakeTheirTimeFromUtcStart) {
  NORVEX_REQUIRE_SHARED_DATA();
  const fs::path folder = testsupport::SharedDataDir() / "fits" / "5945_Roachapproach_Lowell42in_20190326";
  std::vector<std::string> args = {"start", "DATE-OBS", "UTCSTART"};
  for (const char* name : {"20190326.0126.fits", "20190326.0159.fits", "20190326.0192.fits"}) {
    args.push_back((folder / name).string());
  }
  const platform::ChildResult r =
      testsupport::RunPythonScript(testsupport::FixtureDir() / "fits" / "astropy_fixtures.py", args);
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
  std::istringstream out(r.out);
  // The mode and the two keywords fill the first three arguments, so the paths start at index 3,
  // and the script's numbers are read in that same order.
  for (size_t i = 3; i < args.size(); ++i) {
    SCOPED_TRACE(args[i]);
    double expected = 0;
    ASSERT_TRUE(out >> expected) << r.out;
    CFITSHeader header;
    ASSERT_TRUE(header.ReadFile(args[i], false));
    double t = 0;
    ASSERT_TRUE(header.GetObsTime(&t));
    EXPECT_NEAR(t, expected, 1e-3);
    // Seconds since UTC midnight. A time taken from DATE-OBS alone would give 0, while the
    // 02:27:31.13 start of frame 0126 gives 8851.13.
    EXPECT_GT(t - std::floor(t / 86400) * 86400, 3600.0) << "not midnight";
  }
}

}  // namespace
