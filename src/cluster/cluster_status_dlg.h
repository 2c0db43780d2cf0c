// CClusterStatusDlg, the logic of the cluster status window: one synthetic-tracking search shared
// by this instance ("Local machine") and the remote worker nodes. It distributes the image files,
// starts every node's share of the trial rates, follows the progress, collects the remote
// detections, merges them with the local ones into image 0's track list and ends the run as a
// local tracker run ends. One table row per node shows its type, state and dataset.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "cluster/cluster_status_host.h"
#include "core/wnd.h"
#include "platform/main_thread.h"

constexpr const char* kLocalMachineName = "Local machine";

enum ClusterNodeKind : int32_t { kClusterNodeLocal = 100, kClusterNodeRemote = 101 };
// Dataset states of a row.
constexpr int32_t kDatasetNone = 100;
constexpr int32_t kDatasetReady = 101;
constexpr int32_t kDatasetUploading = 102;
// Node states of a row besides the node's own (1 in progress, 2 finished, 3 error, 4 ready,
// 5 creating the response).
constexpr int32_t kRowStateUnknown = 100;
constexpr int32_t kRowStateDownloading = 6;
// A row whose share was cancelled by the user; later reports of the node no longer change it.
constexpr int32_t kRowStateCancelled = 7;

// Seconds the distribution of the dataset may take before an unattended run gives up.
constexpr int kClusterDistributionTimeout = 900;

// One table row.
struct CLUSTER_NODE_STATUS {
  std::string name;  // "Local machine", else the node's name in the list
  double coefficient = 1.0;
  int32_t uploadPercent = 0;
  int32_t progressPercent = 0;
  int32_t datasetState = kDatasetNone;
  int32_t nodeState = kRowStateUnknown;
  int32_t nodeKind = kClusterNodeRemote;
  double lastHeard = 0;  // when the node last answered (seconds since 1970)
};

// The texts of the Status and Dataset columns.
std::string ClusterNodeStateText(const CLUSTER_NODE_STATUS& row);
std::string ClusterDatasetStateText(const CLUSTER_NODE_STATUS& row);

// Column numbers of the table: Name, Type, Status, Dataset.
constexpr int kClusterColumnStatus = 2;
constexpr int kClusterColumnDataset = 3;

// What the dialog asks of its window. Main thread.
class ClusterStatusView {
 public:
  virtual ~ClusterStatusView() = default;
  // One row per node: Name, Type, Status, Dataset.
  virtual void SetRows(const std::vector<std::array<std::string, 4>>& rows) = 0;
  virtual void SetCellText(int row, int column, const std::string& text) = 0;
  virtual void EnableStart(bool enable) = 0;
  virtual void EnableCancel(bool enable) = 0;
};

class CClusterStatusDlg : public CWnd {
 public:
  explicit CClusterStatusDlg(std::shared_ptr<ClusterStatusHost> host);
  ~CClusterStatusDlg() override;

  void SetView(ClusterStatusView* view) { m_pView = view; }
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // Reads the node list and the deallocated nodes, fills the table, starts the timers; an
  // unattended run starts the distributed run at once.
  void OnInitDialog();
  // 0.5 s after the opening: the local row is Ready with its dataset.
  void OnTimerInitLocalStatus();
  // Every 2 s: the progress of every node, then the completion check.
  void OnTimerCheckCluster();
  // Every 0.1 s while the run is being started.
  void HandleAutoRun();
  // The Start button.
  void StartAutoRun();
  void OnRefresh();
  // The Cancel button: asks, then CancelRun.
  void OnCancel();
  // Ends the distributed run: every remote node is told to abort, the controller leaves the run
  // (the local share aborts) and every row reads "Cancelled".
  void CancelRun();
  // Whether the window's run has neither finished nor been cancelled (waiting for Start included).
  bool IsRunOpen() const { return !m_bRunFinished && !m_bCancelled; }

  void SetNodeState(const std::string& name, int32_t kind, int32_t state, int32_t percent);
  void SetDatasetState(const std::string& name, int32_t kind, int32_t datasetState);

  const std::vector<CLUSTER_NODE_STATUS>& Rows() const { return m_rows; }
  int GetAutoRunStep() const { return m_iAutoRunStep; }
  bool IsResultsPhase() const { return m_bResultsPhase; }
  bool IsCheckTimerActive() const { return m_bCheckTimerActive; }
  bool IsAutoRunTimerActive() const { return m_bAutoRunTimerActive; }
  bool IsRunFinished() const { return m_bRunFinished; }

  enum class StartResult { kFailed, kNotYet, kStarted };
  StartResult StartDistributedSearch();
  bool StartDatasetUpload();

 private:
  void PollNodeProgress();
  void CheckAllFinished();
  void DownloadNextResults();
  void OnDownloadData(int64_t wParam, int64_t lParam);
  void OnUploadDone(const std::string& name, bool complete);
  // A remote row in error ends an unattended run.
  void OnRowError(const CLUSTER_NODE_STATUS& row, const std::string& reason);
  void NoteHeardFrom(const std::string& name);
  bool CollectImageFiles(std::vector<NODE_UPLOAD_FILE>& files);
  bool CollectObsTimes(std::vector<double>& times);
  void QueryDatasets();
  void WriteRowTexts(size_t index);
  void StartCheckTimer();
  void StopCheckTimer();
  void StartAutoRunTimer();
  void StopAutoRunTimer();
  void FailAutoRun();
  CLUSTER_NODE_STATUS* FindRow(const std::string& name, int32_t kind);

  std::shared_ptr<ClusterStatusHost> m_pHost;
  ClusterStatusView* m_pView = nullptr;  // not owned: the window
  std::vector<CLUSTER_NODE_STATUS> m_rows;
  bool m_bCompletionStarted = false;
  double m_tDistributionStart = 0;
  int m_iAutoRunStep = 0;
  bool m_bResultsPhase = false;
  bool m_bRunFinished = false;
  bool m_bCheckTimerActive = false;
  bool m_bAutoRunTimerActive = false;
  bool m_bExiting = false;
  bool m_bCancelled = false;
  platform::Timer m_timerInitLocal;
  platform::Timer m_timerCheckCluster;
  platform::Timer m_timerAutoRunCluster;
};
