// The cluster status logic against a recording host: rows from the node list and the deallocated
// nodes, distribution one upload at a time, the start of every share, completion, downloads one
// at a time, merge and save; failures, silent nodes and the distribution time-out.
#include "cluster/cluster_status_dlg.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>

#include "cluster/deallocated_nodes.h"
#include "cluster/worker_node_client.h"
#include "cluster/worker_node_list.h"
#include "core/message_codes.h"
#include "support/scoped_app_data.h"

namespace {

// Takes the place of the application around the dialog. Calls are written down as text in
// messages, steps and requests, in the order they arrive, while the answers come from fields that
// a test sets beforehand. Time stands still until a test moves it and background work waits until
// a test runs it, so each stage of a run can be checked before the next begins.
class RecordingClusterHost : public ClusterStatusHost {
 public:
  bool IsUnattended() override { return unattended; }
  void ShowClusterMessage(const std::string& text) override { messages.push_back(text); }
  bool AskYesNo(const std::string&) override { return answerYes; }
  void ExitProcess(int status) override { exitStatus = status; }
  double NowSeconds() override { return now; }
  double SilentNodeSeconds() override { return 180; }
  int GetImageManagerCount() override { return static_cast<int>(files.size()); }
  bool GetImageFilename(int index, std::string& out) override {
    out = files[static_cast<size_t>(index)];
    return true;
  }
  // The time grows with the length of the path, so the three default files get different, rising
  // times: "/data/a.fits" has 12 characters and gives 2460012.5, the next one 2460013.5.
  double ReadObsTime(const std::string& path) override { return 2460000.5 + static_cast<double>(path.size()); }
  bool HasReferenceImage() override { return !files.empty(); }
  void FillComputeBlock(NODE_COMPUTE_BLOCK& block) override { block.threshold = 1234; }
  void MarkRunStart() override { steps.push_back("run start"); }
  void StartLocalShare(int jobIndex, int nodeCount, const NodeShareTable& shares) override {
    localJob = jobIndex;
    localCount = nodeCount;
    localShares = shares;
    steps.push_back("local share");
  }
  int GetProgressPercent() override { return 42; }
  void SetTrackingActive(bool) override {}
  void RequestAbort() override { steps.push_back("abort"); }
  void SetProgressText(const std::string&) override {}
  // Queued and not run, which lets a test look at the state between the request for a task and its
  // result.
  void RunInBackground(std::function<void()> task) override { background.push_back(std::move(task)); }
  void MakeLocalTracks() override { steps.push_back("local tracks"); }
  void AddRemoteDetections(const std::vector<TRACK_DETECTION>& d) override {
    steps.push_back("remote " + std::to_string(d.size()));
  }
  void SortAndReduceTracks() override { steps.push_back("sort"); }
  void ResetClusterAndFinishTiming() override { steps.push_back("reset"); }
  void SaveImages() override { steps.push_back("save"); }
  void AbandonRun() override { steps.push_back("abandon"); }

  bool SendNodeStatus(const std::string& node, const std::vector<uint8_t>& payload) override {
    int32_t sub = 0;
    // The first four bytes of the payload are the kind of request, kept in the recorded text:
    // "status0 A" is a query to A. The tests also count status2 after the merge and status3 after
    // a cancel.
    std::memcpy(&sub, payload.data(), 4);
    requests.push_back("status" + std::to_string(sub) + " " + node);
    return true;
  }
  bool UploadDataset(const std::string& node, const std::string& dataset,
                     const std::vector<NODE_UPLOAD_FILE>& list) override {
    requests.push_back("upload " + node);
    uploadedDataset = dataset;
    uploadedFiles = list.size();
    return uploadsStart;
  }
  bool StartNodeCompute(const std::string& node, const std::vector<uint8_t>& payload) override {
    NODE_COMPUTE_BLOCK block;
    std::memcpy(&block, payload.data(), sizeof block);
    requests.push_back("compute " + node + " " + std::to_string(block.jobIndex) + "/" + std::to_string(block.nodeCount));
    // The payload is the fixed block followed by observation times as doubles, so the bytes left
    // over divided by 8 give the number of images, 3 for the default files.
    computeTimes = (payload.size() - sizeof block) / sizeof(double);
    return true;
  }
  bool DownloadNodeResults(const std::string& node) override {
    requests.push_back("download " + node);
    return true;
  }
  std::string GetNodeHostname(const std::string& node) override { return GetNodeHostnameFromList(node); }
  // The leading :: is needed: inside the class the plain name would find the member function and
  // not the free function that looks up the node.
  static std::string GetNodeHostnameFromList(const std::string& node) { return ::GetNodeHostname(node); }

