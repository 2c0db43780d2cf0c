// The TLE checksum over the real element files, and SGP4 states at the epoch (python3-sgp4) of the
// near-Earth element sets turned back into their mean elements.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "satellites/state_to_mean_elements.h"
#include "satellites/tle_columns.h"
#include "satellites/tle_record.h"
#include "satellites/tle_writer.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "support/test_paths.h"

namespace tle_elements_realdata_test {

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kEarthRadiusKm = 6378.135;  // WGS-72, the Earth radius of SGP4
// The conversion to revolutions per day divides a^-1.5 by 0.05867299831800716, which is not
// 2π / (1440 XKE) but 1.56e-6 larger: every mean motion comes out 1.56e-6 of itself low
// (2.4e-5 rev/day at 15.5 rev/day), beyond the 1e-5 rev/day the other elements allow.
const double kMeanMotionScale =
    (1.0 / 0.05867299831800716) / (0.0743669161 * 1440.0 / (2 * std::numbers::pi));

struct ElementLines {
  std::string file;
  int number;  // line number in the file, from 1
  std::string line;
};

std::vector<std::filesystem::path> ElementFiles() {
  const std::filesystem::path dir = testsupport::SharedDataDir();
  return {dir / "tle" / "ISS_25544_2020-11-07.tle", dir / "tle" / "celestrak_stations_2013-03-25.tle",
          dir / "tle" / "celestrak_visual_2013-03-25.tle", dir / "sgp4" / "SGP4-VER.TLE"};
}

std::vector<ElementLines> ReadElementLines() {
  std::vector<ElementLines> lines;
  for (const auto& path : ElementFiles()) {
    int number = 0;
    for (const std::string& raw : testsupport::ReadFileLines(path)) {
      ++number;
      const std::string line(TLELineUpToEnd(raw));
      if (line.size() >= 69 && (line[0] == '1' || line[0] == '2') && line[1] == ' ')
        lines.push_back({path.filename().string(), number, line});
    }
  }
  return lines;
}

TEST(TLEElementsRealData, ChecksumReproducesColumn69OfEveryElementLine) {
  NORVEX_REQUIRE_SHARED_DATA();
  // The verification set's lines with deliberately wrong checksums.
  const std::vector<int> badVerificationLines = {100, 101, 103, 106, 107};
  int checked = 0, bad = 0;
  for (const ElementLines& l : ReadElementLines()) {
    std::string line = l.line;
    ComputeTLEChecksum(&line);
    ASSERT_EQ(line.size(), 69u);
    EXPECT_EQ(line.substr(0, 68), l.line.substr(0, 68));
    const bool deliberatelyBad =
        l.file == "SGP4-VER.TLE" &&
        std::find(badVerificationLines.begin(), badVerificationLines.end(), l.number) !=
            badVerificationLines.end();
    if (deliberatelyBad) {
      EXPECT_NE(line[68], l.line[68]) << l.file << ":" << l.number;
      ++bad;
    } else {
      EXPECT_EQ(line[68], l.line[68]) << l.file << ":" << l.number;
      ++checked;
    }
  }
  EXPECT_EQ(bad, 5);
  EXPECT_GT(checked, 300);
}

TEST(TLEElementsRealData, Sgp4StatesAtEpochGiveBackTheMeanElements) {
  NORVEX_REQUIRE_SHARED_DATA();
  struct Set {
    std::string line1, line2;
    TLE_RECORD tle;
  };
  std::vector<Set> sets;
  for (const auto& path : ElementFiles()) {
    if (path.filename() == "SGP4-VER.TLE") continue;
    const std::vector<std::string> lines = testsupport::ReadFileLines(path);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
      const std::string line1(TLELineUpToEnd(lines[i])), line2(TLELineUpToEnd(lines[i + 1]));
      Set s{line1, line2, {}};
      if (ParseTLE(line1, line2, &s.tle) != kTLEValid) continue;
      // Near-Earth sets only: periods below 225 minutes.
      if (s.tle.mean_motion * 225.0 <= 2 * std::numbers::pi) continue;
      sets.push_back(s);
    }
  }
  ASSERT_GT(sets.size(), 100u);
  std::vector<std::string> args;
  for (const Set& s : sets) {
    args.push_back(s.line1);
    args.push_back(s.line2);
  }
  const auto r = testsupport::RunPythonScript(
      testsupport::FixtureDir() / "satellites" / "sgp4_epoch_states.py", args);
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
  const std::vector<double> states = testsupport::NumbersOf(r.out);
  ASSERT_EQ(states.size(), 6 * sets.size());

  for (std::size_t n = 0; n < sets.size(); ++n) {
    const TLE_RECORD& tle = sets[n].tle;
    SCOPED_TRACE(sets[n].line2);
    double position[3], velocity[3];
    for (int k = 0; k < 3; ++k) {
      position[k] = states[6 * n + k] / kEarthRadiusKm;
      velocity[k] = states[6 * n + 3 + k] * 60.0 / kEarthRadiusKm;
    }
    // Both loop modes, keeping the one with the smaller score as the initial-TLE computation does.
    INITIAL_TLE_WORK stopOnGrowth, keepBest;
    double scoreStop = 0, scoreBest = 0;
    ASSERT_TRUE(StateToMeanElements(&stopOnGrowth, position, velocity, true, &scoreStop));
    ASSERT_TRUE(StateToMeanElements(&keepBest, position, velocity, false, &scoreBest));
    const INITIAL_TLE_WORK& work = scoreBest > scoreStop ? stopOnGrowth : keepBest;
    const auto angle = [](double a, double b) {
      return std::fabs(std::remainder(a - b, 2 * std::numbers::pi)) / kDeg;
    };
    EXPECT_NEAR(work.eccentricity, tle.eccentricity, 1e-6);
    EXPECT_LT(angle(work.inclination, tle.inclination), 1e-3);
    EXPECT_LT(angle(work.node, tle.node), 1e-3);
    EXPECT_LT(angle(work.arg_perigee, tle.arg_perigee), 1e-3);
    EXPECT_LT(angle(work.mean_anomaly, tle.mean_anomaly), 1e-3);
    const double revsPerDay = tle.mean_motion * 1440.0 / (2 * std::numbers::pi);
    EXPECT_NEAR(work.mean_motion, revsPerDay * kMeanMotionScale, 1e-5);
    EXPECT_NEAR(work.mean_motion, revsPerDay, 3e-5);
    EXPECT_LT(std::min(scoreStop, scoreBest), 1e-9);
  }
}

}  // namespace tle_elements_realdata_test
