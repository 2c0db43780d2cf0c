/*
 * Builds a synthetic image sequence in a compute context and drives a tracker search over it. The
 * SearchTestSet constructor sets up the context, draws the static stars, then renders each frame,
 * copies it into its plane of the host buffer and enters it in the reference image's frame table;
 * with loadFrames the same pixels also pass through a FITS file. Movers are placed relative to the
 * middle of the mid-exposure times. RunTracker steps a TrackerRun through its stages, waiting for
 * the messages that RecordingSearchHost collects under a mutex.
 */
#include "support/tracker_search_set.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include "compute/settings_gpu.h"
#include "support/fits_bytes.h"
#include "support/scoped_compute_host.h"
#include "tracking/tracker_run.h"

namespace testsupport {

IMG_TRACK TrackOfMotion(double x, double y, double vx, double vy, double peak) {
  IMG_TRACK t{};
  t.x = static_cast<int32_t>(std::lround(x));
  t.y = static_cast<int32_t>(std::lround(y));
  // Rates are seconds per pixel, the inverse of the velocity: 0.028 pixels per second becomes
  // about 35.7. Start and end are equal because the motion is constant; a velocity component must
  // not be zero.
  t.xRateStart = t.xRateEnd = 1 / vx;
  t.yRateStart = t.yRateEnd = 1 / vy;
  t.peak = peak;
  return t;
}

namespace {

std::string Number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.10G", value);
  return text;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// "YYYY-MM-DDThh:mm:ss.sss" of UTC seconds since 1970.
std::string IsoTime(double t) {
  // floor, not truncation, keeps the fraction non-negative before 1970 too: -0.25 gives whole
  // second -1 and fraction 0.75.
  const auto whole = static_cast<time_t>(std::floor(t));
  std::tm parts{};
  gmtime_r(&whole, &parts);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%06.3f", parts.tm_year + 1900, parts.tm_mon + 1,
                parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec + (t - std::floor(t)));
  return text;
}

}  // namespace

std::string FrameFitsBytes(const std::vector<uint16_t>& pixels, int w, int h, double start, double exposure,
                           const PlateOptions& plate, const std::vector<std::string>& extraCards) {
  const double degreesPerPixel = plate.scale / 3600.0;
  const std::string sip = plate.zeroSip ? "-SIP" : "";
  std::vector<std::string> cards = {
      FitsValueCard("SIMPLE", "T"),
      FitsValueCard("BITPIX", "16"),
      FitsValueCard("NAXIS", "2"),
      FitsValueCard("NAXIS1", std::to_string(w)),
      FitsValueCard("NAXIS2", std::to_string(h)),
      FitsValueCard("BZERO", "32768"),
      FitsValueCard("BSCALE", "1"),
      FitsValueCard("DATE-OBS", Quoted(IsoTime(start))),
      FitsValueCard("EXPTIME", Number(exposure)),
      FitsValueCard("CTYPE1", Quoted("RA---TAN" + sip)),
      FitsValueCard("CTYPE2", Quoted("DEC--TAN" + sip)),
      FitsValueCard("CRVAL1", Number(plate.ra)),
      FitsValueCard("CRVAL2", Number(plate.dec)),
      FitsValueCard("CRPIX1", Number(w / 2 + 1)),
      FitsValueCard("CRPIX2", Number(h / 2 + 1)),
      FitsValueCard("CD1_1", Number(-degreesPerPixel)),
      FitsValueCard("CD1_2", "0"),
      FitsValueCard("CD2_1", "0"),
      FitsValueCard("CD2_2", Number(degreesPerPixel)),
  };
  // Each of the four polynomials gets its order and the ten terms with p + q <= 3, 44 cards in
  // all.
  if (plate.zeroSip) {
    for (const char* poly : {"A", "B", "AP", "BP"}) {
      cards.push_back(FitsValueCard(std::string(poly) + "_ORDER", "3"));
      for (const char* term : {"0_0", "0_1", "1_0", "0_2", "0_3", "1_1", "1_2", "2_0", "2_1", "3_0"}) {
        cards.push_back(FitsValueCard(std::string(poly) + "_" + term, "0"));
      }
    }
  }
  cards.insert(cards.end(), extraCards.begin(), extraCards.end());
  std::vector<int16_t> samples(pixels.size());
  // FITS has no unsigned 16-bit type, so samples are stored shifted by BZERO: 0 becomes -32768 and
  // 65535 becomes 32767.
  for (size_t i = 0; i < pixels.size(); ++i) samples[i] = static_cast<int16_t>(static_cast<int>(pixels[i]) - 32768);
  return FitsHeaderBytes(cards) + PadToFitsBlock(BigEndianInt16(samples));
}

SearchSetOptions FastRunSetOptions(const std::vector<MovingSource>& movers) {
  SearchSetOptions o;
  o.width = o.height = 512;
  o.frames = 6;
  o.spacing = 60;
  o.exposure = 10;
  o.stars = 20;
  o.startTime = 1.7e9;
  o.loadFrames = true;
  o.movers = movers;
  return o;
}

