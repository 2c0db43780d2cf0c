// Least-squares systems and matrix inversion, checked against Eigen.
#include "astrometry/lsq_system.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cstring>
#include <random>
#include <vector>

namespace {

TEST(LsqSystem, InversesMatchEigen) {
  std::mt19937 generator(3);
  std::uniform_real_distribution<double> value(-5, 5);
  // Size 1 is the smallest case, a plain reciprocal.
  for (int n : {1, 2, 5, 9}) {
    Eigen::MatrixXd a(n, n);
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) a(i, j) = value(generator);
    }
    // Eigen stores matrices by column unless told otherwise. The row-major copy gives data() the i
    // * n + j order that the inverters and the comparison below use.
    Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor> rowMajor = a;
    const Eigen::MatrixXd expected = a.inverse();
    for (const auto& inverse : {MatrixInvert(rowMajor.data(), n), MatrixInvertRefined(rowMajor.data(), n)}) {
      ASSERT_EQ(inverse.size(), static_cast<size_t>(n * n));
      for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) EXPECT_NEAR(inverse[static_cast<size_t>(i * n + j)], expected(i, j), 1e-9) << n;
      }
    }
  }
}

TEST(LsqSystem, SingularMatrixHasNoInverse) {
  // The middle column is all zeros, so no row can supply a pivot for it. Failure is reported as an
  // empty vector.
  const double zeroColumn[9] = {1, 0, 2, 3, 0, 4, 5, 0, 6};
  EXPECT_TRUE(MatrixInvert(zeroColumn, 3).empty());
  // The second row is twice the first, so elimination leaves exactly 0 as the last pivot.
  const double dependent[4] = {1, 2, 2, 4};
  EXPECT_TRUE(MatrixInvertRefined(dependent, 2).empty());
}

TEST(LsqSystem, SolvesAQuadraticAndReportsTooFewOrSingular) {
  // y = 2 - 3x + 0.5x² observed exactly at five points.
  auto system = LsqCreate(3);
  ASSERT_NE(system, nullptr);
  for (double x : {-2.0, -1.0, 0.5, 1.0, 3.0}) {
    const double g[3] = {1, x, x * x};
    // For x = -2 the row is {1, -2, 4} and the value 2 + 6 + 2 = 10. The data fit exactly, so the
    // common weight of 2 does not change the solution.
    LsqAddObservation(system.get(), g, 2 - 3 * x + 0.5 * x * x, 2.0);
  }
  double c[3];
  ASSERT_EQ(LsqSolve(*system, c), LSQ_OK);
  EXPECT_NEAR(c[0], 2, 1e-12);
  EXPECT_NEAR(c[1], -3, 1e-12);
  EXPECT_NEAR(c[2], 0.5, 1e-12);

  auto few = LsqCreate(3);
  const double g[3] = {1, 1, 1};
  LsqAddObservation(few.get(), g, 1, 1);
  LsqAddObservation(few.get(), g, 1, 1);
  // The count is tested before the matrix: two equal rows are singular as well, but report too
  // few. With the third row the count suffices and the singular matrix shows.
  EXPECT_EQ(LsqSolve(*few, c), LSQ_TOO_FEW_OBSERVATIONS);
  LsqAddObservation(few.get(), g, 1, 1);
  EXPECT_EQ(LsqSolve(*few, c), LSQ_SINGULAR);
  EXPECT_EQ(LsqCreate(0), nullptr);
}

// The fixed-size system accumulates the same bits as the allocated one, and the stack solve (small n)
// gives the same bits as inverting, refining and multiplying through the allocating helpers.
template <int N>
void ExpectFixedSystemMatchesAllocated(std::mt19937* generator) {
  std::uniform_real_distribution<double> value(-3, 3), weight(0.2, 2.5);
  auto allocated = LsqCreate(N);
  ASSERT_NE(allocated, nullptr);
  LSQ_FIXED_SYSTEM<N> fixed;
  // 3N + 4 random rows are well above the N needed, so the solves below can be required to
  // succeed.
  for (int k = 0; k < 3 * N + 4; ++k) {
    double g[N];
    for (double& v : g) v = value(*generator);
    // Every third observation has weight exactly 1 and the rest fractional ones, so both kinds are
    // mixed in one sum.
    const double r = value(*generator), w = k % 3 == 0 ? 1.0 : weight(*generator);
    LsqAddObservation(allocated.get(), g, r, w);
    LsqAddObservation(&fixed, g, r, w);
  }
  EXPECT_EQ(fixed.observations, allocated->observations);
  // memcmp compares bits, so even a zero of the other sign fails, which EXPECT_EQ on doubles would
  // let through. The sums must therefore be formed in the same order with the same rounding.
  EXPECT_EQ(std::memcmp(fixed.normal, allocated->normal.data(), sizeof fixed.normal), 0) << N;
  EXPECT_EQ(std::memcmp(fixed.rhs, allocated->rhs.data(), sizeof fixed.rhs), 0) << N;

  const std::vector<double> inverse = MatrixInvertRefined(allocated->normal.data(), N);
  ASSERT_EQ(inverse.size(), static_cast<size_t>(N * N));
  double expected[N], solved[N], fromFixed[N];
  // This is the reference result: the refined inverse times the right-hand side, as an N x N by N
  // x 1 product.
  MatrixMultiply(expected, inverse.data(), N, N, allocated->rhs.data(), 1);
  ASSERT_EQ(LsqSolve(*allocated, solved), LSQ_OK);
  ASSERT_EQ(LsqSolve(fixed, fromFixed), LSQ_OK);
  EXPECT_EQ(std::memcmp(solved, expected, sizeof expected), 0) << N;
  EXPECT_EQ(std::memcmp(fromFixed, expected, sizeof expected), 0) << N;
}

