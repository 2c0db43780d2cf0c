// Statistics of the image evaluation.
#include "processing/eval_images_stats.h"

#include <cmath>
#include <cstdio>

#include "image/value_list_stats.h"

namespace {

// Reduces the star measurements of an image region to medians, a limiting magnitude and a match
// percentage, and condenses the records of all images into one summary. ComputeEvalRegionStats
// handles a single region, and the first image's region has to be done before the others because
// its n is their reference. BuildEvalSummary then fills the same kind of lists with one value per
// image and takes medians again. The peak test, the border test and the text formatting depend on
// nothing but their arguments.
constexpr double kMinTargetSnr = 1e-5;
constexpr double kDefaultTargetSnr = 10.0;
constexpr double kMinFitDeterminant = 1e-4;
constexpr int kCleanPeakMargin = 20;
constexpr int kCleanPeakColumnRows = 8;
constexpr double kEvalBorderFraction = 0.15;

double EvalMedianOf(const std::vector<double>& list) {
  double value = 0;
  ListPercentile(list, &value, 0.5);
  return value;
}

int RoundedCount(double median) { return static_cast<int>(median + 0.5); }

void AppendRegionToSummary(const EVAL_REGION_STATS& image, bool afterFirst, EVAL_REGION_STATS* summary) {
  summary->fwhmList.push_back(image.medianFwhm);
  summary->snrList.push_back(image.medianSnr);
  summary->limMagList.push_back(image.limitingMag);
  summary->overLimitList.push_back(image.overLimitCount);
  summary->countList.push_back(image.n);
  // The first image's shift is its plate-solution residual and its match is 100 by definition, so
  // both would distort the medians of the later images.
  if (afterFirst) {
    summary->shiftList.push_back(image.medianShift);
    summary->matchList.push_back(image.match);
  }
}

void FinishSummaryRegion(EVAL_REGION_STATS* s) {
  s->medianFwhm = EvalMedianOf(s->fwhmList);
  s->medianShift = EvalMedianOf(s->shiftList);
  s->medianSnr = EvalMedianOf(s->snrList);
  s->limitingMag = EvalMedianOf(s->limMagList);
  s->match = EvalMedianOf(s->matchList);
  s->overLimitCount = RoundedCount(EvalMedianOf(s->overLimitList));
  s->n = RoundedCount(EvalMedianOf(s->countList));
  // With a single image matchList is empty, so the match is set to 100, the value the first image
  // itself carries. This must follow the median above, which would otherwise overwrite it.
  if (s->countList.size() == 1) s->match = 100;
}

}  // namespace

double EvalLimitingMagnitude(const std::vector<std::pair<double, double>>& pairs, double targetSnr) {
  double s1 = 0, s2 = 0, sm = 0, s1m = 0;
  for (const auto& [snr, mag] : pairs) {
    // The logarithm requires a positive SNR; a zero would put an infinity into the sums and spoil
    // the whole fit.
    const double l = std::log(snr);
    s1 += l;
    s2 += l * l;
    sm += mag;
    s1m += mag * l;
  }
  const double n = static_cast<double>(pairs.size());
  // The determinant is 0 for one pair or for equal SNRs, where no slope can be found. Logarithms
  // of 2 and 3 give 2 * 13 - 25 = 1. In the degenerate case a is 0 and b becomes the mean
  // magnitude.
  const double det = n * s2 - s1 * s1;
  const double a = std::fabs(det) > kMinFitDeterminant ? (n * s1m - s1 * sm) / det : 0.0;
  const double b = n > 0 ? (sm - s1 * a) / n : 0.0;
  const double target = targetSnr < kMinTargetSnr ? kDefaultTargetSnr : targetSnr;
  // Pairs (10, 18) and (100, 15.5) give a of about -1.086 and b of 20.5, so a target of 10 returns
  // 18.
  return a * std::log(target) + b;
}

