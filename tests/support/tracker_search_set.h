// The synthetic image set for tests of the tracker: N noisy frames of W x H on a flat sky with
// optional static stars and sources moving at constant pixel velocities, in a processor-only
// compute context, with a reference image that holds the frame table. On request the frames are
// also written as 16-bit FITS files with a TAN plate solution and loaded as image objects, as the
// program loads them. And a search host that records what the search asks and posts.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "compute/gpu_context.h"
#include "image/img_data.h"
#include "support/star_field.h"
#include "support/test_paths.h"
#include "tracking/img_track.h"
#include "tracking/tracker_config.h"
#include "tracking/tracker_result.h"
#include "tracking/tracker_search_host.h"

namespace testsupport {

// A track of the search motion (vx, vy) in pixels per second at pixel (x, y) of image 0.
IMG_TRACK TrackOfMotion(double x, double y, double vx, double vy, double peak);

struct MovingSource {
  double x = 0;   // pixel-index position (pixel i is centred on i) at the middle of the span
  double y = 0;
  double vx = 0;  // pixels per second
  double vy = 0;
  double flux = 0;
  double sigma = 1.2;
  bool trailed = false;  // drawn as the trail of its motion during the exposure, else as a point
};

// A TAN plate solution with north up and east left (not mirrored).
struct PlateOptions {
  double ra = 150.0;   // degrees, at the image centre
  double dec = 20.0;
  double scale = 1.5;  // arcseconds per pixel
  // The header also names every SIP term of order 3 (all zero), so the file loads as a full plate
  // solution (as the checks before an adaptive configuration ask).
  bool zeroSip = false;
};

// A 16-bit FITS file (BZERO 32768) of the pixels with time, exposure and a TAN solution whose
// reference pixel is the image centre in pixel-index coordinates (CRPIX = index + 1).
// `extraCards` (80-character cards) go after the solution.
std::string FrameFitsBytes(const std::vector<uint16_t>& pixels, int w, int h, double start, double exposure,
                           const PlateOptions& plate, const std::vector<std::string>& extraCards = {});

struct SearchSetOptions {
  int width = 256;
  int height = 256;
  int frames = 12;
  double spacing = 60;   // seconds between frame starts
  double exposure = 30;  // seconds
  double sky = 1000;
  std::vector<double> frameSky;  // added to the sky of frame k (missing entries add nothing)
  double noise = 10;
  uint32_t seed = 7;
  int threads = 2;  // processor slices of the context
  bool openCL = false;  // the context on the OpenCL device (PoCL's processor device here)
  std::optional<MovingSource> mover;
  std::vector<MovingSource> movers;  // further moving sources
  int stars = 0;                     // static stars at random positions
  double starMinFlux = 3000;
  double starMaxFlux = 30000;
  double startTime = 0;  // observation start of frame 0, UTC seconds since 1970
  PlateOptions plate;
  // Writes every frame as FITS into a temporary folder and loads it into its slot as an image
  // object with time, exposure and plate solution; the reference image gets the solution too.
  bool loadFrames = false;
};

// The Z.A.Z.O. runs' set: six 512 x 512 frames 60 s apart, 10 s exposures from UNIX time 1.7e9,
// 20 stars, loaded, with the given movers.
SearchSetOptions FastRunSetOptions(const std::vector<MovingSource>& movers);
// Three movers trailing 15, 14 and 12 pixels per exposure in three directions, apart at all times.
std::vector<MovingSource> ThreeStreakingMovers();

class SearchTestSet {
 public:
  explicit SearchTestSet(const SearchSetOptions& options);
  SearchTestSet(const SearchTestSet&) = delete;
  SearchTestSet& operator=(const SearchTestSet&) = delete;

