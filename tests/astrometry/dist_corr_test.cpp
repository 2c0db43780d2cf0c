// The distortion-correction grid: degenerate and constant models, agreement with scipy's
// thin-plate-spline interpolator, quadtree splitting and the grid's size, look-up and level.
#include "astrometry/dist_corr.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The tests work in the plane: z is 0 for both sides of a pair and for query points.
Eigen::Vector3d P(double x, double y) { return {x, y, 0.0}; }

// Four pairs that agree on a shift of (5, -4) still give no correction. The zeros are compared
// exactly, without a tolerance, so a small fitted residue would fail too.
TEST(DistCorr, FourPairsGiveAZeroGrid) {
  DistCorr dc;
  dc.Init();
  dc.SetImageSize(320, 256);
  for (const auto& [x, y] : {std::pair{10.0, 20.0}, {200.0, 40.0}, {90.0, 150.0}, {300.0, 230.0}}) {
    // The target goes first and the source second. The grid is looked up at source positions and
    // holds target minus source, so swapping the arguments would flip the sign of the correction.
    dc.AddPair(P(x + 5, y - 4), P(x, y));
  }
  dc.Split();
  dc.Fit();
  dc.BuildGrid(false, 32);
  int cols = 0, rows = 0, step = 0;
  dc.GetGridSize(&cols, &rows, &step);
  // One node stands for each whole 32-pixel step: 320 / 32 = 10 columns by 256 / 32 = 8 rows.
  ASSERT_EQ(cols * rows, 80);
  for (int k = 0; k < cols * rows; ++k) ASSERT_TRUE(dc.Dx()[k] == 0.0f && dc.Dy()[k] == 0.0f) << k;
}

TEST(DistCorr, ConstantShiftGivesAConstantGrid) {
  DistCorr dc;
  dc.Init();
  dc.SetImageSize(1000, 700);
  for (int k = 0; k < 10; ++k) {
    // The factor 263 modulo 620 scatters y while x advances evenly: k = 2 gives (254, 566) and k =
    // 3 gives (351, 209). The sources must not lie on one line, as a plane could not then be fixed
    // through them.
    const Eigen::Vector3d s = P(60 + 97.0 * k, 40 + (k * 263) % 620);
    dc.AddPair(s + P(3, -2), s);
  }
  dc.Split();
  dc.Fit();
  // Both grids come from the one Fit, so BuildGrid must leave the fitted model as it was. With
  // negate set, the shift (3, -2) is stored as (-3, 2).
  for (bool negate : {false, true}) {
    dc.BuildGrid(negate, 32);
    const float sign = negate ? -1.0f : 1.0f;
    // 1000 / 32 and 700 / 32 are cut to 31 and 21, so the partial cells at the right and bottom
    // edges get no node of their own.
    for (int k = 0; k < 31 * 21; ++k) {
      ASSERT_NEAR(dc.Dx()[k], sign * 3.0f, 1e-5) << k;
      ASSERT_NEAR(dc.Dy()[k], sign * -2.0f, 1e-5) << k;
    }
  }
}

// Reference: scipy.interpolate.RBFInterpolator(src, tgt, kernel='thin_plate_spline', degree=1).
TEST(DistCorr, LeafAgreesWithScipyThinPlateSpline) {
  const double src[12][2] = {{127.08425042926193, 263.12945593648976}, {771.1470186857572, 573.945832457931},
                             {134.71577801635925, 439.81424621282645}, {481.1461683267506, 193.7650231733707},
                             {711.119436268293, 152.30481792926307},   {402.10537144609583, 515.0661643592273},
                             {437.56521837276, 578.1187142943267},     {714.0540085629442, 910.6405293524887},
                             {305.7810473739123, 633.6924863718425},   {676.5943970031399, 313.4486741112384},
                             {51.34107515795255, 926.1142472897715},   {318.5611007151881, 332.5874018309031}};
  const double tgt[12][2] = {{130.08178458808592, 261.5567784023007}, {772.7112850815541, 572.4520755153342},
                             {136.39960468979382, 438.21033071171036}, {481.988561025597, 192.51425005280507},
                             {713.0034950395445, 150.58208193254387}, {401.7656593169994, 513.8236583486488},
                             {437.7830759977093, 576.9185582634908},  {714.3311966369877, 908.9264117173271},
                             {307.2228232829916, 632.0912848033249},  {676.8835183681133, 311.6573338877594},
                             {54.60562986081477, 924.837109290231},   {318.6935596621182, 331.03915739957927}};
  // Three of the queries are centres of 32-pixel cells, for example 880 = 27 * 32 + 16 and 656 =
  // 20 * 32 + 16; (500, 300) lies off the centres.
  const double query[4][2] = {{16, 16}, {500, 300}, {880, 656}, {272, 560}};
  const double expected[4][2] = {{21.505369097059674, 14.6397610662043},
                                 {499.8446790526235, 298.62156544564914},
                                 {881.6006068721008, 654.3409106641687},
                                 {272.9729178976612, 558.4246824275243}};
  DistCorr dc;
  dc.Init();
  dc.SetImageSize(1000, 1000);
  for (int k = 0; k < 12; ++k) dc.AddPair(P(tgt[k][0], tgt[k][1]), P(src[k][0], src[k][1]));
  dc.Split();
  dc.Fit();
  for (int k = 0; k < 4; ++k) {
    // Evaluate returns the mapped position and not the shift: (16, 16) goes to about (21.505,
    // 14.640).
    const Eigen::Vector3d v = dc.Evaluate(P(query[k][0], query[k][1]));
    EXPECT_NEAR(v.x(), expected[k][0], 1e-6) << k;
    EXPECT_NEAR(v.y(), expected[k][1], 1e-6) << k;
  }
  // The grid holds the model minus the cell centre: node (0, 0) is the first query.
  dc.BuildGrid(false, 32);
  float dx = 0, dy = 0;
  dc.Lookup(0, 0, &dx, &dy);
  // The expected shift is 21.505 - 16 = 5.505 in x and 14.640 - 16 = -1.360 in y. The tolerance is
  // wider than for Evaluate because the grid stores floats.
  EXPECT_NEAR(dx, expected[0][0] - 16, 1e-4);
  EXPECT_NEAR(dy, expected[0][1] - 16, 1e-4);
}

