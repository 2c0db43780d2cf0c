// The controller's answers to the threshold-evaluation sweep.
#include "controller/tracking/eval_sweep_host.h"

#include <utility>

#include "astrometry/settings_starcatalog.h"
#include "astrometry/star_catalog.h"
#include "controller/app_core.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "image/settings_sky_bkgnd.h"
#include "platform/main_thread.h"
#include "tracking/eval_thresholds.h"
#include "tracking/progress_eval_thresholds_dlg.h"

namespace {

// Connects the threshold sweep to the controller: queries read its images, settings and tracks,
// and commands configure, start and end a tracking run. Steps are queued to the main thread, while
// the median exposure and the progress window are handled there synchronously, with the caller
// waiting. The remaining calls run directly on the caller's thread. Each loop or failed run is
// closed through its own method, since the two leave the controller's run state by different
// routes.
constexpr const char* kEvalProgressWindow = "WndProgressEvalThresholds";

}  // namespace

std::vector<CImgData*> AppCoreEvalSweepHost::GetImages() { return m_core.GetImages(); }

bool AppCoreEvalSweepHost::AllowsFewImages() { return m_core.GetSettingsTracker().allowFewImages != 0; }

bool AppCoreEvalSweepHost::IsAbortRequested() { return m_core.IsAbortRequested(); }

void AppCoreEvalSweepHost::PostStep(int step) {
  // Queued also from the main thread, so that a step never runs inside the handler that posts it.
  platform::RunOnMain([step] {
    // The controller is tested when the queued step runs, not when it is posted, because it may
    // have gone in between; the lambda therefore captures only the step number and not this host.
    if (g_pAppCore) g_pAppCore->HandleMessage(MSG_EVAL_THRESHOLDS_STEP, step, 0);
  });
}

void AppCoreEvalSweepHost::ShowError(const std::string& text) {
  MessageBox("Error", text.c_str(), MessageBoxStyle::kCritical);
}

void AppCoreEvalSweepHost::SetProgressText(const std::string& text) { m_core.SetProgressText(text); }

bool AppCoreEvalSweepHost::CanLoadStarCatalog() {
  // Only the success of the read matters here; the settings themselves are dropped.
  SETTINGS_STARCATALOG settings;
  return ReadStarCatalogSettings(&settings);
}

void AppCoreEvalSweepHost::LoadStarCatalog() {
  // A load that is refused posts no catalogue message: the sweep goes on without magnitudes.
  if (!m_core.LoadStarCatalog(false)) m_core.GetEvalThresholds()->BeginSweep(false);
}

double AppCoreEvalSweepHost::GetMedianExposure() {
  double exposure = 0, offset = 0;
  // The synchronous call makes it valid to capture these locals by reference: they are still in
  // scope while the main thread fills them. The offset is needed only to complete the call.
  platform::RunOnMainSync([&] { m_core.GetMedianExposureAndOffset(&exposure, &offset); });
  return exposure;
}

int AppCoreEvalSweepHost::GetReferenceTimeMode() { return m_core.GetComputePassOption(); }

void AppCoreEvalSweepHost::SetTrackerConfig(const TRACKER_CONFIG& config, int vectorCount) {
  m_core.GetTrackerConfig() = config;
  m_core.SetMotionVectorCount(vectorCount);
}

TARGET_SKY_OPTIONS AppCoreEvalSweepHost::GetTargetSkyOptions() {
  return TargetSkyOptionsFrom(m_core.CopySkyBkgndSettings());
}

bool AppCoreEvalSweepHost::GetObservationContext(OBSERVATION_CONTEXT& out) {
  const StarCatalog* catalog = m_core.GetStarCatalog();
  // All conditions are tested before out is touched, so a refused call leaves the caller's context
  // as it was. A catalogue without field stars counts as none.
  if (catalog == nullptr || catalog->GetFieldStars().empty() || m_core.GetImageCount() < 1) return false;
  // Clears what an earlier use left behind, so that a field not assigned below holds its default.
  out = OBSERVATION_CONTEXT{};
  out.reference = m_core.GetImage(0);
  // Handed over as a pointer, not a copy, so the context must not be used after the controller's
  // catalogue is gone.
  out.catalog = catalog;
  out.aperture = m_core.GetApertureSettings();
  out.observatory = m_core.GetObservatoryCopy(&out.observatoryDefined);
  out.sky = m_core.CopySkyBkgndSettings();
  out.centroidRadius = m_core.GetCentroidRadius();
  return true;
}

void AppCoreEvalSweepHost::BeginTracking() { m_core.BeginTracking(); }

const TrackList& AppCoreEvalSweepHost::GetTracks() { return m_core.GetTrackerResult().tracks; }

// Clears both flags itself and ends the run quietly, unlike EndFailedRun, which leaves the rest of
// the ending to FinishRun with the failed outcome.
void AppCoreEvalSweepHost::EndLoopRun() {
  m_core.SetTrackingUnderway(false);
  m_core.SetProcessingFlag(false);
  m_core.EndRunQuietly(true);
}

void AppCoreEvalSweepHost::EndFailedRun() {
  m_core.SetTrackingUnderway(false);
  m_core.FinishRun(CAppCore::RunOutcome::kFailed);
}

// The threshold-evaluation progress window opened (its bar at 0) or closed; main thread.
void AppCoreEvalSweepHost::ShowProgressWindow(bool show) {
  platform::RunOnMainSync([&] { m_core.ShowCatalogWindow(kEvalProgressWindow, show); });
}

// Opens the progress window when it is not open, then sets its text (none: unchanged) and bar.
void AppCoreEvalSweepHost::SetProgressWindow(const std::string* text, int percent) {
  // Lookup, opening and update share one main-thread call, so no other main-thread task comes
  // between them. The text pointer stays usable because the caller waits.
  platform::RunOnMainSync([&] {
    auto* progress = m_core.WindowLogic<CProgressEvalThresholdsDlg>(kEvalProgressWindow);
    if (progress == nullptr) {
      m_core.ShowCatalogWindow(kEvalProgressWindow, true);
      progress = m_core.WindowLogic<CProgressEvalThresholdsDlg>(kEvalProgressWindow);
    }
    // The window may still be missing after the attempt to open it; the update is then dropped and
    // the sweep is not disturbed.
    if (progress == nullptr) return;
    if (text != nullptr) progress->SetText(*text);
    progress->SetValue(percent);
  });
}

void AppCoreEvalSweepHost::ShowResultsWindow() { m_core.ShowCatalogWindow("WndEvalResults", true); }

void AppCoreEvalSweepHost::RunOnWorker(std::function<void()> task) { m_core.m_runGroup.Async(std::move(task)); }