  CImgData& Reference() { return reference_; }
  GpuContext& Context() { return context_; }
  const SearchSetOptions& Options() const { return options_; }
  // Middle of the span of mid-exposure times, the reference time of the stacks.
  double ReferenceTime() const;
  // Mid-exposure time of frame k.
  double MidTime(int k) const;
  // Pixel-index position of a mover at the mid-exposure time of frame k.
  void MoverPosition(const MovingSource& m, int k, double* x, double* y) const;
  // The loaded image objects, in frame order (empty without loadFrames).
  std::vector<CImgData*> Images() const;
  // The FITS file of frame k (loadFrames only).
  std::filesystem::path FramePath(int k) const;
  // The static stars drawn into every frame (pixel-centre convention).
  const std::vector<SyntheticStar>& Stars() const { return stars_; }
  // Rebuilds the reference's frame table from the loaded images' times (after a shuffle).
  void RefreshFrameTable();

 private:
  std::vector<uint16_t> RenderFrame(int k) const;
  void LoadFrame(int k, const std::vector<uint16_t>& pixels);

  SearchSetOptions options_;
  GpuContext context_;
  CImgData reference_;
  std::vector<SyntheticStar> stars_;
  std::unique_ptr<TempDir> folder_;
  std::vector<std::unique_ptr<CImgData>> images_;
};

// A search host over a reference image and a configuration, holding the run's result; records
// progress and posts, and lets a test request an abort after a number of progress-bar moves.
class RecordingSearchHost : public TrackerSearchHost {
 public:
  RecordingSearchHost(CImgData* reference, const TRACKER_CONFIG& config) : reference_(reference), config_(config) {}

  CImgData* GetReferenceImage() override { return reference_; }
  TrackerResult& GetTrackerResult() override { return result_; }
  void CopyTrackerSearchConfig(TRACKER_CONFIG& out) override { out = config_; }
  int GetComputePassOption() override { return 1; }
  EvalThresholds* GetEvalThresholds() override { return nullptr; }
  int GetClusterJobIndex() override { return -1; }
  int GetClusterNodeCount() override { return 1; }
  std::vector<uint16_t> GetClusterShares() override { return {10000}; }
  bool IsAbortRequested() override { return abort_.load(); }
  bool IsPaused() override { return false; }
  void SetProgress(int index, int count) override;
  int GetProgressPosition() override { return position_.load(); }
  void SetProgressText(const std::string& text) override;
  void SetProgressStatus(int index, int count, const std::string& text) override;
  void PostStackingComplete(int64_t stage, int64_t value) override;

  void RequestAbort() { abort_ = true; }
  // Requests an abort once the bar has moved past position `position`.
  void AbortAfterPosition(int position) { abortAfter_ = position; }
  // Waits (at most 60 s) until `count` messages were posted; returns the posts so far.
  std::vector<std::pair<int64_t, int64_t>> WaitForPosts(size_t count);
  std::vector<std::string> Texts() const;

 private:
  CImgData* reference_;
  TRACKER_CONFIG config_;
  TrackerResult result_;
  std::atomic<bool> abort_{false};
  std::atomic<int> abortAfter_{-1};
  std::atomic<int> position_{-1};
  mutable std::mutex mutex_;  // guards posts_ and texts_
  std::condition_variable posted_;
  std::vector<std::pair<int64_t, int64_t>> posts_;
  std::vector<std::string> texts_;
};

// Eight stars and one mover starting at (120.4, 90.7), moving at kMoverVx, kMoverVy.
inline constexpr double kMoverVx = 0.028, kMoverVy = 0.017;  // pixels per second
SearchSetOptions MoverSetOptions();

// The tracker configuration of the search tests: rates from 24 pixels over the span, at least one
// pixel of image shift.
TRACKER_CONFIG SearchConfig();

// Runs the tracker job table through `host` up to the stacking-complete message, then creates and
// reduces the tracks against the set's reference; returns the host's tracks.
const TrackList& RunTracker(SearchTestSet& set, RecordingSearchHost& host);

}  // namespace testsupport