bool IsCleanPeak(const uint16_t* p, int w, int h, int x, int y) {
  if (x < 0 || x >= w || y < 0 || y >= h) return false;
  const auto at = [p, w](int px, int py) { return p[static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)]; };
  const uint16_t centre = at(x, y);
  // Rows outside the frame are skipped, and a pixel equal to the centre is allowed; only a
  // brighter one rejects the peak.
  for (int row = y - kCleanPeakColumnRows; row <= y + kCleanPeakColumnRows; ++row) {
    if (row >= 0 && row < h && at(x, row) > centre) return false;
  }
  // This margin also keeps the reads two steps out, which have no bounds check of their own,
  // inside the frame. At a width of 100, x may run from 20 to 79.
  if (x < kCleanPeakMargin || x >= w - kCleanPeakMargin || y < kCleanPeakMargin || y >= h - kCleanPeakMargin) {
    return false;
  }
  // (dx, dy) of each direction: the pixel 2 steps out must be below the one 1 step out.
  static constexpr int kDirections[8][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, 1}, {-1, 1}, {1, -1}};
  for (const auto& d : kDirections) {
    // The comparison is strict, so a pair of equal pixels fails. The centre pixel takes no part in
    // it.
    if (!(at(x + 2 * d[0], y + 2 * d[1]) < at(x + d[0], y + d[1]))) return false;
  }
  return true;
}

bool IsEvalOuterRegion(double x, double y, int width, int height) {
  const int xr = static_cast<int>(x + 0.5);
  const int yr = static_cast<int>(y + 0.5);
  // The border is cut to whole pixels: a width of 1010 gives 151, so rounded columns below 151 or
  // above 859 are outer.
  const int bx = static_cast<int>(kEvalBorderFraction * width);
  const int by = static_cast<int>(kEvalBorderFraction * height);
  return xr < bx || xr > width - bx || yr < by || yr > height - by;
}

void ComputeEvalRegionStats(EVAL_REGION_STATS* r, const EVAL_REGION_STATS* first, double targetSnr) {
  r->medianShift = EvalMedianOf(r->shiftList);
  r->medianFwhm = EvalMedianOf(r->fwhmList);
  r->medianSnr = EvalMedianOf(r->snrList);
  r->limitingMag = EvalLimitingMagnitude(r->snrMagPairs, targetSnr);
  // N is the number of shifts collected. overLimitCount is not touched here and keeps what the
  // caller put there.
  r->n = static_cast<int32_t>(r->shiftList.size());
  if (first == nullptr) {
    r->match = 100;
  } else if (first->n <= 0) {
    r->match = 0;
  } else {
    // With 50 stars in the first image, 45 here give 90, and 60 would give 120, as the value is
    // not capped.
    r->match = static_cast<double>(r->n) / first->n * 100.0;
  }
}

void BuildEvalSummary(const std::vector<EVAL_IMAGE_RESULT>& results, EVAL_IMAGE_RESULT* summary) {
  ClearEvalImageResult(summary);
  // Position 0 is taken as the first image whatever its imageIndex says, so the records must be in
  // image order.
  for (size_t j = 0; j < results.size(); ++j) {
    AppendRegionToSummary(results[j].total, j > 0, &summary->total);
    AppendRegionToSummary(results[j].inner, j > 0, &summary->inner);
    AppendRegionToSummary(results[j].outer, j > 0, &summary->outer);
  }
  FinishSummaryRegion(&summary->total);
  FinishSummaryRegion(&summary->inner);
  FinishSummaryRegion(&summary->outer);
  summary->imageIndex = kEvalResultSummary;
}

std::string FormatEvalResultLine(const std::string& label, const EVAL_IMAGE_RESULT& r) {
  const EVAL_REGION_STATS& t = r.total;
  const EVAL_REGION_STATS& i = r.inner;
  const EVAL_REGION_STATS& o = r.outer;
  char body[512];
  std::snprintf(body, sizeof body,
                "N=[%i/%i/%i] res=[%.3f/%.3f/%.3f](%i/%i/%i) fwhm=[%.2f/%.2f/%.2f] snr=[%.1f/%.1f/%.1f] "
                "mag=[%.2f/%.2f/%.2f]",
                t.n, i.n, o.n, t.medianShift, i.medianShift, o.medianShift, t.overLimitCount, i.overLimitCount,
                o.overLimitCount, t.medianFwhm, i.medianFwhm, o.medianFwhm, t.medianSnr, i.medianSnr, o.medianSnr,
                t.limitingMag, i.limitingMag, o.limitingMag);
  // The label is joined outside the fixed buffer, so its length cannot cut the numbers short.
  return label + ": " + body;
}

std::string EvalResultLabel(int imageIndex) {
  if (imageIndex == kEvalResultMedianStack) return "[StackedImg]";
  if (imageIndex == kEvalResultSummary) return "[--Median--]";
  char text[32];
  std::snprintf(text, sizeof text, "Image [%03i]", imageIndex + 1);
  return text;
}
