// The navigator's confidence run: start, workers on the global pool, completion and pruning.
#include "review/confidence_computation.h"

#include <algorithm>

#include "core/message_codes.h"
#include "core/wnd.h"
#include "image/img_data.h"
#include "platform/dispatch.h"
#include "platform/machine.h"
#include "platform/main_thread.h"
#include "review/track_navigator_dlg.h"
#include "tracking/track_verification.h"

namespace {

// Runs confidence grading on background workers and brings the result back to the main thread.
// Start fills a shared RunState and dispatches the workers; each posts its index when it finishes,
// and OnWorkerDone ticks them off until the last one triggers Complete. Cancelling only sets a
// flag, so a cancelled run also ends through those messages. Complete then closes the progress
// window, prunes for unattended runs and chooses the next step.
constexpr int kConfidenceStepDone = 5;

}  // namespace

// The cancel flag and the grading state outlive the navigator and the progress window while any
// worker still runs.
struct ConfidenceComputation::RunState {
  std::shared_ptr<std::atomic<bool>> cancel = std::make_shared<std::atomic<bool>>(false);
  GradingRun grading;
  ConfidenceComputationHost* host = nullptr;  // main thread only; null once the computation is gone

  // From a worker: shows the progress on the main thread and waits for it.
  void ReportProgress(int started, int total) {
    platform::RunOnMainSync([this, started, total] {
      // The check runs on the main thread, where the destructor clears host, so a late report
      // cannot reach a host that is gone.
      if (host) host->UpdateProgress(started, total);
    });
  }
};

void PruneGradedTracks(TrackList& tracks, const ConfidencePruneLimits& limits) {
  std::erase_if(tracks, [&](const std::unique_ptr<IMG_TRACK>& t) { return t->confidence < limits.minConfidence; });
  // A negative maxCount counts as 0 and empties the list. With limits 2 and 2, confidences 5, 1,
  // 3, 4 become 5, 3: the weak track goes first, then the surplus at the end, with no sorting by
  // confidence.
  const size_t keep = static_cast<size_t>(std::max(0, limits.maxCount));
  if (tracks.size() > keep) tracks.resize(keep);
}

int ConfidenceComputationHost::GetProcessorCount() { return platform::ProcessorCount(); }

ConfidenceComputation::ConfidenceComputation(ConfidenceComputationHost& host, CWnd* receiver)
    : m_host(host), m_pReceiver(receiver) {}

ConfidenceComputation::~ConfidenceComputation() {
  Cancel();
  if (m_pRun) m_pRun->host = nullptr;
}

void ConfidenceComputation::Cancel() {
  if (m_pRun) m_pRun->cancel->store(true);
}

int ConfidenceComputation::GetGradedCount() const { return m_pRun ? m_pRun->grading.graded.load() : 0; }

bool ConfidenceComputation::Start() {
  if (m_host.IsTrackFileOnly()) {
    m_host.ShowError("This action requires access to the FITS images");
    return false;
  }
  if (m_bRunning || m_host.IsNavigatorBusy()) {
    m_host.ShowError("Processing in progress -- please wait or cancel the operation");
    return false;
  }
  CImgData* reference = m_host.GetReferenceImage();
  if (m_host.GetTableRowCount() < 1 || reference == nullptr) return false;

  SETTINGS_TRACKER settings{};
  m_host.LoadTrackerSettings(settings);
  auto run = std::make_shared<RunState>();
  m_host.HideVerifyTrackWindow();
  m_host.RememberSelectedTrack();
  m_host.ShowProgressWindow(true, run->cancel);

  GradingRun& grading = run->grading;
  grading.reference = reference;
  // The workers use the host's own list, not a copy, so it must stay in place while they run.
  grading.tracks = &m_host.GetTrackList();
  grading.job = MakeConfidenceJob(*reference, settings.confidenceModel);
  grading.workers = GetVerifyThreadCount(settings.gradingThreads, m_host.GetProcessorCount());
  grading.cancel = run->cancel.get();
  run->host = &m_host;
  // A shared pointer captured in grading.progress would make the run own itself and never be
  // freed.
  RunState* state = run.get();  // alive while any worker runs: each holds the run
  grading.progress = [state](int started, int total) { state->ReportProgress(started, total); };

  // The bookkeeping is complete before the first dispatch, so even a worker that finishes at once
  // is counted.
  m_pRun = run;
  m_done.assign(static_cast<size_t>(grading.workers), false);
  m_bRunning = true;
  const WndHandle receiver(m_pReceiver);
  for (int i = 0; i < grading.workers; ++i) {
    platform::DispatchAsync([run, receiver, i] {
      RunGradingWorker(run->grading);
      receiver.Deliver(MessageEnvelope::Plain(MSG_CONFIDENCE_SLOT_DONE, 0, i), MessageDelivery::kPost);
    });
  }
  return true;
}

bool ConfidenceComputation::OnWorkerDone(int64_t worker) {
  // Messages that arrive with no run active or with an index out of range are ignored; a repeated
  // index just sets the same entry again.
  if (!m_bRunning || worker < 0 || worker >= static_cast<int64_t>(m_done.size())) return false;
  m_done[static_cast<size_t>(worker)] = true;
  if (!std::all_of(m_done.begin(), m_done.end(), [](bool done) { return done; })) return false;
  Complete();
  return true;
}

void ConfidenceComputation::Complete() {
  m_bRunning = false;
  // m_pRun is kept, so GetGradedCount still answers after the run, while GetWorkerCount drops to
  // 0.
  m_done.clear();
  m_host.ShowProgressWindow(false, nullptr);
  m_host.HideVerifyTrackWindow();
  const bool plugin = m_host.IsPluginRun();
  const bool cmdLine = m_host.IsCmdLineAutoRun();
  CImgData* reference = m_pRun ? m_pRun->grading.reference : nullptr;
  // Pruning comes before the refresh so that the table shows the shortened list. Interactive runs
  // keep every track.
  if ((plugin || cmdLine) && reference != nullptr) PruneGradedTracks(*m_pRun->grading.tracks, m_host.GetPruneLimits());
  m_host.RefreshTrackTable();
  // A plug-in run takes precedence when both flags are set, so only one continuation is triggered.
  if (plugin) {
    m_host.ResumeWaitingPlugins();
  } else if (cmdLine) {
    m_host.PostAutoRunStepDone(kConfidenceStepDone, 1);
  } else {
    m_host.PostNavigatorStep(kNavStepKnownObjects);
  }
}
