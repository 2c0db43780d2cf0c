// Standard magnitude pairs: the settings record against hand-written bytes,
// pairing of measurement lists, classification limits, the straight-line fit
// against scipy and the coefficient rule.
#include "transforms/std_mag_pairs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/main_thread.h"
#include "support/file_bytes.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"
#include "transforms/transform_names.h"

namespace {

// Short names for the filter codes, so the measurement lists below read as B, V, R and so on.
constexpr int B = kFilterB, V = kFilterV, R = kFilterR, I = kFilterI,
              SZ = kFilterSZ;

// One arcsecond in degrees: M takes ra and dec in degrees, while the radius 5.0 given to
// BuildStdMagPairs is in arcseconds.
constexpr double kArcsec = 1.0 / 3600.0;

// The default position is shared, so measurements match by place unless a test moves one. The
// default errInst of 0.005 is an SNR of 1 / 0.005 = 200 and adu is 1000, both inside the default
// limits of 50 to 900 and 0 to 45000.
STD_MEASUREMENT M(int filter, double date, double stdMag, double ra = 10.0,
                  double dec = 20.0, double instMag = -5.0) {
  STD_MEASUREMENT m;
  // Clears the fields that are not set below, so no test depends on stack contents.
  std::memset(&m, 0, sizeof m);
  m.filter = filter, m.date = date, m.stdMag = stdMag, m.instMag = instMag,
  m.ra = ra, m.dec = dec;
  m.errStd = 0.01, m.errInst = 0.005, m.adu = 1000;
  return m;
}

// A point for the fit alone. The zeroed record has filtered and deactivated false, so it counts as
// active until a test sets a flag.
STD_MAG_PAIR Pair(double x, double y, double yErr = 0.0) {
  STD_MAG_PAIR p;
  std::memset(&p, 0, sizeof p);
  p.x = x, p.y = y, p.yErr = yErr;
  return p;
}

class StdMagPairsSettingsTest : public ::testing::Test {
protected:
  StdMagPairsSettingsTest() : appData_("NORVEX_APPDATA", dir_.str()) {
    platform::MarkMainThread();
  }
  std::filesystem::path File() const {
    return dir_.path() / "settings_std_mag_pairs.dat";
  }
  // Must stay declared before appData_, whose initializer reads dir_.str(); members are built in
  // declaration order.
  testsupport::TempDir dir_;
  testsupport::ScopedEnv appData_;
};

} // namespace

TEST_F(StdMagPairsSettingsTest, WritesAndReadsTheHandWrittenLayout) {
  // The record is 92 bytes: a 4-byte version, two doubles at 4 and 12, three 32-bit integers at
  // 20, 24 and 28, and 60 reserved bytes from 32 to 91. A padded struct would put the first double
  // at 8 and fail here.
  std::vector<uint8_t> bytes(92, 0);
  testsupport::PutBytesAt<uint32_t>(bytes, 0, 0x20002);
  testsupport::PutBytesAt<double>(bytes, 4, 20.5);
  testsupport::PutBytesAt<double>(bytes, 12, 700.0);
  testsupport::PutBytesAt<int32_t>(bytes, 20, -3);
  testsupport::PutBytesAt<int32_t>(bytes, 24, 60000);
  testsupport::PutBytesAt<int32_t>(bytes, 28, 6);
  bytes[32] = 0xAB, bytes[91] = 0xCD; // reserved bytes are kept as read

  testsupport::WriteBytes(File(), bytes);
  SETTINGS_STD_MAG_PAIRS s = DefaultStdMagPairsSettings();
  ASSERT_TRUE(LoadStdMagPairsSettings(s));
  // The doubles lie at offsets 4 and 12, off their natural eight-byte boundary, and EXPECT_EQ
  // takes references, so aligned copies are compared.
  const double minSNR = s.minSNR, maxSNR = s.maxSNR;
  EXPECT_EQ(minSNR, 20.5);
  EXPECT_EQ(maxSNR, 700.0);
  EXPECT_EQ(s.minADU, -3);
  EXPECT_EQ(s.maxADU, 60000);
  EXPECT_EQ(s.markerSize, 6);

  // With the input gone, the bytes compared below can come only from the save.
  std::filesystem::remove(File());
  ASSERT_TRUE(SaveStdMagPairsSettings(s));
  EXPECT_EQ(testsupport::ReadBytes(File()), bytes);
}

