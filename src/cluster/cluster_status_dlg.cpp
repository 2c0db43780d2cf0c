/*
 * Runs a distributed search as a chain of timer ticks and messages over m_rows, whose order is
 * also the order of the table rows and of the search shares. HandleAutoRun waits for the nodes,
 * has the dataset uploaded to one node at a time and then starts the search. A 2-second poll asks
 * for progress, and the answers return through HandleMessage into SetNodeState. Once every row is
 * Finished, background work and MSG_DOWNLOAD_DATA messages take turns: local tracks, one download
 * per remote node, then sorting and saving.
 */
#include "cluster/cluster_status_dlg.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <set>

#include "cluster/deallocated_nodes.h"
#include "cluster/worker_node_client.h"
#include "cluster/worker_node_list.h"
#include "core/message_codes.h"
#include "core/path_utils.h"

namespace {

constexpr double kCheckClusterPeriod = 2.0;
constexpr double kAutoRunPeriod = 0.1;
constexpr double kInitLocalDelay = 0.5;
// Request codes for EncodeNodeStatusRequest. HandleMessage accepts a find reply only when its
// subAction is 0, the value of kStatusQuery.
constexpr int32_t kStatusQuery = 0;
constexpr int32_t kStatusProgress = 1;
constexpr int32_t kStatusClear = 2;
constexpr int32_t kStatusAbort = 3;

// Builds the name from UTC, so the machine's time zone has no influence: now = 90061 gives
// "ds_19700102_010101". The fraction of a second is dropped, so two calls within one second give
// the same name.
std::string ClusterDatasetName(double now) {
  const std::time_t seconds = static_cast<std::time_t>(now);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "ds_%i%02i%02i_%02i%02i%02i", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

}  // namespace

// A row that has not been heard from shows "---", while a state number outside the list shows
// "Unknown". The percentage appears only while the node is in progress.
std::string ClusterNodeStateText(const CLUSTER_NODE_STATUS& row) {
  char text[64];
  switch (row.nodeState) {
    case kRowStateUnknown: return "---";
    case kNodeStateInProgress:
      std::snprintf(text, sizeof text, "In progress (%i%%)", row.progressPercent);
      return text;
    case kNodeStateFinished: return "Finished";
    case kNodeStateNoDataset: return "Error";
    case kNodeStateReady: return "Ready";
    case kNodeStateCreatingResponse: return "Creating response...";
    case kRowStateDownloading: return "Downloading";
    case kRowStateCancelled: return "Cancelled";
    default: return "Unknown";
  }
}

std::string ClusterDatasetStateText(const CLUSTER_NODE_STATUS& row) {
  if (row.datasetState == kDatasetReady) return "Ready";
  if (row.datasetState == kDatasetUploading) {
    char text[64];
    std::snprintf(text, sizeof text, "Uploading (%i%%)", row.uploadPercent);
    return text;
  }
  return "---";
}

CClusterStatusDlg::CClusterStatusDlg(std::shared_ptr<ClusterStatusHost> host) : m_pHost(std::move(host)) {}

// The timer callbacks capture this, so the timers are stopped before anything else is torn down.
CClusterStatusDlg::~CClusterStatusDlg() {
  m_timerInitLocal.Stop();
  m_timerCheckCluster.Stop();
  m_timerAutoRunCluster.Stop();
  // A run that no window follows any more would keep the controller busy for good.
  if (!m_bRunFinished && !m_bExiting) m_pHost->AbandonRun();
}

CLUSTER_NODE_STATUS* CClusterStatusDlg::FindRow(const std::string& name, int32_t kind) {
  for (auto& row : m_rows) {
    if (row.name == name && row.nodeKind == kind) return &row;
  }
  return nullptr;
}

void CClusterStatusDlg::OnInitDialog() {
  std::vector<NODE_WORKER> nodes;
  ReadWorkerNodeList(nodes);
  const double now = m_pHost->NowSeconds();
  for (const NODE_WORKER& node : nodes) {
    CLUSTER_NODE_STATUS row;
    row.name = GetNodeText(node.name, sizeof node.name).value_or("");
    row.coefficient = node.coefficient;
    row.nodeKind = kClusterNodeRemote;
    // Silence is counted from the opening of the window. With lastHeard left at 0 the first poll
    // would take every remote node for silent since 1970.
    row.lastHeard = now;
    m_rows.push_back(row);
  }
  CLUSTER_NODE_STATUS local;
  local.name = kLocalMachineName;
  local.nodeKind = kClusterNodeLocal;
  local.lastHeard = now;
  // The local row goes in after the remote ones, so its share position is the last one unless it
  // is removed below.
  m_rows.push_back(local);
  for (const DeallocatedNode& gone : ReadDeallocatedNodes()) {
    const int32_t kind = gone.type == "LOCAL" ? kClusterNodeLocal : kClusterNodeRemote;
    // Name and kind must both match, so a remote node that happens to be called "Local machine" is
    // not removed along with the local row.
    std::erase_if(m_rows, [&](const CLUSTER_NODE_STATUS& row) { return row.name == gone.name && row.nodeKind == kind; });
  }
  if (m_pView) {
    std::vector<std::array<std::string, 4>> texts;
    for (const auto& row : m_rows) {
      texts.push_back({row.name, row.nodeKind == kClusterNodeLocal ? "LOCAL" : "REMOTE", "---", "---"});
    }
    m_pView->SetRows(texts);
  }
  // The local row stays at "---" until this single-shot timer fires, and StartDistributedSearch
  // answers kNotYet until then.
  m_timerInitLocal.Start(kInitLocalDelay, false, [this] { OnTimerInitLocalStatus(); });
  StartCheckTimer();
  if (m_pHost->IsUnattended()) StartAutoRun();
}

void CClusterStatusDlg::OnTimerInitLocalStatus() {
  SetNodeState(kLocalMachineName, kClusterNodeLocal, kNodeStateReady, 0);
  SetDatasetState(kLocalMachineName, kClusterNodeLocal, kDatasetReady);
}

void CClusterStatusDlg::OnTimerCheckCluster() {
  PollNodeProgress();
  // In the results phase the polling goes on but completion is no longer tested, because the
  // downloads change the row states themselves.
  if (!m_bResultsPhase) CheckAllFinished();
}

void CClusterStatusDlg::StartCheckTimer() {
  m_bCheckTimerActive = true;
  m_timerCheckCluster.Start(kCheckClusterPeriod, true, [this] { OnTimerCheckCluster(); });
}

void CClusterStatusDlg::StopCheckTimer() {
  m_bCheckTimerActive = false;
  m_timerCheckCluster.Stop();
}

void CClusterStatusDlg::StartAutoRunTimer() {
  m_bAutoRunTimerActive = true;
  m_timerAutoRunCluster.Start(kAutoRunPeriod, true, [this] { HandleAutoRun(); });
}

void CClusterStatusDlg::StopAutoRunTimer() {
  m_bAutoRunTimerActive = false;
  m_timerAutoRunCluster.Stop();
}

void CClusterStatusDlg::StartAutoRun() {
  m_iAutoRunStep = 0;
  if (m_pView) m_pView->EnableStart(false);
  StartAutoRunTimer();
}

// Ends the start sequence after an error that waiting cannot cure. An unattended run leaves with
// exit code 1; m_bExiting is set first, so later ticks and the destructor do nothing more to the
// run.
void CClusterStatusDlg::FailAutoRun() {
  StopAutoRunTimer();
  m_pHost->ShowClusterMessage("HandleAutoRun: BeginProcessing(...) [FAILED]");
  if (m_pHost->IsUnattended()) {
    m_bExiting = true;
    m_pHost->ExitProcess(1);
    return;
  }
  // Interactively the window stays for another Start.
  m_iAutoRunStep = 0;
  if (m_pView) m_pView->EnableStart(true);
}

// Advances the start by at most one step per tick: 0 waits for the remote nodes, 1 begins the
// upload, 2 retries the search start until it succeeds, fails or times out, and 3 means the search
// is running. Nothing here blocks, so replies can be handled between ticks.
void CClusterStatusDlg::HandleAutoRun() {
  if (m_bExiting) return;
  switch (m_iAutoRunStep) {
    case 0: {
      // The local row is left out of this test, and without remote rows it is true at once.
      // StartDistributedSearch later checks the local row too.
      const bool allReady = std::all_of(m_rows.begin(), m_rows.end(), [](const CLUSTER_NODE_STATUS& row) {
        return row.nodeKind != kClusterNodeRemote || row.nodeState == kNodeStateReady;
      });
      if (allReady) m_iAutoRunStep = 1;
      return;
    }
    case 1:
      m_iAutoRunStep = 2;
      StartDatasetUpload();
      // The clock for the distribution starts here and covers all uploads together, not each node
      // separately.
      m_tDistributionStart = m_pHost->NowSeconds();
      return;
    case 2: {
      const StartResult result = StartDistributedSearch();
      if (result == StartResult::kFailed) {
        FailAutoRun();
        return;
      }
      if (result == StartResult::kStarted) {
        StopAutoRunTimer();
        m_iAutoRunStep = 3;
        if (m_pView) m_pView->EnableCancel(true);
        return;
      }
      // kNotYet leads here. With the limit of 900 the run gives up once 901 seconds have passed
      // since step 1; until then the next tick simply tries again.
      if (m_tDistributionStart > 0 &&
          m_pHost->NowSeconds() - m_tDistributionStart >= kClusterDistributionTimeout + 1) {
        StopAutoRunTimer();
        char text[128];
        std::snprintf(text, sizeof text, "HandleAutoRun: Failed to distribute dataset to remote nodes (timeout=%i seconds)",
                      kClusterDistributionTimeout);
        m_pHost->ShowClusterMessage(text);
        if (m_pHost->IsUnattended()) {
          m_bExiting = true;
          m_pHost->ExitProcess(1);
          return;
        }
        // Back at step 0 the window can be started again, and the timer is already stopped, so
        // nothing moves before that.
        m_iAutoRunStep = 0;
        if (m_pView) m_pView->EnableStart(true);
      }
      return;
    }
    default: return;
  }
}

// Fails as a whole on the first image without a file name or with a path above 4095 characters, so
// no upload starts with an incomplete list. Entries already added stay in files.
bool CClusterStatusDlg::CollectImageFiles(std::vector<NODE_UPLOAD_FILE>& files) {
  const int count = m_pHost->GetImageManagerCount();
  for (int i = 0; i < count; ++i) {
    std::string path;
    if (!m_pHost->GetImageFilename(i, path) || path.size() > 4095) return false;
    files.push_back(MakeNodeUploadFile(path, GetPathFilename(path), m_pHost->ReadObsTime(path)));
  }
  return true;
}

bool CClusterStatusDlg::CollectObsTimes(std::vector<double>& times) {
  const int count = m_pHost->GetImageManagerCount();
  for (int i = 0; i < count; ++i) {
    std::string path;
    if (!m_pHost->GetImageFilename(i, path)) return false;
    times.push_back(m_pHost->ReadObsTime(path));
  }
  return true;
}

// Starts at most one upload per call; OnUploadDone calls it again for the next node. True means an
// upload was started or none is needed, not that the nodes hold the dataset.
bool CClusterStatusDlg::StartDatasetUpload() {
  auto fail = [&] {
    m_pHost->ShowClusterMessage("Failed to initiate dataset upload");
    return false;
  };
  if (m_pHost->GetImageManagerCount() < 1) {
    m_pHost->ShowClusterMessage("No images available");
    return fail();
  }
  const std::string dataset = ClusterDatasetName(m_pHost->NowSeconds());
  std::vector<NODE_UPLOAD_FILE> files;
  if (!CollectImageFiles(files)) return fail();
  // Nodes of one host share one worker folder: a host that holds the dataset needs no upload.
  std::set<std::string> holders;
  for (const auto& row : m_rows) {
    if (row.datasetState != kDatasetReady) continue;
    // The local machine is entered under an empty host name, remote nodes under the name the host
    // object returns for them.
    holders.insert(row.nodeKind == kClusterNodeLocal ? std::string() : m_pHost->GetNodeHostname(row.name));
  }
  for (auto& row : m_rows) {
    if (row.datasetState == kDatasetReady || row.nodeKind != kClusterNodeRemote) continue;
    // Example: A and B share one host, C has another. A gets the upload, B is skipped because A's
    // host is now a holder, then C gets its own.
    if (holders.count(m_pHost->GetNodeHostname(row.name))) continue;
    if (!m_pHost->UploadDataset(row.name, dataset, files)) return fail();
    return true;
  }
  // Skipped nodes never receive an upload message, so their rows are still not Ready. The refresh
  // asks every remote node what it holds, and the replies set those rows.
  if (!m_bResultsPhase) OnRefresh();
  return true;
}

void CClusterStatusDlg::OnUploadDone(const std::string& name, bool complete) {
  NoteHeardFrom(name);
  if (!complete) {
    // The series stopped at a file that could not be read: the node does not hold the dataset.
    SetDatasetState(name, kClusterNodeRemote, kDatasetNone);
    m_pHost->ShowClusterMessage("Failed to upload dataset to node '" + name + "'");
    return;
  }
  SetDatasetState(name, kClusterNodeRemote, kDatasetReady);
  // Continues the chain with the next host. After a failure the chain stops instead, and the start
  // sequence runs into its time limit.
  StartDatasetUpload();
}

CClusterStatusDlg::StartResult CClusterStatusDlg::StartDistributedSearch() {
  const int imageCount = m_pHost->GetImageManagerCount();
  if (imageCount < 1) {
    m_pHost->ShowClusterMessage("No images available");
    return StartResult::kFailed;
  }
  if (!m_pHost->HasReferenceImage()) {
    m_pHost->ShowClusterMessage("GetImgFromIdx(0) returned NULL");
    return StartResult::kFailed;
  }
  // The shares are copied into the block of each request below, so the row count is limited before
  // they are computed.
  if (m_rows.size() > static_cast<size_t>(kMaxClusterNodes)) {
    char text[128];
    std::snprintf(text, sizeof text, "StartDistributedSearch: %zu nodes are more than a search can be shared by (%i)",
                  m_rows.size(), kMaxClusterNodes);
    m_pHost->ShowClusterMessage(text);
    return StartResult::kFailed;
  }
  for (const auto& row : m_rows) {
    if (row.nodeState != kNodeStateReady || row.datasetState != kDatasetReady) return StartResult::kNotYet;
  }
  std::vector<double> coefficients;
  // The coefficients are taken in row order, which ties share number i to row i; m_rows must not
  // be reordered between here and the requests.
  for (const auto& row : m_rows) coefficients.push_back(row.coefficient);
  const std::optional<NodeShareTable> shares = ComputeNodeShares(coefficients);
  std::vector<double> times;
  if (!shares || !CollectObsTimes(times)) {
    m_pHost->ShowClusterMessage("StartDistributedSearch: the nodes' shares cannot be computed");
    return StartResult::kFailed;
  }
  m_bResultsPhase = false;
  // A new search in the same window is detected as complete again.
  m_bCompletionStarted = false;
  m_bRunFinished = false;
  // Polling may have been stopped by the previous run, and without it the completion of this one
  // would go unnoticed.
  StartCheckTimer();
  NODE_COMPUTE_BLOCK block{};
  m_pHost->FillComputeBlock(block);
  // Written after FillComputeBlock, so that the shares and counts of this run replace whatever it
  // put there.
  std::copy(shares->begin(), shares->end(), block.shares);
  block.imageCount = imageCount;
  block.nodeCount = static_cast<int32_t>(m_rows.size());
  block.jobIndex = -1;
  const double now = m_pHost->NowSeconds();
  int localPosition = -1;
  for (size_t position = 0; position < m_rows.size(); ++position) {
    CLUSTER_NODE_STATUS& row = m_rows[position];
    if (row.nodeKind == kClusterNodeLocal) {
      localPosition = static_cast<int>(position);
      continue;
    }
    // One block serves all remote nodes and only jobIndex changes. With rows A, B and the local
    // machine, A gets 0, B gets 1 and the local share starts at position 2 of 3.
    block.jobIndex = static_cast<int32_t>(position);
    // The silence limit starts anew with the request, so time spent on the uploads is not held
    // against the node.
    row.lastHeard = now;
    m_pHost->StartNodeCompute(row.name, EncodeNodeComputeRequest(block, times));
  }
  m_pHost->MarkRunStart();
  if (localPosition >= 0) {
    m_pHost->StartLocalShare(localPosition, static_cast<int>(m_rows.size()), *shares);
    SetNodeState(kLocalMachineName, kClusterNodeLocal, kNodeStateInProgress, 0);
  }
  return StartResult::kStarted;
}

// Sends a progress request to each remote node and judges silence from earlier answers; the answer
// to this request arrives later as MSG_NODE_COMPUTE_REPLY.
void CClusterStatusDlg::PollNodeProgress() {
  const double now = m_pHost->NowSeconds();
  const std::vector<uint8_t> request = EncodeNodeStatusRequest(kStatusProgress, {});
  for (size_t index = 0; index < m_rows.size() && !m_bExiting; ++index) {
    CLUSTER_NODE_STATUS& row = m_rows[index];
    if (row.nodeKind == kClusterNodeLocal) {
      if (row.nodeState == kNodeStateInProgress && m_pView) {
        char text[64];
        std::snprintf(text, sizeof text, "In progress (%i%%)", m_pHost->GetProgressPercent());
        // Only the cell is written; row.progressPercent keeps its old value for the local row.
        m_pView->SetCellText(static_cast<int>(index), kClusterColumnStatus, text);
      }
      continue;
    }
    // A node that has answered nothing for the time-out is in error.
    if (row.nodeState != kNodeStateNoDataset && now - row.lastHeard >= m_pHost->SilentNodeSeconds()) {
      SetNodeState(std::string(row.name), kClusterNodeRemote, kNodeStateNoDataset, 0);
      // In an unattended run the error has just requested the exit, so no further node is asked.
      if (m_bExiting) return;
    }
    m_pHost->SendNodeStatus(m_rows[index].name, request);
  }
}

void CClusterStatusDlg::CheckAllFinished() {
  // The rows stay Finished while the background work runs, so without the flag the next tick would
  // start it again. An empty table would pass the loop below and count as finished.
  if (m_bCompletionStarted || m_rows.empty()) return;
  for (const auto& row : m_rows) {
    if (row.nodeState != kNodeStateFinished) return;
  }
  if (m_pView) m_pView->EnableCancel(false);
  m_pHost->SetTrackingActive(false);
  m_bCompletionStarted = true;
  // The background work uses its own reference to the host and a window handle instead of this, so
  // it touches no member of the dialog; the result comes back as a posted message.
  std::shared_ptr<ClusterStatusHost> host = m_pHost;
  WndHandle self(this);
  host->RunInBackground([host, self] {
    if (host->HasReferenceImage()) {
      host->SetProgressText("Creating tracks...");
      host->MakeLocalTracks();
      host->SetProgressText("Waiting...");
    }
    self.Deliver(MessageEnvelope::Plain(MSG_DOWNLOAD_DATA, 0, 0), MessageDelivery::kPost);
  });
}

// Fetches the results of one finished remote node per call and is called again when they have
// arrived. When no finished node is left it tells the remote nodes to clear and starts the final
// sorting.
void CClusterStatusDlg::DownloadNextResults() {
  for (size_t index = 0; index < m_rows.size(); ++index) {
    CLUSTER_NODE_STATUS& row = m_rows[index];
    if (row.nodeKind != kClusterNodeRemote || row.nodeState != kNodeStateFinished) continue;
    // Marked before the request, so that the next call passes over this row and picks another one.
    row.nodeState = kRowStateDownloading;
    WriteRowTexts(index);
    m_pHost->DownloadNodeResults(row.name);
    return;
  }
  const std::vector<uint8_t> clear = EncodeNodeStatusRequest(kStatusClear, {});
  for (const auto& row : m_rows) {
    if (row.nodeKind == kClusterNodeRemote) m_pHost->SendNodeStatus(row.name, clear);
  }
  // Comes after the last download, because the nodes have been told to clear and nothing more is
  // fetched from them in this run.
  m_pHost->ResetClusterAndFinishTiming();
  std::shared_ptr<ClusterStatusHost> host = m_pHost;
  WndHandle self(this);
  host->RunInBackground([host, self] {
    if (host->HasReferenceImage()) {
      host->SetProgressText("Sorting tracks...");
      host->SortAndReduceTracks();
      host->SetProgressText("Waiting...");
    }
    self.Deliver(MessageEnvelope::Plain(MSG_DOWNLOAD_DATA, 0, 1), MessageDelivery::kPost);
  });
}

// wParam 0 marks the dialog's own background stages: lParam 0 after the local tracks, 1 after the
// sorting. Otherwise wParam carries a node's name and lParam its detections.
void CClusterStatusDlg::OnDownloadData(int64_t wParam, int64_t lParam) {
  if (wParam == 0) {
    if (lParam == 0) {
      SetNodeState(kLocalMachineName, kClusterNodeLocal, kNodeStateReady, 0);
      // Stays set until the next StartDistributedSearch; meanwhile completion checks and OnRefresh
      // are off.
      m_bResultsPhase = true;
      DownloadNextResults();
      return;
    }
    if (lParam == 1) {
      m_bRunFinished = true;
      m_pHost->SaveImages();
      if (m_pView) m_pView->EnableStart(true);
    }
    return;
  }
  // Both objects are taken over before the first return, so they are released even when there is
  // no image to add them to.
  const std::unique_ptr<char[]> name = TakeMessageText(wParam);
  const auto detections = TakeMessageObject<std::vector<TRACK_DETECTION>>(lParam);
  if (!m_pHost->HasReferenceImage()) return;
  if (detections) m_pHost->AddRemoteDetections(*detections);
  NoteHeardFrom(name.get());
  // Ready takes the row out of the search for finished nodes before the next download is chosen.
  SetNodeState(name.get(), kClusterNodeRemote, kNodeStateReady, 0);
  DownloadNextResults();
}

void CClusterStatusDlg::QueryDatasets() {
  if (m_pHost->GetImageManagerCount() < 1) {
    m_pHost->ShowClusterMessage("No images available");
    return;
  }
  std::vector<double> times;
  if (!CollectObsTimes(times)) return;
  // The query carries the observation times of the images, not a dataset name, so a node is asked
  // by content for what it holds.
  const std::vector<uint8_t> request = EncodeNodeStatusRequest(kStatusQuery, times);
  for (const auto& row : m_rows) {
    if (row.nodeKind == kClusterNodeRemote) m_pHost->SendNodeStatus(row.name, request);
  }
}

void CClusterStatusDlg::OnRefresh() {
  if (m_bResultsPhase) return;
  for (size_t index = 0; index < m_rows.size(); ++index) {
    if (m_rows[index].nodeKind != kClusterNodeRemote) continue;
    // Reset before asking, so a node that does not answer is not taken for a holder on the
    // strength of an old reply.
    m_rows[index].datasetState = kDatasetNone;
    WriteRowTexts(index);
  }
  QueryDatasets();
}

void CClusterStatusDlg::OnCancel() {
  if (!m_pHost->AskYesNo("Are you sure you wish to cancel?")) return;
  CancelRun();
}

// Sends the aborts first, then ends the run on this side without waiting for any node to confirm.
void CClusterStatusDlg::CancelRun() {
  if (m_pView) m_pView->EnableCancel(false);
  const std::vector<uint8_t> abort = EncodeNodeStatusRequest(kStatusAbort, {});
  bool local = false;
  for (const auto& row : m_rows) {
    if (row.nodeKind == kClusterNodeRemote) m_pHost->SendNodeStatus(row.name, abort);
    if (row.nodeKind == kClusterNodeLocal) local = true;
  }
  // The controller leaves the cluster run even when no local share was searching.
  m_pHost->AbandonRun();
  if (local) m_pHost->RequestAbort();
  // The run ends here: no more polls, and every row shows that the run was cancelled rather
  // than a progress that will never move again.
  m_bCancelled = true;
  StopAutoRunTimer();
  StopCheckTimer();
  for (size_t index = 0; index < m_rows.size(); ++index) {
    // Written directly, because SetNodeState ignores calls once m_bCancelled is set.
    m_rows[index].nodeState = kRowStateCancelled;
    WriteRowTexts(index);
  }
}

// Without a view the rows still change and only the display is skipped, so the run does not depend
// on a window.
void CClusterStatusDlg::WriteRowTexts(size_t index) {
  if (!m_pView) return;
  m_pView->SetCellText(static_cast<int>(index), kClusterColumnStatus, ClusterNodeStateText(m_rows[index]));
  m_pView->SetCellText(static_cast<int>(index), kClusterColumnDataset, ClusterDatasetStateText(m_rows[index]));
}

void CClusterStatusDlg::NoteHeardFrom(const std::string& name) {
  if (CLUSTER_NODE_STATUS* row = FindRow(name, kClusterNodeRemote)) row->lastHeard = m_pHost->NowSeconds();
}

// Acts in unattended runs only; interactively the row just shows "Error". The flag is set before
// ExitProcess so that PollNodeProgress stops its loop and a second error is not reported.
void CClusterStatusDlg::OnRowError(const CLUSTER_NODE_STATUS& row, const std::string& reason) {
  if (!m_pHost->IsUnattended() || m_bExiting) return;
  m_pHost->ShowClusterMessage("PollNodeProgress: node '" + row.name + "' " + reason);
  m_bExiting = true;
  StopAutoRunTimer();
  StopCheckTimer();
  m_pHost->ExitProcess(1);
}

// The single path for node reports and local state changes. It updates every row with this name
// and kind, and percent is stored only for the in-progress state.
void CClusterStatusDlg::SetNodeState(const std::string& name, int32_t kind, int32_t state, int32_t percent) {
  if (m_bCancelled) return;
  for (size_t index = 0; index < m_rows.size(); ++index) {
    CLUSTER_NODE_STATUS& row = m_rows[index];
    if (row.name != name || row.nodeKind != kind) continue;
    if (state == kNodeStateReady && row.nodeState == kNodeStateFinished) {
      const bool remotesReady = std::all_of(m_rows.begin(), m_rows.end(), [&](const CLUSTER_NODE_STATUS& other) {
        return other.nodeKind != kClusterNodeRemote || other.nodeState == kNodeStateReady;
      });
      // Without remote rows this holds at once: the local row going from Finished to Ready ends
      // the polling.
      if (remotesReady) {
        m_bCompletionStarted = false;
        StopCheckTimer();
      }
    }
    // Compared before the state is overwritten, so a node that keeps reporting an error raises it
    // only once.
    const bool newError = state == kNodeStateNoDataset && row.nodeState != kNodeStateNoDataset;
    row.nodeState = state;
    if (state == kNodeStateInProgress) row.progressPercent = percent;
    WriteRowTexts(index);
    if (newError && kind == kClusterNodeRemote) {
      // Tells the two causes apart: a reply refreshes lastHeard before it gets here, so an error
      // the node reported itself does not look like silence.
      const bool silent = m_pHost->NowSeconds() - row.lastHeard >= m_pHost->SilentNodeSeconds();
      OnRowError(row, silent ? "does not answer" : "reports an error");
      return;
    }
  }
}

void CClusterStatusDlg::SetDatasetState(const std::string& name, int32_t kind, int32_t datasetState) {
  for (size_t index = 0; index < m_rows.size(); ++index) {
    CLUSTER_NODE_STATUS& row = m_rows[index];
    if (row.name != name || row.nodeKind != kind) continue;
    row.datasetState = datasetState;
    WriteRowTexts(index);
  }
}

// The parameters of most messages carry heap objects. Each case takes over all of its objects
// before testing any, so an early return leaks none.
void CClusterStatusDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  switch (code) {
    case MSG_NODE_RUN_STATUS: {
      const auto identity = TakeMessageObject<NodeIdentity>(wParam);
      const auto found = TakeMessageObject<NODE_FIND_REPLY>(lParam);
      if (!identity || !found || found->subAction != 0) return;
      const std::string name = GetNodeText(identity->name, sizeof identity->name).value_or("");
      NoteHeardFrom(name);
      // An answer that the node lacks the dataset also counts as a sign of life, but it puts the
      // row back to "---".
      SetDatasetState(name, kClusterNodeRemote, found->found ? kDatasetReady : kDatasetNone);
      return;
    }
    case MSG_NODE_UPLOAD_DONE: {
      const std::unique_ptr<char[]> name = TakeMessageText(wParam);
      if (name) OnUploadDone(name.get(), lParam == kNodeUploadComplete);
      return;
    }
    case MSG_NODE_COMPUTE_REPLY: {
      const auto state = TakeMessageObject<NODE_STATE_REPLY>(wParam);
      const std::unique_ptr<char[]> name = TakeMessageText(lParam);
      if (!state || !name) return;
      NoteHeardFrom(name.get());
      SetNodeState(name.get(), kClusterNodeRemote, state->state, state->percent);
      return;
    }
    case MSG_DOWNLOAD_DATA: return OnDownloadData(wParam, lParam);
    // Here this message reports the progress of an upload: lParam is the percentage for the
    // Dataset column. It also refreshes lastHeard, so a long upload is not mistaken for silence.
    case MSG_JOB_FINISHED: {
      const std::unique_ptr<char[]> name = TakeMessageText(wParam);
      if (!name) return;
      NoteHeardFrom(name.get());
      for (size_t index = 0; index < m_rows.size(); ++index) {
        CLUSTER_NODE_STATUS& row = m_rows[index];
        if (row.name != name.get() || row.nodeKind != kClusterNodeRemote) continue;
        row.datasetState = kDatasetUploading;
        row.uploadPercent = static_cast<int32_t>(lParam);
        WriteRowTexts(index);
      }
      return;
    }
    default: return;
  }
}
