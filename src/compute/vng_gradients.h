// The per-pixel steps of variable-number-of-gradients (VNG) interpolation over a 5 x 5
// neighbourhood: values at positions n = (r + 2) * 5 + (c + 2) for row offset r and column
// offset c in -2 .. 2 (12 the centre), each with its colour code (0 red, 1 green, 2 blue).
// Directions in order: 0 north, 1 east, 2 south, 3 west, 4 north-east, 5 south-east,
// 6 north-west, 7 south-west. Inline: the debayer kernels call these for every pixel.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

constexpr int kVngDirections = 8;

namespace vng_detail {

inline double Diff(const double* v, int a, int b) { return std::fabs(v[a] - v[b]); }

// Positions averaged per colour for a chosen direction; -1 ends a template.
using VngTemplate = std::array<int8_t, 7>;
constexpr std::array<VngTemplate, kVngDirections> kGreenTemplates = {{
    {1, 2, 3, 7, 11, 12, 13},
    {7, 9, 12, 13, 14, 17, 19},
    {11, 12, 13, 17, 21, 22, 23},
    {5, 7, 10, 11, 12, 15, 17},
    {3, 7, 8, 9, 13, -1, -1},
    {13, 17, 18, 19, 23, -1, -1},
    {1, 5, 6, 7, 11, -1, -1},
    {11, 15, 16, 17, 21, -1, -1},
}};
constexpr std::array<VngTemplate, kVngDirections> kRedBlueTemplates = {{
    {2, 6, 7, 8, 12, -1, -1},
    {8, 12, 13, 14, 18, -1, -1},
    {12, 16, 17, 18, 22, -1, -1},
    {6, 10, 11, 12, 16, -1, -1},
    {3, 4, 7, 8, 9, 12, 13},
    {12, 13, 17, 18, 19, 23, 24},
    {0, 1, 5, 6, 7, 11, 12},
    {11, 12, 15, 16, 17, 20, 21},
}};

}  // namespace vng_detail

// The eight directional gradients; the diagonals depend on whether the centre is green (1).
inline void VngGradients(const double v[25], int centreColour, double gradients[kVngDirections]) {
  using vng_detail::Diff;
  gradients[0] = Diff(v, 2, 12) + Diff(v, 7, 17) + 0.5 * (Diff(v, 6, 16) + Diff(v, 8, 18) + Diff(v, 1, 11) + Diff(v, 3, 13));
  gradients[1] = Diff(v, 14, 12) + Diff(v, 13, 11) + 0.5 * (Diff(v, 8, 6) + Diff(v, 18, 16) + Diff(v, 9, 7) + Diff(v, 19, 17));
  gradients[2] = Diff(v, 22, 12) + Diff(v, 17, 7) + 0.5 * (Diff(v, 16, 6) + Diff(v, 18, 8) + Diff(v, 21, 11) + Diff(v, 23, 13));
  gradients[3] = Diff(v, 10, 12) + Diff(v, 11, 13) + 0.5 * (Diff(v, 6, 8) + Diff(v, 16, 18) + Diff(v, 5, 7) + Diff(v, 15, 17));
  if (centreColour == 1) {
    gradients[4] = Diff(v, 4, 12) + Diff(v, 8, 16) + Diff(v, 3, 11) + Diff(v, 9, 17);
    gradients[5] = Diff(v, 24, 12) + Diff(v, 18, 6) + Diff(v, 23, 11) + Diff(v, 19, 7);
    gradients[6] = Diff(v, 0, 12) + Diff(v, 6, 18) + Diff(v, 1, 13) + Diff(v, 5, 17);
    gradients[7] = Diff(v, 20, 12) + Diff(v, 16, 8) + Diff(v, 21, 13) + Diff(v, 15, 7);
  } else {
    gradients[4] = Diff(v, 4, 12) + Diff(v, 8, 16) + 0.5 * (Diff(v, 7, 11) + Diff(v, 13, 17) + Diff(v, 3, 7) + Diff(v, 9, 13));
    gradients[5] = Diff(v, 24, 12) + Diff(v, 18, 6) + 0.5 * (Diff(v, 13, 7) + Diff(v, 17, 11) + Diff(v, 19, 13) + Diff(v, 23, 17));
    gradients[6] = Diff(v, 0, 12) + Diff(v, 6, 18) + 0.5 * (Diff(v, 7, 13) + Diff(v, 11, 17) + Diff(v, 1, 7) + Diff(v, 5, 11));
    gradients[7] = Diff(v, 20, 12) + Diff(v, 16, 8) + 0.5 * (Diff(v, 7, 11) + Diff(v, 17, 13) + Diff(v, 15, 11) + Diff(v, 21, 17));
  }
}

// The threshold T = 1.5 min + 0.5 (max - min) + 1e-10 and, in direction order, every direction
// whose gradient is at most T (never fewer than one); returns T.
inline double VngSelectDirections(const double gradients[kVngDirections], int directions[kVngDirections], int& count) {
  const auto [lo, hi] = std::minmax_element(gradients, gradients + kVngDirections);
  const double threshold = 1.5 * *lo + 0.5 * (*hi - *lo) + 1e-10;
  count = 0;
  for (int d = 0; d < kVngDirections; ++d) {
    if (gradients[d] <= threshold) directions[count++] = d;
  }
  return threshold;
}

// For each chosen direction, the mean of each colour over the direction's template (set chosen by
// the centre's colour) added to that colour's sum; a colour absent from a template adds nothing.
// terms (when given) counts, per colour, the directions that added to its sum.
inline void VngDirectionAverages(const double v[25], const int colours[25], const int directions[], int count,
                                 double sums[3], int terms[3] = nullptr) {
  const auto& templates = colours[12] == 1 ? vng_detail::kGreenTemplates : vng_detail::kRedBlueTemplates;
  sums[0] = sums[1] = sums[2] = 0.0;
  if (terms != nullptr) terms[0] = terms[1] = terms[2] = 0;
  for (int i = 0; i < count; ++i) {
    double total[3] = {0.0, 0.0, 0.0};
    int n[3] = {0, 0, 0};
    for (int8_t p : templates[static_cast<size_t>(directions[i])]) {
      if (p < 0) break;
      total[colours[p]] += v[p];
      ++n[colours[p]];
    }
    for (int c = 0; c < 3; ++c) {
      if (n[c] == 0) continue;
      sums[c] += total[c] / n[c];
      if (terms != nullptr) ++terms[c];
    }
  }
}
