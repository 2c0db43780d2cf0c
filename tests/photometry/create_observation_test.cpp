// The measurement at an image position on a plate-solved synthetic field whose catalogue
// magnitudes follow a zero point of 22.5: the calibrated magnitude, the local astrometric fit,
// the result codes in their order, and measurements on several threads.
#include "photometry/create_observation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "image/img_data.h"
#include "support/recording_status_sink.h"
#include "photometry/synthetic_sky_field.h"

namespace {

using phototest::kFieldZeroPoint;
using phototest::kTargetMag;
using phototest::SyntheticSkyField;

// Runs CreateObservation on a synthetic field and checks what comes back against values the field
// was built from or that are worked out again here. A test usually takes the settings, catalogue
// and reference from Context() and the inputs from AtTarget(), then changes just the part it
// studies before measuring. The inputs hold plain pointers to positions, pixel planes and star
// lists, so those locals have to live until the call returns. The last test needs no field and
// checks ComputeExtinction and FluxToMagnitude alone.
double ArcsecBetween(double ra1, double dec1, double ra2, double dec2) {
  // The remainder takes the short way round through RA 0: 359.9999 against 0.0001 gives -0.0002
  // degrees, not 359.9998. The cosine shrinks it to true sky distance, so at Dec 60 that is 0.36
  // arcseconds. Treating the sky as flat is good enough for the few arcseconds compared here.
  const double dra = std::remainder(ra1 - ra2, 360.0) * std::cos(dec2 * M_PI / 180);
  return std::hypot(dra, dec1 - dec2) * 3600;
}

TEST(CreateObservation, ZeroPointAndMagnitudeComeBack) {
  testsupport::RecordingStatusSink status;
  SyntheticSkyField field;
  const OBSERVATION_CONTEXT c = field.Context();
  CompStarList used;
  CREATE_OBS_INPUTS in = field.AtTarget(field.image().GetPixels());
  in.usedCompStars = &used;
  CREATE_OBS_RESULT r;
  ASSERT_EQ(CreateObservation(c, in, &r), kCreateObsOk);
  EXPECT_TRUE(r.photometry.calibrated);
  EXPECT_NEAR(r.photometry.zeroPoint, kFieldZeroPoint, 0.01);
  EXPECT_NEAR(r.photometry.mag, kTargetMag, 0.02);
  EXPECT_GT(r.photometry.magError, 0);
  EXPECT_LT(r.photometry.magError, 0.02);
  // Seven stars of the target's brightness, none of them the target.
  ASSERT_EQ(used.size(), 7u);
  const double targetFlux = r.photometry.aperture.flux;
  for (const COMP_STAR& s : used) {
    EXPECT_GE(s.separation, 0.5);
    // This accepts fluxes strictly between zero and twice the target's: with a target flux of
    // 10000, 19999 passes and 20000 does not.
    EXPECT_LT(std::fabs(s.flux - targetFlux), targetFlux) << s.flux;
  }
}

TEST(CreateObservation, LocalFitCorrectsAMovedReferencePoint) {
  phototest::SkyFieldOptions options;
  options.headerShiftArcsec = 2;
  SyntheticSkyField field(options);
  const OBSERVATION_CONTEXT c = field.Context();
  double trueRa = 0, trueDec = 0, plateRa = 0, plateDec = 0;
  field.TrueSky(field.targetX(), field.targetY(), &trueRa, &trueDec);
  field.image().PixelCentreToSky(field.targetX(), field.targetY(), &plateRa, &plateDec);
  // Guards the test itself: unless the plate solution is really off by about the 2 arcseconds
  // asked for, the 0.2 limit below could be met without any local fit.
  ASSERT_GT(ArcsecBetween(plateRa, plateDec, trueRa, trueDec), 1.9);
  CREATE_OBS_RESULT r;
  ASSERT_EQ(CreateObservation(c, field.AtTarget(field.image().GetPixels()), &r), kCreateObsOk);
  EXPECT_LT(ArcsecBetween(r.astrometry.ra, r.astrometry.dec, trueRa, trueDec), 0.2);
  EXPECT_EQ(r.astrometry.referenceStars, 21);
  EXPECT_GT(r.astrometry.raError, 0);
  EXPECT_LT(r.astrometry.raError, 0.5);
  EXPECT_NEAR(r.astrometry.combinedError, std::hypot(r.astrometry.raError, r.astrometry.decError), 1e-12);
}

TEST(CreateObservation, WithoutLocalAstrometryTheErrorsAreTheCentroidTerm) {
  SyntheticSkyField field;
  SETTINGS_STARCATALOG settings = phototest::FieldCatalogSettings();
  // Only this switch differs from the field's usual settings, and it is set before measuring, so
  // the changed error formula is due to it alone.
  settings.localAstrometryOff = 1;
  field.catalog().SetSettings(settings);
  const OBSERVATION_CONTEXT c = field.Context();
  CREATE_OBS_RESULT r;
  ASSERT_EQ(CreateObservation(c, field.AtTarget(field.image().GetPixels()), &r), kCreateObsOk);
  const APERTURE_RESULT& a = r.photometry.aperture;
  const double d = a.peakValue - a.sky;
  // Signal to noise of the peak: its height above the sky over the sky scatter and the photon
  // noise, added in quadrature, with the gain turning counts into electrons.
  const double s = d / std::sqrt(a.skySigma * a.skySigma + d / c.observatory.camera_gain);
  // Dividing by 2.35482 turns a Gaussian's full width at half maximum into its sigma. With s =
  // 1.69866, e is 1, so the error per axis is the square root of 2 and the combined error is 2.
  // For a bright star e goes to 0 and the axis error levels off at 1, never below.
  const double e = 4 / 2.35482 / s;
  EXPECT_EQ(r.astrometry.referenceStars, 0);
  EXPECT_NEAR(r.astrometry.raError, std::sqrt(1 + e * e), 1e-12);
  EXPECT_NEAR(r.astrometry.decError, std::sqrt(1 + e * e), 1e-12);
  EXPECT_NEAR(r.astrometry.combinedError, std::sqrt(2 + 2 * e * e), 1e-12);
  double ra = 0, dec = 0;
  field.image().PixelCentreToSky(field.targetX(), field.targetY(), &ra, &dec);
  // Exact equality holds because the position comes straight from the plate solution at the same
  // coordinates, with no fit in between.
  EXPECT_EQ(r.astrometry.ra, ra);
  EXPECT_EQ(r.astrometry.dec, dec);
}

// Codes are checked in order: each case breaks one more thing than the case after it.
TEST(CreateObservation, ResultCodesInTheirOrder) {
  SyntheticSkyField field;
  const uint16_t* pixels = field.image().GetPixels();
  const double width = field.image().GetWidth();
  struct Case {
    const char* what;
    int index;
    bool catalogue;
    bool reference;
    bool wcs;
    double x;
    int code;
  };
  // The first row has the index, catalogue, reference and plate solution all wrong and still
  // expects the index code, so that check must come ahead of the other three. The later rows have
  // at most one thing wrong. The last four show that 0 and the width both count as inside, while a
  // millionth of a pixel beyond either is outside.
  const Case cases[] = {
      {"index -1 before everything", -1, false, false, false, 10, kCreateObsInvalidIndex},
      {"empty field list with an image", 0, false, true, true, 10, kCreateObsNoCatalog},
      {"no reference image", 0, true, false, true, 10, kCreateObsNoReference},
      {"no plate solution", 0, true, true, false, 10, kCreateObsNoWcs},
      {"x beyond the width", 0, true, true, true, width + 1e-6, kCreateObsOutside},
      {"x equal to the width", 0, true, true, true, width, kCreateObsOk},
      {"x zero", 0, true, true, true, 0, kCreateObsOk},
      {"x below zero", 0, true, true, true, -1e-6, kCreateObsOutside},
  };
  StarCatalog empty(nullptr);
  empty.SetSettings(phototest::FieldCatalogSettings());
  for (const Case& k : cases) {
    // The flag lives in the image shared by all rows, so it is set on each pass; otherwise the row
    // without a plate solution would spoil those after it.
    field.image().SetWCSValid(k.wcs);
    OBSERVATION_CONTEXT c = field.Context();
    if (!k.catalogue) c.catalog = &empty;
    if (!k.reference) c.reference = nullptr;
    const double y = 100;
    CREATE_OBS_INPUTS in = field.AtTarget(pixels);
    in.knownX = &k.x;
    in.knownY = &y;
    in.imageIndex = k.index;
    CREATE_OBS_RESULT r;
    EXPECT_EQ(CreateObservation(c, in, &r), k.code) << k.what;
    // The rows that succeed pass here too, so kCreateObsOk also needs a text.
    EXPECT_FALSE(GetCreateObservationErrorText(k.code).empty());
  }
  field.image().SetWCSValid(true);
}

TEST(CreateObservation, ErrorTexts) {
  // The codes are plain numbers instead of the kCreateObs names, so renumbering a constant without
  // its text shows up here.
  const std::pair<int, const char*> texts[] = {
      {1, "Invalid image start index"},
      {2, "Star catalog not loaded"},
      {3, "Reference image is NULL"},
      {4, "Selected image is NULL"},
      {5, "Reference image lacks WCS information"},
      {6, "Failed to determine centroid of object"},
      {7, "Astrometry computation failed"},
      {8, "Photometry computation failed"},
      {9, "Object outside FOV"},
      {10, "CreateObservation(...) returned an unknown/unhandled error"},
  };
  for (const auto& [code, text] : texts) EXPECT_EQ(GetCreateObservationErrorText(code), text);
}

TEST(CreateObservation, UnconvergedBoxFitTakesTheStartPixelCentre) {
  SyntheticSkyField field;
  const OBSERVATION_CONTEXT c = field.Context();
  // Nothing but missing pixels: the box search finds nothing there.
  const std::vector<uint16_t> flat(static_cast<size_t>(300 * 300), 0);
  CREATE_OBS_INPUTS in = field.AtTarget(field.image().GetPixels());
  // Without a known position, CreateObservation has to find the centre itself, searching
  // centroidPixels from startX and startY.
  in.knownX = in.knownY = nullptr;
  in.centroidPixels = flat.data();
  in.startX = 60;
  in.startY = 70;
  CREATE_OBS_RESULT r;
  ASSERT_EQ(CreateObservation(c, in, &r), kCreateObsOk);
  // Pixel n spans n to n + 1, so start pixel 60 has its centre at 60.5. A failed search is
  // therefore not an error: the call still returns kCreateObsOk.
  EXPECT_EQ(r.x, 60.5);
  EXPECT_EQ(r.y, 70.5);
  // From the target's pixel the search finds the star's centre.
  in.centroidPixels = field.image().GetPixels();
  // The cast drops the fraction, which gives the pixel holding the target: 150.3 lies in pixel
  // 150.
  in.startX = static_cast<int>(field.targetX());
  in.startY = static_cast<int>(field.targetY());
  ASSERT_EQ(CreateObservation(c, in, &r), kCreateObsOk);
  EXPECT_NEAR(r.x, field.targetX(), 0.1);
  EXPECT_NEAR(r.y, field.targetY(), 0.1);
}

TEST(CreateObservation, WithoutComparisonStarsTheMagnitudeIsInstrumental) {
  SyntheticSkyField field;
  OBSERVATION_CONTEXT c = field.Context();
  c.calibratedMagnitudes = false;
  CREATE_OBS_RESULT r;
  ASSERT_EQ(CreateObservation(c, field.AtTarget(field.image().GetPixels()), &r), kCreateObsOk);
  EXPECT_FALSE(r.photometry.calibrated);
  EXPECT_EQ(r.photometry.zeroPoint, 0);
  EXPECT_EQ(r.photometry.mag, FluxToMagnitude(r.photometry.aperture.flux));
  // The error is capped at 1 magnitude: a signal to noise of 50 gives 0.02, while 0.3 gives 1 and
  // not 3.3.
  EXPECT_NEAR(r.photometry.magError, 1 / std::max(1.0, r.photometry.aperture.snr), 1e-12);
  // On empty sky the flux is held at 1: the magnitude is the zero point.
  c.calibratedMagnitudes = true;
  const double x = 40.5, y = 260.5;
  CREATE_OBS_INPUTS in = field.AtTarget(field.image().GetPixels());
  in.knownX = &x;
  in.knownY = &y;
  const std::vector<uint16_t> flat(static_cast<size_t>(300 * 300), 1000);
  // Only the target's plane is made flat; the comparison stars are still measured on the real
  // field, so there is a zero point to compare with. A flux of 1 has magnitude 0, which leaves the
  // zero point alone.
  in.targetPixels = flat.data();
  ASSERT_EQ(CreateObservation(c, in, &r), kCreateObsOk);
  EXPECT_EQ(r.photometry.aperture.flux, 1);
  EXPECT_EQ(r.photometry.mag, r.photometry.zeroPoint);
}

TEST(CreateObservation, ActiveCheckStarIsListedButTakesNoPart) {
  SyntheticSkyField field;
  const OBSERVATION_CONTEXT c = field.Context();
  CompStarList automatic;
  CREATE_OBS_INPUTS in = field.AtTarget(field.image().GetPixels());
  in.usedCompStars = &automatic;
  CREATE_OBS_RESULT r;
  ASSERT_EQ(CreateObservation(c, in, &r), kCreateObsOk);
  ASSERT_GE(automatic.size(), 3u);
  // The same stars as the user's list, one of them a check star whose catalogue magnitude is off.
  CompStarList active = automatic;
  // Saved now because r is overwritten by the next measurement.
  const double zeroPoint = r.photometry.zeroPoint;
  active[0].star.flags |= CATALOG_STAR_CHECK_STAR;
  // Band magnitudes are in thousandths, so this makes the check star 2 magnitudes too faint. In a
  // plain mean of seven stars it would move the zero point by about 0.29, far beyond the 0.01
  // allowed at the end.
  for (uint16_t& m : active[0].star.bandMag) m = static_cast<uint16_t>(m + 2000);
  CompStarList used;
  in.activeCompStars = &active;
  in.usedCompStars = &used;
  ASSERT_EQ(CreateObservation(c, in, &r), kCreateObsOk);
  EXPECT_EQ(used.size(), active.size());
  CompStarList withoutCheck(active.begin() + 1, active.end());
  CREATE_OBS_RESULT r2;
  in.activeCompStars = &withoutCheck;
  in.usedCompStars = nullptr;
  ASSERT_EQ(CreateObservation(c, in, &r2), kCreateObsOk);
  // Exact equality shows that the check star has no weight at all, rather than a small one.
  EXPECT_EQ(r.photometry.zeroPoint, r2.photometry.zeroPoint);
  EXPECT_EQ(r.photometry.magError, r2.photometry.magError);
  EXPECT_NEAR(r.photometry.zeroPoint, zeroPoint, 0.01);
}

// Four images measured at once against the same catalogue give what they give one after another.
TEST(CreateObservation, ThreadsEqualSerialResults) {
  SyntheticSkyField field;
  const OBSERVATION_CONTEXT c = field.Context();
  std::vector<std::vector<uint16_t>> planes;
  for (uint32_t seed = 11; seed < 15; ++seed) planes.push_back(field.Render(seed));
  // Sized before any thread starts, so the slot pointers handed out stay valid and no two threads
  // write to the same element.
  std::vector<CREATE_OBS_RESULT> serial(4), parallel(4);
  std::vector<int> serialCodes(4), parallelCodes(4);
  std::vector<CompStarList> serialUsed(4), parallelUsed(4);
  auto measure = [&](size_t i, CREATE_OBS_RESULT* out, int* code, CompStarList* used) {
    CREATE_OBS_INPUTS in = field.AtTarget(planes[i].data());
    in.usedCompStars = used;
    *code = CreateObservation(c, in, out);
  };
  for (size_t i = 0; i < 4; ++i) measure(i, &serial[i], &serialCodes[i], &serialUsed[i]);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < 4; ++i) {
    threads.emplace_back(measure, i, &parallel[i], &parallelCodes[i], &parallelUsed[i]);
  }
  // The lambda refers to locals of this test, so the threads must end before the results are read
  // and before those locals go away.
  for (std::thread& t : threads) t.join();
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(serialCodes[i], kCreateObsOk);
    EXPECT_EQ(parallelCodes[i], serialCodes[i]);
    // Comparing bytes is stricter than comparing values: a difference in the last bit of a double
    // fails.
    EXPECT_EQ(std::memcmp(&parallel[i], &serial[i], sizeof serial[i]), 0) << i;
    ASSERT_EQ(parallelUsed[i].size(), serialUsed[i].size());
    for (size_t k = 0; k < serialUsed[i].size(); ++k) {
      EXPECT_EQ(std::memcmp(&parallelUsed[i][k], &serialUsed[i][k], sizeof(COMP_STAR)), 0);
    }
  }
}

