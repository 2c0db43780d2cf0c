// The image evaluation over synthetic plate-solved sets: FWHM and shifts of stars of known width
// and position, the residual of a plate solution that is off by a known angle, the header cards,
// the hand-over of results, an abort, the catalogue checks and the run's start.
#include "processing/eval_images_engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "astrometry/star_catalog.h"
#include "image/fits_header.h"
#include "image/img_data.h"
#include "photometry/create_observation.h"
#include "platform/main_thread.h"
#include "processing/eval_images_host.h"
#include "support/catalog_field.h"
#include "support/scoped_app_data.h"
#include "support/stack_test_set.h"
#include "support/star_field.h"

namespace {

// The field is 256 * 1.5 = 384 arcseconds on a side, or 6.40 arcminutes, which is the figure the
// "Field size" log line is checked against below. Changing the size or the scale changes that
// expectation too.
constexpr int kEvalW = 256, kEvalH = 256;
constexpr double kEvalScale = 1.5;  // arcseconds per pixel
constexpr double kEvalRa = 150, kEvalDec = 20;

// N images of one synthetic field, image k shifted by shifts[k] pixels, each carrying the plate
// solution `plate`; the catalogue holds every star at its true sky position with G from its flux.
class EvalTestSet {
 public:
  // The shifts move only the rendered stars. The catalogue keeps the unshifted positions, and
  // every image gets the same solution, so image 0 is the one that matches the catalogue. A null
  // plate means the true solution; any other plate is wrong by a known amount, because the
  // catalogue is still built from truth_.
  EvalTestSet(const std::vector<std::pair<double, double>>& shifts, double sigma, const WCS_SOLUTION* plate = nullptr)
      : set_(kEvalW, kEvalH, static_cast<int>(shifts.size())), catalog_(nullptr) {
    truth_ = testsupport::CatalogTanPlate(kEvalW, kEvalH, kEvalRa, kEvalDec, kEvalScale);
    stars_ = testsupport::RandomStars(60, kEvalW, kEvalH, 24, 18, 20000, 300000, sigma, 11);
    testsupport::StarFieldOptions options;
    options.width = kEvalW;
    options.height = kEvalH;
    options.sky = 1000;
    options.noise = 5;
    for (size_t k = 0; k < shifts.size(); ++k) {
      std::vector<testsupport::SyntheticStar> moved = stars_;
      for (auto& s : moved) {
        s.x += shifts[k].first;
        s.y += shifts[k].second;
      }
      // Each image gets its own seed, so the noise differs between images and they agree only in
      // their stars.
      options.seed = static_cast<uint32_t>(k + 1);
      const std::vector<uint16_t> pixels = testsupport::RenderStarField(options, moved);
      for (int y = 0; y < kEvalH; ++y) {
        for (int x = 0; x < kEvalW; ++x) set_.Pixel(static_cast<int>(k), x, y) = pixels[static_cast<size_t>(y * kEvalW + x)];
      }
      auto image = std::make_unique<CImgData>();
      image->AttachBuffer(&set_.Context());
      image->SetSize(kEvalW, kEvalH);
      image->SetPixels(&set_.Pixel(static_cast<int>(k), 0, 0));
      image->CopyWCS(plate ? *plate : truth_);
      image->SetWCSValid(true);
      image->UpdateScaleAndRotation();
      image->SetTimeStamp(1.6e9 + 60.0 * static_cast<double>(k), 30);
      images_.push_back(std::move(image));
    }
    for (const auto& s : stars_) {
      // The plate counts in header pixels, whose pixel i is centred on i + 1.
      const auto sky = WcsPixelToSky(truth_, s.x + 0.5, s.y + 0.5);
      // Only slot 8, the G magnitude, is filled. With the zero point of 25, a flux of 20000 gives
      // 25 - 2.5 * 4.301 = 14.25 and a flux of 300000 gives 11.31.
      double bands[11] = {};
      bands[8] = 25 - 2.5 * std::log10(s.flux);
      catalog_.AddStar(0, kCatalogKindEDR3, sky[0], sky[1], 0, 30, bands[8], bands);
    }
    // The reduction uses truth_ even when the images carry another plate, so a wrong plate cannot
    // change which stars are kept.
    catalog_.ReduceToImage("Reducing Stars", truth_, kEvalW, kEvalH, -1);
    // A clone rebuilds the field list from the reduced stars, as a finished load does.
    loaded_ = catalog_.Clone();
  }

