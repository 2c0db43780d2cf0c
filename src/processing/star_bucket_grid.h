// Square cells over a star list, so that the aligner pairs stars by looking only at the 3 x 3
// cells around a star: every star gets a signature of the offsets to its nearest neighbours, and
// a query matches the first star of the block whose signature agrees (or which lies within 2
// pixels of the query's predicted position). The grid refers to the stars, it does not own them.
#pragma once

#include <vector>

#include "astrometry/extracted_star.h"

class StarBucketGrid {
 public:
  StarBucketGrid() = default;
  StarBucketGrid(const StarBucketGrid&) = delete;
  StarBucketGrid& operator=(const StarBucketGrid&) = delete;

  // Sizes the grid (width / cellSize + 1 columns, height / cellSize + 1 rows), files every star
  // by its grid position and computes every star's signature. The list must outlive the grid.
  void Build(ExtractedStarList& stars, int width, int height, int cellSize);
  // Fills the 12 signature slots of `star` from the grid: offsets (times 30) to the nearest stars
  // at 5 pixels or more in its 3 x 3 block of cells.
  void ComputeSignature(EXTRACTED_STAR& star);
  // The refined position of the first star of the query's 3 x 3 block that matches it.
  bool FindMatch(bool usePredicted, const EXTRACTED_STAR& query, double* x, double* y) const;
  // Drops the cells (not the stars).
  void Release();

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  int CellOf(double x, double y) const;

 private:
  template <typename Visit>
  void VisitBlock(int cell, Visit&& visit) const;

  int cellSize_ = 0;
  int rows_ = 0;
  int columns_ = 0;
  std::vector<std::vector<EXTRACTED_STAR*>> cells_;
};
