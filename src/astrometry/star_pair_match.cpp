// Star-pair matching against a catalogue and the polynomial refinement.
#include "astrometry/star_pair_match.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <vector>

#include "astrometry/lsq_system.h"

namespace {

// Matches image stars to catalogue stars in two stages that share one StandardCatalogue, sorted by
// xi. First, image pairs whose length fits a catalogue pair each propose a similarity, which is
// scored by how many other stars it brings onto catalogue stars. The winner then seeds RefinePass,
// which matches all image stars again and adds least-squares corrections to the coefficients,
// order by order. Star positions are in arcseconds and standard coordinates in degrees, so lengths
// and tolerances are converted with the two factors below. The caller's solution is written only
// at the end.
constexpr double kArcsecPerDeg = 3600.0;
constexpr double kSquareArcsecPerSquareDeg = 12960000.0;
constexpr int kPassesPerOrder = 6;

struct Pair {
  double d2;  // squared distance, arcsec²
  int first, second;
};

// The catalogue in standard coordinates with eta negated, sorted by xi, with the source index.
struct StandardCatalogue {
  std::vector<STANDARD_POINT> points;
  std::vector<int> source;
};

// Projects each star about the tangent point and sorts by xi, which lets FindBestPair stop its
// inner loop early. Because eta is negated here, the eta coefficients fitted later predict the
// negated coordinate too. The source indices lead back from a sorted point to the caller's record,
// where RefinePass reads magnitude and band.
StandardCatalogue BuildStandardCatalogue(const MATCH_CATALOG_STAR* catalogue, int count,
                                         const PLATE_MATCH_PARAMS& params) {
  std::vector<std::pair<STANDARD_POINT, int>> entries;
  entries.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    double p[2] = {catalogue[i].ra, catalogue[i].dec};
    SkyToStandard(p, params.tangentRa, params.tangentDec);
    entries.push_back({{p[0], -p[1]}, i});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first.xi < b.first.xi; });
  StandardCatalogue result;
  for (const auto& [point, index] : entries) {
    result.points.push_back(point);
    result.source.push_back(index);
  }
  return result;
}

// Lists both (i, j) and (j, i), k * (k - 1) entries in all, so 20 stars give 380. FindBestPair
// visits each catalogue pair in one direction only and relies on the two image orders to try both
// orientations. The ascending sort serves its binary search and puts the longest pair last.
std::vector<Pair> ListPairs(const MATCH_IMAGE_STAR* stars, int k) {
  std::vector<Pair> pairs;
  for (int i = 0; i < k; ++i) {
    for (int j = 0; j < k; ++j) {
      if (i == j) continue;
      const double dx = stars[j].x - stars[i].x, dy = stars[j].y - stars[i].y;
      pairs.push_back({dx * dx + dy * dy, i, j});
    }
  }
  std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.d2 < b.d2; });
  return pairs;
}

bool PassesRotationTest(const PLATE_POLY_SOLUTION& s, const PLATE_MATCH_PARAMS& params) {
  const double tolerance = params.rotationTolerance;
  if (tolerance == 0) return true;
  if (params.expectedRotation != 0) {
    // The remainder brings the difference into -pi to pi, so angles on either side of the half
    // turn compare as close: 3.1 against -3.1 differs by 6.2, which becomes about -0.083.
    const double angle = std::remainder(std::atan2(s.xi[2], s.xi[1]) - params.expectedRotation, 2 * std::numbers::pi);
    return std::fabs(angle) <= tolerance;
  }
  // Without an expected angle the tolerance bounds the ratio of the two coefficients, that is the
  // tangent of the angle, and not the angle itself. The ratio is the same after a half turn, so a
  // field rotated by 180 degrees passes as well.
  return std::fabs(s.xi[2] / s.xi[1]) <= std::fabs(tolerance);
}

struct PairScore {
  int score = 0;
  double residual = 0;
};

// Counts the first k image stars other than the pair that land within tau of a catalogue star.
PairScore ScoreSolution(const PLATE_POLY_SOLUTION& s, const MATCH_IMAGE_STAR* stars, int k, const Pair& pair,
                        const StandardCatalogue& catalogue, double tau) {
  // The two stars of the pair define the transform and count as matched from the start; they add
  // nothing to the residual. Any scored candidate therefore has at least 2 and beats the initial
  // score of 0.
  PairScore result{2, 0.0};
  const int count = static_cast<int>(catalogue.points.size());
  for (int i = 0; i < k; ++i) {
    if (i == pair.first || i == pair.second) continue;
    const double p[2] = {stars[i].x, stars[i].y};
    double standard[2];
    PlatePolyEvaluate(s, p, standard);
    int index = -1;
    const double distance = FindNearestStandard(count, catalogue.points.data(), standard, &index, 5 * tau);
    // Matches are not exclusive: two image stars that land near the same catalogue star both
    // count.
    if (index >= 0 && distance < tau) {
      ++result.score;
      result.residual += distance * distance;
    }
  }
  return result;
}

