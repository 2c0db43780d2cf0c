// The controller's share of the worker-node cluster: the node server and its connection log, a
// compute job received from the master, and the master's reset and abort requests.
#include <cstring>
#include <optional>

#include "cluster/cluster_client_settings.h"
#include "cluster/cluster_status_dlg.h"
#include "cluster/connection_log.h"
#include "cluster/connection_log_dlg.h"
#include "cluster/worker_node_client.h"
#include "cluster/worker_node_server.h"
#include "controller/app_core.h"
#include "controller/app_core/own_hosts.h"
#include "controller/app_core/cluster_state.h"
#include "controller/compute/compute_host.h"
#include "controller/cluster/worker_node_host.h"
#include "core/command_line_args.h"
#include "core/little_endian.h"
#include "core/message_codes.h"
#include "core/message_dispatch.h"
#include "core/message_payload.h"
#include "core/message_box.h"
#include "controller/progress_main_dlg.h"
#include "platform/child_process.h"
#include "image/image_manager_dlg.h"
#include "image/img_data.h"

namespace {

// Offsets in the compute block of MSG_CLUSTER_JOB.
constexpr size_t kBlockThreshold = 168;
constexpr size_t kBlockMinThreshold = 170;
constexpr size_t kBlockJobParams = 172;
constexpr size_t kBlockSensitivity = 372;
constexpr size_t kBlockJobCount = 380;
constexpr size_t kBlockJobIndex = 384;
static_assert(kBlockJobIndex + 4 == kClusterComputeBlockSize);
static_assert(kBlockJobParams + 200 == kBlockSensitivity);

}  // namespace

// Node state 1, no job (index -1 of 1), cluster thresholds and sensitivity 0.
uint16_t CAppCore::GetClusterThreshold() const { return m_pCluster->threshold; }
uint16_t CAppCore::GetClusterMinThreshold() const { return m_pCluster->minThreshold; }
int CAppCore::GetClusterSensitivity() const { return m_pCluster->sensitivity; }

void CAppCore::ResetClusterState() {
  m_iNodeState = 1;
  m_pCluster->sensitivity = 0;
  m_pCluster->threshold = 0;
  m_pCluster->minThreshold = 0;
  m_iClusterJobIndex = -1;
  m_iClusterJobCount = 1;
}

// Sets or clears the flag of a cluster share computed here; while it is set the compute device
// is the one the worker node was started with.
void CAppCore::SetClusterWorkerJob(bool worker) {
  m_bClusterWorkerJob = worker;
  std::optional<int> device;
  if (worker && m_pWorkerNodeServer) device = m_pWorkerNodeServer->GetDeviceIndex();
  m_pOwnHosts->compute->SetNodeDeviceAssignment(device);
}

// MSG_CLUSTER_JOB on a worker node: takes the run configuration, thresholds and job numbers
// from the compute block (kClusterComputeBlockSize bytes) and adds the files with the follow-up
// kClusterTracker.
void CAppCore::OnClusterJob(const uint8_t* block, const std::vector<std::string>* fileNames) {
  if (!block || !fileNames) return;
  std::memcpy(&m_trackerConfig, block, sizeof m_trackerConfig);
  SetClusterWorkerJob(true);
  m_pCluster->jobCancelled = false;
  m_iNodeState = 1;
  m_pCluster->threshold = ReadLE<uint16_t>(block + kBlockThreshold);
  m_pCluster->minThreshold = ReadLE<uint16_t>(block + kBlockMinThreshold);
  m_pCluster->sensitivity = ReadLE<int32_t>(block + kBlockSensitivity);
  m_iClusterJobIndex = ReadLE<int32_t>(block + kBlockJobIndex);
  m_iClusterJobCount = ReadLE<int32_t>(block + kBlockJobCount);
  std::memcpy(m_clusterJobParams.data(), block + kBlockJobParams, m_clusterJobParams.size());
  ClearImageList();
  constexpr int followUp = static_cast<int>(FilesAddedFollowUp::kClusterTracker);
  if (!m_pImageManagerDlg->AddFiles(nullptr, followUp, *fileNames, false)) {
    // The job cannot start: the controlling instance learns it from the error state rather
    // than waiting for a search that never runs.
    m_iNodeState = 3;
    MessageBox("Error", "Already adding files...please wait", MessageBoxStyle::kCritical);
  }
}

// MSG_CLUSTER_RESET: kind 1 aborts the run; kind 0 resets the cluster state and the run's
// controls; other kinds do nothing.
void CAppCore::OnClusterReset(int kind) {
  if (kind == 1) {
    // A job still loading its images would clear the abort when its run starts.
    if (m_bClusterWorkerJob) m_pCluster->jobCancelled = true;
    RequestAbort();
    return;
  }
  if (kind != 0) return;
  m_bTrackingUnderway = false;
  ResetClusterState();
  SetClusterWorkerJob(false);
  m_pImageManagerDlg->EnableReset(true);
  WithProgressMain([](CProgressMainDlg& progress) { progress.Reset(); });
}