// Over the 300 s between the first and last mid-exposure of FastRunSetOptions, each mover stays
// inside the 512-pixel frame: the second runs in x from 495 down to 105.
std::vector<MovingSource> ThreeStreakingMovers() {
  return {{256, 256, 1.2, 0.9, 60000, 1.3, true},
          {300, 150, -1.3, 0.6, 60000, 1.3, true},
          {380, 300, 0.2, -1.2, 60000, 1.3, true}};
}

SearchTestSet::SearchTestSet(const SearchSetOptions& options) : options_(options) {
  const int w = options.width, h = options.height, n = options.frames;
  {
    ScopedComputeHost host(options.openCL ? GPU_BACKEND_OPENCL : GPU_BACKEND_NONE, 0, options.threads);
    // Two bytes per pixel for all frames, widened before multiplying so that a large set cannot
    // overflow int; the default set needs 1,572,864 bytes.
    const uint64_t bytes = static_cast<uint64_t>(w) * static_cast<uint64_t>(h) * static_cast<uint64_t>(n) * 2;
    if (!context_.Init(bytes, n, w, h, false, false)) throw std::runtime_error("context");
  }
  if (options.stars > 0) {
    // The offset keeps the star seed apart from the frames' noise seeds, which are seed + k. The
    // stars must exist before the first RenderFrame call, which copies them.
    stars_ = RandomStars(options.stars, w, h, 10, 12, options.starMinFlux, options.starMaxFlux, 1.2,
                         options.seed + 1000);
  }
  if (options.loadFrames) folder_ = std::make_unique<TempDir>();
  reference_.AttachBuffer(&context_);
  reference_.SetSize(w, h);
  reference_.AllocFrameTable(n);
  for (int k = 0; k < n; ++k) {
    uint16_t* plane = context_.GetHostBuffer() + static_cast<size_t>(k) * w * h;
    const std::vector<uint16_t> pixels = RenderFrame(k);
    std::memcpy(plane, pixels.data(), pixels.size() * sizeof(uint16_t));
    // LoadFrame loads into the same slot k, and needs folder_ to exist already.
    if (options.loadFrames) LoadFrame(k, pixels);
    reference_.GetFrameTable()[k] =
        IMG_FRAME_ENTRY{plane, options.startTime + k * options.spacing, options.exposure, 0, 0};
  }
  if (options.loadFrames) {
    reference_.SetWCSValid(true);
    reference_.CopyWCS(*images_.front()->GetWCS());
    reference_.SetObsTime(images_.front()->GetObsTime());
  }
  // Comes last, when all planes and table entries are filled.
  context_.RefreshGlobalBuffer();
}

std::vector<uint16_t> SearchTestSet::RenderFrame(int k) const {
  StarFieldOptions field;
  field.width = options_.width;
  field.height = options_.height;
  field.sky = options_.sky + (static_cast<size_t>(k) < options_.frameSky.size() ? options_.frameSky[static_cast<size_t>(k)] : 0);
  field.noise = options_.noise;
  // A different seed per frame makes the noise differ between frames yet repeat from run to run.
  field.seed = options_.seed + static_cast<uint32_t>(k);
  std::vector<SyntheticStar> stars = stars_;
  std::vector<MovingSource> movers = options_.movers;
  if (options_.mover) movers.insert(movers.begin(), *options_.mover);
  for (const MovingSource& m : movers) {
    double x = 0, y = 0;
    MoverPosition(m, k, &x, &y);
    if (!m.trailed) {
      // Mover positions count a pixel's centre as i, the star field as i + 0.5, hence the shift.
      stars.push_back({x + 0.5, y + 0.5, m.flux, m.sigma});
      continue;
    }
    // Points a quarter pixel apart along the motion during the exposure, centred on mid-exposure.
    const double length = std::hypot(m.vx, m.vy) * options_.exposure;
    // A trail of 14.32 pixels gets ceil(57.3) + 1 = 59 points, 0.247 pixels apart. The minimum of
    // two keeps the division by points - 1 valid for a source at rest.
    const int points = std::max(2, static_cast<int>(std::ceil(length * 4)) + 1);
    for (int i = 0; i < points; ++i) {
      const double dt = (static_cast<double>(i) / (points - 1) - 0.5) * options_.exposure;
      // Sharing the flux among the points keeps the trail's total equal to m.flux.
      stars.push_back({x + m.vx * dt + 0.5, y + m.vy * dt + 0.5, m.flux / points, m.sigma});
    }
  }
  return RenderStarField(field, stars);
}

void SearchTestSet::LoadFrame(int k, const std::vector<uint16_t>& pixels) {
  const std::filesystem::path path = FramePath(k);
  const double start = options_.startTime + k * options_.spacing;
  const int w = options_.width, h = options_.height;
  WriteBinaryFile(path, FrameFitsBytes(pixels, w, h, start, options_.exposure, options_.plate));
  auto image = std::make_unique<CImgData>();
  image->AttachBuffer(&context_);
  if (image->Load(path.string(), k, true, false) != IMG_LOAD_OK || !image->HasWCS()) {
    throw std::runtime_error("frame " + std::to_string(k) + " did not load");
  }
  // Called in frame order, so images_[k] is frame k; Images and RefreshFrameTable depend on that.
  images_.push_back(std::move(image));
}

