// The share table of a distributed search.
#include "cluster/node_shares.h"

#include <cmath>

// Checks and sums the coefficients, then writes each one's portion of the sum into a zeroed table.
std::optional<NodeShareTable> ComputeNodeShares(std::span<const double> coefficients) {
  if (coefficients.empty() || coefficients.size() > kMaxClusterNodes) return std::nullopt;
  double sum = 0.0;
  for (double c : coefficients) {
    if (!std::isfinite(c) || c <= 0.0) return std::nullopt;
    sum += c;
  }
  NodeShareTable table{};
  for (size_t k = 0; k < coefficients.size(); ++k) {
    // Truncation can leave the total below 10000: coefficients 1, 1, 1 give 3333 each, 9999 in
    // all.
    table[k] = static_cast<uint16_t>(coefficients[k] / sum * 10000.0);
  }
  return table;
}
