// The navigator's host over the controller.
#include "review/app_core_track_navigator_host.h"

#include "core/app_core.h"
#include "image/img_data.h"
#include "review/progress_compute_confidence_dlg.h"

// Answers the navigator from the global controller, which is looked up on every call, so nothing
// is cached here. Without a controller each query gives null, zero, false or an empty list, and
// the progress calls do nothing. The confidence progress calls go on to the controller's progress
// dialog, which is fetched anew each time.
CImgData* AppCoreTrackNavigatorHost::GetReferenceImage() {
  return g_pAppCore != nullptr && g_pAppCore->GetImageCount() > 0 ? g_pAppCore->GetImage(0) : nullptr;
}

std::vector<double> AppCoreTrackNavigatorHost::GetImageTimes() {
  std::vector<double> times;
  if (g_pAppCore == nullptr) return times;
  for (int i = 0; i < g_pAppCore->GetImageCount(); ++i) {
    // Null images are skipped, so the list can be shorter than GetImageCount and a position in it
    // need not be an image index.
    if (const CImgData* image = g_pAppCore->GetImage(i)) times.push_back(image->GetObsTime());
  }
  return times;
}

int AppCoreTrackNavigatorHost::GetImageCount() { return g_pAppCore != nullptr ? g_pAppCore->GetImageCount() : 0; }

bool AppCoreTrackNavigatorHost::GetFirstImagePath(std::string* path) {
  // Without a controller the call is cut short and *path keeps its old content.
  return g_pAppCore != nullptr && g_pAppCore->GetImageFilename(0, *path);
}

std::vector<std::string> AppCoreTrackNavigatorHost::GetImagePaths() {
  std::vector<std::string> paths;
  if (g_pAppCore == nullptr) return paths;
  for (int i = 0; i < g_pAppCore->GetImageCount(); ++i) {
    if (const CImgData* image = g_pAppCore->GetImage(i)) paths.push_back(image->GetPath());
  }
  return paths;
}

uint32_t AppCoreTrackNavigatorHost::GetLastImageChecksum() {
  return g_pAppCore != nullptr ? g_pAppCore->GetLastImageChecksum() : 0;
}

int AppCoreTrackNavigatorHost::GetRunType() { return g_pAppCore != nullptr ? g_pAppCore->GetRunType() : 0; }

bool AppCoreTrackNavigatorHost::IsCmdLineAutoRun() { return g_pAppCore != nullptr && g_pAppCore->IsAutoRunActive(); }

std::shared_ptr<const TRACKER_METADATA> AppCoreTrackNavigatorHost::GetTrackerMetadata() {
  const TRACKER_METADATA* metadata = g_pAppCore != nullptr ? g_pAppCore->GetTrackerMetadata() : nullptr;
  // The caller gets its own copy, which stays valid whatever the controller later does with its
  // record.
  return metadata != nullptr ? std::make_shared<const TRACKER_METADATA>(*metadata) : nullptr;
}

bool AppCoreTrackNavigatorHost::HasConfidenceProgress() { return g_pAppCore != nullptr; }

void AppCoreTrackNavigatorHost::ShowConfidenceProgress(bool show, const std::shared_ptr<std::atomic<bool>>& cancel) {
  if (g_pAppCore == nullptr) return;
  g_pAppCore->ShowWndProgressComputeConfidence(show);
  // Closing needs no flag, so cancel may be null when show is false.
  if (!show) return;
  if (CProgressComputeConfidenceDlg* dlg = g_pAppCore->GetDlgProgressComputeConfidence()) dlg->AttachCancelFlag(cancel);
}

void AppCoreTrackNavigatorHost::UpdateConfidenceProgress(int started, int total) {
  if (g_pAppCore == nullptr) return;
  // The dialog can be absent when an update arrives; that update is then dropped.
  if (CProgressComputeConfidenceDlg* dlg = g_pAppCore->GetDlgProgressComputeConfidence()) dlg->ShowProgress(started, total);
}
