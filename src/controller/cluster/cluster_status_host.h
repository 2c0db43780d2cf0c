// AppCoreClusterStatusHost: the cluster status window's host over the controller in office and
// its worker-node client.
#pragma once

#include "cluster/cluster_status_host.h"

class AppCoreClusterStatusHost : public ClusterStatusHost {
 public:
  bool IsUnattended() override;
  void ShowClusterMessage(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  void ExitProcess(int status) override;
  double NowSeconds() override;
  double SilentNodeSeconds() override;
  int GetImageManagerCount() override;
  bool GetImageFilename(int index, std::string& out) override;
  double ReadObsTime(const std::string& path) override;
  bool HasReferenceImage() override;
  void FillComputeBlock(NODE_COMPUTE_BLOCK& block) override;
  void MarkRunStart() override;
  void StartLocalShare(int jobIndex, int nodeCount, const NodeShareTable& shares) override;
  int GetProgressPercent() override;
  void SetTrackingActive(bool active) override;
  void RequestAbort() override;
  void SetProgressText(const std::string& text) override;
  void RunInBackground(std::function<void()> task) override;
  void MakeLocalTracks() override;
  void AddRemoteDetections(const std::vector<TRACK_DETECTION>& detections) override;
  void SortAndReduceTracks() override;
  void ResetClusterAndFinishTiming() override;
  void SaveImages() override;
  void AbandonRun() override;
  bool SendNodeStatus(const std::string& node, const std::vector<uint8_t>& payload) override;
  bool UploadDataset(const std::string& node, const std::string& dataset,
                     const std::vector<NODE_UPLOAD_FILE>& files) override;
  bool StartNodeCompute(const std::string& node, const std::vector<uint8_t>& payload) override;
  bool DownloadNodeResults(const std::string& node) override;
  std::string GetNodeHostname(const std::string& node) override;

 private:
  double m_tRunStart = 0;  // seconds since 1970 when the distributed search started
};
