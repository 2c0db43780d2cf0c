// Background levels of the image object: the cached median, detection levels and normalisation.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "compute/gpu_context.h"
#include "image/image_sampling.h"
#include "image/img_data.h"

double GetLevelSigma3OfPixels(const uint16_t* pixels, int width, int height) {
  double mean = 0, sigma = 0;
  SampleBackgroundMeanSigma(pixels, width, height, &mean, &sigma);
  return mean + 3 * sigma;
}

// 0 stands for "not yet computed", so a background whose median really is 0 is sampled again at
// each call.
double CImgData::GetBackgroundMedian() {
  if (m_dBackgroundMedian == 0) {
    double median = 0;
    ComputeBackgroundMedian(&median);
  }
  return m_dBackgroundMedian;
}

void CImgData::ComputeBackgroundMedian(double* median) {
  *median = 0;
  if (m_pPixels != nullptr) SampleBackgroundMedian(m_pPixels, m_nWidth, m_nHeight, median);
  m_dBackgroundMedian = *median;
  m_dLastMedian = *median;
}

// With more than one layer in the context the level comes from the median stack, otherwise from
// this image's own plane; with neither available it is 0.
double CImgData::GetLevel(double k) {
  const uint16_t* plane = m_pPixels;
  if (m_pContext != nullptr && m_pContext->GetLayerCount() > 1) plane = GetMedianStack();
  if (plane == nullptr) return 0;
  double mean = 0, sigma = 0;
  SampleBackgroundMeanSigma(plane, m_nWidth, m_nHeight, &mean, &sigma);
  return mean + k * sigma;
}

// Returns the factor applied, or 0 if the pixels were left alone. A median of 500 and a target of
// 1000 give 2: a pixel of 40000 would become 80000 and is held at 65535. Fractions are cut off,
// not rounded.
double CImgData::NormaliseToBackground(bool useLastMedian, double target) {
  double median = m_dLastMedian;
  if (!useLastMedian) ComputeBackgroundMedian(&median);
  // Written as a negation so that a NaN median is refused along with 0 and negative ones.
  if (!(median > 0) || m_pPixels == nullptr) return 0;
  const double factor = target / median;
  const size_t count = static_cast<size_t>(std::max(m_nWidth, 0)) * static_cast<size_t>(std::max(m_nHeight, 0));
  for (size_t i = 0; i < count; ++i) {
    m_pPixels[i] = static_cast<uint16_t>(std::clamp(m_pPixels[i] * factor, 0.0, 65535.0));
  }
  return factor;
}
