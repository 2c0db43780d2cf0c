// The share table of a distributed search and the trial rates each node takes with it.
#include <gtest/gtest.h>

#include <vector>

#include "cluster/node_shares.h"
#include "tracking/motion_rate_grid.h"

namespace {

TEST(NodeShares, TableOfCoefficients) {
  struct Case {
    std::vector<double> coefficients;
    std::vector<uint16_t> shares;
  };
  // Shares are ten-thousandths of the coefficient sum, cut to whole numbers, so a table may add up
  // to less than 10000: three equal nodes get 3333 each. In the last row 0.01 / 199998.01 gives
  // about 0.0005, cut to 0, and 4999.9997 is cut to 4999.
  const Case cases[] = {
      {{1, 1, 2}, {2500, 2500, 5000}},
      {{1}, {10000}},
      {{1, 1, 1}, {3333, 3333, 3333}},
      {{0.01, 99999, 99999}, {0, 4999, 4999}},
  };
  for (const Case& c : cases) {
    const auto table = ComputeNodeShares(c.coefficients);
    ASSERT_TRUE(table.has_value());
    for (size_t k = 0; k < c.shares.size(); ++k) EXPECT_EQ((*table)[k], c.shares[k]) << k;
    // Entries past the given nodes must be zero.
    for (size_t k = c.shares.size(); k < table->size(); ++k) EXPECT_EQ((*table)[k], 0) << k;
  }
}

TEST(NodeShares, RefusedRowsAndCoefficients) {
  // 100 nodes is the largest table accepted; one more is refused.
  EXPECT_TRUE(ComputeNodeShares(std::vector<double>(100, 1.0)).has_value());
  EXPECT_FALSE(ComputeNodeShares(std::vector<double>(101, 1.0)).has_value());
  EXPECT_FALSE(ComputeNodeShares({}).has_value());
  EXPECT_FALSE(ComputeNodeShares(std::vector<double>{1.0, 0.0}).has_value());
  EXPECT_FALSE(ComputeNodeShares(std::vector<double>{1.0, -2.0}).has_value());
  // NaN compares false with any number, so a test for "zero or less" alone would let it through.
  EXPECT_FALSE(ComputeNodeShares(std::vector<double>{1.0, std::numeric_limits<double>::quiet_NaN()}).has_value());
}

std::vector<double> NodeRatesOf(const std::vector<double>& all, int node, int count, const NodeShareTable& table) {
  std::vector<double> share;
  SelectClusterShare(all, share, node, count, table);
  return share;
}

TEST(NodeShares, TenRatesOnThreeNodes) {
  const auto table = ComputeNodeShares(std::vector<double>{1, 1, 2});
  ASSERT_TRUE(table.has_value());
  const std::vector<double> rates{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  // The rates are dealt in steps of the node count: 0 3 6 9, then 1 4 7, then 2 5 8. That sequence
  // is cut into runs: 2500 of 10000 is 2.5 of ten rates, cut to 2 for nodes 0 and 1, and the last
  // node takes the remaining 6.
  EXPECT_EQ(NodeRatesOf(rates, 0, 3, *table), (std::vector<double>{0, 3}));
  EXPECT_EQ(NodeRatesOf(rates, 1, 3, *table), (std::vector<double>{6, 9}));
  EXPECT_EQ(NodeRatesOf(rates, 2, 3, *table), (std::vector<double>{1, 4, 7, 2, 5, 8}));
}

TEST(NodeShares, ShareThatTruncatesToZeroStillGetsOneRate) {
  const auto table = ComputeNodeShares(std::vector<double>{0.01, 99999, 99999});
  ASSERT_TRUE(table.has_value());
  ASSERT_EQ((*table)[0], 0);
  const std::vector<double> rates{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  EXPECT_EQ(NodeRatesOf(rates, 0, 3, *table), (std::vector<double>{0}));
  std::vector<double> all;
  for (int k = 0; k < 3; ++k) {
    const auto part = NodeRatesOf(rates, k, 3, *table);
    all.insert(all.end(), part.begin(), part.end());
  }
  // The parts come in stepped order, so they are sorted before the comparison. Equality then shows
  // that no rate is lost or given to two nodes.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, rates);
}

}  // namespace