  // The pointers stay owned by this set, so it must outlive every use the host and the engine make
  // of them.
  std::vector<CImgData*> Images() const {
    std::vector<CImgData*> out;
    for (const auto& i : images_) out.push_back(i.get());
    return out;
  }
  StarCatalog& Catalog() { return *loaded_; }
  const std::vector<testsupport::SyntheticStar>& Stars() const { return stars_; }

 private:
  // Declared first and therefore destroyed last: the images were handed the address of its context
  // and of its pixels.
  testsupport::StackTestSet set_;
  StarCatalog catalog_;
  std::unique_ptr<StarCatalog> loaded_;
  WCS_SOLUTION truth_{};
  std::vector<testsupport::SyntheticStar> stars_;
  std::vector<std::unique_ptr<CImgData>> images_;
};

// Supplies the engine's inputs from public fields that a test sets directly, and counts or stores
// what the engine reports back. StartThread runs the evaluation on a worker while the test thread
// looks on, so the two lists are reached under the mutex.
class RecordingEvalHost : public EvalImagesHost {
 public:
  std::vector<CImgData*> GetImages() const override { return images; }
  const StarCatalog* GetStarCatalog() const override { return catalog; }
  APERTURE_SETTINGS GetApertureSettings() const override {
    APERTURE_SETTINGS a;
    InitApertureSettings(&a);
    return a;
  }
  OBSERVATORY_INFO GetObservatory() const override {
    OBSERVATORY_INFO o;
    InitObservatoryInfo(o);
    return o;
  }
  SETTINGS_SKY_BKGND CopySkyBkgndSettings() const override { return sky; }
  int GetProcessorCount() const override { return 3; }
  // Zero turns the abort off. Otherwise the answer becomes true once that many results have been
  // recorded, which ties the abort to a point in the run instead of to timing.
  bool IsAbortRequested() const override { return abortAfterResults > 0 && ResultCount() >= abortAfterResults; }
  void AddStatus(const std::string& text) override {
    std::lock_guard<std::mutex> lock(mutex);
    lines.push_back(text);
  }
  void SetProgressText(const std::string& text) override { progressText = text; }
  void SetProgressStatus(int, int, const std::string&) override {}
  void ReportNotPlateSolved() override { ++notPlateSolved; }
  void SetProcessingFlag(bool processing) override { processingFlag = processing; }
  void ReloadStarCatalog() override { ++reloads; }
  void OnEvalStarted() override { ++started; }
  void OnEvalResult(std::unique_ptr<EVAL_IMAGE_RESULT> result) override {
    // The wait comes before the lock is taken. If the mutex were held here, the test thread would
    // hang in AddStatus or Logged while the worker is parked. Only the first result waits, because
    // the flag is cleared on entry.
    if (blockFirstResult) {
      blockFirstResult = false;
      while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::lock_guard<std::mutex> lock(mutex);
    results.push_back(std::move(result));
  }
  // Measures through the same context the host reports elsewhere, with the whole first image as
  // the region. When no position is found it returns false and leaves ra and dec untouched.
  bool MeasureSkyPosition(const CImgData& first, const uint16_t* pixels, const CatalogStarRefs& stars,
                          double background, double x, double y, double* ra, double* dec) override {
    OBSERVATION_CONTEXT context;
    context.reference = &first;
    context.catalog = catalog;
    context.aperture = GetApertureSettings();
    context.observatory = GetObservatory();
    context.sky = sky;
    context.centroidRadius = 5;
    STAR_REGION region{0, 0, first.GetWidth(), first.GetHeight()};
    ASTROMETRY_RESULT out;
    if (!ComputeAstrometryAtPosition(context, pixels, stars, background, x, y, region, &out)) return false;
    *ra = out.ra;
    *dec = out.dec;
    return true;
  }
  void SaveImages() override { ++saves; }
  void EndFailedRun() override { ++failedRuns; }

  // Takes the mutex itself, so it must not be called with the mutex already held; std::mutex
  // cannot be locked twice by one thread.
  size_t ResultCount() const {
    std::lock_guard<std::mutex> lock(mutex);
    return results.size();
  }
  bool Logged(const std::string& text) const {
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto& l : lines) {
      if (l == text) return true;
    }
    return false;
  }
  std::string Log() const {
    std::lock_guard<std::mutex> lock(mutex);
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
  }
  bool LoggedPrefix(const std::string& prefix) const {
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto& l : lines) {
      // Searching backwards from position 0 can match only at the start of the line, so this is a
      // prefix test and not a search within the text.
      if (l.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }

  std::vector<CImgData*> images;
  const StarCatalog* catalog = nullptr;
  SETTINGS_SKY_BKGND sky{};
  size_t abortAfterResults = 0;
  // Both flags are atomic because the test thread sets them while the worker reads them.
  std::atomic<bool> blockFirstResult{false};
  std::atomic<bool> release{false};
  mutable std::mutex mutex;  // guards lines and results
  std::vector<std::string> lines;
  std::vector<std::unique_ptr<EVAL_IMAGE_RESULT>> results;
  std::string progressText;
  int notPlateSolved = 0, reloads = 0, started = 0, saves = 0;
  std::atomic<int> failedRuns{0};
  // Starts as true so that the false set by StartRun can be told from a call that never came.
  bool processingFlag = true;
};

class EvalImagesEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    InitSkyBkgndSettings(&host_.sky);
    // Local astrometry off: the residual is the plate solution's own.
    SETTINGS_STARCATALOG settings = testsupport::CatalogTestSettings(kCatalogKindEDR3, false, appData_.dir().str());
    settings.localAstrometryOff = 1;
    catalogSettings_ = settings;
  }
  // Connects a set to the host. The settings made in SetUp go onto the catalogue here because each
  // test builds its own set. The host keeps bare pointers, so the set has to live until the engine
  // has finished.
  void Attach(EvalTestSet& set) {
    set.Catalog().SetSettings(catalogSettings_);
    host_.images = set.Images();
    host_.catalog = &set.Catalog();
  }
  static SETTINGS_EVAL_IMAGES Settings(bool updateHeader) {
    SETTINGS_EVAL_IMAGES s;
    SetEvalImagesDefaults(&s);
    s.Update_FITS_Header = updateHeader ? 1 : 0;
    return s;
  }

