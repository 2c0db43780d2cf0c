/*
 * Renders synthetic stars into 16-bit images and picks random star lists to render.
 * RenderStarField sums sky and stars in doubles, then adds noise and rounds once at the end, so
 * faint contributions are not lost on the way. Both functions seed their own generator, so the
 * same arguments repeat the same result within one build.
 */
#include "support/star_field.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace testsupport {

namespace {

// The share of a unit Gaussian centred at c over [a, b).
double IntervalShare(double a, double b, double c, double sigma) {
  const double s = sigma * std::sqrt(2.0);
  // For sigma 1 and a star at the centre of its pixel, the interval [0, 1) around c = 0.5 holds
  // about 0.383 of the light along one axis.
  return 0.5 * (std::erf((b - c) / s) - std::erf((a - c) / s));
}

}  // namespace

std::vector<uint16_t> RenderStarField(const StarFieldOptions& o, const std::vector<SyntheticStar>& stars) {
  std::vector<double> image(static_cast<size_t>(o.width) * static_cast<size_t>(o.height), o.sky);
  for (const SyntheticStar& star : stars) {
    // Light beyond seven sigma is negligible, so only a box around the star is visited; sigma 1.5
    // gives a reach of 11 pixels. The limits are cut to the frame, and a star far outside yields
    // an empty loop.
    const int reach = static_cast<int>(std::ceil(7 * star.sigma));
    const int x0 = std::max(0, static_cast<int>(star.x) - reach), x1 = std::min(o.width - 1, static_cast<int>(star.x) + reach);
    const int y0 = std::max(0, static_cast<int>(star.y) - reach), y1 = std::min(o.height - 1, static_cast<int>(star.y) + reach);
    for (int y = y0; y <= y1; ++y) {
      const double fy = IntervalShare(y, y + 1, star.y, star.sigma);
      for (int x = x0; x <= x1; ++x) {
        image[static_cast<size_t>(y) * o.width + x] += star.flux * fy * IntervalShare(x, x + 1, star.x, star.sigma);
      }
    }
  }
  std::mt19937 generator(o.seed);
  // The distribution requires a positive deviation, so 1.0 fills in when noise is off, and nothing
  // is drawn from it then.
  std::normal_distribution<double> noise(0.0, o.noise > 0 ? o.noise : 1.0);
  std::vector<uint16_t> pixels(image.size());
  for (size_t i = 0; i < image.size(); ++i) {
    const double v = image[i] + (o.noise > 0 ? noise(generator) : 0.0);
    // Clamping comes before the cast, because converting an out-of-range double to an integer is
    // undefined.
    pixels[i] = static_cast<uint16_t>(std::clamp(std::round(v), 0.0, 65535.0));
  }
  return pixels;
}

std::vector<SyntheticStar> RandomStars(int count, int width, int height, double margin, double separation,
                                       double minFlux, double maxFlux, double sigma, uint32_t seed) {
  std::mt19937 generator(seed);
  std::uniform_real_distribution<double> ux(margin, width - margin), uy(margin, height - margin);
  std::vector<SyntheticStar> stars;
  // The attempt limit ends the search when the area is too crowded, so fewer than count stars may
  // come back.
  for (int attempt = 0; static_cast<int>(stars.size()) < count && attempt < 100000; ++attempt) {
    const double x = ux(generator), y = uy(generator);
    const bool clear = std::none_of(stars.begin(), stars.end(), [&](const SyntheticStar& s) {
      return std::hypot(s.x - x, s.y - y) < separation;
    });
    if (!clear) continue;
    // Steps follow accepted stars, brightest first: three stars from 10000 down to 100 get 10000,
    // 1000 and 100.
    const double fraction = count > 1 ? static_cast<double>(stars.size()) / (count - 1) : 0.0;
    const double flux = maxFlux * std::pow(minFlux / maxFlux, fraction);
    stars.push_back({x, y, flux, sigma});
  }
  return stars;
}

}  // namespace testsupport
