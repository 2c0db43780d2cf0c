// Synthetic star fields for extraction tests: pixel-integrated Gaussian stars on a flat sky with
// Gaussian noise, rendered into 16-bit pixels. Positions use the pixel-centre convention (pixel i
// spans [i, i + 1), centre i + 0.5).
#pragma once

#include <cstdint>
#include <vector>

namespace testsupport {

struct SyntheticStar {
  double x, y;
  double flux;   // total counts above the sky
  double sigma;  // Gaussian width, pixels
};

struct StarFieldOptions {
  int width = 512;
  int height = 512;
  double sky = 1000;
  double noise = 10;  // standard deviation of the added Gaussian noise; 0 for none
  uint32_t seed = 1;
};

// The stars drawn onto the sky, clamped to 0 ... 65535 and rounded.
std::vector<uint16_t> RenderStarField(const StarFieldOptions& options, const std::vector<SyntheticStar>& stars);

// count stars at random positions at least `margin` from every edge and `separation` from each
// other, fluxes spread evenly (in magnitudes) between minFlux and maxFlux, all of width sigma.
std::vector<SyntheticStar> RandomStars(int count, int width, int height, double margin, double separation,
                                       double minFlux, double maxFlux, double sigma, uint32_t seed);

}  // namespace testsupport