TEST_F(StdMagPairsSettingsTest, DefaultsStayForAMissingFileOrAnotherVersion) {
  // minADU at offset 20 defaults to 0, so the zero fill already covers it.
  std::vector<uint8_t> defaults(92, 0);
  testsupport::PutBytesAt<uint32_t>(defaults, 0, 0x20002);
  testsupport::PutBytesAt<double>(defaults, 4, 50.0);
  testsupport::PutBytesAt<double>(defaults, 12, 900.0);
  testsupport::PutBytesAt<int32_t>(defaults, 24, 45000);
  testsupport::PutBytesAt<int32_t>(defaults, 28, 3);
  SETTINGS_STD_MAG_PAIRS s = DefaultStdMagPairsSettings();
  // The temporary directory has no settings file yet. The save that follows shows that the failed
  // load left every default in place.
  EXPECT_FALSE(LoadStdMagPairsSettings(s));
  ASSERT_TRUE(SaveStdMagPairsSettings(s));
  EXPECT_EQ(testsupport::ReadBytes(File()), defaults);

  std::vector<uint8_t> foreign = defaults;
  // A version one below the accepted 0x20002. The marker size of 5 would show up in s if the
  // loader copied the record before checking the version.
  testsupport::PutBytesAt<uint32_t>(foreign, 0, 0x20001);
  testsupport::PutBytesAt<int32_t>(foreign, 28, 5);
  testsupport::WriteBytes(File(), foreign);
  EXPECT_FALSE(LoadStdMagPairsSettings(s));
  EXPECT_EQ(s.markerSize, 3);
}

// Distance in date is absolute. Dates 50 and 150 are both 50 from 100, so the earlier wins; 140 is
// 40 away and beats 50; with 10 and 20, both before the B image, 20 is nearer; with 180 and 190 it
// is 180.
TEST(StdMagPairsBuild, PartnerImageNearestInDateAndTheEarlierOnATie) {
  struct Case {
    double earlier, later, expectStdMag2;
  };
  // V images dated `earlier` (stdMag 11) and `later` (stdMag 12); B measured at
  // 100.
  for (const Case c : {Case{50, 150, 11}, Case{50, 140, 12}, Case{60, 150, 11},
                       Case{10, 20, 12}, Case{180, 190, 11}}) {
    // All three stars share one position, so the date alone decides. One pair comes back although
    // both V stars are within the radius: the partner image is chosen first, then its stars are
    // searched.
    const auto pairs = BuildStdMagPairs(
        {M(B, 100, 10.5), M(V, c.earlier, 11), M(V, c.later, 12)}, 5.0);
    ASSERT_EQ(pairs.size(), 1u) << c.earlier << " " << c.later;
    EXPECT_STREQ(pairs[0].type, "B-V");
    EXPECT_EQ(pairs[0].stdMag2, c.expectStdMag2) << c.earlier << " " << c.later;
  }
}

TEST(StdMagPairsBuild, FiltersOfEqualDateStayInTheirOwnGroups) {
  // B and V of one instant: only the B measurement finds a partner (V has no R
  // image).
  const auto pairs = BuildStdMagPairs(
      {M(V, 100, 11.0, 10.0, 20.0, -4.0), M(B, 100, 10.5, 10.0, 20.0, -3.0)},
      5.0);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_STREQ(pairs[0].type, "B-V");
  // V comes first in the input, so the order within the pair follows the type and not the list.
  EXPECT_EQ(pairs[0].filter1, B);
  EXPECT_EQ(pairs[0].filter2, V);
  EXPECT_EQ(pairs[0].stdMag1, 10.5);
  EXPECT_EQ(pairs[0].instMag2, -4.0);
  // Building leaves x at zero; ClassifyStdMagPairs fills it later. The standard colour here would
  // be 10.5 - 11.0 = -0.5.
  EXPECT_EQ(pairs[0].x, 0.0);
  EXPECT_FALSE(pairs[0].filtered || pairs[0].selected || pairs[0].deactivated ||
               pairs[0].deleted);
}