  testsupport::ScopedAppData appData_;
  SETTINGS_STARCATALOG catalogSettings_{};
  RecordingEvalHost host_;
  // Declared after host_, whose address it takes, so the engine is destroyed while the host still
  // exists.
  EvalImagesEngine engine_{&host_};
};

TEST_F(EvalImagesEngineTest, OneImageGivesTheStarWidthAndFullMatch) {
  // sigma 2: the pixel integration widens it by about 1 %.
  EvalTestSet set({{0, 0}}, 2.0);
  Attach(set);
  const SETTINGS_EVAL_IMAGES settings = Settings(true);
  ASSERT_TRUE(engine_.EvalImages(true, &settings)) << host_.Log();

  EXPECT_EQ(host_.started, 1);
  // Even a single image yields three records, since the median stack and the summary follow the
  // images.
  ASSERT_EQ(host_.results.size(), 3u);  // image, median stack, summary
  EXPECT_EQ(host_.results[0]->imageIndex, 0);
  EXPECT_EQ(host_.results[1]->imageIndex, kEvalResultMedianStack);
  EXPECT_EQ(host_.results[2]->imageIndex, kEvalResultSummary);
  const EVAL_REGION_STATS& total = host_.results[0]->total;
  EXPECT_EQ(total.fwhmList.size(), set.Stars().size());
  // FWHM is 2.35482 sigma for a Gaussian, here 2.35482 * 2.0 * 1.5 = 7.06 arcseconds, with 2 % or
  // 0.14 allowed.
  EXPECT_NEAR(total.medianFwhm, 2.35482 * 2.0 * kEvalScale, 0.02 * 2.35482 * 2.0 * kEvalScale);
  EXPECT_EQ(total.match, 100);
  EXPECT_GT(total.n, 30);
  EXPECT_EQ(total.n, host_.results[0]->inner.n + host_.results[0]->outer.n);
  // The solution is exact: residuals well below a pixel.
  EXPECT_LT(total.medianShift, 0.3);

  const EVAL_IMAGE_RESULT& summary = *host_.results[2];
  // The first image has nothing before it to be compared with, so it adds neither a shift nor a
  // match to the summary lists. The summary's match is still 100 and not 0.
  EXPECT_TRUE(summary.total.shiftList.empty());
  EXPECT_TRUE(summary.total.matchList.empty());
  EXPECT_EQ(summary.total.match, 100);
  // The median stack of one image is that image: its stars do not move.
  EXPECT_LT(host_.results[1]->total.medianShift, 0.05);

  EXPECT_EQ(host_.saves, 1);
  EXPECT_TRUE(set.Images()[0]->GetSaveEnabled());
  double fwhm = 0, limmag = 0, pltres = -1;
  ASSERT_TRUE(set.Images()[0]->GetHeader()->GetDouble("T_FWHM", &fwhm));
  ASSERT_TRUE(set.Images()[0]->GetHeader()->GetDouble("T_LIMMAG", &limmag));
  ASSERT_TRUE(set.Images()[0]->GetHeader()->GetDouble("T_PLTRES", &pltres));
  EXPECT_NEAR(fwhm, total.medianFwhm, 1e-9);
  EXPECT_NEAR(limmag, total.limitingMag, 1e-9);
  // For the first image medianShift holds the residual against the catalogue in arcseconds, and
  // that is what the card stores. For later images the same field holds the displacement from the
  // first image in pixels.
  EXPECT_NEAR(pltres, total.medianShift, 1e-9);
  EXPECT_TRUE(host_.Logged("Evaluation complete."));
  EXPECT_TRUE(host_.LoggedPrefix("Field size: 6.40"));
}

