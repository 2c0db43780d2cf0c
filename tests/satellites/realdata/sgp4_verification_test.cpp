// The SGP4/SDP4 verification set (SGP4-VER.TLE) propagated and compared row by row with the
// published output of the reference implementation (tcppver.out), including where the reference
// stops with an error. Where the rules of this program differ from the reference's, the rows
// concerned are named below with the reason.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "satellites/deep_space.h"
#include "satellites/sdp4.h"
#include "satellites/sgp4.h"
#include "satellites/tle_record.h"
#include "support/test_paths.h"

namespace {

struct ReferenceRow {
  double minutes;
  double r[3];  // km
  double v[3];  // km/s
};

struct VerificationCase {
  std::string id;
  std::string line1, line2;
  double start = 0, stop = 0, step = 0;  // minutes, after column 69 of line 2
  std::vector<ReferenceRow> rows;
};

std::filesystem::path SgpDir() { return testsupport::SharedDataDir() / "sgp4"; }

std::vector<VerificationCase> LoadCases() {
  std::vector<VerificationCase> cases;
  std::ifstream tles(SgpDir() / "SGP4-VER.TLE");
  std::string line, line1;
  while (std::getline(tles, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '1') {
      line1 = line;
      continue;
    }
    VerificationCase c;
    c.line1 = line1;
    c.line2 = line.substr(0, 69);
    std::istringstream(line.substr(69)) >> c.start >> c.stop >> c.step;
    c.id = std::to_string(std::stoi(line.substr(2, 5)));
    cases.push_back(c);
  }
  std::ifstream output(SgpDir() / "tcppver.out");
  std::size_t index = 0;
  bool started = false;
  while (std::getline(output, line)) {
    if (line.find("xx") != std::string::npos) {
      if (started) ++index;
      started = true;
      EXPECT_LT(index, cases.size());
      if (index >= cases.size()) break;
      EXPECT_EQ(line.substr(0, line.find(' ')), cases[index].id);
      continue;
    }
    ReferenceRow row;
    std::istringstream values(line);
    values >> row.minutes >> row.r[0] >> row.r[1] >> row.r[2] >> row.v[0] >> row.v[1] >> row.v[2];
    if (values) cases[index].rows.push_back(row);
  }
  return cases;
}

// One initialised propagator of a case; fresh copies of its state start from the epoch again.
struct Model {
  explicit Model(const VerificationCase& c) {
    parse = ParseTLE(c.line1, c.line2, &tle);
    deep = SelectDeepSpace(tle) != 0;
    if (deep) {
      SDP4Init(&initial, tle);
    } else {
      SGP4Init(&initial, tle);
    }
  }
  int Propagate(SGP4_STATE* state, double minutes, double r[3], double v[3]) const {
    SUN_MOON_CACHE cache;
    const int code =
        deep ? SDP4(tle, state, r, v, &cache, minutes) : SGP4(tle, state, r, v, minutes);
    for (int i = 0; i < 3; ++i) v[i] /= 60.0;
    return code;
  }
  // The lunar-solar periodics are applied directly or in Lyddane's form by the epoch
  // inclination here, by the inclination after the periodics in the reference.
  bool LyddaneChoiceDiffers(double minutes) const {
    if (!deep) return false;
    SGP4_STATE state = initial;
    DEEP_ELEMENTS el{tle.mean_anomaly, tle.arg_perigee, tle.node,
                     tle.eccentricity, tle.inclination, initial.xnodp};
    DeepSecular(tle, &state, minutes, &el);
    DeepPeriodics(tle, &state, minutes, &el);
    return (el.inclination >= 0.2) != (tle.inclination >= 0.2);
  }
  TLE_RECORD tle{};
  int parse = 0;
  bool deep = false;
  SGP4_STATE initial{};
};

struct Tolerance {
  double km, kmPerSecond;
};

// Tolerance of a row, or false where the rules here differ from the reference's by design.
bool RowTolerance(const VerificationCase& c, const Model& model, const ReferenceRow& row,
                  Tolerance* tolerance) {
  *tolerance = {1e-5, 1e-8};
  if (model.LyddaneChoiceDiffers(row.minutes)) return false;
  // 33333: e = 0.995, perigee 6300 km below the surface. Here the Brouwer semi-major axis is
  // a0 / (1 - δ0) as in Spacetrack Report No. 3, in the reference (XKE / n0'')^(2/3): with
  // δ0 = -0.13 the two differ by 0.07 % and the secular rates with them.
  if (c.id == "33333" && row.minutes > 0.0) return false;
  // 33335: e = 4e-7. The deep-space model here keeps it; the reference raises it to 1e-6,
  // which moves the geostationary orbit by some 45 m.
  if (c.id == "33335") *tolerance = {0.1, 1e-5};
  return true;
}

bool Quirk(const VerificationCase& c) {
  // The one row printed for 33334, which fails at once, repeats the previous case's last row.
  return c.id == "33334";
}

TEST(SGP4VerificationTest, ChecksumsFlagExactlyTheFiveDeliberatelyBadLines) {
  NORVEX_REQUIRE_SHARED_DATA();
  const std::vector<VerificationCase> cases = LoadCases();
  ASSERT_EQ(cases.size(), 33u);
  std::multiset<std::string> flagged;
  for (const VerificationCase& c : cases) {
    const int check1 = CheckTLELine(c.line1), check2 = CheckTLELine(c.line2);
    EXPECT_GE(check1, 0) << c.id;
    EXPECT_GE(check2, 0) << c.id;
    if (check1 != 0) flagged.insert(c.id + " line 1");
    if (check2 != 0) flagged.insert(c.id + " line 2");
  }
  const std::multiset<std::string> expected = {"33333 line 1", "33333 line 2", "33334 line 1",
                                               "33335 line 1", "33335 line 2"};
  EXPECT_EQ(flagged, expected);
}

TEST(SGP4VerificationTest, EveryRowFromAFreshStateMatchesTheReference) {
  NORVEX_REQUIRE_SHARED_DATA();
  int compared = 0, set_aside = 0;
  for (const VerificationCase& c : LoadCases()) {
    if (Quirk(c)) continue;
    const Model model(c);
    ASSERT_GE(model.parse, 0) << c.id;
    for (const ReferenceRow& row : c.rows) {
      SGP4_STATE state = model.initial;
      double r[3], v[3];
      const int code = model.Propagate(&state, row.minutes, r, v);
      EXPECT_TRUE(code == kSGP4Success || code == kSGP4PerigeeInsideEarth)
          << c.id << " at " << row.minutes << ": " << code;
      Tolerance tolerance;
      if (!RowTolerance(c, model, row, &tolerance)) {
        ++set_aside;
        continue;
      }
      for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(r[i], row.r[i], tolerance.km) << c.id << " at " << row.minutes;
        EXPECT_NEAR(v[i], row.v[i], tolerance.kmPerSecond) << c.id << " at " << row.minutes;
      }
      ++compared;
    }
  }
  EXPECT_EQ(compared + set_aside, 666);
  // 101 rows of 4632, 14128 and 20413 by the choice of the periodics' form, 4 of 33333.
  EXPECT_EQ(set_aside, 105);
}