// The best similarity over all catalogue pairs and fitting image pairs; score 0 when none fits.
PairScore FindBestPair(const MATCH_IMAGE_STAR* stars, int k, const StandardCatalogue& catalogue,
                       const PLATE_MATCH_PARAMS& params, PLATE_POLY_SOLUTION* best) {
  PairScore bestScore;
  const std::vector<Pair> pairs = ListPairs(stars, k);
  if (pairs.empty()) return bestScore;
  // The longest image pair, in degrees, bounds the catalogue pairs worth trying. An empty list has
  // returned already, so back() is valid.
  const double reach = std::sqrt(pairs.back().d2) / kArcsecPerDeg;
  const double tau = params.matchTolerance / kArcsecPerDeg;
  const double t = params.scaleTolerance;
  const auto& points = catalogue.points;
  PLATE_POLY_SOLUTION candidate = *best;
  for (size_t c = 0; c < points.size(); ++c) {
    // The points ascend in xi, so the first one beyond the reach ends the loop; eta is unsorted
    // and can only skip a single point.
    for (size_t c2 = c + 1; c2 < points.size() && points[c2].xi < points[c].xi + reach; ++c2) {
      const double deta = points[c2].eta - points[c].eta;
      if (std::fabs(deta) >= reach) continue;
      const double dxi = points[c2].xi - points[c].xi;
      const double q = (dxi * dxi + deta * deta) * kSquareArcsecPerSquareDeg;
      // Squared lengths are compared, so the tolerance is a squared ratio. With t = 1.21 and a
      // catalogue pair of 100 arcseconds, q is 10000 and image pairs from about 8264 up to, but
      // not including, 12100 are tried: lengths of 90.9 to 110 arcseconds.
      auto it = std::lower_bound(pairs.begin(), pairs.end(), q / t, [](const Pair& p, double v) { return p.d2 < v; });
      for (; it != pairs.end() && it->d2 < q * t; ++it) {
        if (it->d2 <= 0) continue;  // coincident image stars define no transform
        const double v[2] = {stars[it->first].x, stars[it->first].y};
        const double w[2] = {stars[it->second].x, stars[it->second].y};
        const double cv[2] = {points[c].xi, points[c].eta};
        const double cw[2] = {points[c2].xi, points[c2].eta};
        SimilarityFromPair(&candidate, v, w, cv, cw);
        if (!PassesRotationTest(candidate, params)) continue;
        const PairScore score = ScoreSolution(candidate, stars, k, *it, catalogue, tau);
        // More matches win; equal counts are decided by the smaller sum of squared distances. On a
        // full tie the candidate found first stays.
        if (score.score > bestScore.score || (score.score == bestScore.score && score.residual < bestScore.residual)) {
          bestScore = score;
          *best = candidate;
        }
      }
    }
  }
  return bestScore;
}

bool BandMatches(int starBand, int bandKey) { return starBand == 0 || bandKey == 0 || starBand == bandKey; }

