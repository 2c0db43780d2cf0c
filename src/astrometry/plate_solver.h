// The plate-solve engine: picks the reference image, finds the expected sky position for a narrow
// search, chooses downsample factor and extraction mode, solves the reference image through the
// remote solve service, optionally the rest of the set in one batch, retries once with the other
// extraction mode, and reports the end. One run at a time, on a global-queue thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "astrometry/plate_solve_env.h"
#include "astrometry/settings_platesolve.h"

// A caller's options; the names are the option keys of the plug-in table.
struct PLATESOLVE_OPTIONS {
  double Scale_Lower;
  double Scale_Upper;
  int32_t Mode_Extraction;
  int32_t Downsample;
  int32_t Reference_Image;
  uint8_t Only_Reference;
  uint8_t Narrow_Search;
  double Search_Radius;
};

void FillOptionsFromSettings(const SETTINGS_PLATESOLVE& settings, PLATESOLVE_OPTIONS* options);
void CopyOptionsToSettings(const PLATESOLVE_OPTIONS& options, SETTINGS_PLATESOLVE* settings);

// One FITS header value as an angle in degrees: one number as it stands, or three numbers
// (RA: hours, minutes, seconds x 15; Dec: degrees, minutes, seconds, south when the degrees' text
// begins with "-"). False for any other count.
bool ParseHeaderAngle(const char* valueText, bool isRa, double* degrees);
// The expected position of a narrow search into the settings (valid flag, RA, Dec): from the
// position text (source 1) or from image 0's header keyword pairs OBJCTRA/OBJCTDEC, OBJRA/OBJDEC,
// RA/DEC (source 0). RA and Dec both exactly 0 is no position.
void FindExpectedPosition(const PlateSolveEnv& env, SETTINGS_PLATESOLVE* settings);

// The configuration of a run from the settings and the optimal values of DetermineOptimal.
void ResolveConfiguration(SETTINGS_PLATESOLVE* settings, int optimalDownsample, int optimalMode);
// The configuration of the single retry after an attempt in failedMode.
void RetryConfiguration(int failedMode, int* mode, int* downsample);
// The reference index of a fixed choice (First, Middle, Last) for count images.
int FixedReferenceIndex(int choice, int count);
// Median over the first 40 stars of (t - b) / (s - b) of the two brightest pixels of each star's
// 5 x 5 box (0 when s - b < 1).
double StarSharpness(const uint16_t* pixels, int width, int height, double background, const double* xs,
                     const double* ys, int count);
// Downsample 4 with Standard extraction when at least 40 stars with sharpness below 1.5, else
// downsample 2 with Extended extraction.
void ChooseOptimal(int starCount, double sharpness, int* downsample, int* mode);

// Removes the plate-solution cards from a FITS file (rewritten through a temporary file).
bool RemoveWcsFromFile(const PlateSolveEnv& env, const std::string& path);

class PlateSolver {
 public:
  explicit PlateSolver(PlateSolveEnv env);
  // Requests abort and waits for the worker part of a run (which never needs the main thread);
  // a run's end still queued for the main thread is dropped and its finished handler not called.
  // Owners destroy their solver on the main thread.
  ~PlateSolver();
  PlateSolver(const PlateSolver&) = delete;
  PlateSolver& operator=(const PlateSolver&) = delete;

  // On the caller's thread before Start: refuses while busy or without images (reported through
  // the environment's error box), loads settings and overrides, applies the options, finds the
  // expected position.
  bool PrepareForSolving(const PLATESOLVE_OPTIONS* options, const PlateSolveOverrideSource* overrides = nullptr);
  // Starts the run on a global-queue thread; with wait, blocks until it is over and returns its
  // result, else returns true at once. The run ends with a synchronous hop onto the main thread,
  // so a caller that waits must not be the main thread.
  bool Start(bool wait);
  bool IsBusy() const { return busy_.load(); }
  void RequestAbort() { abort_.store(true); }
  bool IsAbortRequested() const;
  bool Result() const { return result_.load(); }
  // On the main thread: the end of a run whose worker part is over and whose end has not been
  // handled yet (status line, finished handler, busy cleared); false otherwise.
  bool FinishIfDone();
  // Called on the main thread after each run with its result, before busy is cleared.
  void SetFinishedHandler(std::function<void(bool)> handler) { finished_ = std::move(handler); }

  // The run itself (the worker's body), returning the result.
  bool Run();
  bool DetermineOptimal(int referenceIndex, int* downsample, int* mode);
  bool RemoveWcsFromImages();

  SETTINGS_PLATESOLVE& Settings() { return settings_; }
  const PlateSolveEnv& Env() const { return env_; }

 private:
  bool Attempt(int referenceIndex, bool* retry, double* plateScale);
  bool RunBatch(int referenceIndex, const std::string& id2, int count, const struct SOLVE_IMAGE_INFO& info,
                bool* retry);
  void OnFinished();

  // Shared by the solver and its run, so that a run's end can tell that its solver is gone.
  struct RunState {
    std::mutex mutex;
    std::condition_variable workerDone;
    bool working = false;    // the worker part of a run is going
    bool ownerGone = false;  // the solver was destroyed
  };

  PlateSolveEnv env_;
  bool accountFromFile_ = false;  // the account is the file's, read again at each run
  SETTINGS_PLATESOLVE settings_;
  std::atomic<bool> busy_{false};
  std::atomic<bool> abort_{false};
  std::atomic<bool> result_{false};
  std::function<void(bool)> finished_;
  std::shared_ptr<RunState> runState_ = std::make_shared<RunState>();
};
