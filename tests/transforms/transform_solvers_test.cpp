/*
 * Checks the choice of a transform solver and the magnitudes the solvers produce.
 * FindTransformSolver turns a band, the bands present, the coefficients, the method and the header
 * colours into a solver number, and RunTransformSolver takes such a number and writes the result
 * into the target observation. Field supplies the observations and the comparison-star lookup,
 * Coefs the coefficient table, and StatusLines collects messages. Expected magnitudes come from an
 * outside linear solution, from injected values or from arithmetic done by hand.
 */
#include "transforms/transform_solvers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/python_reference.h"
#include "support/test_paths.h"
#include "transforms/settings_apply_transforms.h"

namespace {

// Values of the method argument of FindTransformSolver.
constexpr int kAavso = 0, kAlternate = 1, kClassic = 2, kAutomatic = 3;

// hasValue is what marks an entry as given, so a coefficient of 0 can be told from an absent one;
// the test with zero coefficients relies on this.
TransformCoefTable Coefs(const std::vector<std::pair<int, double>>& values) {
  TransformCoefTable table;
  for (const auto& [index, value] : values) {
    table[index].index = index;
    table[index].value = value;
    table[index].hasValue = 1;
  }
  return table;
}

// A letter's place in "UBVRI" is its band index. Pass no other letters: find would return npos,
// which is no valid index.
std::array<bool, kTransformBandCount> Bands(const std::string& letters) {
  std::array<bool, kTransformBandCount> present{};
  for (char c : letters) present[std::string("UBVRI").find(c)] = true;
  return present;
}

// One observation per band with its own comparison star; the lookup gives it.
struct Field {
  std::array<TRANSFORM_OBS, kTransformBandCount> obs{};
  std::array<VSP_CHART_STAR, kTransformBandCount> comp{};
  TransformBandObs bands{};
  int lookups = 0;

  Field() {
    for (int b = 0; b < kTransformBandCount; ++b) {
      obs[b].band = b;
      obs[b].date = 2460000.5 + b * 0.001;
      // bands points into this object's own obs, so a copied Field would still refer to the
      // original; use it in place.
      bands[b] = &obs[b];
    }
  }
  // m, k and K of a band.
  void Set(int band, double m, double k, double K) {
    obs[band].magnitude = m;
    obs[band].compMagnitude = k;
    // Each star gets a magnitude in its own band only; a test that needs a colour from a single
    // star adds the second band itself.
    comp[band].magnitude[band] = K;
  }
  // The returned function holds this, and the stars it hands out live in comp, so the Field must
  // outlive the solver call.
  CompStarLookup Lookup() {
    return [this](const TRANSFORM_OBS& o, const VSP_CHART_STAR** c, const VSP_CHART_STAR** k) {
      ++lookups;
      *c = &comp[o.band];
      *k = nullptr;
      return true;
    };
  }
};

// Fn captures this as well, so the object must stay alive while the solver can report.
struct StatusLines {
  std::vector<std::string> lines;
  std::function<void(const std::string&)> Fn() {
    return [this](const std::string& s) { lines.push_back(s); };
  }
};

}  // namespace

