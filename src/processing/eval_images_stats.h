// The statistics of the image evaluation: the limiting-magnitude fit, the clean-peak test, the
// inner/outer rule of the frame, a region's medians and match, the summary over all images and
// the log line of a result.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "processing/eval_image_result.h"

// Shifts above this many pixels count as over the limit.
constexpr double kEvalShiftLimit = 3.0;

// Least-squares line m = a ln(SNR) + b over the pairs, evaluated at ln(targetSnr) (10 when the
// target is below 1e-5). a is 0 when the fit is degenerate; 0 without pairs.
double EvalLimitingMagnitude(const std::vector<std::pair<double, double>>& snrMagPairs, double targetSnr);

// A star's peak at (x, y) is clean when no pixel of its column within 8 rows is brighter, it lies
// at least 20 pixels inside every edge, and the eight pairs of pixels at distance 2 and 1 along
// the rows, columns and diagonals rise strictly towards it.
bool IsCleanPeak(const uint16_t* pixels, int width, int height, int x, int y);

// True when the position (pixel-index coordinates: pixel i centred on i), rounded to whole pixels,
// lies within 15 % of the size of an edge.
bool IsEvalOuterRegion(double x, double y, int width, int height);

// Median shift, FWHM and SNR, the limiting magnitude, N and the match against the first image's
// N of the same region (100 without a first record).
void ComputeEvalRegionStats(EVAL_REGION_STATS* region, const EVAL_REGION_STATS* firstImageRegion, double targetSnr);

// The medians over the per-image records (the first image's shift and match left out); index -2.
void BuildEvalSummary(const std::vector<EVAL_IMAGE_RESULT>& results, EVAL_IMAGE_RESULT* summary);

// "label: N=[...] res=[...](...) fwhm=[...] snr=[...] mag=[...]", each triple total/inner/outer.
std::string FormatEvalResultLine(const std::string& label, const EVAL_IMAGE_RESULT& result);
// "Image [%03i]" with the 1-based number, "[StackedImg]" or "[--Median--]".
std::string EvalResultLabel(int imageIndex);