// 2,000 pairs on an even 4,096-pixel lattice: four 2,048-pixel cells of 500, then sixteen
// 1,024-pixel leaves of 125 pairs.
TEST(DistCorr, QuadtreeSplitsWhereEnoughPairsLie) {
  DistCorr dc;
  dc.Init();
  dc.SetImageSize(4096, 4096);
  for (int i = 0; i < 20; ++i) {
    for (int j = 0; j < 100; ++j) {
      // The half steps keep points off the split lines: x = 2048 would need i = 9.5 and y = 1024
      // would need j = 24.5. The counts therefore do not depend on which side a boundary point is
      // given to.
      const Eigen::Vector3d s = P((i + 0.5) * 4096 / 20, (j + 0.5) * 4096 / 100);
      // Source and target are the same because only the positions decide the split; no model is
      // fitted here.
      dc.AddPair(s, s);
    }
  }
  dc.Split();
  const TPS_CELL& root = dc.Root();
  ASSERT_TRUE(root.children);
  for (int k = 0; k < 4; ++k) {
    const TPS_CELL& child = root.children[k];
    EXPECT_EQ(child.sources.size(), 500u) << k;
    EXPECT_EQ(child.x1 - child.x0, 2048);
    ASSERT_TRUE(child.children);
    for (int m = 0; m < 4; ++m) {
      // Each leaf holds 5 columns by 25 rows of the lattice, 125 pairs, and is not divided
      // further.
      EXPECT_EQ(child.children[m].sources.size(), 125u);
      EXPECT_FALSE(child.children[m].children);
    }
  }
  EXPECT_EQ(root.children[0].x0, 2048);  // quadrant 0: right half, upper rows
  EXPECT_EQ(root.children[0].y1, 2048);
}

TEST(DistCorr, GridSizeLookupAndLevel) {
  DistCorr dc;
  dc.Init();
  dc.SetImageSize(1000, 700);
  // No pairs were added and Split was not called; Fit and BuildGrid must still give a grid of the
  // full size.
  dc.Fit();
  dc.BuildGrid(false, 32);
  int cols = 0, rows = 0, step = 0;
  dc.GetGridSize(&cols, &rows, &step);
  EXPECT_EQ(cols, 31);
  EXPECT_EQ(rows, 21);
  EXPECT_EQ(step, 32);
  // Known values are written straight into the grid, so the look-up is checked apart from any
  // fitted model.
  auto* dx = const_cast<float*>(dc.Dx());
  for (int k = 0; k < cols * rows; ++k) dx[k] = 0;
  dx[cols * rows - 1] = -7.0f;
  float ox = 0, oy = 0;
  // 999 / 32 = 31 and 699 / 32 = 21 are each one past the last column, 30, and the last row, 20.
  // Lookup has to clamp them to the last node, the one holding -7.
  dc.Lookup(999, 699, &ox, &oy);
  EXPECT_EQ(ox, -7.0f);
  // ox still holds -7 from the call before, so a look-up that left its output untouched outside
  // the image would fail here.
  dc.Lookup(-50, -50, &ox, &oy);
  EXPECT_EQ(ox, 0.0f);
}

TEST(DistCorr, NinetyPercentLevel) {
  DistCorr dc;
  dc.Init();
  dc.SetImageSize(320, 320);  // 10 x 10 nodes at step 32
  dc.Fit();
  dc.BuildGrid(false, 32);
  auto* dx = const_cast<float*>(dc.Dx());
  // The signs alternate while the magnitudes run from 0 to 99, so the 90 percent level is 90 only
  // if it is taken over absolute values. Sorting the signed values would put 81 at index 90.
  for (int k = 0; k < 100; ++k) dx[k] = static_cast<float>(k % 2 ? k : -k);
  EXPECT_EQ(dc.CorrectionMagnitude90(), 90.0);
}

}  // namespace