TEST(TransformCandidateTest, FirstFittingCandidateInTheTablesOrder) {
  TRANSFORM_HEADER_VALUES none{};
  TRANSFORM_HEADER_VALUES bv{};
  // Only the flag is set and the colour stays 0, because the choice of a solver depends on the
  // colour being present and not on its value.
  bv.hasBv = 1;
  TRANSFORM_HEADER_VALUES vr{};
  vr.hasVr = 1;
  const auto all = Coefs({{kTub, .1}, {kTu_ub, .1}, {kTbv, 1}, {kTb_bv, .1}, {kTv_bv, .1}, {kTvr, 1}, {kTv_vr, .1},
                          {kTr_vr, .1}, {kTvi, 1}, {kTv_vi, .1}, {kTr_vi, .1}, {kTi_vi, .1}, {kTri, 1}, {kTr_ri, .1}});
  struct Case {
    int band;
    std::string bands;
    TransformCoefTable coefs;
    int method;
    TRANSFORM_HEADER_VALUES header;
    int solver;
  };
  // Solver 0 means that no candidate fits. Band V alone gets 26 only with the AAVSO method and a
  // B-V colour in the header; changing the method or dropping the colour gives 0. B with V gets 20
  // for both the alternate and the classic method, provided Tb_bv and Tbv are there.
  const Case cases[] = {
      {kFilterB, "UBVRI", all, kAavso, none, 1},
      {kFilterB, "UBVRI", all, kAlternate, none, 2},
      {kFilterB, "UBVRI", all, kClassic, none, 9},
      // Automatic with no Tu_ub takes BVRI's AAVSO solver, ignoring the U partner.
      {kFilterB, "UBVRI", Coefs({{kTb_bv, .1}, {kTv_bv, .1}, {kTr_vi, .1}, {kTi_vi, .1}}), kAutomatic, none, 7},
      {kFilterU, "UBVRI", all, kClassic, none, 0},
      {kFilterU, "UBV", all, kAavso, none, 6},
      {kFilterU, "UB", all, kAutomatic, none, 0},
      {kFilterB, "BV", Coefs({{kTb_bv, .1}, {kTbv, 1}}), kAlternate, none, 20},
      {kFilterB, "BV", Coefs({{kTb_bv, .1}, {kTbv, 1}}), kClassic, none, 20},
      {kFilterB, "BV", Coefs({{kTv_bv, .1}}), kAlternate, none, 0},
      {kFilterV, "V", Coefs({{kTv_bv, .1}}), kAavso, bv, 26},
      {kFilterV, "V", Coefs({{kTv_bv, .1}}), kAlternate, bv, 0},
      {kFilterV, "V", Coefs({{kTv_bv, .1}}), kAavso, none, 0},
      {kFilterR, "VR", all, kAutomatic, none, 21},
      {kFilterR, "R", all, kAavso, vr, 29},
      {kFilterR, "RI", all, kAutomatic, none, 0},
      {kFilterI, "VI", all, kAavso, none, 23},
      {kFilterI, "VI", all, kAlternate, none, 24},
      {kFilterI, "VI", all, kClassic, none, 24},
      {kFilterI, "VRI", all, kClassic, none, 18},
      {kFilterV, "BVR", all, kClassic, none, 12},
      {kFilterV, "BVI", all, kAlternate, none, 14},
      {kFilterSG, "UBVRI", all, kAutomatic, none, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindTransformSolver(c.band, Bands(c.bands), c.coefs, c.method, c.header), c.solver)
        << "band " << c.band << " " << c.bands << " method " << c.method;
  }
}

// The iterated solvers reach the fixed point of their equations: numpy solves the same equations
// written as one linear system.
TEST(TransformSolverTest, IteratedSolversReachTheLinearSystemsSolution) {
  const double m[5] = {15.32, 14.71, 13.95, 13.52, 13.08};
  const double k[5] = {-7.91, -8.62, -9.35, -9.71, -10.02};
  const double K[5] = {12.44, 12.10, 11.52, 11.19, 10.85};
  // The names serve the script and the indices serve the solver, so both sides get the same values
  // from one list.
  const std::vector<std::pair<const char*, std::pair<int, double>>> named = {
      {"Tu_ub", {kTu_ub, 0.082}}, {"Tb_bv", {kTb_bv, -0.061}}, {"Tv_bv", {kTv_bv, 0.043}}, {"Tr_vi", {kTr_vi, -0.052}},
      {"Ti_vi", {kTi_vi, 0.037}}, {"Tub", {kTub, 1.09}},        {"Tbv", {kTbv, 1.12}},     {"Tvr", {kTvr, 0.95}},
      {"Tri", {kTri, 1.04}}};
  std::vector<std::pair<int, double>> values;
  std::vector<std::string> args;
  for (const auto& [name, iv] : named) {
    values.push_back(iv);
    // to_string writes six decimals, which loses nothing from coefficients of at most three.
    args.push_back(std::string(name) + "=" + std::to_string(iv.second));
  }
  const auto coefs = Coefs(values);
  for (int solver : {1, 2, 7, 19}) {
    Field field;
    for (int b = 0; b < 5; ++b) field.Set(b, m[b], k[b], K[b]);
    // The script's arguments are the solver number, then m, k and K for each of the five bands,
    // then the name=value coefficients.
    std::vector<std::string> a = {std::to_string(solver)};
    for (int b = 0; b < 5; ++b) {
      for (double v : {m[b], k[b], K[b]}) {
        char text[32];
        std::snprintf(text, sizeof text, "%.6f", v);
        a.push_back(text);
      }
    }
    a.insert(a.end(), args.begin(), args.end());
    const auto ref = testsupport::RunPythonScript(testsupport::FixtureDir() / "transforms" / "solve_transform_system.py", a);
    ASSERT_EQ(ref.exitStatus, 0) << ref.out << ref.err;
    const auto expected = testsupport::NumbersOf(ref.out);
    ASSERT_EQ(expected.size(), 5u);
    const unsigned mask = TransformSolverBands(solver);
    for (int target = 0; target < 5; ++target) {
      // Bit b of the mask stands for band b; bands outside the solver's set have no result to
      // compare.
      if (!(mask & (1u << target))) continue;
      StatusLines status;
      // Solving writes into this copy. The observations behind field.bands keep their input
      // values, so each target starts from the same data.
      TRANSFORM_OBS obs = field.obs[target];
      const auto outcome = RunTransformSolver(solver, obs, field.bands, coefs, {}, field.Lookup(), status.Fn());
      ASSERT_TRUE(outcome.solved);
      EXPECT_TRUE(outcome.converged);
      // A single pass would mean that the iteration under test was not exercised.
      EXPECT_GT(outcome.passes, 1);
      EXPECT_EQ(obs.transformed, 1);
      EXPECT_NEAR(obs.result, expected[target], 1e-4) << "solver " << solver << " band " << target;
      EXPECT_TRUE(status.lines.empty());
    }
  }
}