TEST(ComputeExtinction, ZenithAndHorizonAndNoProfile) {
  OBSERVATORY_INFO o;
  InitObservatoryInfo(o);
  o.height_in_meters = 0;
  o.latitude = 0;
  o.longitude = 0;
  o.state_lat_north = 0;
  o.state_lon_east = 0;
  // With the second argument false the result is exactly 0, whatever the star's position.
  EXPECT_EQ(ComputeExtinction(o, false, 1.7e9, 10, 0, 0.2), 0);
  // At the zenith the airmass term is 1 + 0.025 e^-11.
  const double t = 1.7e9;
  // 2440587.5 is the Julian date of the Unix epoch, so t becomes 2460263.426. Counted from J2000,
  // 2451545.0, that is 8718.426 days, and the sidereal angle below comes to about 27.09 degrees.
  double jd = 2440587.5 + t / 86400;
  // Local sidereal time at longitude 0 is the GMST: a star at that RA and Dec 0 is at the zenith.
  const double d = jd - 2451545.0;
  const double gmst = std::fmod(280.46061837 + 360.98564736629 * d, 360.0);
  const double k = 0.2;
  // With k = 0.2 the sum is 0.1451 + 0.4799 + 0.016 = 0.6410. The divisor differs from 1 by only
  // about 4e-7, well under the tolerance.
  const double expected = (0.1451 + k * 2.3997100540493026 + 0.016) / (1 + 0.025 * std::exp(-11.0));
  EXPECT_NEAR(ComputeExtinction(o, true, t, gmst, 0, k), expected, 1e-4);
  EXPECT_NEAR(FluxToMagnitude(100), -5, 1e-15);
}

}  // namespace
