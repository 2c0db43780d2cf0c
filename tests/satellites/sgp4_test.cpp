// SGP4 and SDP4: model choice, result codes, and states checked against python3-sgp4, with the
// deep-space caches (resonance integrator, lunar-solar periodics) across successive calls.
#include "satellites/sgp4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "satellites/sdp4.h"
#include "support/angles.h"

namespace {

using testsupport::kPi;

// Made-up element sets; reference states from tests/data/satellites/make_sgp4_reference.py.
// kCircular has an eccentricity of exactly 0, which both models hold at 1e-6.
const char* const kCircular[2] = {
    "1 90001U 20001A   20100.50000000  .00001000  00000-0  50000-4 0  9991",
    "2 90001  51.6000 120.0000 0000000  30.0000 200.0000 15.50000000 10004"};
const char* const kLowPerigee[2] = {
    "1 90002U 20001B   20100.50000000  .00001000  00000-0  10000-4 0  9998",
    "2 90002  98.0000  10.0000 0500000  90.0000 180.0000 16.50000000 10007"};
const char* const kGeostationary[2] = {
    "1 90003U 20001C   20100.50000000 -.00000100  00000-0  00000+0 0  9994",
    "2 90003   0.0500  80.0000 0002000 100.0000 250.0000  1.00270000 10008"};
const char* const kMolniya[2] = {
    "1 90004U 20001D   20100.50000000  .00000100  00000-0  10000-3 0  9999",
    "2 90004  63.4000  50.0000 7000000 270.0000  10.0000  2.00600000 10009"};
const char* const kHighEccentric[2] = {
    "1 90005U 20001E   20100.50000000  .00000100  00000-0  10000-3 0  9990",
    "2 90005  40.0000  50.0000 5000000 200.0000  10.0000  4.50000000 10003"};

struct Reference {
  const char* const* tle;
  double minutes;
  double r[3];  // km
  double v[3];  // km/s
};
const Reference kReferences[] = {
    {kCircular, 0.0, {4987.75589933, -2159.57449920, -4084.60712923},
     {-0.291394394, 6.607515651, -3.852665598}},
    {kCircular, 1440.0, {-4782.03772754, 2207.02908868, 4284.78521777},
     {0.062201163, -6.788868134, 3.556671655}},
    {kLowPerigee, 0.0, {-165.69133488, 939.68225517, -6784.02353544},
     {7.309515867, 1.288864863, -0.000000000}},
    {kLowPerigee, 30.0, {5559.99249150, 553.00396274, 3010.95229483},
     {-3.924198828, -1.664164032, 6.804350255}},
    {kGeostationary, 1000.0, {32634.49961405, -26709.50173307, -3.83746013},
     {1.947392428, 2.378764423, -0.001692689}},
    {kGeostationary, 1500.0, {2937.90586766, 42062.75406806, -16.15615850},
     {-3.067227201, 0.213616301, 0.001301937}},
    {kGeostationary, -100.0, {29859.67918484, 29778.70180276, -22.59761951},
     {-2.171183596, 2.176472454, -0.000040437}},
    {kMolniya, 1000.0, {-11518.67709359, 16879.81800483, 39320.83724793},
     {-1.255082307, -1.021161975, 0.601305345}},
    {kMolniya, 1500.0, {7056.73931463, 18644.66681449, 13260.83313922},
     {-1.177794556, 1.557068297, 3.804528394}},
    {kHighEccentric, 0.0, {747.44231002, -6985.84375865, -4247.68021101},
     {7.324591843, 1.307997598, -4.002032335}},
    {kHighEccentric, 20.0, {8300.52998202, -2979.25124863, -6939.24846110},
     {4.943670607, 4.508143533, -0.743622853}},
    {kHighEccentric, 40.0, {12714.11464647, 2641.91649962, -6741.25114768},
     {2.561635755, 4.633969879, 0.855606880}},
};

TLE_RECORD Parse(const char* const tle[2]) {
  TLE_RECORD record{};
  EXPECT_EQ(ParseTLE(tle[0], tle[1], &record), 0) << tle[0];
  return record;
}

// Initialises the model SelectDeepSpace chooses and propagates; velocity in km/s.
class Propagation {
 public:
  explicit Propagation(const TLE_RECORD& tle) : tle_(tle), deep_(SelectDeepSpace(tle) != 0) {
    init_ = deep_ ? SDP4Init(&state_, tle) : SGP4Init(&state_, tle);
  }
  int At(double minutes, double r[3], double v[3]) {
    const int code = deep_ ? SDP4(tle_, &state_, r, v, &cache_, minutes)
                           : SGP4(tle_, &state_, r, v, minutes);
    for (int i = 0; i < 3; ++i) v[i] /= 60.0;
    return code;
  }
  int init() const { return init_; }
  const SGP4_STATE& state() const { return state_; }

