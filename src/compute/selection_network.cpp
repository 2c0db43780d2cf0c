// Odd-even merge sorting networks for any input count, pruned to the positions a kernel reads.
#include "compute/selection_network.h"

#include <algorithm>

#include "compute/stack_chunk.h"

namespace {

// Batcher's odd-even merge sort for n inputs. Steps whose upper wire would lie past the end are
// dropped, which is the network for n padded with values above every input.
std::vector<std::pair<int, int>> OddEvenMergeSteps(int n) {
  std::vector<std::pair<int, int>> steps;
  for (int p = 1; p < n; p <<= 1) {
    for (int k = p; k >= 1; k >>= 1) {
      for (int j = k % p; j + k < n; j += 2 * k) {
        for (int i = 0; i < std::min(k, n - j - k); ++i) {
          if ((i + j) / (2 * p) == (i + j + k) / (2 * p)) steps.emplace_back(i + j, i + j + k);
        }
      }
    }
  }
  return steps;
}

}  // namespace

SelectionNetwork::SelectionNetwork(int inputs, const std::vector<int>& positions) : inputs_(std::max(inputs, 0)) {
  const std::vector<std::pair<int, int>> all = OddEvenMergeSteps(inputs_);
  // Walk backwards: a step is needed when a wire it writes is read later by a needed step or is a
  // wanted position; then both of its inputs are needed.
  std::vector<char> needed(static_cast<size_t>(inputs_), 0);
  for (int p : positions) {
    if (p >= 0 && p < inputs_) needed[static_cast<size_t>(p)] = 1;
  }
  std::vector<std::pair<int, int>> kept;
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    const auto a = static_cast<size_t>(it->first), b = static_cast<size_t>(it->second);
    if (!needed[a] && !needed[b]) continue;
    needed[a] = needed[b] = 1;
    kept.push_back(*it);
  }
  steps_.assign(kept.rbegin(), kept.rend());
}

SelectionNetwork SelectionNetwork::Sorting(int inputs) { return Prefix(inputs, inputs - 1); }

SelectionNetwork SelectionNetwork::Prefix(int inputs, int last) {
  std::vector<int> positions;
  for (int p = 0; p <= last && p < inputs; ++p) positions.push_back(p);
  return SelectionNetwork(inputs, positions);
}

NORVEX_VECTOR_CLONES void SelectionNetwork::Apply(uint16_t* rows, int stride, int columns) const {
  for (const auto& [a, b] : steps_) {
    uint16_t* __restrict lo = rows + static_cast<size_t>(a) * static_cast<size_t>(stride);
    uint16_t* __restrict hi = rows + static_cast<size_t>(b) * static_cast<size_t>(stride);
    if (columns == kStackChunk) {
      MinMaxBlock(lo, hi);
    } else {
      MinMaxRows(lo, hi, columns);
    }
  }
}
