// The measurement series of the active comparison stars.
#include "photometry/comp_star_series.h"

#include <algorithm>
#include <cmath>

#include "astrometry/star_peak.h"
#include "core/message_codes.h"
#include "image/img_data.h"
#include "image/value_list_stats.h"
#include "platform/dispatch.h"

namespace {

// Measures each listed star on each image, with whole images shared out among pool workers. On one
// image a worker first measures all stars as comparison stars, then takes each star as the target
// and calibrates it against the remaining ones. Records go into one star-major table under the
// run's lock, and progress is posted to the receiving window, which takes the table after the last
// worker has ended. The functions at the end reduce finished series to the zero points that the
// comparison plots use.
constexpr int kMaxSeriesWorkers = 6;

void Post(const WndHandle& receiver, int64_t wParam, int64_t lParam) {
  receiver.Deliver(MessageEnvelope::Plain(MSG_PROGRESS_GENERIC, wParam, lParam), MessageDelivery::kPost);
}

}  // namespace

int CompStarSeriesWorkerCount(int processors) { return std::clamp(processors, 1, kMaxSeriesWorkers); }

COMP_STAR_MEASUREMENT MeasureStarAtPosition(const COMP_STAR_SERIES_INPUT& input, const CompStarList& compSet,
                                            const CImgData& image, int imageIndex, int x, int y) {
  const CImgData& reference = *input.context.reference;
  const int width = reference.GetWidth(), height = reference.GetHeight();
  const uint16_t* pixels = image.GetPixels();
  COMP_STAR_MEASUREMENT m;
  m.time = image.GetObsTime();
  m.exposure = image.GetExposure();
  m.pixelScale = reference.GetPixelScale();
  m.apertureArcsec = (input.apertureRadius + 0.5) * m.pixelScale;
  m.imageIndex = imageIndex;
  // A star outside the image has nothing to measure there.
  if (pixels == nullptr || x < 0 || y < 0 || x >= width || y >= height) return m;
  // From here on the start pixel is refined twice, by the climb and by the 5 x 5 fit; when the fit
  // fails the peak pixel stands.
  int px = x, py = y;
  ClimbToPeak(pixels, width, height, 1, &px, &py);
  double fx = px, fy = py;
  if (FitPeak5x5(pixels, width, height, px, py, &fx, &fy)) {
    px = static_cast<int>(fx);
    py = static_cast<int>(fy);
  }
  CREATE_OBS_INPUTS in;
  in.activeCompStars = &compSet;
  in.centroidPixels = pixels;
  in.targetPixels = pixels;
  in.compPixels = pixels;
  in.fieldPixels = input.astrometryPixels != nullptr ? input.astrometryPixels : reference.GetPixels();
  in.imageIndex = 0;
  in.startX = px;
  in.startY = py;
  in.apertureKind = 1;
  // The input is shared by the workers and must not change, so each measurement points its own
  // copy of the context at its image.
  OBSERVATION_CONTEXT context = input.context;
  context.indexImage = &image;
  CREATE_OBS_RESULT result;
  // A flux of 1 is what the aperture measurement leaves when it found no light.
  const bool ok = CreateObservation(context, in, &result) == kCreateObsOk && result.photometry.aperture.flux > 1;
  // Position and errors are stored even when the measurement failed; magnitude, flux and SNR then
  // keep their zeros.
  m.x = result.x;
  m.y = result.y;
  m.ra = result.astrometry.ra;
  m.dec = result.astrometry.dec;
  m.raError = result.astrometry.raError;
  m.decError = result.astrometry.decError;
  m.combinedError = result.astrometry.combinedError;
  m.refStars = result.astrometry.referenceStars;
  m.measured = ok;
  if (ok) {
    m.mag = result.photometry.mag;
    m.magError = result.photometry.magError;
    m.flux = result.photometry.aperture.flux;
    m.snr = result.photometry.aperture.snr;
  }
  return m;
}

// At least one worker is kept because ImagesOfWorker divides by the count. The table is sized from
// m_input, not from the moved-from parameter, so m_input has to be declared before m_results.
CompStarSeriesRun::CompStarSeriesRun(COMP_STAR_SERIES_INPUT input, int workers, CWnd* receiver)
    : m_input(std::move(input)),
      m_workers(std::max(1, workers)),
      m_receiver(receiver),
      m_results(m_input.stars.size() * m_input.images.size()) {}

// Deals the images out in turn: with 7 images and 3 workers, worker 0 gets 0, 3 and 6, worker 1
// gets 1 and 4, and worker 2 gets 2 and 5.
std::vector<int> CompStarSeriesRun::ImagesOfWorker(int worker) const {
  std::vector<int> images;
  for (size_t i = 0; i < m_input.images.size(); ++i) {
    if (static_cast<int>(i % static_cast<size_t>(m_workers)) == worker) images.push_back(static_cast<int>(i));
  }
  return images;
}