 private:
  TLE_RECORD tle_;
  bool deep_;
  int init_ = 0;
  SGP4_STATE state_{};
  SUN_MOON_CACHE cache_{};
};

void ExpectState(const double r[3], const double v[3], const Reference& ref, double tolerance) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(r[i], ref.r[i], tolerance) << ref.tle[0] << " at " << ref.minutes;
    EXPECT_NEAR(v[i], ref.v[i], tolerance * 1e-3) << ref.tle[0] << " at " << ref.minutes;
  }
}

TEST(SGP4Test, FreshStatesAgreeWithPythonSgp4) {
  for (const Reference& ref : kReferences) {
    Propagation p(Parse(ref.tle));
    double r[3], v[3];
    const int code = p.At(ref.minutes, r, v);
    // The perigee of kLowPerigee lies 120 km below the surface: a warning with a position.
    EXPECT_EQ(code, ref.tle == kLowPerigee ? kSGP4PerigeeInsideEarth : kSGP4Success);
    ExpectState(r, v, ref, 1e-6);
  }
}

TEST(SGP4Test, ChoiceOfModelByPeriodAndEphemerisType) {
  // At this inclination (cos²i = 1/3) the Brouwer mean motion equals the mean motion.
  const double inclination = std::acos(1.0 / std::sqrt(3.0));
  auto record = [&](double periodMinutes, char type, double e) {
    TLE_RECORD tle{};
    tle.inclination = inclination;
    tle.eccentricity = e;
    tle.mean_motion = periodMinutes > 0 ? 2 * kPi / periodMinutes : 0.0;
    tle.ephemeris_type = type;
    return tle;
  };
  struct Case {
    double period;
    char type;
    double e;
    int expected;
  };
  const Case cases[] = {
      {224, '0', 0.01, 0}, {226, '0', 0.01, 1}, {90, '3', 0.01, 1},  {90, '5', 0.01, 1},
      {1000, '2', 0.01, 0}, {1000, '4', 0.01, 0}, {224.9, ' ', 0.0, 0}, {90, 'H', 2.0, 1},
      {0, '0', 0.01, -1},  {-90, '0', 0.01, -1}, {90, '0', 1.01, -1},  {90, '0', -0.01, -1},
      {90, '2', 1.0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SelectDeepSpace(record(c.period, c.type, c.e)), c.expected)
        << c.period << " min, type '" << c.type << "', e " << c.e;
  }
}

TEST(SGP4Test, ResultCodesOfFailedPropagations) {
  // Heavy drag far past the decay: the drag factor turns negative.
  TLE_RECORD decayed = Parse(kCircular);
  decayed.bstar = 0.05;
  Propagation p(decayed);
  double r[3] = {1, 1, 1}, v[3] = {1, 1, 1};
  EXPECT_EQ(p.At(60000.0, r, v), kSGP4NegativeSemiMajorAxis);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(r[i], 0.0);
    EXPECT_EQ(v[i], 0.0);
  }
  EXPECT_EQ(p.At(0.0, r, v), kSGP4Success) << "the same state still gives the epoch";

  // Elements no model accepts: refused at initialisation and by every propagation.
  TLE_RECORD hyperbolic = Parse(kCircular);
  hyperbolic.eccentricity = 1.5;
  SGP4_STATE state;
  EXPECT_EQ(SGP4Init(&state, hyperbolic), -1);
  EXPECT_EQ(SGP4(hyperbolic, &state, r, nullptr, 0.0), kSGP4EccentricityTooLarge);
  EXPECT_EQ(SDP4Init(&state, hyperbolic), -1);
  SUN_MOON_CACHE cache;
  EXPECT_EQ(SDP4(hyperbolic, &state, r, nullptr, &cache, 0.0), kSGP4EccentricityTooLarge);

  // Times that are not numbers, or so far away that the resonance could not be integrated.
  Propagation near(Parse(kCircular)), deep(Parse(kGeostationary));
  for (double t : {std::nan(""), double(INFINITY), 1e300}) {
    EXPECT_EQ(deep.At(t, r, v), kSGP4KeplerNotSolved) << t;
    EXPECT_EQ(r[0], 0.0);
  }
  for (double t : {std::nan(""), double(INFINITY)}) {
    EXPECT_EQ(near.At(t, r, v), kSGP4KeplerNotSolved) << t;
  }
}

