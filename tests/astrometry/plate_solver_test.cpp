/*
 * Exercises how a plate-solve run settles its configuration, reference frame and expected sky
 * position, using small hand-made inputs instead of a solve service. Most tests call free
 * functions that write their results through pointers, and several reuse one settings object or
 * index, so a value left by one step is the starting state of the next. The position test writes a
 * tiny FITS header to disk and passes its path through the callbacks of PlateSolveEnv. A
 * PlateSolver is built just for the empty-set refusal at the end.
 */
#include "astrometry/plate_solver.h"

#include <gtest/gtest.h>

#include <cstring>

#include "astrometry/reference_image.h"
#include "astrometry/xy_list_generator.h"
#include "support/fits_bytes.h"
#include "support/test_paths.h"

namespace {

TEST(PlateSolver, ConfigurationFromSettingsAndOptimalValues) {
  struct Case {
    int downsample, mode;        // settings
    int optimalDs, optimalMode;  // DetermineOptimal
    int wantDs, wantMode;
  };
  const Case cases[] = {
      {3, 0, 4, 1, 3, 2},  // given downsample differs from the optimal one: Extended
      {4, 0, 4, 1, 4, 1},  // same downsample: the optimal mode
      {0, 0, 2, 2, 2, 2},  // Auto / Auto: both optimal
      {0, 1, 2, 2, 4, 1},  // Auto downsample, Standard: 4
      {0, 2, 4, 1, 2, 2},  // Auto downsample, Extended: 2
      {5, 2, 4, 1, 5, 2},  // both given: kept
  };
  for (const Case& c : cases) {
    // ResolveConfiguration overwrites the settings with its result, so each row needs fresh ones.
    // Otherwise a 0 (Auto) would already be replaced by the previous row's choice.
    SETTINGS_PLATESOLVE s;
    InitPlateSolveSettings(&s);
    s.downsample = c.downsample;
    s.mode = c.mode;
    ResolveConfiguration(&s, c.optimalDs, c.optimalMode);
    EXPECT_EQ(s.downsample, c.wantDs) << c.downsample << "/" << c.mode;
    EXPECT_EQ(s.mode, c.wantMode) << c.downsample << "/" << c.mode;
  }
  // A retry swaps the mode and brings the downsample paired with it: 2 for Extended, 4 for
  // Standard. Note the argument order: mode comes before downsample here, but after it in
  // ChooseOptimal. Both are int pointers, so the compiler accepts a swap.
  int mode = 0, ds = 0;
  RetryConfiguration(kExtractionStandard, &mode, &ds);
  EXPECT_EQ(mode, kExtractionExtended);
  EXPECT_EQ(ds, 2);
  RetryConfiguration(kExtractionExtended, &mode, &ds);
  EXPECT_EQ(mode, kExtractionStandard);
  EXPECT_EQ(ds, 4);

  ChooseOptimal(25, 1.0, &ds, &mode);  // 25 stars: Extended whatever the sharpness
  EXPECT_EQ(ds, 2);
  EXPECT_EQ(mode, kExtractionExtended);
  ChooseOptimal(40, 1.49, &ds, &mode);
  EXPECT_EQ(ds, 4);
  EXPECT_EQ(mode, kExtractionStandard);
  ChooseOptimal(400, 1.5, &ds, &mode);
  EXPECT_EQ(mode, kExtractionExtended);
}

TEST(PlateSolver, ReferenceIndexChoices) {
  EXPECT_EQ(FixedReferenceIndex(kRefImageFirst, 7), 0);
  EXPECT_EQ(FixedReferenceIndex(kRefImageMiddle, 7), 3);
  EXPECT_EQ(FixedReferenceIndex(kRefImageLast, 7), 6);
  // Entry i is i * 10 / 7 rounded down: 5 * 10 / 7 = 7.14 gives 7. The result need not be
  // distinct, as seven images yield 4 twice, and a set of three is listed whole.
  EXPECT_EQ(ReferenceSampleIndices(10), (std::vector<int>{0, 1, 2, 4, 5, 7, 8}));
  EXPECT_EQ(ReferenceSampleIndices(7), (std::vector<int>{0, 1, 2, 3, 4, 4, 6}));
  EXPECT_EQ(ReferenceSampleIndices(3), (std::vector<int>{0, 1, 2}));
}

// A sample whose `sharp` brightest stars have the given FWHM and the others 100.
REF_SAMPLE Sample(int index, int stars, double fwhm, int sharp = 1000) {
  REF_SAMPLE s;
  s.index = index;
  s.measured = stars;
  for (int i = 0; i < stars; ++i) {
    // The default of 1000 exceeds the star counts used below, so all stars get fwhm unless a test
    // passes sharp. The 100 is large enough to spoil a median that reaches past the sharp stars.
    s.fwhm.push_back(i < sharp ? fwhm : 100.0);
    s.snr.push_back(10);
    s.eccentricity.push_back(0);
  }
  return s;
}

TEST(PlateSolver, BestReferenceSelection) {
  int index = -1;
  // Median 31: band 23.25 ... 38.75, so the image with 8 stars is dropped although it is sharpest.
  EXPECT_TRUE(SelectBestReference({Sample(0, 30, 3), Sample(1, 32, 2.5), Sample(2, 8, 1), Sample(3, 31, 2.8)}, &index));
  // The band is 25 % either side of the median. Of the three images left, 2.5 is the lowest FWHM.
  EXPECT_EQ(index, 1);
  // Median 6: band 3 ... 9, all kept, each judged on its 4 brightest stars.
  std::vector<REF_SAMPLE> kept;
  // Here the band is 50 % either side. Image 2 has four stars at 2.5 and five at 100, so a median
  // over all nine would be 100 instead of 2.5.
  EXPECT_TRUE(SelectBestReference({Sample(0, 4, 3), Sample(1, 6, 2, 4), Sample(2, 9, 2.5, 4)}, &index, &kept));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(kept.size(), 3u);
  // The front of the kept list is the winner, not the first sample passed, whose median is 3.
  EXPECT_DOUBLE_EQ(kept.front().medianFwhm, 2);
  // Equal medians: the first examined wins.
  EXPECT_TRUE(SelectBestReference({Sample(5, 10, 2), Sample(6, 10, 2)}, &index));
  EXPECT_EQ(index, 5);
  EXPECT_FALSE(SelectBestReference({}, &index));
  // The index is written on failure too: 0 replaces the 5 of the call before.
  EXPECT_EQ(index, 0);
}

TEST(PlateSolver, HeaderAnglesAndExpectedPosition) {
  struct Case {
    const char* text;
    bool isRa;
    bool ok;
    double degrees;
  };
  // Sexagesimal right ascension is in hours, so 12 30 00 is 12.5 * 15 = 187.5, while a plain
  // number is already in degrees and stays 123.25. In -00 30 00 the sign must come from the text,
  // since a parsed -0 would lose it. Two fields alone are refused.
  const Case cases[] = {
      {"= '12 30 00'  / object", true, true, 187.5},  {"= '-05 00 00'", false, true, -5.0},
      {"= '-00 30 00'", false, true, -0.5},          {"= '+40 57 15.0'", false, true, 40.954166666666666},
      {"=  123.25 / deg", true, true, 123.25},       {"= '08:18:29.9'", true, true, 124.62458333333333},
      {"= '12 30'", true, false, 0},
  };
  for (const Case& c : cases) {
    double v = 0;
    EXPECT_EQ(ParseHeaderAngle(c.text, c.isRa, &v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_NEAR(v, c.degrees, 1e-9) << c.text;
    }
  }

  testsupport::TempDir dir;
  // Every call overwrites the same h.fits, so an environment describes its own cards just until
  // the next call. Its path callback refers to dir, which must outlive it.
  auto envFor = [&](const std::vector<std::pair<std::string, std::string>>& cards) {
    std::vector<std::string> lines = {testsupport::FitsValueCard("SIMPLE", "T"), testsupport::FitsValueCard("BITPIX", "16"),
                                      testsupport::FitsValueCard("NAXIS", "0")};
    for (const auto& [k, v] : cards) lines.push_back(testsupport::FitsValueCard(k, v));
    testsupport::WriteBinaryFile(dir / "h.fits", testsupport::FitsHeaderBytes(lines));
    PlateSolveEnv env;
    env.imageCount = [] { return 1; };
    env.imagePath = [&](int, std::string* p) {
      *p = (dir / "h.fits").string();
      return true;
    };
    return env;
  };
  SETTINGS_PLATESOLVE s;
  InitPlateSolveSettings(&s);
  FindExpectedPosition(envFor({{"OBJCTRA", "'12 30 00'"}, {"OBJCTDEC", "'-05 00 00'"}}), &s);
  EXPECT_EQ(s.expectedValid, 1);
  EXPECT_NEAR(s.expectedRa, 187.5, 1e-12);
  EXPECT_NEAR(s.expectedDec, -5.0, 1e-12);
  // OBJCTRA has no matching declination here, and the answer is that of the OBJRA and OBJDEC pair:
  // 1 h = 15 degrees.
  FindExpectedPosition(envFor({{"OBJCTRA", "'12 30 00'"}, {"OBJRA", "'01 00 00'"}, {"OBJDEC", "'+10 00 00'"}}), &s);
  EXPECT_EQ(s.expectedValid, 1);
  EXPECT_NEAR(s.expectedRa, 15.0, 1e-12);
  // Zero in both coordinates counts as no position, and the valid flag left at 1 by the previous
  // call is cleared.
  FindExpectedPosition(envFor({{"RA", "0"}, {"DEC", "0"}}), &s);
  EXPECT_EQ(s.expectedValid, 0);
  s.narrowSearch = 0;
  FindExpectedPosition(envFor({{"RA", "10"}, {"DEC", "10"}}), &s);
  EXPECT_EQ(s.expectedValid, 0);
  s.narrowSearch = 1;
  // With source 1 the position comes from the text: three fields of hours, then three of degrees.
  // The header has no position cards that could supply it.
  s.positionSource = 1;
  std::strcpy(s.positionText, "12 30 00 -05 00 00");
  FindExpectedPosition(envFor({}), &s);
  EXPECT_EQ(s.expectedValid, 1);
  EXPECT_NEAR(s.expectedRa, 187.5, 1e-9);
  EXPECT_NEAR(s.expectedDec, -5.0, 1e-9);
}

TEST(PlateSolver, OptionsRoundTripThroughSettings) {
  SETTINGS_PLATESOLVE s;
  InitPlateSolveSettings(&s);
  s.solveAll = 1;
  s.downsample = 6;
  PLATESOLVE_OPTIONS o;
  FillOptionsFromSettings(s, &o);
  // Only_Reference is the inverse of solveAll, so both copy directions must negate it.
  EXPECT_EQ(o.Only_Reference, 0);
  o.Only_Reference = 1;
  o.Search_Radius = 3;
  CopyOptionsToSettings(o, &s);
  EXPECT_EQ(s.solveAll, 0);
  EXPECT_EQ(s.downsample, 6);
  EXPECT_EQ(s.searchRadius, 3);
}

TEST(PlateSolver, PrepareRefusesAnEmptySet) {
  PlateSolveEnv env;
  std::vector<std::string> errors;
  env.imageCount = [] { return 0; };
  env.errorBox = [&](const std::string& t) { errors.push_back(t); };
  env.workFolder = "/nonexistent/ops";
  PlateSolver solver(env);
  EXPECT_FALSE(solver.PrepareForSolving(nullptr));
  // Exactly one message is expected, so the empty list has to be reported without a further
  // complaint about the work folder, which does not exist.
  EXPECT_EQ(errors, std::vector<std::string>{"File list is empty -- cannot proceed"});
}

}  // namespace
