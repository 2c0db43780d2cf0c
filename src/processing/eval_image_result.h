// The results of the image evaluation: the statistics of one region of the frame (total, inner,
// outer) and the record of one evaluated image, the median stack or the summary over all images.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// Image indexes of the two records that are not images.
constexpr int kEvalResultMedianStack = -1;
constexpr int kEvalResultSummary = -2;

struct EVAL_REGION_STATS {
  std::vector<std::pair<double, double>> snrMagPairs;  // (SNR, catalogue magnitude) of every measured star
  std::vector<double> matchList;     // summary: the match of images 2..n
  std::vector<double> snrList;       // every star's SNR; summary: per-image medians
  std::vector<double> fwhmList;      // arcseconds; summary: per-image medians
  std::vector<double> shiftList;     // residuals or shifts; summary: per-image medians of images 2..n
  std::vector<double> limMagList;    // summary: per-image limiting magnitudes
  std::vector<double> overLimitList; // summary: per-image counts of shifts above the limit
  std::vector<double> countList;     // summary: per-image N
  double match = 0;        // percent of the first image's N found here
  double limitingMag = 0;
  double medianSnr = 0;
  double medianFwhm = 0;   // arcseconds
  double medianShift = 0;  // arcseconds on the first image (residual), pixels elsewhere (shift)
  int32_t overLimitCount = 0;
  int32_t n = 0;           // entries of the shift list
};

struct EVAL_IMAGE_RESULT {
  EVAL_REGION_STATS inner;
  EVAL_REGION_STATS outer;
  EVAL_REGION_STATS total;
  double centerRa = 0, centerDec = 0;                 // degrees
  double fieldWidth = 0, fieldHeight = 0, fieldDiagonal = 0;  // arcminutes
  int32_t imageIndex = 0;  // 0-based image, kEvalResultMedianStack or kEvalResultSummary
};

// Clears the destination, then copies every list and scalar of the source.
void CopyEvalImageResult(EVAL_IMAGE_RESULT* destination, const EVAL_IMAGE_RESULT& source);
// Empties every list and zeroes every scalar.
void ClearEvalImageResult(EVAL_IMAGE_RESULT* result);
