// What the residual graph reads from the image-statistics report: one row per measured star with
// its pixel position, its larger residual and its measurement figure. The report's logic object
// implements it; main thread.
#pragma once

#include <cstdint>
#include <vector>

struct GraphResidualRow {
  double x = 0;            // pixel position in the reference image
  double y = 0;
  double maxResidual = 0;  // max(|dRA cos Dec|, |dDec|), arcseconds
  double figure = 0;       // measurement figure; rows below 1.5 do not count
};

class GraphResidualSource {
 public:
  virtual ~GraphResidualSource() = default;
  // The report's rows as they stand.
  virtual void GetResidualRows(std::vector<GraphResidualRow>* rows) const = 0;
  // Changes whenever the rows change, so that the graph redraws only then.
  virtual uint64_t GetResidualRowsRevision() const = 0;
};
