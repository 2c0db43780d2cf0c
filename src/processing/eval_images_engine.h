// EvalImagesEngine: measures the quality of the loaded image set. A shuffled sample of up to 2000
// catalogue stars is projected into every image through the first image's plate solution and
// measured; per image and per region of the frame (total, inner, outer) it reports the usable
// stars, median FWHM and SNR, a limiting magnitude, the residual against the catalogue (first
// image) or the shift against the first image, and the match against the first image. The same is
// done on the median stack, and the images are summarised by their medians.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "astrometry/catalog_star.h"
#include "image/aperture_settings.h"
#include "platform/dispatch.h"
#include "image/settings_sky_bkgnd.h"
#include "processing/eval_image_result.h"
#include "processing/settings_eval_images.h"

class CImgData;
class EvalImagesHost;
struct STAR_MEASUREMENT;

class EvalImagesEngine {
 public:
  explicit EvalImagesEngine(EvalImagesHost* host);
  ~EvalImagesEngine();
  EvalImagesEngine(const EvalImagesEngine&) = delete;
  EvalImagesEngine& operator=(const EvalImagesEngine&) = delete;

  // Run type 19: checks the first image's plate solution, then asks for the catalogue reload
  // after which StartThread follows.
  void StartRun();
  // Whether a run waits for the star catalogue.
  bool IsPending() const { return m_bPending; }
  bool IsRunning() const { return m_bRunning; }
  // The catalogue reload could not start: the run no longer waits for it.
  void CancelPending();
  // Evaluates on a worker, saving when done; only logs when a run is active.
  void StartThread();
  // Returns once the worker of StartThread has finished (at once when none runs).
  void WaitForThread() { m_thread.Wait(); }
  // The evaluation on the calling thread. override (may be null) replaces the stored settings for
  // this run. False when there are no images or the star catalogue is missing or empty.
  bool EvalImages(bool saveWhenDone, const SETTINGS_EVAL_IMAGES* override);

  SETTINGS_EVAL_IMAGES* GetSettings() { return m_pSettings.get(); }
  bool ProducesOutputImages() const { return false; }
  // The record of the image evaluated last; after a whole run the median stack's, with the field.
  const EVAL_IMAGE_RESULT& GetCurrent() const { return m_current; }
  const std::vector<std::unique_ptr<EVAL_IMAGE_RESULT>>& GetResults() const { return m_results; }
  const EVAL_IMAGE_RESULT* GetSummary() const { return m_pSummary.get(); }

 private:
  // One sample star's reference position: its projection until the first image measures it.
  struct StarReference {
    double x = 0, y = 0;
    bool set = false;
  };
  // What measuring one star gave.
  struct StarMeasurement {
    bool measured = false;
    bool clean = false;
    double shift = -1;
    double fwhm = 0;
    double snr = 0;
  };

  void RunImageLoop(bool saveWhenDone, const SETTINGS_EVAL_IMAGES* override);
  void EvaluateImage(const uint16_t* pixels, bool firstImage);
  StarMeasurement MeasureStar(size_t index, const uint16_t* pixels, bool firstImage);
  void RecordStar(size_t index, const StarMeasurement& m, bool firstImage);
  // Gaussian sigma (pixels) of the star whose peak pixel is (px, py): the sub-pixel fit of the
  // centroid when there is one (its width parameter is sqrt(2) sigma), else the grid fit.
  double StarSigma(const uint16_t* pixels, int px, int py, double background, const STAR_MEASUREMENT* fit) const;
  void HandOn(const EVAL_IMAGE_RESULT& result, int imageIndex);
  void LogFieldLines();
  void LogStopwatch();
  bool PrepareSample();

  EvalImagesHost* m_pHost;
  double m_stopwatchStart = 0;
  bool m_stopwatchRunning = false;
  const uint16_t* m_pMedianStack = nullptr;
  std::unique_ptr<EVAL_IMAGE_RESULT> m_pSummary;
  EVAL_IMAGE_RESULT m_current;
  std::mutex m_currentLock;  // guards the region lists of m_current while workers append
  std::vector<std::unique_ptr<EVAL_IMAGE_RESULT>> m_results;
  SETTINGS_SKY_BKGND m_sky{};
  APERTURE_SETTINGS m_aperture{};
  OBSERVATORY_INFO m_observatory{};
  CImgData* m_pFirst = nullptr;
  double m_pixelScale = 0;
  double m_exposure = 0;
  int m_width = 0, m_height = 0;
  int m_shuffleMode = 0;
  int m_sampleSize = 2000;
  CatalogStarList m_sample;
  CatalogStarRefs m_sampleRefs;
  std::vector<StarReference> m_references;
  std::atomic<bool> m_bRunning{false};
  std::atomic<bool> m_bPending{false};
  std::unique_ptr<SETTINGS_EVAL_IMAGES> m_pSettings;
  // The worker of StartThread; declared last so that the engine waits for it before its members go.
  platform::DispatchGroup m_thread;
};