TEST(StdMagPairsBuild, EveryPartnerWithinTheRadiusMakesAPair) {
  // An offset in right ascension shrinks by cos(dec) on the sky. At declination 20 the 4.9
  // arcsecond separation needs a coordinate step of about 5.2, which a plain difference of
  // coordinates would reject against the radius of 5.0.
  const double dec = 20.0, ra = 10.0,
               raPerArcsec = kArcsec / std::cos(dec * M_PI / 180);
  // The three V stars share a date and so form one image. Separations of 4.9 and 3 arcseconds pass
  // and 5.1 does not.
  const auto pairs = BuildStdMagPairs(
      {M(B, 100, 10.5, ra, dec), M(V, 100, 11.0, ra + 4.9 * raPerArcsec, dec),
       M(V, 100, 11.1, ra, dec - 3 * kArcsec),
       M(V, 100, 11.2, ra, dec + 5.1 * kArcsec)},
      5.0);
  ASSERT_EQ(pairs.size(), 2u);
  // Pairs keep the input order, not the order of distance: the star at 4.9 arcseconds precedes the
  // one at 3.
  EXPECT_EQ(pairs[0].stdMag2, 11.0);
  EXPECT_EQ(pairs[1].stdMag2, 11.1);
}

TEST(StdMagPairsBuild, AMissingStandardMagnitudeOnEitherSidePreventsThePair) {
  // -99 marks a magnitude that is not known.
  EXPECT_TRUE(BuildStdMagPairs({M(B, 100, -99), M(V, 100, 11.0)}, 5.0).empty());
  EXPECT_TRUE(BuildStdMagPairs({M(B, 100, 10.5), M(V, 100, -99)}, 5.0).empty());
  EXPECT_TRUE(BuildStdMagPairs({M(SZ, 100, 10.5), M(B, 200, 11.0)}, 5.0)
                  .empty()); // SZ has no partner
}

TEST(StdMagPairsBuild, AnIMeasurementMakesAVIPairWithVFirstAndItsRPartner) {
  STD_MEASUREMENT r = M(R, 90, 10.2, 10.0, 20.0 + 1 * kArcsec, -6.2);
  // Differs from the errors M fills in, so a copy from the wrong star would be noticed.
  r.errStd = 0.03, r.errInst = 0.02;
  const auto pairs = BuildStdMagPairs(
      {M(I, 100, 9.9, 10.0, 20.0, -6.6), M(V, 95, 10.6, 10.0, 20.0, -5.4),
       M(R, 90, 10.9, 10.0, 20.0 + 3 * kArcsec), r},
      5.0);
  // The list can also hold pairs of other types, so the V-I pair is found by its text and not by
  // its position.
  const STD_MAG_PAIR *vi = nullptr;
  for (const auto &p : pairs)
    if (std::string(p.type) == "V-I")
      vi = &p;
  ASSERT_NE(vi, nullptr);
  EXPECT_EQ(vi->filter1, V);
  EXPECT_EQ(vi->filter2, I);
  EXPECT_EQ(vi->stdMag1, 10.6);
  EXPECT_EQ(vi->instMag2, -6.6);
  EXPECT_EQ(vi->stdMagR, 10.2); // the nearer of the two R stars
  EXPECT_EQ(vi->instMagR, -6.2);
  EXPECT_EQ(vi->errStdR, 0.03);
  EXPECT_EQ(vi->errInstR, 0.02);

  // Without an R image the R fields stay zero and "R-r" gives 0 with error 0.
  auto alone = BuildStdMagPairs({M(I, 100, 9.9), M(V, 95, 10.6)}, 5.0);
  // A missing R image does not prevent the V-I pair itself.
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_EQ(alone[0].stdMagR, 0.0);
  ClassifyStdMagPairs(alone, DefaultStdMagPairsSettings(), V, I,
                      StdPairQuantityNumber("V-I", "R-r"));
  EXPECT_EQ(alone[0].y, 0.0);
  EXPECT_EQ(alone[0].yErr, 0.0);
}