  // Runs the queued background tasks on this (the main) thread.
  void RunBackground() {
    while (!background.empty()) {
      // The task is taken out of the queue before it runs, since it may queue another one. The
      // loop goes on until those have run too.
      auto task = std::move(background.front());
      background.pop_front();
      task();
    }
  }
  size_t CountRequests(const std::string& prefix) const {
    // A match counts only at the start of the text, so "download" counts the requests to all nodes
    // and "download B" those to B.
    return static_cast<size_t>(std::count_if(requests.begin(), requests.end(),
                                             [&](const std::string& r) { return r.rfind(prefix, 0) == 0; }));
  }

  bool unattended = false;
  bool answerYes = true;
  bool uploadsStart = true;
  double now = 1.7e9;
  // Stays -1 until ExitProcess is called, which is how the tests tell that the program was left
  // running.
  int exitStatus = -1;
  std::vector<std::string> files{"/data/a.fits", "/data/bb.fits", "/data/ccc.fits"};
  std::vector<std::string> messages, steps, requests;
  std::deque<std::function<void()>> background;
  std::string uploadedDataset;
  size_t uploadedFiles = 0, computeTimes = 0;
  // -2 means that no local share was started; 0 would be a real job index.
  int localJob = -2, localCount = 0;
  NodeShareTable localShares{};
};

// Keeps the table as the dialog last drew it. Cell changes write into the rows from SetRows, so
// SetRows has to come first with enough rows.
class RecordingClusterView : public ClusterStatusView {
 public:
  void SetRows(const std::vector<std::array<std::string, 4>>& r) override { rows = r; }
  void SetCellText(int row, int column, const std::string& text) override {
    rows[static_cast<size_t>(row)][static_cast<size_t>(column)] = text;
    // A row holds just its latest text, so the dataset texts are also kept in order to let a test
    // check the whole upload progress.
    if (column == kClusterColumnDataset) datasetTexts.push_back(text);
  }
  void EnableStart(bool e) override { start = e; }
  void EnableCancel(bool e) override { cancel = e; }
  std::vector<std::array<std::string, 4>> rows;
  std::vector<std::string> datasetTexts;
  bool start = true, cancel = false;
};

// Drives the dialog as its surroundings would: stored files first, then Open, then timer calls and
// node messages made by the helpers. The host and view belong to the fixture, so what they
// recorded can still be read after the dialog is destroyed.
class ClusterStatusTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::MarkMainThread(); }

  void StoreNodes(const std::vector<std::tuple<std::string, std::string, double>>& nodes) {
    std::vector<NODE_WORKER> list;
    for (const auto& [name, hostname, coefficient] : nodes) list.push_back(MakeWorkerNode(name, hostname, 5000, coefficient));
    ASSERT_TRUE(WriteWorkerNodeList(list));
  }
  void Open() {
    dlg = std::make_unique<CClusterStatusDlg>(host);
    // The view is attached before OnInitDialog so that it receives the first rows.
    dlg->SetView(&view);
    dlg->OnInitDialog();
  }
  void NodeState(const std::string& name, int32_t state, int32_t percent = 0) {
    // This reply has the state in the first argument and the node name in the second. The upload
    // and download messages below have the name first.
    dlg->HandleMessage(MSG_NODE_COMPUTE_REPLY, MessagePayload::Object(std::make_unique<NODE_STATE_REPLY>(NODE_STATE_REPLY{state, percent})).Release(),
                       MessagePayload::Text(name).Release());
  }
  void DatasetFound(const std::string& name, bool found) {
    auto identity = std::make_unique<NodeIdentity>();
    SetNodeText(identity->name, name);
    // The node is named by an identity object here, not by plain text, and the second field of the
    // reply says whether it holds the dataset.
    dlg->HandleMessage(MSG_NODE_RUN_STATUS, MessagePayload::Object(std::move(identity)).Release(),
                       MessagePayload::Object(std::make_unique<NODE_FIND_REPLY>(NODE_FIND_REPLY{0, found ? 1 : 0})).Release());
  }
  void UploadProgress(const std::string& name, int percent) {
    // The percentage travels as the plain number of the message, not as a payload object.
    dlg->HandleMessage(MSG_JOB_FINISHED, MessagePayload::Text(name).Release(), percent);
  }
  void UploadDone(const std::string& name, int64_t outcome = kNodeUploadComplete) {
    dlg->HandleMessage(MSG_NODE_UPLOAD_DONE, MessagePayload::Text(name).Release(), outcome);
  }
  void Detections(const std::string& name, size_t count) {
    dlg->HandleMessage(MSG_DOWNLOAD_DATA, MessagePayload::Text(name).Release(),
                       MessagePayload::Object(std::make_unique<std::vector<TRACK_DETECTION>>(count)).Release());
  }
  // Ticks the auto-run until its step stops changing.
  void TickAutoRun(int ticks = 3) {
    // The number of ticks is fixed, so a caller that must stop at a certain step passes the exact
    // count.
    for (int i = 0; i < ticks; ++i) dlg->HandleAutoRun();
  }
  // Opens with nodes A and B on one host and brings the run to the started search.
  void RunUpToTheSearch() {
    // Both nodes share one address, so one upload serves the two of them.
    StoreNodes({{"A", "127.0.0.1", 1.0}, {"B", "127.0.0.1", 1.0}});
    Open();
    dlg->OnTimerInitLocalStatus();
    dlg->StartAutoRun();
    // Both nodes report ready before the first tick, so the run can go on to the upload without
    // waiting for them.
    NodeState("A", kNodeStateReady);
    NodeState("B", kNodeStateReady);
    TickAutoRun(2);  // step 0 -> 1 -> upload
    ASSERT_EQ(host->CountRequests("upload"), 1u);
    for (int percent : {20, 40, 60, 80}) UploadProgress("A", percent);
    UploadDone("A");
    // Nothing left to upload: every node is asked again, and both are found holding the dataset.
    EXPECT_EQ(host->CountRequests("status0"), 2u);
    DatasetFound("A", true);
    DatasetFound("B", true);
    TickAutoRun(1);
    // Step 3 is the running search. It is reached only after both nodes are known to hold the
    // dataset.
    ASSERT_EQ(dlg->GetAutoRunStep(), 3);
  }
  std::string Status(size_t row) const { return view.rows[row][kClusterColumnStatus]; }
  std::string Dataset(size_t row) const { return view.rows[row][kClusterColumnDataset]; }

  testsupport::ScopedAppData appData;
  std::shared_ptr<RecordingClusterHost> host = std::make_shared<RecordingClusterHost>();
  RecordingClusterView view;
  std::unique_ptr<CClusterStatusDlg> dlg;
};