double SearchTestSet::MidTime(int k) const { return options_.startTime + k * options_.spacing + options_.exposure / 2; }

// A mover's x and y hold at the reference time, not in frame 0. With twelve frames 60 s apart dt
// runs from -330 s to +330 s, so x = 120.4 at 0.028 pixels per second goes from 111.16 to 129.64.
void SearchTestSet::MoverPosition(const MovingSource& m, int k, double* x, double* y) const {
  const double dt = MidTime(k) - ReferenceTime();
  *x = m.x + m.vx * dt;
  *y = m.y + m.vy * dt;
}

double SearchTestSet::ReferenceTime() const { return (MidTime(0) + MidTime(options_.frames - 1)) / 2; }

// The pointers are not owning and hold only as long as the set lives.
std::vector<CImgData*> SearchTestSet::Images() const {
  std::vector<CImgData*> images;
  for (const auto& image : images_) images.push_back(image.get());
  return images;
}

std::filesystem::path SearchTestSet::FramePath(int k) const {
  char name[32];
  std::snprintf(name, sizeof name, "frame%03d.fit", k);
  return folder_ ? folder_->path() / name : std::filesystem::path(name);
}

void SearchTestSet::RefreshFrameTable() {
  for (size_t k = 0; k < images_.size(); ++k) images_[k]->StoreAsFrame(&reference_, static_cast<int>(k));
  context_.RefreshGlobalBuffer();
}

void RecordingSearchHost::SetProgress(int index, int count) {
  (void)count;
  position_ = index;
  const int after = abortAfter_.load();
  // A negative abortAfter_ disables this. With a limit of 3, index 3 still passes and index 4
  // aborts; the flag is never cleared again.
  if (after >= 0 && index > after) abort_ = true;
}

void RecordingSearchHost::SetProgressText(const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  texts_.push_back(text);
}

void RecordingSearchHost::SetProgressStatus(int index, int count, const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  // index counts from zero, so index 2 of 5 is recorded as "(3/5)". The bar position is left
  // alone.
  texts_.push_back(text + " (" + std::to_string(index + 1) + "/" + std::to_string(count) + ")");
}

void RecordingSearchHost::PostStackingComplete(int64_t stage, int64_t value) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    posts_.emplace_back(stage, value);
  }
  // Notified after the lock is released, so the woken waiter can take the mutex at once.
  posted_.notify_all();
}

// count is the total since the host was made, as posts are never removed; messages that arrived
// before the call count too. After a timeout the returned copy holds fewer than count entries.
std::vector<std::pair<int64_t, int64_t>> RecordingSearchHost::WaitForPosts(size_t count) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Generous: a search under the sanitizer on a loaded machine takes minutes; only a hang should
  // reach the limit (the test runner's own time limit is the same).
  posted_.wait_for(lock, std::chrono::minutes(10), [&] { return posts_.size() >= count; });
  return posts_;
}

std::vector<std::string> RecordingSearchHost::Texts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return texts_;
}

SearchSetOptions MoverSetOptions() {
  SearchSetOptions options;
  options.stars = 8;
  options.mover = MovingSource{120.4, 90.7, kMoverVx, kMoverVy, 3000, 1.2};
  return options;
}

TRACKER_CONFIG SearchConfig() {
  TRACKER_CONFIG config{};
  PrepareTrackerConfigForRun(config, 0, 0, 0);
  // In seconds per pixel: the default set spans 660 s between its first and last frame, and 660 /
  // 24 = 27.5. The mover of MoverSetOptions is slower on both axes, at about 35.7 and 58.8.
  config.rateStart = 24;  // up to 27.5 pixels over the span
  config.minImageShift = 1.0;
  return config;
}

// The result refers into host, which must outlive its use. A failed expectation is reported but
// does not stop the later stages.
const TrackList& RunTracker(SearchTestSet& set, RecordingSearchHost& host) {
  EXPECT_EQ(host.GetReferenceImage(), &set.Reference());
  // The controller's stages, as it runs them on each MSG_STACKING_COMPLETE of a search.
  TrackerRun run(host);
  run.Begin(TrackerJobShape{1, 1});
  host.WaitForPosts(1);
  EXPECT_EQ(run.OnStackingComplete(true, 1, true, true, nullptr), TrackerStageStep::kMerging);
  host.WaitForPosts(2);
  EXPECT_EQ(run.OnStackingComplete(false, 2, true, true, nullptr), TrackerStageStep::kCreatingTracks);
  host.WaitForPosts(3);
  // The run must have finished before the tracks are read.
  run.Wait();
  return host.GetTrackerResult().tracks;
}

}  // namespace testsupport