void CompStarSeriesRun::MeasureShare(int worker) {
  Post(m_receiver, 1, 0);
  for (int i : ImagesOfWorker(worker)) {
    if (m_cancelled) break;
    MeasureImage(i);
  }
  // Posted after a cancel or an empty share too, since the window counts one end message per
  // worker before it collects.
  Post(m_receiver, 0, 0);
}

void CompStarSeriesRun::Start(const std::shared_ptr<CompStarSeriesRun>& run) {
  for (int w = 0; w < run->m_workers; ++w) {
    // The captured shared pointer keeps the run alive until its last worker returns.
    platform::DispatchAsync([run, w] { run->MeasureShare(w); });
  }
}

void CompStarSeriesRun::MeasureImage(int imageIndex) {
  const CImgData* image = m_input.images[static_cast<size_t>(imageIndex)];
  const CImgData* reference = m_input.context.reference;
  const size_t count = m_input.images.size();
  if (image == nullptr || reference == nullptr) return;
  // The listed stars measured as comparison stars on this image. A star outside the image, or
  // whose measurement failed, is not among them and so calibrates nothing here.
  CompStarList measured;
  const COMP_STAR_APERTURE aperture{m_input.context.aperture, m_input.context.observatory, m_input.context.sky};
  MeasureActiveCompStars(image->GetPixels(), *reference, aperture, m_input.stars, &measured);
  CompStarList copies;
  for (COMP_STAR& s : measured) {
    if (!(s.flux > 1)) continue;
    // With this flag set, MeasureActiveCompStars hands the copy on as it is instead of measuring
    // it again.
    s.star.flags |= CATALOG_STAR_MEASURED_HERE;
    copies.push_back(s);
  }
  for (size_t s = 0; s < m_input.stars.size(); ++s) {
    if (m_cancelled) return;
    const CATALOG_STAR& star = m_input.stars[s].star;
    // Every star is calibrated by the others only.
    CompStarList compSet;
    for (const COMP_STAR& c : copies) {
      // Stars are told apart by position because failed ones are missing from the copies, so
      // indexes do not match. Exact comparison works, as both sides come from the same record.
      if (c.star.ra != star.ra || c.star.dec != star.dec) compSet.push_back(c);
    }
    double fx = 0, fy = 0;
    // A star that cannot be projected keeps -1, which MeasureStarAtPosition answers with an
    // unmeasured record.
    int x = -1, y = -1;
    if (reference->SkyToPixel(star.ra, star.dec, &fx, &fy)) {
      // The plate solution counts from 1 at the first pixel's centre; take the nearest pixel.
      x = static_cast<int>(std::floor(fx - 0.5));
      y = static_cast<int>(std::floor(fy - 0.5));
    }
    const COMP_STAR_MEASUREMENT m = MeasureStarAtPosition(m_input, compSet, *image, imageIndex, x, y);
    {
      std::lock_guard<std::mutex> guard(m_resultsLock);
      // With 5 images, star 2 on image 3 goes to slot 13.
      m_results[s * count + static_cast<size_t>(imageIndex)] = m;
    }
    Post(m_receiver, 1, 1);
  }
}

std::vector<std::optional<COMP_STAR_MEASUREMENT>> CompStarSeriesRun::TakeResults() {
  std::lock_guard<std::mutex> guard(m_resultsLock);
  // Moves the table out, so a second call returns an empty vector.
  return std::move(m_results);
}

// A catalogue magnitude of 12 and an instrumental magnitude of -8 give a zero point of 20.
bool MeasurementZeroPoint(const CATALOG_STAR& star, const COMP_STAR_MEASUREMENT& m, double* zeroPoint) {
  if (!m.measured || !(m.flux > 0)) return false;
  *zeroPoint = star.magnitude - FluxToMagnitude(m.flux);
  return true;
}

COMP_STAR_ENSEMBLE ComputeEnsembleZeroPoints(const std::vector<const CATALOG_STAR*>& stars,
                                            const std::vector<const CompStarSeries*>& series) {
  size_t longest = 0;
  for (const CompStarSeries* s : series) longest = std::max(longest, s->size());
  COMP_STAR_ENSEMBLE ensemble;
  // Here j counts places in each series, so the series must cover the same images in the same
  // order to be comparable. Entry r of stars has to belong to entry r of series.
  for (size_t j = 0; j < longest; ++j) {
    ValueList z;
    for (size_t r = 0; r < series.size(); ++r) {
      double zp = 0;
      if (j < series[r]->size() && MeasurementZeroPoint(*stars[r], (*series[r])[j], &zp)) z.push_back(zp);
    }
    double mean = 0, sd = 0, median = 0;
    ListMeanStdDev(z, &mean, &sd, false);
    ListMedian(z, &median);
    ensemble.average.push_back(mean);
    ensemble.median.push_back(median);
  }
  return ensemble;
}