// A synthetic photometric system: instrumental = standard + zero point + colour term × colour.
// The AAVSO and the alternate solver of each pair recover the injected standard magnitudes.
TEST(TransformSolverTest, PairSolversRecoverInjectedStandardMagnitudes) {
  // Index 0 is U, which no pair uses, so it is left at zero in all four arrays.
  const double target[5] = {0, 14.20, 13.50, 13.10, 12.70};
  const double compStd[5] = {0, 12.90, 12.30, 11.95, 11.60};
  const double zero[5] = {0, -21.3, -21.9, -22.2, -21.7};
  const double eps[5] = {0, 0.071, -0.034, 0.052, -0.028};
  struct Pair {
    int x, y;
    int aavso, alternate;
    // Coefficient indices for the first band, the second band and the colour; -1 means that the
    // second band's coefficient is left out.
    int tx, ty, txy;
  };
  const Pair pairs[] = {
      {kFilterB, kFilterV, 19, 20, kTb_bv, kTv_bv, kTbv},
      {kFilterV, kFilterR, 21, 22, kTv_vr, kTr_vr, kTvr},
      {kFilterV, kFilterI, 23, 24, kTv_vi, -1, kTvi},
  };
  for (const Pair& p : pairs) {
    const double colourT = target[p.x] - target[p.y];
    const double colourC = compStd[p.x] - compStd[p.y];
    Field field;
    for (int b : {p.x, p.y}) {
      const double instT = target[b] + zero[b] + eps[b] * colourT;
      const double instC = compStd[b] + zero[b] + eps[b] * colourC;
      // The zero point cancels in the difference. For B the target colour is 0.70 and the star's
      // 0.60, so m = 14.20 + 0.071 * 0.10 = 14.2071, and the solver has to remove the 0.0071.
      field.Set(b, instT - instC + compStd[b], instC, compStd[b]);
    }
    // The band coefficient is the negated colour term. The instrumental colour difference is
    // stretched by 1 + eps[x] - eps[y], for B-V 1.105, so the colour coefficient is its
    // reciprocal, about 0.905.
    std::vector<std::pair<int, double>> values = {{p.tx, -eps[p.x]}, {p.txy, 1.0 / (1.0 + eps[p.x] - eps[p.y])}};
    if (p.ty >= 0) values.push_back({p.ty, -eps[p.y]});
    const auto coefs = Coefs(values);
    for (int solver : {p.aavso, p.alternate}) {
      for (int band : {p.x, p.y}) {
        StatusLines status;
        TRANSFORM_OBS obs = field.obs[band];
        const auto outcome = RunTransformSolver(solver, obs, field.bands, coefs, {}, field.Lookup(), status.Fn());
        ASSERT_TRUE(outcome.solved);
        EXPECT_NEAR(obs.result, target[band], 1e-4) << "solver " << solver << " band " << band;
      }
    }
  }
}