void CAppCore::AddLaunchedLocalNodes(const std::vector<int>& pids) {
  m_pCluster->launchedLocalNodes.insert(m_pCluster->launchedLocalNodes.end(), pids.begin(), pids.end());
}

void CAppCore::EndLaunchedLocalNodes() {
  for (int pid : m_pCluster->launchedLocalNodes) platform::ChildProcess::EndDetached(pid);
  m_pCluster->launchedLocalNodes.clear();
}

// Makes the worker-node server, installs the mode-2 parser and routes the connection log here.
void CAppCore::InstallWorkerNode() {
  m_pCluster->workerNodeHost = std::make_unique<AppCoreWorkerNodeHost>(*this);
  m_pCluster->connectionLogHost = std::make_unique<AppCoreConnectionLogHost>();
  m_pCluster->connectionLogNoWindow = std::make_unique<CConnectionLogDlg>(m_pCluster->connectionLogHost.get());
  m_pWorkerNodeServer = std::make_unique<WorkerNodeServer>(m_pCluster->workerNodeHost.get());
  m_pCluster->workerNodeClientHost = std::make_unique<AppCoreWorkerNodeClientHost>(*this);
  m_pWorkerNodeClient = std::make_unique<WorkerNodeClient>(m_pCluster->workerNodeClientHost.get());
  m_pWorkerNodeClient->SetInactivityTimeout(ReadClusterClientSettings().inactivitySeconds);
  WorkerNodeServer* server = m_pWorkerNodeServer.get();
  SetCmdLineParser(CmdLineParser::kWorkerNode, [server] { return server->HandleCmdLine(GetProcessArguments()); });
  SetConnectionLogSink(
      [this](std::unique_ptr<char[]> text) {
        DispatchMessage(MessageEnvelope::WithLParam(MSG_CONNECTION_LOG, 0, MessagePayload::AdoptText(text.release())),
                        MessageDelivery::kPost, {}, [this](int c, int64_t w, int64_t l) { HandleMessage(c, w, l); });
      },
      ConnectionLogDelivery::kQueued);
}

// MSG_CONNECTION_LOG: the line to the connection-log window (recorded also without one).
void CAppCore::OnConnectionLog(const char* text) {
  if (!FindWindow("WndConnectionLog")) ShowCatalogWindow("WndConnectionLog", true);
  CConnectionLogDlg* log = WindowLogic<CConnectionLogDlg>("WndConnectionLog");
  (log ? log : m_pCluster->connectionLogNoWindow.get())->AddPostedLine(text);
}

std::vector<uint16_t> CAppCore::GetClusterShares() const {
  std::vector<uint16_t> shares(m_clusterJobParams.size() / 2);
  for (size_t k = 0; k < shares.size(); ++k) shares[k] = ReadLE<uint16_t>(m_clusterJobParams.data() + 2 * k);
  return shares;
}

// The controlling instance's own share of a cluster search: job index, node count and shares,
// then the search of the loaded set.
void CAppCore::StartClusterLocalShare(int jobIndex, int nodeCount, const std::array<uint16_t, 100>& shares) {
  SetClusterJobIndex(jobIndex);
  SetClusterJobCount(nodeCount);
  for (size_t k = 0; k < shares.size(); ++k) WriteLE<uint16_t>(m_clusterJobParams.data() + 2 * k, shares[k]);
  BeginTracking();
}

// The progress window's Cancel: a distributed run, started or waiting for Start, ends on its
// worker nodes too, as the cluster status window's Cancel ends it; any other run is asked to
// stop (RequestAbort).
void CAppCore::CancelRunningRun() {
  CClusterStatusDlg* cluster = WindowLogic<CClusterStatusDlg>("WndClusterStatus");
  if (cluster != nullptr && cluster->IsRunOpen()) {
    cluster->CancelRun();
    return;
  }
  RequestAbort();
}

// The cluster status window closed before its run ended: the run ends as aborted.
void CAppCore::AbandonClusterRun() {
  if (m_bClusterWorkerJob) return;
  if (m_bTrackingUnderway) {
    // The local share's abort ends the run.
    RequestAbort();
    m_iClusterJobIndex = -1;
    m_iClusterJobCount = 1;
    return;
  }
  OnClusterReset(0);
  if (!m_bProcessingImages || m_bSavingImages) return;
  m_bProcessingImages = false;
  FinishRun(RunOutcome::kAborted);
}
