// What the cluster status window asks of the controller and of the worker-node client. Every
// call comes on the main thread unless its comment says otherwise.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cluster/node_protocol.h"
#include "cluster/node_shares.h"
#include "cluster/node_upload_series.h"

class ClusterStatusHost {
 public:
  virtual ~ClusterStatusHost() = default;

  // The run has nobody to answer a dialog.
  virtual bool IsUnattended() = 0;
  // Interactively a message box "Info"; in an unattended run a line of the auto-run log.
  virtual void ShowClusterMessage(const std::string& text) = 0;
  // "Yes" to the question box "Warning" / text.
  virtual bool AskYesNo(const std::string& text) = 0;
  // Ends the process with this status (unattended runs only).
  virtual void ExitProcess(int status) = 0;
  // Seconds since 1970.
  virtual double NowSeconds() = 0;
  // A node that answers no progress request for this long is in error.
  virtual double SilentNodeSeconds() = 0;

  // The image list.
  virtual int GetImageManagerCount() = 0;
  virtual bool GetImageFilename(int index, std::string& out) = 0;
  virtual double ReadObsTime(const std::string& path) = 0;
  virtual bool HasReferenceImage() = 0;
  // The search configuration and image 0's thresholds and sensitivity; the caller fills the rest.
  virtual void FillComputeBlock(NODE_COMPUTE_BLOCK& block) = 0;

  // The local share: run start time, cluster job index, node count and shares, then the search.
  virtual void MarkRunStart() = 0;
  virtual void StartLocalShare(int jobIndex, int nodeCount, const NodeShareTable& shares) = 0;
  virtual int GetProgressPercent() = 0;
  virtual void SetTrackingActive(bool active) = 0;
  virtual void RequestAbort() = 0;
  virtual void SetProgressText(const std::string& text) = 0;
  // Runs the task on a worker thread.
  virtual void RunInBackground(std::function<void()> task) = 0;
  // Worker thread: image 0's track list := the tracks of the local detections.
  virtual void MakeLocalTracks() = 0;
  // The detections of a node appended to image 0's track list.
  virtual void AddRemoteDetections(const std::vector<TRACK_DETECTION>& detections) = 0;
  // Worker thread: the track list sorted by quality and reduced; the run's track count noted.
  virtual void SortAndReduceTracks() = 0;
  // The controller's cluster fields back to no job; the run's end time and elapsed time.
  virtual void ResetClusterAndFinishTiming() = 0;
  // Saves the images and ends the run as a local tracker run ends.
  virtual void SaveImages() = 0;
  // The window closes before its run ended: the run ends as aborted.
  virtual void AbandonRun() = 0;

  // The worker-node client, each addressed by node name; false when nothing was started.
  virtual bool SendNodeStatus(const std::string& node, const std::vector<uint8_t>& payload) = 0;
  virtual bool UploadDataset(const std::string& node, const std::string& dataset,
                             const std::vector<NODE_UPLOAD_FILE>& files) = 0;
  virtual bool StartNodeCompute(const std::string& node, const std::vector<uint8_t>& payload) = 0;
  virtual bool DownloadNodeResults(const std::string& node) = 0;
  virtual std::string GetNodeHostname(const std::string& node) = 0;
};
