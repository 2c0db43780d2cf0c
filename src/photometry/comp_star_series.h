// The measurement series of the active comparison stars: every listed star measured on every
// image as a target, calibrated by the other listed stars measured on the same image, on up to six
// pool workers that each take whole images (worker w of n: images w, w + n, ...). Workers work on
// their own copies of the stars, store results under the run's lock and post their progress to
// the list's window; a run outlives the window that started it and stops early when cancelled.
// Also the ensemble zero points that the comparison plots subtract.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "core/wnd.h"
#include "photometry/create_observation.h"

class CImgData;

// One star measured on one image.
struct COMP_STAR_MEASUREMENT {
  double time = 0;      // the image's observation time, UTC seconds
  double exposure = 0;  // seconds
  double x = 0, y = 0;  // centroid, pixel-centre convention
  double ra = 0, dec = 0;
  double raError = 0, decError = 0, combinedError = 0;
  int refStars = 0;
  double mag = 0, magError = 0;  // calibrated magnitude; 0 when the measurement failed
  double flux = 0, snr = 0;      // 0 when the measurement failed
  double pixelScale = 0;         // image 0, arcseconds per pixel
  double apertureArcsec = 0;     // (aperture radius + 0.5) × pixel scale
  int imageIndex = 0;
  bool measured = false;  // the measurement succeeded
};
using CompStarSeries = std::vector<COMP_STAR_MEASUREMENT>;

// Workers of a series: the processor count, at most six, at least one.
int CompStarSeriesWorkerCount(int processors);

// What a series measures.
struct COMP_STAR_SERIES_INPUT {
  OBSERVATION_CONTEXT context;          // reference = image 0
  const uint16_t* astrometryPixels = nullptr;  // plane of the local astrometric fit (image 0's median stack)
  std::vector<const CImgData*> images;  // in image-list order
  CompStarList stars;                   // copies of the listed stars, list order
  double apertureRadius = 0;            // pixels
};

// Measures one star at a whole pixel of an image against the comparison set: climbs to the peak,
// takes the 5 x 5 centroid and measures through the comparison-star aperture. A failed
// measurement keeps its time, position and exposure with zero flux, SNR and magnitude.
COMP_STAR_MEASUREMENT MeasureStarAtPosition(const COMP_STAR_SERIES_INPUT& input, const CompStarList& compSet,
                                            const CImgData& image, int imageIndex, int x, int y);

class CompStarSeriesRun {
 public:
  // Messages go to `receiver` (MSG_PROGRESS_GENERIC: wParam 1 with lParam stars done, wParam 0 when
  // a worker ends); a destroyed receiver drops them.
  CompStarSeriesRun(COMP_STAR_SERIES_INPUT input, int workers, CWnd* receiver);

  int Workers() const { return m_workers; }
  size_t ImageCount() const { return m_input.images.size(); }
  size_t StarCount() const { return m_input.stars.size(); }
  // The images worker w measures, in order.
  std::vector<int> ImagesOfWorker(int worker) const;
  // Worker body: measures the worker's images, then posts its end.
  void MeasureShare(int worker);
  // Runs every worker on the pool.
  static void Start(const std::shared_ptr<CompStarSeriesRun>& run);
  // Workers stop after the star they are measuring.
  void Cancel() { m_cancelled = true; }
  // The results, star-major (star s on image i at s × image count + i); empty slots for work that
  // was cancelled. Call once the last worker has ended.
  std::vector<std::optional<COMP_STAR_MEASUREMENT>> TakeResults();

 private:
  void MeasureImage(int imageIndex);

  const COMP_STAR_SERIES_INPUT m_input;
  const int m_workers;
  WndHandle m_receiver;
  std::atomic<bool> m_cancelled{false};
  std::mutex m_resultsLock;  // m_results
  std::vector<std::optional<COMP_STAR_MEASUREMENT>> m_results;
};

// Per image position j (0 ... the longest series - 1), over the stars that were measured there:
// the average and the median of their zero points, catalogue magnitude (`magnitude`) minus
// instrumental magnitude. Stars not measured at j take no part; a position no star was measured
// at gives 0.
struct COMP_STAR_ENSEMBLE {
  std::vector<double> average, median;
};
COMP_STAR_ENSEMBLE ComputeEnsembleZeroPoints(const std::vector<const CATALOG_STAR*>& stars,
                                            const std::vector<const CompStarSeries*>& series);
// A measurement's zero point; false when it was not measured.
bool MeasurementZeroPoint(const CATALOG_STAR& star, const COMP_STAR_MEASUREMENT& m, double* zeroPoint);
