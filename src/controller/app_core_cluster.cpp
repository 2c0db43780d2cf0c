// The controller's share of the worker-node cluster: the node server and its connection log, a
// compute job received from the master, and the master's reset and abort requests.
#include <cstring>

#include "cluster/connection_log.h"
#include "cluster/connection_log_dlg.h"
#include "cluster/worker_node_server.h"
#include "controller/app_core.h"
#include "controller/app_core_worker_node_host.h"
#include "core/command_line_args.h"
#include "core/little_endian.h"
#include "core/message_codes.h"
#include "core/message_dispatch.h"
#include "core/message_payload.h"
#include "core/message_box.h"
#include "controller/progress_main_dlg.h"
#include "image/image_manager_dlg.h"

namespace {

// Offsets in the compute block of MSG_CLUSTER_JOB.
constexpr size_t kBlockThreshold = 168;
constexpr size_t kBlockMinThreshold = 170;
constexpr size_t kBlockJobParams = 172;
constexpr size_t kBlockSensitivity = 372;
constexpr size_t kBlockJobCount = 380;
constexpr size_t kBlockJobIndex = 384;
// The job index is the last field: 384 plus its 4 bytes gives a block of 388. The second check
// keeps 200 bytes for the parameters, 172 to 371, right before the sensitivity at 372. Moving an
// offset without its neighbours stops the build.
static_assert(kBlockJobIndex + 4 == kClusterComputeBlockSize);
static_assert(kBlockJobParams + 200 == kBlockSensitivity);

}  // namespace

// Index -1 with a count of 1 is the state outside a received job; OnClusterJob replaces both.
void CAppCore::ResetClusterState() {
  m_iNodeState = 1;
  m_iClusterSensitivity = 0;
  m_wClusterThreshold = 0;
  m_wClusterMinThreshold = 0;
  m_iClusterJobIndex = -1;
  m_iClusterJobCount = 1;
}

// The block must hold at least kClusterComputeBlockSize bytes, since only null is checked here.
// Its start is copied bytewise over m_trackerConfig, so the layout of that struct is part of the
// message format.
void CAppCore::OnClusterJob(const uint8_t* block, const std::vector<std::string>* fileNames) {
  if (!block || !fileNames) return;
  std::memcpy(&m_trackerConfig, block, sizeof m_trackerConfig);
  m_bClusterWorkerJob = true;
  m_iNodeState = 1;
  // Read byte by byte order rather than by a cast: the bytes 2C 01 give 300 on every machine.
  m_wClusterThreshold = ReadLE<uint16_t>(block + kBlockThreshold);
  m_wClusterMinThreshold = ReadLE<uint16_t>(block + kBlockMinThreshold);
  m_iClusterSensitivity = ReadLE<int32_t>(block + kBlockSensitivity);
  m_iClusterJobIndex = ReadLE<int32_t>(block + kBlockJobIndex);
  m_iClusterJobCount = ReadLE<int32_t>(block + kBlockJobCount);
  std::memcpy(m_clusterJobParams.data(), block + kBlockJobParams, m_clusterJobParams.size());
  // The previous images go first, so the job runs on its own files alone. The settings are stored
  // before AddFiles because the tracker follow-up is handed over with the load.
  ClearImageList();
  constexpr int followUp = static_cast<int>(FilesAddedFollowUp::kClusterTracker);
  if (!m_pImageManagerDlg->AddFiles(nullptr, followUp, *fileNames, false)) {
    MessageBox("Error", "Already adding files...please wait", MessageBoxStyle::kCritical);
  }
}

// Kind 1 only requests the abort and leaves the job's fields standing; kind 0 clears them and
// re-enables the reset. Other kinds are ignored.
void CAppCore::OnClusterReset(int kind) {
  if (kind == 1) {
    RequestAbort();
    return;
  }
  if (kind != 0) return;
  m_bTrackingUnderway = false;
  ResetClusterState();
  m_bClusterWorkerJob = false;
  m_pImageManagerDlg->EnableReset(true);
  WithProgressMain([](CProgressMainDlg& progress) { progress.Reset(); });
}

// Each host is created before the object that receives its raw pointer. The command-line parser
// keeps a raw server pointer too, so the server must outlive that registration.
void CAppCore::InstallWorkerNode() {
  m_pWorkerNodeHost = std::make_unique<AppCoreWorkerNodeHost>(*this);
  m_pConnectionLogHost = std::make_unique<AppCoreConnectionLogHost>();
  m_pConnectionLogNoWindow = std::make_unique<CConnectionLogDlg>(m_pConnectionLogHost.get());
  m_pWorkerNodeServer = std::make_unique<WorkerNodeServer>(m_pWorkerNodeHost.get());
  WorkerNodeServer* server = m_pWorkerNodeServer.get();
  SetCmdLineParser(CmdLineParser::kWorkerNode, [server] { return server->HandleCmdLine(GetProcessArguments()); });
  SetConnectionLogSink([this](std::unique_ptr<char[]> text) {
    // Release passes ownership of the text to the message payload. Delivery is posted, so the
    // thread that logs does not wait for the window.
    DispatchMessage(MessageEnvelope::WithLParam(MSG_CONNECTION_LOG, 0, MessagePayload::AdoptText(text.release())),
                    MessageDelivery::kPost, {}, [this](int c, int64_t w, int64_t l) { HandleMessage(c, w, l); });
  });
}

// When the window cannot be opened, the line goes to the log object that has no window, so it is
// still kept.
void CAppCore::OnConnectionLog(const char* text) {
  if (!FindWindow("WndConnectionLog")) ShowCatalogWindow("WndConnectionLog", true);
  CConnectionLogDlg* log = WindowLogic<CConnectionLogDlg>("WndConnectionLog");
  (log ? log : m_pConnectionLogNoWindow.get())->AddLine(text);
}