// With zero coefficients the correction vanishes, so the first pass returns the starting values
// and the iteration can stop at once.
TEST(TransformSolverTest, ZeroCoefficientsConvergeInTheFirstPass) {
  Field field;
  field.Set(kFilterB, 14.71, -8.6, 12.1);
  field.Set(kFilterV, 13.95, -9.3, 11.5);
  StatusLines status;
  TRANSFORM_OBS obs = field.obs[kFilterB];
  const auto outcome =
      RunTransformSolver(19, obs, field.bands, Coefs({{kTb_bv, 0}, {kTv_bv, 0}}), {}, field.Lookup(), status.Fn());
  EXPECT_EQ(outcome.passes, 1);
  EXPECT_DOUBLE_EQ(outcome.values[kFilterB], 14.71);
  EXPECT_DOUBLE_EQ(outcome.values[kFilterV], 13.95);
}

TEST(TransformSolverTest, DivergenceWritesOneMessageAndKeepsThe20thPass) {
  Field field;
  field.Set(kFilterB, 14.71, -8.6, 12.1);
  field.Set(kFilterV, 13.95, -9.3, 11.5);
  // With Tb_bv = 2 the B equation doubles the colour error each pass.
  const auto coefs = Coefs({{kTb_bv, 2.0}, {kTv_bv, 0.0}});
  StatusLines status;
  TRANSFORM_OBS obs = field.obs[kFilterB];
  // Set apart from the Field's dates, so the message is seen to take its date from the target
  // observation.
  obs.date = 2460001.25;
  const auto outcome = RunTransformSolver(19, obs, field.bands, coefs, {}, field.Lookup(), status.Fn());
  EXPECT_EQ(outcome.passes, 20);
  EXPECT_FALSE(outcome.converged);
  ASSERT_EQ(status.lines.size(), 1u);
  EXPECT_EQ(status.lines[0], "Unable to reach convergence for observation with date [2460001.250000]");
  // B_n − V = 2·(B_{n−1} − V − Kbv) + mB − V: iterate by hand for 20 passes.
  double B = 14.71;
  // Kbv is 12.1 - 11.5. V does not move because Tv_bv is 0.
  const double V = 13.95, Kbv = 0.6;
  // B starts 0.16 off in colour, so it goes from 14.71 to 15.03 and then 15.67; the steps of 0.32
  // and 0.64 keep doubling.
  for (int i = 0; i < 20; ++i) B = 14.71 + 2.0 * ((B - V) - Kbv);
  EXPECT_DOUBLE_EQ(obs.result, B);
  // A result that did not converge is still stored and marked as transformed; converged is the
  // sign that tells them apart.
  EXPECT_EQ(obs.transformed, 1);
}

TEST(TransformSolverTest, MissingComparisonStarOfAPartnerLeavesTheTargetUntransformed) {
  Field field;
  field.Set(kFilterB, 14.71, -8.6, 12.1);
  field.Set(kFilterV, 13.95, -9.3, 11.5);
  StatusLines status;
  // The target is V, whose own star is found; the lookup fails for its partner B.
  TRANSFORM_OBS obs = field.obs[kFilterV];
  const auto outcome = RunTransformSolver(
      19, obs, field.bands, Coefs({{kTb_bv, .1}, {kTv_bv, .1}}), {},
      [](const TRANSFORM_OBS& o, const VSP_CHART_STAR** c, const VSP_CHART_STAR** k) {
        // Static, so the pointer handed out stays valid after the lookup returns.
        static VSP_CHART_STAR star{};
        *c = o.band == kFilterB ? nullptr : &star;
        *k = nullptr;
        return o.band != kFilterB;
      },
      status.Fn());
  EXPECT_FALSE(outcome.solved);
  EXPECT_EQ(obs.transformed, 0);
}

TEST(TransformSolverTest, SingleBandSolverUsesTheHeaderColourAndTheOneComparisonStar) {
  Field field;
  field.Set(kFilterV, 13.95, -9.3, 11.5);
  field.comp[kFilterV].magnitude[kFilterB] = 12.2;  // the same star's B: Kbv = 0.7
  TRANSFORM_HEADER_VALUES header{};
  header.bv = 0.9;
  header.hasBv = 1;
  StatusLines status;
  TRANSFORM_OBS obs = field.obs[kFilterV];
  // The partner bands are null. This solver takes the target colour from the header and the star's
  // colour from the two magnitudes of the V comparison star.
  RunTransformSolver(26, obs, {nullptr, nullptr, &obs, nullptr, nullptr}, Coefs({{kTv_bv, -0.05}}), header,
                     field.Lookup(), status.Fn());
  // The correction is -0.05 * 0.2 = -0.01, giving 13.94.
  EXPECT_NEAR(obs.result, 13.95 - 0.05 * (0.9 - 0.7), 1e-12);
}