TEST(SGP4Test, ResonanceIntegratorContinuesFromItsLastTimeAndRestartsFromTheEpoch) {
  const TLE_RECORD tle = Parse(kGeostationary);
  ASSERT_EQ(SelectDeepSpace(tle), 1);
  Propagation sequence(tle);
  ASSERT_EQ(sequence.state().deep.resonance, 1);
  double r[3], v[3];

  // From the epoch: one step of 720 and one of 280 minutes, as the reference integrates.
  ASSERT_EQ(sequence.At(1000.0, r, v), kSGP4Success);
  EXPECT_EQ(sequence.state().deep.atime, 1000.0);
  ExpectState(r, v, kReferences[4], 1e-6);

  // +1500 continues from +1000 with one step of 500 minutes; the reference integrates from
  // the epoch (720, 720, 60), so the two differ by the integrator's truncation only.
  ASSERT_EQ(sequence.At(1500.0, r, v), kSGP4Success);
  EXPECT_EQ(sequence.state().deep.atime, 1500.0);
  double d = 0;
  for (int i = 0; i < 3; ++i) d = std::max(d, std::fabs(r[i] - kReferences[5].r[i]));
  EXPECT_GT(d, 1e-7);
  EXPECT_LT(d, 0.5);

  // -100 lies nearer the epoch than +1500: the integrator restarts from the epoch.
  ASSERT_EQ(sequence.At(-100.0, r, v), kSGP4Success);
  EXPECT_EQ(sequence.state().deep.atime, -100.0);
  ExpectState(r, v, kReferences[6], 1e-6);
}

TEST(SGP4Test, HalfDayResonanceFromFreshStates) {
  Propagation p(Parse(kMolniya));
  EXPECT_EQ(p.state().deep.resonance, 2);
  for (const Reference& ref : {kReferences[7], kReferences[8]}) {
    Propagation fresh(Parse(kMolniya));
    double r[3], v[3];
    ASSERT_EQ(fresh.At(ref.minutes, r, v), kSGP4Success);
    ExpectState(r, v, ref, 1e-6);
  }
}

TEST(SGP4Test, LunarSolarPeriodicsAreReusedWithinThirtyMinutes) {
  const TLE_RECORD tle = Parse(kHighEccentric);
  Propagation sequence(tle);
  ASSERT_EQ(sequence.state().deep.resonance, 0);
  double r[3], v[3];
  ASSERT_EQ(sequence.At(0.0, r, v), kSGP4Success);
  ExpectState(r, v, kReferences[9], 1e-6);
  // At +20 the terms of the epoch are used again: close to, but not, the fresh result.
  ASSERT_EQ(sequence.At(20.0, r, v), kSGP4Success);
  double d = 0;
  for (int i = 0; i < 3; ++i) d = std::max(d, std::fabs(r[i] - kReferences[10].r[i]));
  EXPECT_GT(d, 1e-6);
  EXPECT_LT(d, 1.0);
  // At +40, 40 minutes after the stored terms, they are recomputed.
  ASSERT_EQ(sequence.At(40.0, r, v), kSGP4Success);
  ExpectState(r, v, kReferences[11], 1e-6);
  EXPECT_EQ(sequence.state().deep.periodics_time, 40.0);
}

}  // namespace