// The offsets lie on both sides of the default shift limit: the second image moves by 1.66 pixels
// and has no star over it, the third moves by 3.5 pixels and has all of them over it.
TEST_F(EvalImagesEngineTest, ShiftsAgainstTheFirstImageAndStarsOverTheLimit) {
  EvalTestSet set({{0, 0}, {1.5, -0.7}, {3.5, 0}}, 1.2);
  Attach(set);
  const SETTINGS_EVAL_IMAGES settings = Settings(false);
  ASSERT_TRUE(engine_.EvalImages(true, &settings)) << host_.Log();
  // Three images, then the median stack and the summary, so the summary is at index 4.
  ASSERT_EQ(host_.results.size(), 5u);
  const EVAL_REGION_STATS& first = host_.results[0]->total;
  const EVAL_REGION_STATS& second = host_.results[1]->total;
  const EVAL_REGION_STATS& third = host_.results[2]->total;
  EXPECT_NEAR(second.medianShift, std::hypot(1.5, 0.7), 0.05);
  EXPECT_EQ(second.overLimitCount, 0);
  EXPECT_NEAR(third.medianShift, 3.5, 0.05);
  // Stars over the limit still count in n. The next check keeps this one from passing as 0 == 0.
  EXPECT_EQ(third.overLimitCount, third.n);
  EXPECT_GT(third.n, 0);
  EXPECT_EQ(first.overLimitCount, 0);
  // The match is the star count as a percentage of the first image's count, so the first image is
  // always the reference.
  EXPECT_NEAR(second.match, 100.0 * second.n / first.n, 1e-9);
  // FWHM within 5 % of the generator's width, pixel integration included.
  EXPECT_NEAR(first.medianFwhm, 2.35482 * 1.2 * kEvalScale, 0.05 * 2.35482 * 1.2 * kEvalScale);

  // The summary: shifts of images 2 and 3 only.
  const EVAL_IMAGE_RESULT& summary = *host_.results[4];
  ASSERT_EQ(summary.total.shiftList.size(), 2u);
  // The first image does contribute its star count, which is why this list has one entry more than
  // the shifts.
  EXPECT_EQ(summary.total.countList.size(), 3u);

  // Header flag off: nothing may be saved and no card is written.
  for (CImgData* image : set.Images()) EXPECT_FALSE(image->GetSaveEnabled());
  double value = 0;
  EXPECT_FALSE(set.Images()[0]->GetHeader()->GetDouble("T_FWHM", &value));
}

TEST_F(EvalImagesEngineTest, PlateSolutionOffByTwoArcsecondsGivesThatResidual) {
  // The offset is in declination because an offset in right ascension would shrink on the sky by
  // cos(dec), about 0.94 at 20 degrees. 2.0 / 3600 degrees is 2 arcseconds, or 1.33 pixels.
  WCS_SOLUTION off = testsupport::CatalogTanPlate(kEvalW, kEvalH, kEvalRa, kEvalDec + 2.0 / 3600, kEvalScale);
  EvalTestSet set({{0, 0}}, 1.2, &off);
  Attach(set);
  const SETTINGS_EVAL_IMAGES settings = Settings(true);
  // The first argument asks for the save. Passing false leaves the header cards in place, as the
  // T_PLTRES check shows, but SaveImages is not called.
  ASSERT_TRUE(engine_.EvalImages(false, &settings)) << host_.Log();
  double pltres = 0;
  ASSERT_TRUE(set.Images()[0]->GetHeader()->GetDouble("T_PLTRES", &pltres));
  EXPECT_NEAR(pltres, 2.0, 0.1);
  EXPECT_EQ(host_.saves, 0);  // not saved when the caller does not ask
}

