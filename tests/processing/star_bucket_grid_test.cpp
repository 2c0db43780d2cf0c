// The star bucket grid: cell layout, signatures and both matching passes.
#include "processing/star_bucket_grid.h"

#include <gtest/gtest.h>

#include <vector>

#include "processing/align_star_fields.h"

namespace {

EXTRACTED_STAR Star(double gx, double gy) {
  EXTRACTED_STAR s{};
  align_star::GridX(s) = gx;
  align_star::GridY(s) = gy;
  s.x = gx + 0.25;  // refined position, told apart from the grid position
  s.y = gy - 0.25;
  return s;
}

// A star at (cx, cy) with neighbours at the given offsets.
void AddCluster(ExtractedStarList& stars, double cx, double cy, const std::vector<std::pair<double, double>>& offsets) {
  stars.push_back(Star(cx, cy));
  for (const auto& [dx, dy] : offsets) stars.push_back(Star(cx + dx, cy + dy));
}

TEST(StarBucketGrid, CellLayoutAndClampedFiling) {
  ExtractedStarList stars = {Star(-40, -3), Star(1200, 900)};
  StarBucketGrid grid;
  grid.Build(stars, 1000, 700, 128);
  EXPECT_EQ(grid.Columns(), 8);
  EXPECT_EQ(grid.Rows(), 6);
  EXPECT_EQ(grid.CellOf(-40, -3), 0);
  EXPECT_EQ(grid.CellOf(1200, 900), 47);
  EXPECT_EQ(grid.CellOf(130, 260), 1 + 2 * 8);
  EXTRACTED_STAR query = Star(0, 0);
  align_star::CorrectedX(query) = -41;
  align_star::CorrectedY(query) = -2;
  double x = 0, y = 0;
  ASSERT_TRUE(grid.FindMatch(true, query, &x, &y));
  EXPECT_DOUBLE_EQ(x, -39.75);
  EXPECT_DOUBLE_EQ(y, -3.25);
}

TEST(StarBucketGrid, SignatureSkipsCloseStarsAndKeepsEmptySlots) {
  ExtractedStarList stars;
  AddCluster(stars, 200, 200, {{3, 0}, {10, 0}, {0, -7.51}, {-20, 20}});
  StarBucketGrid grid;
  grid.Build(stars, 1000, 700, 128);
  const align_star::Signature sig = align_star::GetSignature(stars[0]);
  const int16_t dx[] = {0, 300, -600, 0}, dy[] = {-225, 0, 600, 0};  // nearest first; -7.51 x 30 rounds to -225
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(sig.dx[k], dx[k]) << k;
    EXPECT_EQ(sig.dy[k], dy[k]) << k;
  }
  for (int k = 3; k < align_star::kSignatureSlots; ++k) EXPECT_TRUE(sig.dx[k] == 0 && sig.dy[k] == 0) << k;
}

// The query's neighbours agree with the candidate's in `agreeing` offsets (within half a pixel).
bool MatchesWithAgreeingPairs(int agreeing) {
  const std::vector<std::pair<double, double>> reference = {{20, 0}, {0, 25}, {-30, 5}, {12, -40}};
  ExtractedStarList refStars;
  AddCluster(refStars, 300, 300, reference);
  StarBucketGrid grid;
  grid.Build(refStars, 1000, 700, 128);
  std::vector<std::pair<double, double>> image;
  for (int k = 0; k < 4; ++k) {
    auto [dx, dy] = reference[k];
    image.emplace_back(k < agreeing ? dx + 0.4 : dx + 9, dy - 0.3);
  }
  ExtractedStarList imageStars;
  AddCluster(imageStars, 300, 300, image);
  StarBucketGrid imageGrid;
  imageGrid.Build(imageStars, 1000, 700, 128);
  return grid.FindMatch(false, imageStars[0], nullptr, nullptr);
}

TEST(StarBucketGrid, SignatureMatchNeedsThreeAgreeingPairs) {
  EXPECT_FALSE(MatchesWithAgreeingPairs(2));
  EXPECT_TRUE(MatchesWithAgreeingPairs(3));
}

TEST(StarBucketGrid, PredictedPositionWithinTwoPixels) {
  ExtractedStarList stars = {Star(500, 300)};
  StarBucketGrid grid;
  grid.Build(stars, 1000, 700, 128);
  const struct {
    double px, py;
    bool match;
  } cases[] = {{502.0, 300.0, true}, {502.01, 300.0, false}, {500.0, 298.0, true}};
  for (const auto& c : cases) {
    // The grid position picks the cell: far cells would not hold the star.
    EXTRACTED_STAR query = Star(505, 305);
    align_star::CorrectedX(query) = c.px;
    align_star::CorrectedY(query) = c.py;
    EXPECT_EQ(grid.FindMatch(true, query, nullptr, nullptr), c.match) << c.px << ", " << c.py;
  }
  EXTRACTED_STAR far = Star(900, 650);
  align_star::CorrectedX(far) = 500;
  align_star::CorrectedY(far) = 300;
  EXPECT_FALSE(grid.FindMatch(true, far, nullptr, nullptr));
}

// Two candidates pass; the first in visiting order (columns outer, then rows) wins, not the
// nearer one.
TEST(StarBucketGrid, FirstCandidateInVisitingOrderWins) {
  ExtractedStarList stars = {Star(257.0, 257.0), Star(255.5, 255.5)};  // cells (2, 2) and (1, 1)
  StarBucketGrid grid;
  grid.Build(stars, 1000, 700, 128);
  EXTRACTED_STAR query = Star(256, 256);
  align_star::CorrectedX(query) = 256.9;
  align_star::CorrectedY(query) = 256.9;
  double x = 0;
  ASSERT_TRUE(grid.FindMatch(true, query, &x, nullptr));
  EXPECT_DOUBLE_EQ(x, 255.75);
}

TEST(StarBucketGrid, EmptyListNeverMatches) {
  ExtractedStarList none;
  StarBucketGrid grid;
  grid.Build(none, 1000, 700, 128);
  EXPECT_EQ(grid.Columns(), 8);
  EXTRACTED_STAR query = Star(10, 10);
  EXPECT_FALSE(grid.FindMatch(false, query, nullptr, nullptr));
  EXPECT_FALSE(grid.FindMatch(true, query, nullptr, nullptr));
}

}  // namespace