// Number 0 is the colour, 1 the first filter of the type, 2 the second, and 3 the R quantity of
// V-I. "B-b" is therefore 2 for U-B but 1 for B-V, and "R-r" has no number under B-V.
TEST(StdMagPairsQuantity, NumbersFollowTheTextNotThePlace) {
  struct Case {
    const char *type;
    const char *quantity;
    int number;
  };
  for (const Case c :
       {Case{"V-I", "v-i", 0}, Case{"V-I", "I-i", 2}, Case{"V-I", "V-v", 1},
        Case{"V-I", "R-r", 3}, Case{"U-B", "B-b", 2}, Case{"B-V", "B-b", 1},
        Case{"SI-SZ", "SZ-sz", 2}, Case{"B-V", "R-r", kNoQuantity},
        Case{"", "b-v", kNoQuantity}, Case{"B-V", "", kNoQuantity}})
    EXPECT_EQ(StdPairQuantityNumber(c.type, c.quantity), c.number)
        << c.type << " " << c.quantity;
}

TEST(StdMagPairsClassify, QuantitiesAndTheirErrors) {
  auto pairs = BuildStdMagPairs(
      {M(B, 100, 10.5, 10, 20, -3.0), M(V, 100, 10.0, 10, 20, -4.25)}, 5.0);
  ASSERT_EQ(pairs.size(), 1u);
  // Chosen for round sums in quadrature: 0.03 and 0.04 give 0.05, 0.012 and 0.005 give 0.013. The
  // colour uses the two instrumental errors alone.
  pairs[0].errStd1 = 0.03, pairs[0].errInst1 = 0.04, pairs[0].errStd2 = 0.012,
  pairs[0].errInst2 = 0.005;
  struct Case {
    int q;
    double y, yErr;
  };
  // Number 0 is the instrumental colour, -3.0 + 4.25 = 1.25. Numbers 1 and 2 are standard minus
  // instrumental, 10.5 + 3.0 = 13.5 and 10.0 + 4.25 = 14.25. An unknown quantity gives -99 for
  // both value and error.
  for (const Case c :
       {Case{0, 1.25, std::hypot(0.04, 0.005)}, Case{1, 13.5, 0.05},
        Case{2, 14.25, 0.013}, Case{kNoQuantity, -99, -99}}) {
    // The same list is classified again each time, so y and yErr must be overwritten while x stays
    // at 10.5 - 10.0.
    ClassifyStdMagPairs(pairs, DefaultStdMagPairsSettings(), B, V, c.q);
    EXPECT_DOUBLE_EQ(pairs[0].x, 0.5);
    EXPECT_DOUBLE_EQ(pairs[0].y, c.y) << c.q;
    EXPECT_DOUBLE_EQ(pairs[0].yErr, c.yErr) << c.q;
  }
}

TEST(StdMagPairsClassify, LimitsPassTheirEdgesAndTinySnrLimitsOpenOrCloseAll) {
  struct Case {
    double minSNR, maxSNR;
    int minADU, maxADU;
    // SNR is the reciprocal of the instrumental error: 0.02 gives exactly 50, 0.0201 about 49.8
    // and 0.001 gives 1000. One side outside a limit is enough to filter the pair.
    double err1, err2, adu1, adu2;
    int f1, f2;
    bool filtered;
  };
  const Case cases[] = {
      {50, 900, 0, 45000, 0.02, 0.01, 1000, 1000, B, V,
       false}, // 1/minSNR exactly passes
      {50, 1000, 0, 45000, 0.001, 0.01, 1000, 1000, B, V,
       false}, // 1/maxSNR exactly passes
      {50, 900, 0, 45000, 0.0201, 0.01, 1000, 1000, B, V,
       true}, // SNR below minSNR
      {50, 900, 0, 45000, 0.01, 0.001, 1000, 1000, B, V,
       true}, // SNR above maxSNR
      {50, 900, 100, 45000, 0.01, 0.01, 100, 45000, B, V,
       false},                                                 // ADU edges pass
      {50, 900, 100, 45000, 0.01, 0.01, 99, 1000, B, V, true}, // ADU below
      {50, 900, 100, 45000, 0.01, 0.01, 1000, 45001, B, V, true}, // ADU above
      {0.01, 900, 0, 45000, 0.9, 0.5, 1000, 1000, B, V,
       false}, // minSNR <= 0.01 accepts all
      {50, 0.01, 0, 45000, 0.01, 0.01, 1000, 1000, B, V,
       true}, // maxSNR <= 0.01 filters all
      {50, 900, 0, 45000, 0.01, 0.01, 1000, 1000, V, R,
       true}, // not the selected type
  };
  for (const Case &c : cases) {
    // Built anew for each case, so a flag set by one case cannot reach the next.
    auto pairs = BuildStdMagPairs({M(B, 100, 10.5), M(V, 100, 10.0)}, 5.0);
    ASSERT_EQ(pairs.size(), 1u);
    pairs[0].errInst1 = c.err1, pairs[0].errInst2 = c.err2,
    pairs[0].adu1 = c.adu1, pairs[0].adu2 = c.adu2;
    SETTINGS_STD_MAG_PAIRS s = DefaultStdMagPairsSettings();
    s.minSNR = c.minSNR, s.maxSNR = c.maxSNR, s.minADU = c.minADU,
    s.maxADU = c.maxADU;
    ClassifyStdMagPairs(pairs, s, c.f1, c.f2, 0);
    EXPECT_EQ(pairs[0].filtered, c.filtered)
        << c.minSNR << " " << c.maxSNR << " " << c.err1 << " " << c.adu1;
  }
}

