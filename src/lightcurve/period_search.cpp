// Period search workers, progress and completion.
#include "lightcurve/period_search.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

#include "lightcurve/phase_bin_model.h"
#include "lightcurve/phased_fourier_fit.h"
#include "lightcurve/phased_fourier_scan.h"
#include "platform/dispatch.h"

namespace {

// Runs a period search as a group of tasks, each fitting the trials of its own sub-range to its
// own copy of the curve. Start fills the shared state and queues the tasks; they count trials and
// finished workers under two locks and report through the callbacks, on worker threads. The last
// worker to finish clears the running flag and calls the done callback, after which TakeResults
// joins the partial lists. Abort sets a flag that is looked at between trials, so an aborted
// search ends the same way with fewer trials.
constexpr double kOneMillisecondDays = 0.001 / 86400.0;
// Trials reserved up front; a huge typed step count grows the list as trials are made (and can be
// aborted) instead of asking for all of its memory at the start.
constexpr int kReservedTrials = 1 << 16;

}  // namespace

// One worker's copy of the curve and its trials.
struct PeriodSearchJob {
  LcPointList curve;
  // Filled by its own worker without a lock; others may read it once the search is done.
  LcPointList results;
  int index = 0;
};

// Start writes the run, the jobs and the callbacks before it queues a task; while tasks run, each
// changes no job but its own.
struct CPeriodSearch::State {
  PeriodSearchRun run;
  std::vector<PeriodSearchJob> jobs;
  std::atomic<bool> abort{false};
  std::atomic<bool> running{false};
  std::atomic<bool> detached{false};  // the owner is going: no more callbacks
  std::mutex progressLock;            // guards stepsDone and percentShown
  int stepsDone = 0;
  int percentShown = 0;
  std::mutex doneLock;                // guards jobsDone
  int jobsDone = 0;
  ProgressCallback progress;
  DoneCallback done;
  platform::DispatchGroup group;
};

TrialRange PeriodSearchTrialRange(double start, double stop, int steps, int threads, int index) {
  TrialRange range;
  if (threads < 1) return range;
  const double width = (stop - start) / threads;
  range.first = start + index * width;
  range.count = steps / threads;
  // From 0 to 1 with 100 steps on 4 threads, worker 2 starts at 0.5 and makes 25 trials 0.01
  // apart. The last is 0.74, one step short of worker 3's first. With 10 steps each worker makes 2
  // trials, 0.125 apart.
  range.step = range.count > 0 ? width / range.count : 0.0;
  return range;
}

void FitTrialPeriod(const LcPointList& points, int method, int samples, int order, double period, double epoch,
                    double* rmse, double* amplitude) {
  *rmse = 0.0;
  *amplitude = 0.0;
  // For any other method both results stay 0.
  if (method == 0) {
    FitPhasedFourier(points, samples, order, period, 0.0, epoch, rmse, amplitude);
  } else if (method == 1) {
    FitPhasedBins(points, samples, order, period, 0.0, epoch, rmse, amplitude);
  }
}

CPeriodSearch::CPeriodSearch() : state_(std::make_shared<State>()) {}

CPeriodSearch::~CPeriodSearch() {
  // Set before the wait, so workers still running skip their callbacks. The wait also covers a
  // callback under way, so the object must not be destroyed from inside one.
  state_->detached = true;
  state_->abort = true;
  state_->group.Wait();
}

bool CPeriodSearch::Start(const LcPointList& points, const PeriodSearchRun& run, ProgressCallback progress,
                          DoneCallback done) {
  if (state_->running) return false;
  // The running flag falls before the done callback is called, so a task may still be inside it.
  // Calling Start from that callback would wait for itself.
  state_->group.Wait();  // the previous search's tasks have returned
  State& s = *state_;
  s.run = run;
  s.run.threads = std::max(1, run.threads);
  if (s.run.start == 0.0) s.run.start = kOneMillisecondDays;
  s.abort = false;
  s.stepsDone = 0;
  s.percentShown = 0;
  s.jobsDone = 0;
  s.progress = std::move(progress);
  s.done = std::move(done);
  s.jobs.assign(static_cast<size_t>(s.run.threads), PeriodSearchJob{});
  for (int i = 0; i < s.run.threads; ++i) {
    PeriodSearchJob& job = s.jobs[static_cast<size_t>(i)];
    job.index = i;
    job.curve = points;
    for (LC_POINT& p : job.curve) p.selected = 0;
  }
  // Set before any task is queued: a fast last worker could otherwise clear it first, and the
  // search would seem to run forever.
  s.running = true;
  for (int i = 0; i < s.run.threads; ++i) {
    // Each task holds the state, so nothing it touches goes away while it runs.
    std::shared_ptr<State> state = state_;
    s.group.Async([state, i] {
      State& st = *state;
      PeriodSearchJob& job = st.jobs[static_cast<size_t>(i)];
      const PeriodSearchRun& r = st.run;
      const TrialRange range = PeriodSearchTrialRange(r.start, r.stop, r.steps, r.threads, i);
      job.results.reserve(static_cast<size_t>(std::clamp(range.count, 0, kReservedTrials)));
      // The Fourier fits of a whole sub-range share their set-up.
      std::optional<PhasedFourierScan> scan;
      if (r.method == 0 && range.count > 0) scan.emplace(job.curve, r.fitOrder, r.samples, r.epoch);
      for (int k = 0; k < range.count && !st.abort; ++k) {
        LC_POINT trial;
        // Multiplying instead of adding up steps keeps rounding errors from growing along the
        // range.
        trial.time = range.first + k * range.step;
        double rmse = 0, amplitude = 0;
        if (scan) {
          scan->Fit(trial.time, &rmse, &amplitude);
        } else {
          FitTrialPeriod(job.curve, r.method, r.samples, r.fitOrder, trial.time, r.epoch, &rmse, &amplitude);
        }
        trial.magnitude = 100.0 * rmse;
        trial.phaseAngle = amplitude;
        job.results.push_back(std::move(trial));
        std::lock_guard<std::mutex> lock(st.progressLock);
        ++st.stepsDone;
        const int percent = r.steps > 0 ? static_cast<int>(static_cast<double>(st.stepsDone) / r.steps * 100.0) : 0;
        if (percent > st.percentShown) {
          st.percentShown = percent;
          // Called with progressLock held, so the percentages arrive in rising order; a slow
          // callback holds up the other workers.
          if (!st.detached && st.progress) st.progress(percent);
        }
      }
      bool last = false;
      {
        std::lock_guard<std::mutex> lock(st.doneLock);
        // Counting and comparing under one lock lets exactly one worker see the full count, even
        // when some had no trials.
        last = ++st.jobsDone == static_cast<int>(st.jobs.size());
      }
      if (last) {
        st.running = false;
        if (!st.detached && st.done) st.done();
      }
    });
  }
  return true;
}

void CPeriodSearch::Abort() { state_->abort = true; }

bool CPeriodSearch::IsRunning() const { return state_->running; }

void CPeriodSearch::Wait() { state_->group.Wait(); }

LcPointList CPeriodSearch::TakeResults() {
  LcPointList merged;
  for (PeriodSearchJob& job : state_->jobs) {
    // Jobs are in sub-range order, so joining them keeps the periods ascending. Clearing them
    // afterwards makes a second call return an empty list.
    merged.insert(merged.end(), job.results.begin(), job.results.end());
  }
  state_->jobs.clear();
  return merged;
}