TEST_F(EvalImagesEngineTest, AbortKeepsResultsHandedOnAndLogs) {
  EvalTestSet set({{0, 0}, {0.5, 0}, {1, 0}}, 1.2);
  Attach(set);
  host_.abortAfterResults = 1;
  const SETTINGS_EVAL_IMAGES settings = Settings(true);
  // An abort is not a failure: the call returns true, keeps the record already handed over, still
  // logs completion and still saves. Only the summary is absent, so callers have to check
  // GetSummary for null.
  ASSERT_TRUE(engine_.EvalImages(true, &settings)) << host_.Log();
  ASSERT_EQ(host_.results.size(), 1u);
  EXPECT_EQ(host_.results[0]->imageIndex, 0);
  EXPECT_EQ(engine_.GetResults().size(), 1u);
  EXPECT_EQ(engine_.GetSummary(), nullptr);
  EXPECT_TRUE(host_.Logged("Eval: Processing aborted."));
  EXPECT_TRUE(host_.Logged("Evaluation complete."));
  EXPECT_EQ(host_.saves, 1);
}

// Each stage supplies what the previous call lacked, so its message shows that the next check was
// reached: no images, no catalogue, a catalogue without stars, then unequal sizes. The closing
// checks show that none of these calls got as far as OnEvalStarted.
TEST_F(EvalImagesEngineTest, MissingImagesOrCatalogueReturnFalse) {
  EXPECT_FALSE(engine_.EvalImages(true, nullptr));
  EXPECT_TRUE(host_.Logged("EvalImages: No images to evaluate."));

  EvalTestSet set({{0, 0}}, 1.2);
  host_.images = set.Images();
  EXPECT_FALSE(engine_.EvalImages(true, nullptr));
  EXPECT_TRUE(host_.Logged("EvalImages: Star catalog not loaded (1)."));

  StarCatalog empty(nullptr);
  host_.catalog = &empty;
  EXPECT_FALSE(engine_.EvalImages(true, nullptr));
  EXPECT_TRUE(host_.Logged("EvalImages: Star catalog not loaded (3)."));

  // An image smaller than the first is refused before any pixel is read.
  Attach(set);
  // The buffer holds 256 values where a full image has 65536, so reading it with the first image's
  // dimensions would run far past its end.
  std::vector<uint16_t> small(16 * 16, 1000);
  CImgData smaller;
  smaller.SetSize(16, 16);
  smaller.SetPixels(small.data());
  host_.images.push_back(&smaller);
  EXPECT_FALSE(engine_.EvalImages(true, nullptr));
  EXPECT_TRUE(host_.Logged("EvalImages: Images must all have the same dimensions."));
  EXPECT_EQ(host_.started, 0);
  EXPECT_TRUE(host_.results.empty());
  EXPECT_EQ(host_.saves, 0);
}

// StartRun does not evaluate anything: it requests a catalogue reload and leaves the run pending.
// The host here only counts that request, so the test calls StartThread itself.
TEST_F(EvalImagesEngineTest, StartRunNeedsAPlateSolutionAndThreadRunsOnce) {
  EvalTestSet set({{0, 0}}, 1.2);
  Attach(set);
  set.Images()[0]->SetWCSValid(false);
  engine_.StartRun();
  EXPECT_EQ(host_.notPlateSolved, 1);
  EXPECT_EQ(host_.reloads, 0);
  EXPECT_FALSE(engine_.IsPending());

  set.Images()[0]->SetWCSValid(true);
  engine_.StartRun();
  EXPECT_EQ(host_.reloads, 1);
  EXPECT_TRUE(engine_.IsPending());
  EXPECT_FALSE(host_.processingFlag);
  EXPECT_EQ(host_.progressText, "Evaluating images...");

  // Set before the thread starts. Otherwise the worker could finish before the checks on IsRunning
  // and on the second StartThread are made.
  host_.blockFirstResult = true;
  engine_.StartThread();
  EXPECT_FALSE(engine_.IsPending());
  EXPECT_TRUE(engine_.IsRunning());
  // The worker's run keeps the controller busy; the save clears the flag.
  EXPECT_TRUE(host_.processingFlag);
  engine_.StartThread();
  EXPECT_TRUE(host_.Logged("EvalImages: Thread is already running."));
  host_.release = true;
  // Polls for at most 3000 * 10 ms = 30 seconds, so a stuck worker fails the assertion below
  // instead of hanging the test.
  for (int i = 0; i < 3000 && engine_.IsRunning(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_FALSE(engine_.IsRunning());
  EXPECT_EQ(host_.ResultCount(), 3u);
  EXPECT_EQ(host_.saves, 1);
}

}  // namespace
