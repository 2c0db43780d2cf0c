// The fixed-point loop control, and states of made-up element sets (python3-sgp4 at the epoch)
// turned back into their mean elements.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "satellites/fixed_point_loop.h"
#include "satellites/state_to_mean_elements.h"
#include "satellites/tle_record.h"
#include "support/python_reference.h"
#include "support/test_paths.h"

namespace state_to_mean_elements_test {

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(FixedPointLoopTest, ModesEndAndKeepTheRoundsTheirRulesName) {
  // The state is the number of the round that produced it; the changes repeat their last value.
  struct Case {
    const char* name;
    bool stopOnGrowth;
    std::vector<double> changes;
    int resultRound;
    int roundsRun;
  };
  const Case cases[] = {
      {"growth in round 2 stops", true, {1e-3, 2e-3, 1e-4}, 2, 2},
      {"keep best skips the converged round", false, {1e-3, 2e-3, 1e-4, 5e-4, 1e-14}, 3, 5},
      {"first round converged, stop mode", true, {1e-14, 1.0}, 1, 1},
      {"first round converged, keep best", false, {1e-14, 1.0}, 1, 1},
      {"keep best takes the earliest tie", false, {1e-3, 1e-4, 1e-4, 2e-4}, 2, 99},
      {"shrinking changes run to the cap", true, {1e-3, 9e-4, 8e-4, 7e-4, 6e-4, 5e-4}, 99, 99},
      {"equal changes do not count as growth", true, {1e-3, 1e-3}, 99, 99},
      {"not-a-number rounds never become best", false, {1e-3, kNaN}, 1, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int state = 0;
    int rounds = 0;
    const double last = RunFixedPointLoop(&state, c.stopOnGrowth, [&](int& s) {
      const double change = c.changes[std::min<std::size_t>(rounds, c.changes.size() - 1)];
      s = ++rounds;
      return change;
    });
    EXPECT_EQ(state, c.resultRound);
    EXPECT_EQ(rounds, c.roundsRun);
    const double expectedLast = c.changes[std::min<std::size_t>(rounds - 1, c.changes.size() - 1)];
    if (std::isnan(expectedLast))
      EXPECT_TRUE(std::isnan(last));
    else
      EXPECT_EQ(last, expectedLast);
  }
}

TEST(StateToMeanElementsTest, CircularEquatorialStateHasNoElements) {
  // No node line: the elements are not numbers and the mean motion is left alone.
  const double r = 1.1;
  const double position[3] = {r, 0, 0};
  const double velocity[3] = {0, 0.0743669161 / std::sqrt(r), 0};
  for (bool stopOnGrowth : {true, false}) {
    INITIAL_TLE_WORK work;
    work.mean_motion = 7.0;
    double score = 0;
    EXPECT_FALSE(StateToMeanElements(&work, position, velocity, stopOnGrowth, &score));
    EXPECT_EQ(work.mean_motion, 7.0);
    EXPECT_TRUE(std::isnan(work.node));
  }
}

TEST(StateToMeanElementsTest, MadeUpSetsComeBackFromTheirSgp4States) {
  struct Case {
    std::string line1, line2;
  };
  // The second set lies at the critical inclination (3 cos² i = 1), where the Kozai correction
  // vanishes; the third is retrograde and eccentric, the fourth circular.
  const Case cases[] = {
      {"1 25544U 98067A   20312.93274306  .00001101  00000-0  27781-4 0  9994",
       "2 25544  51.6471 357.1945 0001957  93.0945 269.7966 15.49392855254302"},
      {"1 90001U 20001A   20100.50000000  .00000000  00000-0  00000-0 0  9990",
       "2 90001  54.7356  45.0000 0100000 120.0000 200.0000 14.00000000    00"},
      {"1 90002U 20001A   20100.50000000  .00000000  00000-0  10000-3 0  9990",
       "2 90002 116.5000 300.0000 0500000 250.0000  10.0000 13.50000000    00"},
      {"1 90003U 20001A   20100.50000000  .00000000  00000-0  00000-0 0  9990",
       "2 90003  28.5000 100.0000 0000000   0.0000  45.0000 15.00000000    00"},
  };
  std::vector<std::string> args;
  std::vector<TLE_RECORD> tles;
  for (Case c : cases) {
    // The made-up sets get their checksums here, so that both parsers accept them.
    for (std::string* line : {&c.line1, &c.line2}) {
      line->resize(68);
      line->push_back(static_cast<char>('0' + TLELineDigitSum(*line) % 10));
    }
    TLE_RECORD tle{};
    ASSERT_EQ(ParseTLE(c.line1, c.line2, &tle), kTLEValid) << c.line2;
    tles.push_back(tle);
    args.push_back(c.line1);
    args.push_back(c.line2);
  }
  const auto r = testsupport::RunPythonScript(
      testsupport::FixtureDir() / "satellites" / "sgp4_epoch_states.py", args);
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
  const std::vector<double> states = testsupport::NumbersOf(r.out);
  ASSERT_EQ(states.size(), 6 * tles.size());

  for (std::size_t n = 0; n < tles.size(); ++n) {
    SCOPED_TRACE(n);
    const TLE_RECORD& tle = tles[n];
    double position[3], velocity[3];
    for (int k = 0; k < 3; ++k) {
      position[k] = states[6 * n + k] / 6378.135;
      velocity[k] = states[6 * n + 3 + k] * 60.0 / 6378.135;
    }
    INITIAL_TLE_WORK modes[2];
    double scores[2] = {0, 0};
    for (int m = 0; m < 2; ++m)
      ASSERT_TRUE(StateToMeanElements(&modes[m], position, velocity, m == 0, &scores[m]));
    const INITIAL_TLE_WORK& work = scores[1] > scores[0] ? modes[0] : modes[1];
    const auto angle = [](double a, double b) {
      return std::fabs(std::remainder(a - b, 2 * std::numbers::pi)) / kDeg;
    };
    // python3-sgp4 propagates an eccentricity below 1e-6 as 1e-6.
    EXPECT_NEAR(work.eccentricity, std::max(tle.eccentricity, 1e-6), 1e-6);
    EXPECT_LT(angle(work.inclination, tle.inclination), 1e-3);
    EXPECT_LT(angle(work.node, tle.node), 1e-3);
    EXPECT_LT(angle(work.arg_perigee + work.mean_anomaly, tle.arg_perigee + tle.mean_anomaly), 1e-3);
    // The conversion's revolutions-per-day divisor puts the mean motion 1.56e-6 of itself low.
    EXPECT_NEAR(work.mean_motion, tle.mean_motion * 1440.0 / (2 * std::numbers::pi), 3e-5);
    for (double angleValue : {work.arg_perigee, work.mean_anomaly}) {
      EXPECT_GE(angleValue, 0.0);
      EXPECT_LT(angleValue, 2 * std::numbers::pi);
    }

    // At the critical inclination the Kozai loop converges in its first round in both modes.
    if (n == 1) EXPECT_NEAR(modes[0].mean_motion, modes[1].mean_motion, 1e-9);

    // The score grows by the loops' final changes on top of what the caller passed in.
    INITIAL_TLE_WORK again;
    double score = 0.25;
    ASSERT_TRUE(StateToMeanElements(&again, position, velocity, false, &score));
    EXPECT_NEAR(score - 0.25, scores[1], 1e-16);
    EXPECT_GT(score, 0.25);
    EXPECT_EQ(again.mean_motion, modes[1].mean_motion);
  }
}

}  // namespace state_to_mean_elements_test