// One refinement pass at the given order; returns the number of matched stars and, for the last
// pass, the rms values.
int RefinePass(const MATCH_IMAGE_STAR* stars, int count, PLATE_POLY_SOLUTION* s, int order,
               const StandardCatalogue& catalogue, const MATCH_CATALOG_STAR* source, int bandKey, double tau,
               STAR_MATCH_RMS* rms) {
  const int terms = PolyTermCount(order);
  auto xiSystem = LsqCreate(terms), etaSystem = LsqCreate(terms);
  if (!xiSystem || !etaSystem) return -1;
  double monomials[kPlatePolyTerms];
  double sumXi = 0, sumEta = 0, zpWeighted = 0, zpWeight = 0;
  int matched = 0;
  const int catalogCount = static_cast<int>(catalogue.points.size());
  for (int i = 0; i < count; ++i) {
    const double p[2] = {stars[i].x, stars[i].y};
    double predicted[2];
    PlatePolyEvaluate(*s, p, predicted);
    int index = -1;
    const double distance = FindNearestStandard(catalogCount, catalogue.points.data(), predicted, &index, 5 * tau);
    if (index < 0 || distance >= tau) continue;
    // The observations are what the current solution still misses, not the catalogue positions
    // themselves. That is why the solved values are added to the coefficients further down instead
    // of replacing them.
    const double dxi = catalogue.points[static_cast<size_t>(index)].xi - predicted[0];
    const double deta = catalogue.points[static_cast<size_t>(index)].eta - predicted[1];
    PolyMonomials(monomials, order, p[0], p[1]);
    LsqAddObservation(xiSystem.get(), monomials, dxi, 1.0);
    LsqAddObservation(etaSystem.get(), monomials, deta, 1.0);
    sumXi += dxi * dxi * kSquareArcsecPerSquareDeg;
    sumEta += deta * deta * kSquareArcsecPerSquareDeg;
    ++matched;
    const MATCH_CATALOG_STAR& star = source[catalogue.source[static_cast<size_t>(index)]];
    if (stars[i].flux > 0 && BandMatches(star.band, bandKey)) {
      const double f = static_cast<double>(stars[i].flux);
      // Each star's zero point is weighted by the square root of its flux, so bright stars
      // dominate. A magnitude field of 1200 and a flux of 10000 give 12 + 2.5 * 4 = 22 with weight
      // 100. The flux test before this keeps the logarithm defined.
      zpWeighted += (star.magnitude / 100.0 + 2.5 * std::log10(f)) * std::sqrt(f);
      zpWeight += std::sqrt(f);
    }
  }
  double corrections[kPlatePolyTerms];
  // The axes are solved independently; one that cannot be solved keeps its coefficients from the
  // previous pass.
  if (LsqSolve(*xiSystem, corrections) == LSQ_OK) {
    for (int j = 0; j < terms; ++j) s->xi[j] += corrections[j];
  }
  if (LsqSolve(*etaSystem, corrections) == LSQ_OK) {
    for (int j = 0; j < terms; ++j) s->eta[j] += corrections[j];
  }
  if (zpWeight > 0) s->zeroPoint = zpWeighted / zpWeight;
  // The sums were taken against the solution as it stood before this pass's corrections, and so
  // was the returned count.
  if (rms != nullptr) {
    *rms = STAR_MATCH_RMS{};
    if (matched > 0) {
      rms->xi = std::sqrt(sumXi / matched);
      rms->eta = std::sqrt(sumEta / matched);
      rms->total = std::sqrt(rms->xi * rms->xi + rms->eta * rms->eta);
    }
  }
  return matched;
}

}  // namespace

int MatchStarPairs(const MATCH_IMAGE_STAR* imageStars, int imageCount, PLATE_POLY_SOLUTION* solution,
                   const PLATE_MATCH_PARAMS& params, int pairStars, const MATCH_CATALOG_STAR* catalogue,
                   int catalogCount, int bandKey, STAR_MATCH_RMS* rms) {
  *rms = STAR_MATCH_RMS{};
  const int requestedOrder = PlatePolyOrder(*solution);
  const double requested = solution->order;
  StandardCatalogue standard;
  try {
    standard = BuildStandardCatalogue(catalogue, std::max(catalogCount, 0), params);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  const int count = std::max(imageCount, 0);
  const int k = std::clamp(pairStars, 0, count);

  // Starts from zeros, so of the caller's solution only the requested order is carried over. If no
  // pair fits, these zeros are what the caller gets.
  PLATE_POLY_SOLUTION best{};
  best.order = requested;
  const PairScore pair = FindBestPair(imageStars, k, standard, params, &best);
  // Only the similarity is kept of the winning pair.
  std::fill(best.xi + 3, best.xi + kPlatePolyTerms, 0.0);
  // Terms of a higher order must start at 0, because RefinePass evaluates them and adds
  // corrections to whatever they hold.
  std::fill(best.eta + 3, best.eta + kPlatePolyTerms, 0.0);
  best.tangentRa = params.tangentRa;
  best.tangentDec = params.tangentDec;

  int result = pair.score;
  if (pair.score > 0 && requestedOrder >= 1) {
    const double tau = params.matchTolerance / kArcsecPerDeg;
    // Each order begins with the coefficients of the one before, so the matches are already close
    // when new terms join. Order 3 takes 18 passes. The rms values are written in the sixth pass
    // of each order, and those of the highest order remain.
    for (int order = 1; order <= requestedOrder; ++order) {
      best.order = order;
      for (int pass = 1; pass <= kPassesPerOrder; ++pass) {
        const bool last = pass == kPassesPerOrder;
        const int matched = RefinePass(imageStars, count, &best, order, standard, catalogue, bandKey, tau,
                                       last ? rms : nullptr);
        // Returns before the solution is assigned, leaving the caller's copy as it was.
        if (matched < 0) return -1;
        if (last) result = matched;
      }
    }
  }
  *solution = best;
  return result;
}