TEST(LsqSystem, FixedSystemAndStackSolveMatchAllocatedBitForBit) {
  std::mt19937 generator(11);
  // The generator is shared, so each size continues the random sequence; reordering these calls
  // changes the data they test.
  ExpectFixedSystemMatchesAllocated<1>(&generator);
  ExpectFixedSystemMatchesAllocated<2>(&generator);
  ExpectFixedSystemMatchesAllocated<5>(&generator);
  ExpectFixedSystemMatchesAllocated<8>(&generator);
  ExpectFixedSystemMatchesAllocated<9>(&generator);
}

// Five unknowns, solved the fast way, give the bits of inverting, refining and multiplying through
// the allocating helpers: with row swaps at every step, zero factors that skip a row, negative
// pivots, a badly scaled normal matrix like the star fit's, and a singular one.
TEST(LsqSystem, FiveUnknownsMatchTheHelpersBitForBit) {
  const double rhs[5] = {0.5, -1.25, 3.0, 1e-3, -7.0};
  // Matrices are listed row by row. The first is not symmetric and its first column is zero except
  // in the last row, so the solver may neither assume symmetry nor skip the row swap.
  const std::vector<std::vector<double>> cases = {
      {0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0, 0.5},  // swaps, zero factors
      {1, 2, 3, 4, 5, 2, -7, 1, 0, 3, 3, 1, -9, 2, 1, 4, 0, 2, 11, -6, 5, 3, 1, -6, 13},
      {-4, 1, 0, 0, 2, 1, -5, 1, 0, 0, 0, 1, -6, 1, 0, 0, 0, 1, -7, 1, 2, 0, 0, 1, -8},
      {49, 9.1e3, -2.2, 3.3, 1.4e2, 9.1e3, 2.1e6, -5.5e2, 7.7e2, 3.1e4, -2.2, -5.5e2, 4.1e3, 1.5e-1, -9.9,
       3.3, 7.7e2, 1.5e-1, 3.9e3, 2.2e1, 1.4e2, 3.1e4, -9.9, 2.2e1, 6.6e3},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::vector<double> inverse = MatrixInvertRefined(cases[i].data(), 5);
    ASSERT_EQ(inverse.size(), 25u) << i;
    double expected[5], solved[5];
    MatrixMultiply(expected, inverse.data(), 5, 5, rhs, 1);
    // The two fives are the number of unknowns and the number of observations; the latter only has
    // to be large enough for the solve to proceed.
    ASSERT_EQ(LsqSolveArrays(cases[i].data(), rhs, 5, 5, solved), LSQ_OK) << i;
    EXPECT_EQ(std::memcmp(solved, expected, sizeof expected), 0) << i;
  }
  // Row two is exactly twice row one, and the small integers leave no rounding residue that could
  // pass for a pivot.
  const std::vector<double> singular = {1, 2, 3, 4, 5, 2, 4, 6, 8, 10, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1};
  double solved[5];
  EXPECT_EQ(LsqSolveArrays(singular.data(), rhs, 5, 5, solved), LSQ_SINGULAR);
}

// Unit-weight upper-triangle accumulation, completed below the diagonal, equals the full
// accumulation bit for bit, including signed zeros and values whose products round.
TEST(LsqSystem, UpperTriangleAccumulationMatchesFullAccumulation) {
  std::mt19937 generator(5);
  std::uniform_real_distribution<double> value(-1e3, 1e3);
  LSQ_FIXED_SYSTEM<5> full, upper;
  for (int k = 0; k < 50; ++k) {
    double g[5];
    // Dividing by 3 fills the low bits, so products and sums really round and a different order of
    // operations would show.
    for (double& v : g) v = value(generator) / 3.0;
    // Negative zero is put in for k = 0, 7, 14 and so on, at a position that changes with k.
    if (k % 7 == 0) g[k % 5] = -0.0;
    const double r = value(generator) / 7.0;
    LsqAddObservation(&full, g, r, 1.0);
    LsqAddUnitObservationUpper(&upper, g, r);
  }
  // Must come before the comparison, because the upper accumulation leaves the part below the
  // diagonal unfilled. Copying it across is exact, since g[i] * g[j] and g[j] * g[i] round alike.
  LsqCompleteLower(&upper);
  EXPECT_EQ(upper.observations, full.observations);
  EXPECT_EQ(std::memcmp(upper.normal, full.normal, sizeof full.normal), 0);
  EXPECT_EQ(std::memcmp(upper.rhs, full.rhs, sizeof full.rhs), 0);
}

TEST(LsqSystem, FixedSystemReportsTooFewOrSingular) {
  LSQ_FIXED_SYSTEM<3> few;
  const double g[3] = {1, 1, 1};
  double c[3];
  LsqAddObservation(&few, g, 1, 1);
  LsqAddObservation(&few, g, 1, 1);
  EXPECT_EQ(LsqSolve(few, c), LSQ_TOO_FEW_OBSERVATIONS);
  LsqAddObservation(&few, g, 1, 1);
  EXPECT_EQ(LsqSolve(few, c), LSQ_SINGULAR);
  const double diagonal[4] = {2, 0, 0, 4}, rhs[2] = {1, 1};
  // The matrix itself can be inverted, but one observation for two unknowns is refused on the
  // count alone.
  EXPECT_EQ(LsqSolveArrays(diagonal, rhs, 2, 1, c), LSQ_TOO_FEW_OBSERVATIONS);
  ASSERT_EQ(LsqSolveArrays(diagonal, rhs, 2, 2, c), LSQ_OK);
  // 1/2 and 1/4 are exact in binary, so plain equality is right here.
  EXPECT_EQ(c[0], 0.5);
  EXPECT_EQ(c[1], 0.25);
}

}  // namespace