TEST_F(ClusterStatusTest, RowsComeFromTheListLessTheDeallocatedNodes) {
  struct Case {
    std::vector<DeallocatedNode> gone;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {{}, {"A", "B", "Local machine"}},
      {{{"B", "REMOTE"}}, {"A", "Local machine"}},
      {{{"Local machine", "LOCAL"}}, {"A", "B"}},
      {{{"A", "LOCAL"}}, {"A", "B", "Local machine"}},  // the kind must match too
  };
  for (const Case& c : cases) {
    // The list is the same in each case; only the file of deallocated nodes changes, so a
    // difference in the rows comes from that file.
    StoreNodes({{"A", "h1", 1.0}, {"B", "h2", 1.0}});
    const std::vector<uint8_t> bytes = EncodeDeallocatedNodes(c.gone);
    std::ofstream(appData.File("deallocated_nodes_conf.dat"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    Open();
    std::vector<std::string> names;
    for (const auto& row : view.rows) {
      names.push_back(row[0]);
      EXPECT_EQ(row[2], "---");
      EXPECT_EQ(row[3], "---");
    }
    EXPECT_EQ(names, c.expected);
    // The local machine has the last row. When it is deallocated, the last row is a remote node.
    EXPECT_EQ(view.rows.back()[1], c.expected.back() == "Local machine" ? "LOCAL" : "REMOTE");
  }
}

TEST_F(ClusterStatusTest, DistributedRunUploadsOnceStartsEveryShareAndMerges) {
  RunUpToTheSearch();
  // One upload for the host of A and B; B is found holding the dataset by the query after it.
  EXPECT_EQ(host->CountRequests("upload"), 1u);
  EXPECT_EQ(host->uploadedFiles, 3u);
  // The host's fixed clock of 1.7e9 seconds gives the date in the name, so the prefix can be
  // compared exactly. What follows the date is left open.
  EXPECT_EQ(host->uploadedDataset.rfind("ds_20231114_", 0), 0u);
  std::vector<std::string> uploading;
  for (const auto& text : view.datasetTexts) {
    if (text.rfind("Uploading", 0) == 0) uploading.push_back(text);
  }
  EXPECT_EQ(uploading, (std::vector<std::string>{"Uploading (20%)", "Uploading (40%)", "Uploading (60%)",
                                                 "Uploading (80%)"}));
  EXPECT_EQ(Dataset(0), "Ready");
  EXPECT_EQ(Dataset(1), "Ready");
  // Job indexes follow the rows: A 0, B 1, the local share 2 of 3, shares from the coefficients.
  EXPECT_EQ(host->CountRequests("compute A 0/3"), 1u);
  EXPECT_EQ(host->CountRequests("compute B 1/3"), 1u);
  EXPECT_EQ(host->computeTimes, 3u);
  EXPECT_EQ(host->localJob, 2);
  EXPECT_EQ(host->localCount, 3);
  // A machine alone gets the whole of 10000. Split in three, each third is cut down to 3333, and
  // together they make 9999.
  EXPECT_EQ(host->localShares[0] + host->localShares[1] + host->localShares[2], 9999);
  EXPECT_EQ(Status(2), "In progress (0%)");
  EXPECT_TRUE(view.cancel);

  NodeState("A", kNodeStateInProgress, 50);
  EXPECT_EQ(Status(0), "In progress (50%)");
  NodeState("A", kNodeStateFinished);
  NodeState("B", kNodeStateCreatingResponse);
  EXPECT_EQ(Status(1), "Creating response...");
  NodeState("B", kNodeStateFinished);
  // The local machine sends no node message, so its end is set directly. The run is not complete
  // without it.
  dlg->SetNodeState(kLocalMachineName, kClusterNodeLocal, kNodeStateFinished, 0);
  // Drops the steps of the search, so the list compared at the end holds those of the results
  // phase alone.
  host->steps.clear();
  // This check finds all three shares finished, disables Cancel and leaves the local tracks as a
  // background task.
  dlg->OnTimerCheckCluster();
  EXPECT_FALSE(view.cancel);
  host->RunBackground();  // local tracks, then (null, 0): the first download
  EXPECT_TRUE(dlg->IsResultsPhase());
  EXPECT_EQ(Status(0), "Downloading");
  EXPECT_EQ(host->CountRequests("download"), 1u);
  // The arrival of A's detections is what starts the download from B, which keeps the downloads
  // one at a time.
  Detections("A", 2);
  EXPECT_EQ(host->CountRequests("download B"), 1u);
  Detections("B", 3);
  host->RunBackground();
  // The order matters: local tracks come first, remote detections are added in row order, sorting
  // waits until both nodes are in, and saving is last.
  EXPECT_EQ(host->steps, (std::vector<std::string>{"local tracks", "remote 2", "remote 3", "reset", "sort", "save"}));
  // Once the results are merged, each of the two nodes gets one status2 request.
  EXPECT_EQ(host->CountRequests("status2"), 2u);
  EXPECT_EQ(Status(0), "Ready");
  EXPECT_EQ(Status(2), "Ready");
  EXPECT_TRUE(view.start);
  EXPECT_TRUE(dlg->IsRunFinished());
}

TEST_F(ClusterStatusTest, SecondStartInTheSameWindowCompletesAgain) {
  RunUpToTheSearch();
  for (const char* name : {"A", "B"}) NodeState(name, kNodeStateFinished);
  dlg->SetNodeState(kLocalMachineName, kClusterNodeLocal, kNodeStateFinished, 0);
  dlg->OnTimerCheckCluster();
  host->RunBackground();
  Detections("A", 1);
  Detections("B", 1);
  host->RunBackground();
  ASSERT_TRUE(dlg->IsRunFinished());
  // The next run: every row is Ready with its dataset, so the search starts at once.
  for (const char* name : {"A", "B"}) NodeState(name, kNodeStateReady);
  dlg->StartAutoRun();
  TickAutoRun(2);
  for (const char* name : {"A", "B"}) DatasetFound(name, true);
  TickAutoRun(1);
  ASSERT_EQ(dlg->GetAutoRunStep(), 3);
  for (const char* name : {"A", "B"}) NodeState(name, kNodeStateFinished);
  dlg->SetNodeState(kLocalMachineName, kClusterNodeLocal, kNodeStateFinished, 0);
  // Without this, front() would return a step left from the first run and the check would say
  // nothing about the second.
  host->steps.clear();
  dlg->OnTimerCheckCluster();
  host->RunBackground();
  EXPECT_EQ(host->steps.front(), "local tracks");
}

TEST_F(ClusterStatusTest, StartFailuresEndOnlyUnattendedRuns) {
  struct Case {
    bool unattended;
    bool images;
    int rows;
    std::string message;
    int exitStatus;
  };
  // The limit of 100 counts the local machine. The 101 rows are therefore 100 stored nodes and the
  // local one, which is also why the list below is built with one node less than the rows.
  const Case cases[] = {
      {true, false, 1, "No images available", 1},
      {false, false, 1, "No images available", -1},
      {false, true, 101, "StartDistributedSearch: 101 nodes are more than a search can be shared by (100)", -1},
      {true, true, 101, "StartDistributedSearch: 101 nodes are more than a search can be shared by (100)", 1},
  };
  for (const Case& c : cases) {
    host = std::make_shared<RecordingClusterHost>();
    host->unattended = c.unattended;
    if (!c.images) host->files.clear();
    std::vector<NODE_WORKER> list;
    for (int k = 0; k < c.rows - 1; ++k) list.push_back(MakeWorkerNode("N" + std::to_string(k), "h", 1));
    ASSERT_TRUE(WriteWorkerNodeList(list));
    Open();
    dlg->OnTimerInitLocalStatus();
    // The unattended cases do without this call: their run is already under way after the local
    // status timer.
    if (!c.unattended) dlg->StartAutoRun();
    for (const auto& node : list) NodeState(node.name, kNodeStateReady);
    TickAutoRun(1);
    // The datasets are marked ready by hand to pass over the upload, so that the failure comes
    // from the start of the search itself.
    dlg->SetDatasetState(kLocalMachineName, kClusterNodeLocal, kDatasetReady);
    for (const auto& node : list) dlg->SetDatasetState(node.name, kClusterNodeRemote, kDatasetReady);
    dlg->HandleAutoRun();  // step 1
    dlg->HandleAutoRun();  // step 2
    ASSERT_FALSE(host->messages.empty());
    // Two messages are expected: the reason somewhere in the list and the general failure as the
    // last one.
    EXPECT_NE(std::find(host->messages.begin(), host->messages.end(), c.message), host->messages.end()) << c.message;
    EXPECT_EQ(host->messages.back(), "HandleAutoRun: BeginProcessing(...) [FAILED]");
    EXPECT_EQ(host->exitStatus, c.exitStatus);
    EXPECT_EQ(host->CountRequests("compute"), 0u);
    if (!c.unattended) {
      EXPECT_TRUE(view.start);
    }
  }
}

TEST_F(ClusterStatusTest, SilentOrFailingNodeBecomesErrorAndEndsAnUnattendedRun) {
  struct Case {
    bool unattended;
    bool silent;  // else the node answers 3
    int exitStatus;
  };
  // Each way to fail is tried attended and unattended. The row must turn to Error in all four
  // cases, but the exit status changes from -1 to 1 only when unattended.
  for (const Case c : {Case{true, true, 1}, Case{false, true, -1}, Case{true, false, 1}, Case{false, false, -1}}) {
    host = std::make_shared<RecordingClusterHost>();
    host->unattended = c.unattended;
    RunUpToTheSearch();
    if (c.silent) {
      // 179 seconds of silence are still within the limit of 180. B then answers and 2 more
      // seconds pass, so A has been silent for 181 seconds and B for 2, and only A may fail.
      host->now += 179;
      dlg->OnTimerCheckCluster();
      EXPECT_EQ(Status(0), "Ready");
      NodeState("B", kNodeStateInProgress, 10);
      host->now += 2;
      dlg->OnTimerCheckCluster();
    } else {
      NodeState("A", kNodeStateNoDataset);
    }
    EXPECT_EQ(Status(0), "Error");
    EXPECT_NE(Status(1), "Error");
    EXPECT_EQ(host->exitStatus, c.exitStatus);
    if (c.unattended) {
      EXPECT_EQ(host->messages.back(), c.silent ? "PollNodeProgress: node 'A' does not answer"
                                                : "PollNodeProgress: node 'A' reports an error");
    }
  }
}

TEST_F(ClusterStatusTest, DistributionTimesOutAfter900Seconds) {
  host->unattended = true;
  StoreNodes({{"A", "h1", 1.0}});
  Open();
  dlg->OnTimerInitLocalStatus();
  NodeState("A", kNodeStateReady);
  TickAutoRun(2);
  ASSERT_EQ(dlg->GetAutoRunStep(), 2);
  // Exactly 900 seconds is not yet too long. The time-out comes with the next second, at 901.
  host->now += 900;
  // Without a fresh answer the 180-second limit for silent nodes could end the run first and hide
  // the distribution time-out.
  NodeState("A", kNodeStateReady);  // the node answers, but the upload never ends
  dlg->HandleAutoRun();
  EXPECT_EQ(host->exitStatus, -1);
  host->now += 1;
  dlg->HandleAutoRun();
  EXPECT_EQ(host->messages.back(), "HandleAutoRun: Failed to distribute dataset to remote nodes (timeout=900 seconds)");
  EXPECT_EQ(host->exitStatus, 1);
}

TEST_F(ClusterStatusTest, FailedUploadLeavesTheRowWithoutDataset) {
  StoreNodes({{"A", "h1", 1.0}});
  Open();
  dlg->OnTimerInitLocalStatus();
  dlg->StartAutoRun();
  NodeState("A", kNodeStateReady);
  TickAutoRun(2);
  // Puts a percentage in the row first, so the check below shows that the failure clears it.
  UploadProgress("A", 50);
  UploadDone("A", kNodeUploadFailed);
  EXPECT_EQ(Dataset(0), "---");
  EXPECT_EQ(host->messages.back(), "Failed to upload dataset to node 'A'");
  // A failed upload does not end the attended run. The step stays at 2 and no share is started
  // without the dataset.
  dlg->HandleAutoRun();
  EXPECT_EQ(dlg->GetAutoRunStep(), 2);  // still waiting
  EXPECT_EQ(host->CountRequests("compute"), 0u);
  // An upload that cannot even start is reported.
  host->uploadsStart = false;
  EXPECT_FALSE(dlg->StartDatasetUpload());
  EXPECT_EQ(host->messages.back(), "Failed to initiate dataset upload");
}

TEST_F(ClusterStatusTest, RefreshAndCancel) {
  RunUpToTheSearch();
  // Queries were already sent on the way to the search, so the refresh is measured as an increase:
  // 2, one for each remote node.
  const size_t queries = host->CountRequests("status0");
  dlg->OnRefresh();
  EXPECT_EQ(host->CountRequests("status0"), queries + 2);
  EXPECT_EQ(Dataset(0), "---");
  // A "no" to the question must leave the run as it is: no status3 request goes out and Cancel
  // stays enabled.
  host->answerYes = false;
  dlg->OnCancel();
  EXPECT_EQ(host->CountRequests("status3"), 0u);
  EXPECT_TRUE(view.cancel);
  host->answerYes = true;
  dlg->OnCancel();
  // After a "yes" both remote nodes are told with status3, and the local share is stopped through
  // the host's abort.
  EXPECT_EQ(host->CountRequests("status3"), 2u);
  EXPECT_EQ(host->steps.back(), "abort");
  EXPECT_FALSE(view.cancel);
  // The run ends in the window: no row is left in progress, polling stops, and a report that
  // was already on its way does not bring a row back.
  for (size_t row = 0; row < 3; ++row) EXPECT_EQ(Status(row), "Cancelled") << row;
  EXPECT_FALSE(dlg->IsCheckTimerActive());
  // Stands for an answer sent before the node learned of the cancel.
  NodeState("A", kNodeStateInProgress);
  EXPECT_EQ(Status(0), "Cancelled");
}

TEST_F(ClusterStatusTest, RefreshDoesNothingInTheResultsPhase) {
  RunUpToTheSearch();
  for (const char* name : {"A", "B"}) NodeState(name, kNodeStateFinished);
  dlg->SetNodeState(kLocalMachineName, kClusterNodeLocal, kNodeStateFinished, 0);
  dlg->OnTimerCheckCluster();
  host->RunBackground();
  ASSERT_TRUE(dlg->IsResultsPhase());
  // Counts requests of all kinds while the download from A is still open, so a refresh that sent
  // even one query would show.
  const size_t before = host->requests.size();
  dlg->OnRefresh();
  EXPECT_EQ(host->requests.size(), before);
}

TEST_F(ClusterStatusTest, OnlyTheLocalMachineSearchesAlone) {
  StoreNodes({{"A", "h1", 1.0}});
  // The list still holds A, but its deallocation leaves the local machine as the single row.
  const std::vector<uint8_t> bytes = EncodeDeallocatedNodes({{"A", "REMOTE"}});
  std::ofstream(appData.File("deallocated_nodes_conf.dat"), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  Open();
  dlg->OnTimerInitLocalStatus();
  dlg->StartAutoRun();
  // With no remote node there is nobody to wait for, so three ticks lead straight to the search.
  TickAutoRun(3);
  ASSERT_EQ(dlg->GetAutoRunStep(), 3);
  EXPECT_EQ(host->localJob, 0);
  EXPECT_EQ(host->localCount, 1);
  // The only share is the whole, 10000, with job index 0 of 1.
  EXPECT_EQ(host->localShares[0], 10000);
  dlg->SetNodeState(kLocalMachineName, kClusterNodeLocal, kNodeStateFinished, 0);
  dlg->OnTimerCheckCluster();
  host->RunBackground();
  host->RunBackground();
  EXPECT_FALSE(dlg->IsCheckTimerActive());
  // Not one request of any kind went out during the whole run, to the deallocated node or
  // elsewhere.
  EXPECT_TRUE(host->requests.empty());
  EXPECT_EQ(host->steps.back(), "save");
  // Destroying the dialog is what abandons an unfinished run, so "save" must still be the last
  // step afterwards.
  dlg.reset();
  EXPECT_EQ(host->steps.back(), "save") << "a finished run is not abandoned";
}

TEST_F(ClusterStatusTest, ClosingBeforeTheRunEndedAbandonsIt) {
  StoreNodes({{"A", "h1", 1.0}});
  Open();
  dlg->StartAutoRun();
  // The run was started but never reached a search, so abandoning it on destruction is the single
  // step recorded.
  dlg.reset();
  EXPECT_EQ(host->steps, std::vector<std::string>{"abandon"});
}

}  // namespace