// Reference: scipy.stats.linregress(x, y) -> slope, intercept, rvalue**2.
TEST(StdMagPairsFit, AgreesWithScipyOverTheActivePairsOnly) {
  const double x[] = {-0.21, 0.05, 0.33, 0.48, 0.71, 0.92, 1.15, 1.42};
  const double y[] = {1.3118, 1.0593, 0.8207, 0.6412,
                      0.4460, 0.2701, 0.0311, -0.2006};
  std::vector<STD_MAG_PAIR> pairs;
  // Errors run from 0.01 to 0.08 and sum to 0.36, hence the mean of 0.045 expected below.
  for (int i = 0; i < 8; ++i)
    pairs.push_back(Pair(x[i], y[i], 0.01 * (i + 1)));
  // A deactivated and a filtered outlier. Counting either one would raise the mean error above 1
  // and pull the line far off.
  pairs.push_back(Pair(0.5, 7.0, 9.0));
  pairs.back().deactivated = true;
  pairs.push_back(Pair(0.6, -7.0, 9.0));
  pairs.back().filtered = true;
  const StdPairFit fit = FitStdMagPairs(pairs);
  EXPECT_NEAR(fit.slope, -0.9287986463620982, 1e-9);
  EXPECT_NEAR(fit.intercept, 1.110534179357022, 1e-9);
  EXPECT_NEAR(fit.rSquared, 0.9992924277191352, 1e-9);
  EXPECT_NEAR(fit.meanErr, 0.045, 1e-12);
}

// Without any spread in x there is no slope to compute, so slope and rSquared are 0 and the
// intercept is the mean of y: 1.7 for one point, (1.0 + 2.0 + 4.5) / 3 = 2.5 for three.
TEST(StdMagPairsFit, DegenerateSets) {
  EXPECT_EQ(FitStdMagPairs({}).slope, 0.0);
  const StdPairFit one = FitStdMagPairs({Pair(0.4, 1.7, 0.02)});
  EXPECT_EQ(one.slope, 0.0);
  EXPECT_DOUBLE_EQ(one.intercept, 1.7);
  EXPECT_EQ(one.rSquared, 0.0);
  EXPECT_DOUBLE_EQ(one.meanErr, 0.02);
  const StdPairFit sameX =
      FitStdMagPairs({Pair(0.4, 1.0), Pair(0.4, 2.0), Pair(0.4, 4.5)});
  EXPECT_EQ(sameX.slope, 0.0);
  EXPECT_DOUBLE_EQ(sameX.intercept, 2.5);
  EXPECT_EQ(sameX.rSquared, 0.0);
}

// For quantity 0 a slope of size 0.001 or less gives 0 instead of a huge reciprocal; 0.0011 still
// gives about 909. Other quantities return the slope unchanged, however small.
TEST(StdMagPairsFit, TheColourCoefficientIsTheReciprocalSlope) {
  EXPECT_DOUBLE_EQ(StdPairCoefficient(0, 0.92), 1 / 0.92);
  EXPECT_DOUBLE_EQ(StdPairCoefficient(0, -0.0011), -1 / 0.0011);
  EXPECT_EQ(StdPairCoefficient(0, 0.001), 0.0);
  EXPECT_EQ(StdPairCoefficient(0, -0.001), 0.0);
  EXPECT_EQ(StdPairCoefficient(1, 0.0005), 0.0005);
  EXPECT_EQ(StdPairCoefficient(3, -0.03), -0.03);
}
