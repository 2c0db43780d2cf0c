#include "controller/cluster/cluster_status_host.h"

#include <chrono>
#include <cstring>

#include "automation/auto_run_dlg.h"
#include "cluster/cluster_client_settings.h"
#include "cluster/worker_node_client.h"
#include "cluster/worker_node_list.h"
#include "controller/app_core.h"
#include "core/message_box.h"
#include "core/status_log.h"
#include "image/fits_file_info.h"
#include "image/img_data.h"
#include "platform/dispatch.h"
#include "tracking/track_reduction.h"

bool AppCoreClusterStatusHost::IsUnattended() { return g_pAppCore && g_pAppCore->IsUnattended(); }

void AppCoreClusterStatusHost::ShowClusterMessage(const std::string& text) {
  if (!IsUnattended()) {
    MessageBox("Info", text.c_str(), MessageBoxStyle::kInfo);
    return;
  }
  CAutoRunDlg* autoRun = g_pAppCore ? g_pAppCore->GetAutoRunDlg() : nullptr;
  if (autoRun && g_pAppCore->IsAutoRunActive()) {
    autoRun->WriteLog(text);
  } else {
    AddStatus(text.c_str(), true);
  }
}

bool AppCoreClusterStatusHost::AskYesNo(const std::string& text) {
  return MessageBox("Warning", text.c_str(), MessageBoxStyle::kYesNo) == MB_RESULT_YES;
}

void AppCoreClusterStatusHost::ExitProcess(int status) {
  if (g_pAppCore) g_pAppCore->EndCommandLineRun(status);
}

double AppCoreClusterStatusHost::NowSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

double AppCoreClusterStatusHost::SilentNodeSeconds() { return ReadClusterClientSettings().silentNodeSeconds; }

int AppCoreClusterStatusHost::GetImageManagerCount() { return g_pAppCore ? g_pAppCore->GetImageManagerCount() : 0; }

bool AppCoreClusterStatusHost::GetImageFilename(int index, std::string& out) {
  return g_pAppCore && g_pAppCore->GetImageFilename(index, out);
}

double AppCoreClusterStatusHost::ReadObsTime(const std::string& path) {
  double time = 0;
  ReadFITSObsTime(path, &time);
  return time;
}

bool AppCoreClusterStatusHost::HasReferenceImage() {
  return g_pAppCore && g_pAppCore->GetImageCount() > 0 && g_pAppCore->GetImage(0) != nullptr;
}

void AppCoreClusterStatusHost::FillComputeBlock(NODE_COMPUTE_BLOCK& block) {
  if (!g_pAppCore) return;
  block.config = g_pAppCore->GetTrackerConfig();
  if (const CImgData* reference = HasReferenceImage() ? g_pAppCore->GetImage(0) : nullptr) {
    block.threshold = reference->GetThreshold();
    block.minThreshold = reference->GetMinThreshold();
    block.sensitivity = reference->GetSensitivity();
  }
}

void AppCoreClusterStatusHost::MarkRunStart() { m_tRunStart = NowSeconds(); }

void AppCoreClusterStatusHost::StartLocalShare(int jobIndex, int nodeCount, const NodeShareTable& shares) {
  if (g_pAppCore) g_pAppCore->StartClusterLocalShare(jobIndex, nodeCount, shares);
}

int AppCoreClusterStatusHost::GetProgressPercent() { return g_pAppCore ? g_pAppCore->GetProgressPercent() : 0; }

void AppCoreClusterStatusHost::SetTrackingActive(bool active) {
  if (g_pAppCore) g_pAppCore->SetTrackingUnderway(active);
}

void AppCoreClusterStatusHost::RequestAbort() {
  if (g_pAppCore) g_pAppCore->RequestAbort();
}

void AppCoreClusterStatusHost::SetProgressText(const std::string& text) {
  if (g_pAppCore) g_pAppCore->SetProgressText(text);
}

void AppCoreClusterStatusHost::RunInBackground(std::function<void()> task) { platform::DispatchAsync(std::move(task)); }

// The tracks of the local detections, the list emptied first.
void AppCoreClusterStatusHost::MakeLocalTracks() {
  if (!g_pAppCore) return;
  TrackerResult& result = g_pAppCore->GetTrackerResult();
  result.tracks.clear();
  CreateTracksFromDetections(result.detections, result.tracks);
}

// The remote detections appended as tracks.
void AppCoreClusterStatusHost::AddRemoteDetections(const std::vector<TRACK_DETECTION>& detections) {
  if (!g_pAppCore) return;
  std::vector<TRACK_DETECTION> copy = detections;
  DetectionsToTracks(g_pAppCore->GetTrackerResult().tracks, copy);
}

// The merged track list sorted and reduced on the reference image; the metadata's track count follows.
void AppCoreClusterStatusHost::SortAndReduceTracks() {
  if (!g_pAppCore) return;
  TrackList& tracks = g_pAppCore->GetTrackerResult().tracks;
  SortTracksByQuality(tracks);
  if (const CImgData* reference = g_pAppCore->GetImageCount() > 0 ? g_pAppCore->GetImage(0) : nullptr) {
    g_pAppCore->SetProgressText("Reducing tracks...");
    ReduceTracksOfImage(*reference, tracks, nullptr);
  }
  if (TRACKER_METADATA* metadata = g_pAppCore->GetTrackerMetadata()) {
    metadata->trackCount = static_cast<int32_t>(tracks.size());
  }
}

void AppCoreClusterStatusHost::ResetClusterAndFinishTiming() {
  const double elapsed = m_tRunStart > 0 ? NowSeconds() - m_tRunStart : 0;
  if (!g_pAppCore) return;
  // The cluster fields reset, then the run's metadata with its elapsed seconds.
  g_pAppCore->OnClusterReset(0);
  g_pAppCore->BuildTrackerMetadata();
  if (TRACKER_METADATA* metadata = g_pAppCore->GetTrackerMetadata()) {
    metadata->elapsedSeconds = static_cast<int32_t>(elapsed);
  }
}

void AppCoreClusterStatusHost::SaveImages() {
  if (g_pAppCore) g_pAppCore->SaveImages(false, false);
}

void AppCoreClusterStatusHost::AbandonRun() {
  if (g_pAppCore) g_pAppCore->AbandonClusterRun();
}

namespace {
WorkerNodeClient* ClusterClientInOffice() { return g_pAppCore ? g_pAppCore->GetWorkerNodeClient() : nullptr; }
}  // namespace

bool AppCoreClusterStatusHost::SendNodeStatus(const std::string& node, const std::vector<uint8_t>& payload) {
  WorkerNodeClient* client = ClusterClientInOffice();
  return client && client->SendNodeStatus(node, payload);
}

bool AppCoreClusterStatusHost::UploadDataset(const std::string& node, const std::string& dataset,
                                             const std::vector<NODE_UPLOAD_FILE>& files) {
  WorkerNodeClient* client = ClusterClientInOffice();
  return client && client->UploadDataset(node, dataset, files);
}

bool AppCoreClusterStatusHost::StartNodeCompute(const std::string& node, const std::vector<uint8_t>& payload) {
  WorkerNodeClient* client = ClusterClientInOffice();
  return client && client->StartNodeCompute(node, payload);
}

bool AppCoreClusterStatusHost::DownloadNodeResults(const std::string& node) {
  WorkerNodeClient* client = ClusterClientInOffice();
  return client && client->DownloadNodeResults(node);
}

std::string AppCoreClusterStatusHost::GetNodeHostname(const std::string& node) { return ::GetNodeHostname(node); }