TEST(SGP4VerificationTest, PropagatingEachCaseInOrderStaysWithTheReference) {
  NORVEX_REQUIRE_SHARED_DATA();
  for (const VerificationCase& c : LoadCases()) {
    if (Quirk(c)) continue;
    const Model model(c);
    // A resonant orbit continues its integrator from the previous time (the reference restarts
    // from the epoch at every call), and deep-space periodics are reused within 30 minutes:
    // both change the result by the truncation of the series, less than 0.5 km here.
    const bool cached = model.deep && (model.initial.deep.resonance != 0 || c.step < 30.0);
    SGP4_STATE state = model.initial;
    for (const ReferenceRow& row : c.rows) {
      double r[3], v[3];
      model.Propagate(&state, row.minutes, r, v);
      Tolerance tolerance;
      if (!RowTolerance(c, model, row, &tolerance)) continue;
      if (cached) tolerance = {std::max(tolerance.km, 0.5), std::max(tolerance.kmPerSecond, 2e-4)};
      for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(r[i], row.r[i], tolerance.km) << c.id << " at " << row.minutes;
        EXPECT_NEAR(v[i], row.v[i], tolerance.kmPerSecond) << c.id << " at " << row.minutes;
      }
    }
  }
}

TEST(SGP4VerificationTest, WhereTheReferenceStops) {
  NORVEX_REQUIRE_SHARED_DATA();
  // The reference stops these cases after their last printed row. Here a propagation fails
  // only for the codes of this program: an eccentricity that drag drives below 0 is held at
  // 1e-6 (22312, 28350, still above the surface), and a perigee inside the Earth is a warning
  // with a position (28872, 29141, 20413).
  struct Stop {
    const char* id;
    int occurrence;  // 20413 appears twice
    int expected;
  };
  const Stop stops[] = {
      {"22312", 0, kSGP4Success},
      {"28350", 0, kSGP4Success},
      {"28872", 0, kSGP4PerigeeInsideEarth},
      {"29141", 0, kSGP4PerigeeInsideEarth},
      {"33333", 0, kSGP4EccentricityTooLarge},
      {"33334", 0, kSGP4EccentricityTooLarge},
      {"20413", 1, kSGP4PerigeeInsideEarth},
  };
  const std::vector<VerificationCase> cases = LoadCases();
  for (const Stop& stop : stops) {
    int seen = 0;
    for (const VerificationCase& c : cases) {
      if (c.id != stop.id || seen++ != stop.occurrence) continue;
      const Model model(c);
      // The first time after the last printed row, as the reference steps from start to stop.
      const double last = Quirk(c) ? -1.0 : c.rows.back().minutes;
      double next = last < 0.0 ? 0.0 : (last == 0.0 ? c.start : last + c.step);
      next = std::min(next, c.stop);
      SGP4_STATE state = model.initial;
      double r[3], v[3];
      EXPECT_EQ(model.Propagate(&state, next, r, v), stop.expected) << c.id << " at " << next;
    }
    EXPECT_GT(seen, stop.occurrence) << stop.id;
  }
}

}  // namespace
