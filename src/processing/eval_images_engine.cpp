// The image evaluation: the run's start and worker, the sample of catalogue stars, the image loop
// with its workers, the median stack, the summary and the header cards of the first image.
#include "processing/eval_images_engine.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>

#include "astrometry/catalog_star_list.h"
#include "astrometry/star_catalog.h"
#include "astrometry/star_measurement.h"
#include "astrometry/star_peak.h"
#include "compute/compute_layer.h"
#include "core/sexagesimal.h"
#include "image/aperture_photometry.h"
#include "image/fits_header.h"
#include "image/img_data.h"
#include "image/psf_width.h"
#include "image/wcs_solution.h"
#include "platform/dispatch.h"
#include "processing/eval_images_host.h"
#include "processing/eval_images_stats.h"

namespace {

constexpr int kMaxEvalWorkers = 4;
// A star below this flux or below kMinSnr is dropped from the image altogether; kShiftMinSnr is
// stricter and decides only whether a star may contribute a shift.
constexpr double kMinNetFlux = 5;
constexpr double kMinSnr = 1;
constexpr double kShiftMinSnr = 20;
constexpr double kSigmaToFwhm = 2.35482;
constexpr int kCentroidBox = 7;
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

// The sky position through the plate solution, in the pixel-centre convention (pixel i spans
// [i, i + 1)); the solution itself counts in header pixels, whose pixel i is centred on i + 1.
std::array<double, 2> ProjectToPixel(const WCS_SOLUTION& wcs, const CATALOG_STAR& star) {
  const auto header = WcsSkyToPixel(wcs, star.ra, star.dec);
  // A star centred on the first header pixel has coordinate 1.0 and becomes 0.5, the middle of
  // pixel 0.
  return {header[0] - 0.5, header[1] - 0.5};
}

// The steady clock does not follow changes of the system time, so the difference of two readings
// is a true duration.
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

EvalImagesEngine::EvalImagesEngine(EvalImagesHost* host)
    : m_pHost(host), m_pSettings(std::make_unique<SETTINGS_EVAL_IMAGES>()) {
  SetEvalImagesDefaults(m_pSettings.get());
}

// The worker uses this object through its captured pointer, so destruction blocks until it has
// returned.
EvalImagesEngine::~EvalImagesEngine() { m_thread.Wait(); }

void EvalImagesEngine::StartRun() {
  const std::vector<CImgData*> images = m_pHost->GetImages();
  if (images.empty() || images.front() == nullptr) return;
  if (!images.front()->HasWCS()) {
    m_pHost->ReportNotPlateSolved();
    return;
  }
  m_pHost->SetProgressText("Evaluating images...");
  // Set before the reload is requested, so IsPending already answers true however soon the
  // catalogue arrives.
  m_bPending = true;
  // Lowered while the run waits for the catalogue; StartThread raises it again.
  m_pHost->SetProcessingFlag(false);
  m_pHost->ReloadStarCatalog();
}

void EvalImagesEngine::CancelPending() { m_bPending = false; }

void EvalImagesEngine::StartThread() {
  bool expected = false;
  // Tests and sets the flag in one atomic step, so two callers can never both start a worker.
  if (!m_bRunning.compare_exchange_strong(expected, true)) {
    m_pHost->AddStatus("EvalImages: Thread is already running.");
    return;
  }
  m_bPending = false;
  // The run counts as processing until the save takes over (it clears the flag), so the
  // controller never looks idle while the worker still reaches it.
  m_pHost->SetProcessingFlag(true);
  m_thread.Async([this] {
    const bool evaluated = EvalImages(true, nullptr);
    m_bRunning = false;
    // A false result means that the evaluation stopped before its image loop and requested no
    // save, so the flag is cleared here. An aborted loop still returns true and goes through the
    // save.
    if (!evaluated) {
      m_pHost->SetProcessingFlag(false);
      m_pHost->EndFailedRun();
    }
  });
}

bool EvalImagesEngine::PrepareSample() {
  const StarCatalog* catalog = m_pHost->GetStarCatalog();
  if (catalog == nullptr) {
    m_pHost->AddStatus("EvalImages: Star catalog not loaded (1).");
    return false;
  }
  const CatalogStarRefs& field = catalog->GetFieldStars();
  if (field.empty()) {
    m_pHost->AddStatus("EvalImages: Star catalog not loaded (3).");
    return false;
  }
  m_pHost->AddStatus("EvalImages: Selecting stars for sampling...");
  m_sample.clear();
  m_sample.reserve(field.size());
  // The stars are copied by value, so shuffling, trimming and the flag change below leave the
  // catalogue's own records alone.
  for (const CATALOG_STAR* star : field) m_sample.push_back(*star);
  // Default-constructed, hence in the same state at every run: the random sequence does not vary
  // between runs.
  std::mt19937 generator;
  ShuffleCatalogStarList(m_sample, m_shuffleMode, generator);
  m_pHost->AddStatus("EvalImages: Trimming list...");
  TrimCatalogStarList(m_sample, m_sampleSize);
  // The pointers are taken only after shuffling and trimming, since both may move or remove
  // elements. From here on m_sample must keep its size until the references are cleared with it.
  m_sampleRefs.clear();
  for (CATALOG_STAR& star : m_sample) {
    star.flags &= static_cast<uint16_t>(~CATALOG_STAR_EVALUATED);
    m_sampleRefs.push_back(&star);
  }
  return true;
}

bool EvalImagesEngine::EvalImages(bool saveWhenDone, const SETTINGS_EVAL_IMAGES* override) {
  const std::vector<CImgData*> images = m_pHost->GetImages();
  if (images.empty() || images.front() == nullptr) {
    m_pHost->AddStatus("EvalImages: No images to evaluate.");
    return false;
  }
  // Every image is read with the first image's size: a smaller one would be read past its end.
  for (const CImgData* image : images) {
    if (image == nullptr || image->GetPixels() == nullptr || image->GetWidth() != images.front()->GetWidth() ||
        image->GetHeight() != images.front()->GetHeight()) {
      m_pHost->AddStatus("EvalImages: Images must all have the same dimensions.");
      return false;
    }
  }
  if (!PrepareSample()) return false;
  m_pHost->AddStatus("EvalImages: Creating median stack image...");
  CImgData* first = images.front();
  first->AllocFrameTable(static_cast<int>(images.size()));
  // The first image owns the frame table and is itself frame 0 of the stack.
  for (size_t i = 0; i < images.size(); ++i) images[i]->StoreAsFrame(first, static_cast<int>(i));
  const ComputeLayer* stack = first->ComputeMedianStack();
  // A failed stack is not an error: the null pointer only makes RunImageLoop skip the median
  // evaluation. The pixels belong to the first image's layer and are merely borrowed.
  m_pMedianStack = stack != nullptr ? stack->m_pPixels : nullptr;
  // Started after the stack is built, so the logged time leaves out the sampling and the stacking.
  m_stopwatchRunning = true;
  m_stopwatchStart = SteadySeconds();
  // Must be empty before the loop, because EvaluateImage takes the front record as its reference;
  // a leftover from an earlier run would be compared with the new first image.
  m_results.clear();
  m_pSummary.reset();
  m_pHost->AddStatus("EvalImages: Beginning evaluation...");
  RunImageLoop(saveWhenDone, override);
  m_sample.clear();
  m_sampleRefs.clear();
  m_references.clear();
  return true;
}

void EvalImagesEngine::RunImageLoop(bool saveWhenDone, const SETTINGS_EVAL_IMAGES* override) {
  LoadEvalImagesSettings(m_pSettings.get());
  // Applied after the load so that the caller's settings win; the stored file is not changed.
  if (override != nullptr) *m_pSettings = *override;
  const std::vector<CImgData*> images = m_pHost->GetImages();
  const int n = static_cast<int>(images.size());
  m_pFirst = images.front();
  m_width = m_pFirst->GetWidth();
  m_height = m_pFirst->GetHeight();
  m_aperture = m_pHost->GetApertureSettings();
  m_observatory = m_pHost->GetObservatory();
  m_sky = m_pHost->CopySkyBkgndSettings();
  m_pHost->SetProgressStatus(0, n, "Evaluating images");
  for (CImgData* image : images) {
    // Saving is switched off for every image; only the first is enabled again below, when its
    // header is to be updated.
    image->SetSaveEnabled(false);
    image->SetOutputDir("");
    image->SetSavePrefix("");
  }
  m_pixelScale = m_pFirst->GetPixelScale();
  m_exposure = m_pFirst->GetExposure();
  // Every star starts at its projection into the first image.
  m_references.assign(m_sample.size(), StarReference{});
  for (size_t k = 0; k < m_sample.size(); ++k) {
    const auto xy = ProjectToPixel(*m_pFirst->GetWCS(), m_sample[k]);
    m_references[k].x = xy[0];
    m_references[k].y = xy[1];
  }
  m_pHost->OnEvalStarted();

  bool complete = true;
  for (int i = 0; i < n; ++i) {
    // Checked between images only, so an abort lets the image in progress finish and keeps the
    // records gathered so far.
    if (m_pHost->IsAbortRequested()) {
      complete = false;
      break;
    }
    m_pHost->SetProgressStatus(i, n, "Evaluating images");
    EvaluateImage(images[static_cast<size_t>(i)]->GetPixels(), i == 0);
    auto stored = std::make_unique<EVAL_IMAGE_RESULT>();
    // Stored after the evaluation, so the first image finds no reference record and each later one
    // finds the first image's.
    CopyEvalImageResult(stored.get(), m_current);
    stored->imageIndex = i;
    m_results.push_back(std::move(stored));
    HandOn(m_current, i);
    // The cards are taken from m_current here because the next EvaluateImage call overwrites it.
    if (i == 0 && m_pSettings->Update_FITS_Header != 0) {
      m_pFirst->SetSaveEnabled(true);
      if (CFITSHeader* header = m_pFirst->GetHeader()) {
        header->SetDouble("T_FWHM", m_current.total.medianFwhm);
        header->SetDouble("T_PLTRES", m_current.total.medianShift);
        header->SetDouble("T_LIMMAG", m_current.total.limitingMag);
      }
    }
    m_pHost->AddStatus(FormatEvalResultLine(EvalResultLabel(i), m_current));
  }

  // The median stack and the summary need the full set; an aborted run ends with its per-image
  // records alone.
  if (complete) {
    if (m_pMedianStack != nullptr) {
      EvaluateImage(m_pMedianStack, false);
      HandOn(m_current, kEvalResultMedianStack);
      m_pHost->AddStatus(FormatEvalResultLine(EvalResultLabel(kEvalResultMedianStack), m_current));
    }
    std::vector<EVAL_IMAGE_RESULT> perImage;
    perImage.reserve(m_results.size());
    for (const auto& r : m_results) perImage.push_back(*r);
    m_pSummary = std::make_unique<EVAL_IMAGE_RESULT>();
    BuildEvalSummary(perImage, m_pSummary.get());
    HandOn(*m_pSummary, kEvalResultSummary);
    m_pHost->AddStatus(FormatEvalResultLine(EvalResultLabel(kEvalResultSummary), *m_pSummary));
    if (m_pFirst->HasWCS()) {
      // Filled in after the median record was handed on, so the host's copy lacks the field data,
      // while m_current keeps it for the log lines and GetCurrent.
      m_pFirst->GetCenterRaDec(&m_current.centerRa, &m_current.centerDec);
      m_pFirst->ComputeFieldSize(&m_current.fieldWidth, &m_current.fieldHeight, &m_current.fieldDiagonal);
    }
    LogFieldLines();
  } else {
    m_pHost->AddStatus("Eval: Processing aborted.");
  }
  LogStopwatch();
  m_pHost->AddStatus("Evaluation complete.");
  // Also reached after an abort, so the saving step follows either way.
  if (saveWhenDone) m_pHost->SaveImages();
}

void EvalImagesEngine::LogFieldLines() {
  char text[200];
  std::snprintf(text, sizeof text, "Field center: (RA,Dec) = (%.3f, %.3f) deg.", m_current.centerRa, m_current.centerDec);
  m_pHost->AddStatus(text);
  char ra[kRADecTextSize], dec[kRADecTextSize];
  FormatRADec(ra, true, false, false, false, m_current.centerRa);
  FormatRADec(dec, false, false, false, false, m_current.centerDec);
  std::snprintf(text, sizeof text, "Field center: (RA H:M:S, Dec D:M:S) = (%s, %s).", ra, dec);
  m_pHost->AddStatus(text);
  std::snprintf(text, sizeof text, "Field size: %.4f x %.4f arcminutes", m_current.fieldWidth, m_current.fieldHeight);
  m_pHost->AddStatus(text);
  // Arcminutes to degrees: a width of 90 is logged as 1.5.
  std::snprintf(text, sizeof text, "Field size: %.4f x %.4f degrees", m_current.fieldWidth / 60, m_current.fieldHeight / 60);
  m_pHost->AddStatus(text);
}

void EvalImagesEngine::LogStopwatch() {
  double elapsedMs = 0;
  // EvalImages has set the start by now. The other branch starts the watch and logs 0 ms.
  if (m_stopwatchRunning) {
    elapsedMs = (SteadySeconds() - m_stopwatchStart) * 1000.0;
  } else {
    m_stopwatchRunning = true;
    m_stopwatchStart = SteadySeconds();
  }
  char text[120];
  std::snprintf(text, sizeof text, "EvalImages: [%s] Elapsed=[%8.3f] ms", "End stopwatch", elapsedMs);
  m_pHost->AddStatus(text);
}

// Gives the host a record of its own, since m_current is cleared for the next image and the
// summary stays with the engine.
void EvalImagesEngine::HandOn(const EVAL_IMAGE_RESULT& result, int imageIndex) {
  auto copy = std::make_unique<EVAL_IMAGE_RESULT>();
  CopyEvalImageResult(copy.get(), result);
  copy->imageIndex = imageIndex;
  m_pHost->OnEvalResult(std::move(copy));
}

void EvalImagesEngine::EvaluateImage(const uint16_t* pixels, bool firstImage) {
  ClearEvalImageResult(&m_current);
  // At least one worker and at most four: 8 processors give 4, a reported 0 gives 1.
  const int workers = std::clamp(m_pHost->GetProcessorCount(), 1, kMaxEvalWorkers);
  const size_t count = m_sample.size();
  platform::DispatchGroup group;
  for (int k = 0; k < workers; ++k) {
    group.Async([this, k, workers, count, pixels, firstImage] {
      // The workers take interleaved stars: with 4 of them, worker 1 measures stars 1, 5, 9 and so
      // on. No star is visited twice, so each reference slot has a single writer.
      for (size_t s = static_cast<size_t>(k); s < count; s += static_cast<size_t>(workers)) {
        const StarMeasurement m = MeasureStar(s, pixels, firstImage);
        if (m.measured) RecordStar(s, m, firstImage);
      }
    });
  }
  // The statistics below read the region lists without the lock, which is only valid once all
  // workers are done.
  group.Wait();
  const EVAL_IMAGE_RESULT* reference = m_results.empty() ? nullptr : m_results.front().get();
  const double target = m_pSettings->Target_SNR;
  ComputeEvalRegionStats(&m_current.total, reference ? &reference->total : nullptr, target);
  ComputeEvalRegionStats(&m_current.inner, reference ? &reference->inner : nullptr, target);
  ComputeEvalRegionStats(&m_current.outer, reference ? &reference->outer : nullptr, target);
}

EvalImagesEngine::StarMeasurement EvalImagesEngine::MeasureStar(size_t index, const uint16_t* pixels,
                                                                bool firstImage) {
  StarMeasurement out;
  StarReference& ref = m_references[index];
  if (firstImage) ref.set = false;
  const CATALOG_STAR& star = m_sample[index];
  const auto xy = ProjectToPixel(*m_pFirst->GetWCS(), star);
  const double x = xy[0], y = xy[1];
  // Written as a negated condition so that a NaN coordinate is rejected as well; the early return
  // leaves measured false and the star unrecorded.
  if (!(x >= 0 && x < m_width && y >= 0 && y < m_height)) return out;
  // The aperture sits on the centre of the pixel that holds the star.
  APERTURE_RESULT phot{};
  MeasureCircularAperture(pixels, m_aperture, m_observatory, m_sky, m_width, m_height, std::floor(x) + 0.5,
                          std::floor(y) + 0.5, &phot, 0);
  if (!(phot.flux >= kMinNetFlux && phot.snr >= kMinSnr)) return out;
  out.measured = true;
  out.snr = phot.snr;
  // The star's own peak: the aperture's brightest pixel lies within 2 pixels of the projected
  // position, so a star that moved further would otherwise be judged on its flank.
  int px = phot.peakX, py = phot.peakY;
  // Moves px and py to the peak found; the steps below all work from this pixel.
  CentroidStar(pixels, m_width, m_height, &px, &py);
  const double background = phot.sky;
  out.clean = IsCleanPeak(pixels, m_width, m_height, px, py);
  STAR_MEASUREMENT centroid{};
  bool fitted = false;
  // Fallback when the box measurement fails: the middle of the peak pixel, 10.5 for pixel 10.
  double cx = px + 0.5, cy = py + 0.5;
  if (MeasureStarInBox(pixels, m_width, m_height, px, py, kCentroidBox, &centroid, &fitted) > 0) {
    cx = centroid.x;
    cy = centroid.y;
  }
  // Pixels to arcseconds: a sigma of 1.2 at a scale of 1.5 gives 1.2 * 2.35482 * 1.5, about 4.24.
  out.fwhm = StarSigma(pixels, px, py, background, fitted ? &centroid : nullptr) * kSigmaToFwhm * m_pixelScale;
  const int peakValue = pixels[static_cast<size_t>(py) * static_cast<size_t>(m_width) + static_cast<size_t>(px)];
  const bool flatTop = IsPeakAboveLevel(pixels, m_width, m_height, px, py, peakValue, static_cast<int>(background));
  // Such a star stays measured and still supplies its FWHM and SNR; its shift remains -1, which
  // RecordStar reads as no shift.
  if (!(out.snr > kMinSnr) || flatTop) return out;
  if (firstImage) {
    if (out.snr > kShiftMinSnr && out.clean) {
      double ra = 0, dec = 0;
      if (m_pHost->MeasureSkyPosition(*m_pFirst, pixels, m_sampleRefs, background, cx, cy, &ra, &dec)) {
        // The cosine turns a difference in right ascension into an angle on the sky: 0.001 degrees
        // at declination 60 is 3.6 * 0.5 = 1.8 arcseconds.
        const double dRa = std::fabs((star.ra - ra) * 3600.0 * std::cos(star.dec * kDegToRad));
        const double dDec = std::fabs((star.dec - dec) * 3600.0);
        out.shift = std::max(dRa, dDec);
      }
      // The measured centroid replaces the projection, so later images are compared with where the
      // star was really seen. A star that fails here keeps set false and yields no shift in the
      // later images.
      ref.x = cx;
      ref.y = cy;
      ref.set = true;
    }
  } else if (out.snr > kShiftMinSnr && ref.set) {
    // Distance in pixels: a centroid at (103, 204) against a reference at (100, 200) gives 5.
    out.shift = std::hypot(cx - ref.x, cy - ref.y);
  }
  return out;
}

double EvalImagesEngine::StarSigma(const uint16_t* pixels, int px, int py, double background,
                                   const STAR_MEASUREMENT* fit) const {
  // The centroid's Gaussian fit follows the star's sub-pixel centre; the grid fit about the peak
  // pixel widens stars that lie off their pixel's centre, by some 6 % at sigma 1.2.
  if (fit != nullptr && fit->sigma > 0) return fit->sigma / std::sqrt(2.0);
  double sigma = 0, residual = 0;
  FitPSFWidth(pixels, m_width, m_height, -1, &sigma, &residual, background, px, py);
  return sigma;
}

void EvalImagesEngine::RecordStar(size_t index, const StarMeasurement& m, bool firstImage) {
  // The region follows the reference position, not the current centroid, so a star near the border
  // does not change regions from one later image to the next.
  const StarReference& ref = m_references[index];
  const double magnitude = m_sample[index].magnitude;
  // Held for all the appends, as the workers share the lists of m_current.
  std::lock_guard<std::mutex> lock(m_currentLock);
  // The region rule takes pixel-index coordinates (pixel i centred on i).
  const bool outer = IsEvalOuterRegion(ref.x - 0.5, ref.y - 0.5, m_width, m_height);
  EVAL_REGION_STATS* own = outer ? &m_current.outer : &m_current.inner;
  // Each star is entered twice, in the total and in its own region, so the total lists are the
  // inner and outer ones together.
  for (EVAL_REGION_STATS* region : {&m_current.total, own}) {
    // Only clean peaks with a shift count here, so the shift list can be shorter than the FWHM and
    // SNR lists.
    if (m.clean && m.shift >= 0) {
      region->shiftList.push_back(m.shift);
      // The limit applies to pixel shifts; the first image's values are residuals in arcseconds
      // and are not counted.
      if (!firstImage && m.shift > kEvalShiftLimit) ++region->overLimitCount;
    }
    region->fwhmList.push_back(m.fwhm);
    region->snrMagPairs.emplace_back(m.snr, magnitude);
    region->snrList.push_back(m.snr);
  }
}
