// The monitor queue's logic.
#include "automation/monitor_queue_dlg.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <utility>

#include "automation/auto_run_dlg.h"
#include "automation/dataset_base_name.h"
#include "core/file_utils.h"
#include "core/message_box.h"
#include "core/path_utils.h"
#include "image/fits_file_info.h"

namespace fs = std::filesystem;

namespace {

// Names directly in the folder, sorted; empty when it is missing or cannot be listed.
std::vector<std::string> MonitorFolderNames(const std::string& folder) {
  std::vector<std::string> names = GetDirectoryContents(folder, false);
  // The order matters to the callers: it fixes the order in which new datasets queue up, and which
  // "_o" folder CheckDone meets first.
  std::sort(names.begin(), names.end());
  return names;
}

// Modification time of a file in seconds since 1970; -1 when it cannot be read.
int64_t MonitorFileTime(const std::string& path) {
  struct stat info {};
  // As -1 lies before any launch time, a done.txt whose time cannot be read does not count as
  // finished in CheckDone.
  if (stat(path.c_str(), &info) != 0) return -1;
  return static_cast<int64_t>(info.st_mtime);
}

void MonitorError(const std::string& text) { MessageBox("Error", text.c_str(), MessageBoxStyle::kCritical); }

}  // namespace

const char* MonitorStateText(MonitorState state) {
  switch (state) {
    case MonitorState::kIgnore: return "Ignore";
    case MonitorState::kNew: return "New";
    case MonitorState::kReady: return "Ready";
    case MonitorState::kProcessing: return "Processing";
    case MonitorState::kCompleted: return "Completed";
    case MonitorState::kRemoved: return "Removed";
  }
  return "";
}

// The clock is a member so that it can be replaced. It must give seconds since 1970, because
// CheckDone compares its launch times with file times.
CMonitorQueueDlg::CMonitorQueueDlg(std::unique_ptr<DatasetLauncher> launcher, std::string program)
    : m_launcher(std::move(launcher)),
      m_program(std::move(program)),
      m_clock([] { return static_cast<int64_t>(std::time(nullptr)); }),
      m_settings(DefaultMonitorQueueSettings()) {}

CMonitorQueueDlg::~CMonitorQueueDlg() {
  for (auto& entry : m_entries) DropTask(*entry);
}

void CMonitorQueueDlg::StartMonitoring() {
  const std::string path = m_pView ? m_pView->PathText() : std::string(m_settings.folderPath);
  if (path.empty()) {
    MonitorError("Please specify a path");
    return;
  }
  CopyTextBounded(m_settings.folderPath, path.c_str(), sizeof m_settings.folderPath);
  // Saved before the auto-run settings are checked, so the path is kept even when the start is
  // refused below.
  SaveMonitorQueueSettings(m_settings);
  if (m_pAutoRun && !m_pAutoRun->LoadSettings()) {
    MonitorError("Please specify Auto Run settings.\r\nSettings->Auto Run");
    return;
  }
  if (m_pView) {
    // Stopped first so that a start while already monitoring takes up the present interval instead
    // of adding to a running timer.
    m_pView->StopTimer();
    m_pView->StartTimer(m_settings.timerIntervalMs);
  }
  m_monitoring = true;
  // The old queue is cleared at the first tick, not here; until then the table still shows the
  // previous session.
  m_resetPending = true;
  if (m_pView) {
    m_pView->UpdateMenuCheckboxes();
    m_pView->SetPathEditable(false);
  }
}

void CMonitorQueueDlg::StopMonitoring() {
  if (m_pView) m_pView->StopTimer();
  // The queue and a launched process are left alone; the next start releases the task through
  // Reset.
  m_monitoring = false;
  if (m_pView) {
    m_pView->UpdateMenuCheckboxes();
    m_pView->SetPathEditable(true);
  }
}

void CMonitorQueueDlg::OnExit() {
  if (m_pView) m_pView->StopTimer();
  m_monitoring = false;
}

// The order of a tick counts: Reset first records the folders already there, so that Scan finds
// only later arrivals; Update then settles states, so a dataset that has just finished frees the
// place for the next launch in the same tick.
void CMonitorQueueDlg::OnTimer() {
  if (m_resetPending) {
    m_resetPending = false;
    Reset();
  }
  Scan();
  Update();
  // A failed launch ends monitoring; otherwise its error box would come back at each tick.
  if (!LaunchNextReady()) StopMonitoring();
}

void CMonitorQueueDlg::SetState(MONITOR_ENTRY& entry, MonitorState state) {
  entry.state = state;
  entry.stateText = MonitorStateText(state);
}

void CMonitorQueueDlg::DropTask(MONITOR_ENTRY& entry) {
  if (entry.task > 0) m_launcher->Release(entry.task);
  // Marks the task as gone, so a second call, such as the destructor's after a removal, does not
  // release it twice.
  entry.task = -1;
}

std::string CMonitorQueueDlg::DatasetPath(const MONITOR_ENTRY& entry) const {
  return std::string(m_settings.folderPath) + "/" + entry.folderName;
}

void CMonitorQueueDlg::Reset() {
  // Tasks are released while their entries still exist. Rows hold raw pointers to the entries, so
  // both lists are emptied before the view reloads.
  for (auto& entry : m_entries) DropTask(*entry);
  m_entries.clear();
  m_rows.clear();
  if (m_pView) m_pView->ReloadTable();
  const std::string folder = m_settings.folderPath;
  for (const std::string& name : MonitorFolderNames(folder)) {
    if (!DirExists(folder + "/" + name)) continue;
    auto entry = std::make_unique<MONITOR_ENTRY>();
    entry->folderName = name;
    entry->baseName = GetDatasetBaseName(name);
    // Folders present at the start are recorded without a table row and are never processed; their
    // entries only make Scan treat them as known.
    SetState(*entry, MonitorState::kIgnore);
    m_entries.push_back(std::move(entry));
  }
}

void CMonitorQueueDlg::Scan() {
  const std::string folder = m_settings.folderPath;
  for (const std::string& name : MonitorFolderNames(folder)) {
    if (!DirExists(folder + "/" + name)) continue;
    const std::string base = GetDatasetBaseName(name);
    // Compared by base name over all entries, ignored and removed ones included. So a dataset's
    // "_o" output folder is not queued as a new dataset, and a removed one does not return.
    const bool known = std::any_of(m_entries.begin(), m_entries.end(),
                                   [&](const auto& entry) { return entry->baseName == base; });
    if (known) continue;
    auto entry = std::make_unique<MONITOR_ENTRY>();
    entry->folderName = name;
    entry->baseName = base;
    SetState(*entry, MonitorState::kNew);
    entry->row = static_cast<int32_t>(m_rows.size());
    // The raw pointer stays valid while m_entries grows, because each entry lives on the heap
    // behind its unique_ptr.
    m_rows.push_back({entry->row, name, entry->stateText, 0, entry.get()});
    m_entries.push_back(std::move(entry));
    if (m_pView) m_pView->ReloadTable();
  }
}

void CMonitorQueueDlg::Update() {
  // Read once, so all entries of this pass are judged against the same moment.
  const int64_t now = m_clock();
  // A split appends nothing, so the list can be walked by index while entries change state.
  for (size_t i = 0; i < m_entries.size(); ++i) {
    MONITOR_ENTRY& entry = *m_entries[i];
    if (entry.state == MonitorState::kProcessing) {
      CheckDone(entry);
    } else if (entry.state == MonitorState::kNew) {
      CheckReady(entry, now);
    }
  }
}

std::vector<std::string> CMonitorQueueDlg::DatasetFitsFiles(const MONITOR_ENTRY& entry) const {
  const std::string dataset = DatasetPath(entry);
  std::vector<std::string> files;
  for (const std::string& name : MonitorFolderNames(dataset)) {
    if (IsFitsExtension(name) && !DirExists(dataset + "/" + name)) files.push_back(name);
  }
  return files;
}

// A dataset is ready when its file count has stopped growing for delaySeconds. With a delay of 60,
// a count that rises to 8 at second 110 and stays there passes at the first tick from second 170
// on. A falling count does not restart the wait.
void CMonitorQueueDlg::CheckReady(MONITOR_ENTRY& entry, int64_t now) {
  const int n = static_cast<int>(DatasetFitsFiles(entry).size());
  if (n <= 0) return;
  if (n > entry.numImages) {
    entry.numImages = n;
    entry.lastChange = now;
    if (m_pView) m_pView->SetCellText(entry.row, kMonitorColumnNumImg, std::to_string(n));
    return;
  }
  if (now - entry.lastChange < m_settings.delaySeconds) return;
  // The entry stays New and is looked at again at each tick, so files that arrive later can still
  // lift it to ignoreCount.
  if (m_settings.ignoreSmall && n < m_settings.ignoreCount) return;
  // A split size outside 1..threshold would split its own parts again without end: such a
  // dataset is processed whole.
  if (m_settings.splitLarge && n > m_settings.splitThreshold && MonitorSplitSizeValid(m_settings)) {
    SplitDataset(entry);
    return;
  }
  SetState(entry, MonitorState::kReady);
  if (m_pView) m_pView->SetCellText(entry.row, kMonitorColumnState, entry.stateText);
}

// Completion is seen in two ways: a fresh done.txt in the output folder, or the end of the
// launched process. A process that ends without the file also gives Completed, so it cannot hold
// up the queue.
void CMonitorQueueDlg::CheckDone(MONITOR_ENTRY& entry) {
  const std::string folder = m_settings.folderPath;
  bool done = false;
  for (const std::string& name : MonitorFolderNames(folder)) {
    // The output folder is recognised by its "_o" ending and a shared base name; a folder named
    // just "_o" is passed over.
    if (name.size() <= 2 || name.compare(name.size() - 2, 2, "_o") != 0) continue;
    if (!DirExists(folder + "/" + name) || GetDatasetBaseName(name) != entry.baseName) continue;
    const std::string donePath = folder + "/" + name + "/done.txt";
    if (FILE* f = std::fopen(donePath.c_str(), "r")) {
      std::fclose(f);
      // A marker left by an earlier run is older than this launch and says nothing about it.
      done = MonitorFileTime(donePath) >= entry.launchTime;
    }
    // The first matching folder in name order decides; no other is looked at.
    break;
  }
  if (entry.task > 0) {
    if (!done && m_launcher->IsRunning(entry.task)) return;
  } else if (!done) {
    return;
  }
  // A process that ended has been reaped by IsRunning; one still running is left to the launcher.
  if (entry.task > 0 && done) DropTask(entry);
  entry.task = -1;
  SetState(entry, MonitorState::kCompleted);
  if (m_pView) m_pView->SetCellText(entry.row, kMonitorColumnState, entry.stateText);
}

bool CMonitorQueueDlg::LaunchNextReady() {
  // Datasets run one at a time: nothing is launched while one is processing. True also covers an
  // idle queue; false means only that a launch failed.
  for (const auto& entry : m_entries) {
    if (entry->state == MonitorState::kProcessing) return true;
  }
  for (const auto& entry : m_entries) {
    if (entry->state != MonitorState::kReady) continue;
    if (!LaunchDataset(*entry)) return false;
    SetState(*entry, MonitorState::kProcessing);
    if (m_pView) m_pView->SetCellText(entry->row, kMonitorColumnState, entry->stateText);
    return true;
  }
  return true;
}

bool CMonitorQueueDlg::LaunchDataset(MONITOR_ENTRY& entry) {
  std::vector<std::string> args = {m_program};
  if (m_settings.runMode != 0) {
    args.insert(args.end(), {"17", m_settings.runInBackground ? "1" : "0", m_settings.luaScriptPath});
  } else {
    args.push_back("1");
  }
  // The dataset path comes last in both forms, after "1" alone or after "17", the background flag
  // and the script path.
  args.push_back(DatasetPath(entry));
  std::string error;
  const int pid = m_launcher->Start(args, &error);
  if (pid <= 0) {
    MonitorError("NSTask launch exception: " + error);
    return false;
  }
  entry.task = pid;
  // CheckDone measures the age of done.txt against this moment.
  entry.launchTime = m_clock();
  return true;
}

void CMonitorQueueDlg::SplitDataset(MONITOR_ENTRY& entry) {
  struct Frame {
    std::string name;
    double time = 0;
  };
  const std::string folder = m_settings.folderPath;
  const std::string dataset = DatasetPath(entry);
  std::vector<Frame> frames;
  for (const std::string& name : DatasetFitsFiles(entry)) {
    Frame frame{name, 0};
    // A frame without a readable time gets 0 and so sorts before frames dated after 1970.
    if (!ReadFITSObsTime(dataset + "/" + name, &frame.time)) frame.time = 0;
    frames.push_back(frame);
  }
  // Stable, so frames with equal times keep the name order in which they were listed.
  std::stable_sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) { return a.time < b.time; });
  int part = 0;
  int inPart = 0;
  std::string partFolder = folder + "/" + entry.folderName + "-0";
  CreateDir(partFolder);
  for (const Frame& frame : frames) {
    // Checked before a frame is moved, so a new folder is made only when a frame is left for it.
    // With a size of 2, five frames give "-0" and "-1" with two each and "-2" with one; four
    // frames give no "-2".
    if (inPart == m_settings.splitSize) {
      ++part;
      inPart = 0;
      partFolder = folder + "/" + entry.folderName + "-" + std::to_string(part);
      CreateDir(partFolder);
    }
    std::error_code ec;
    fs::rename(dataset + "/" + frame.name, partFolder + "/" + frame.name, ec);
    ++inPart;
  }
  // Only the state changes; the entry stays in the list, so Update can go on by index and Scan
  // still knows the old folder.
  SetState(entry, MonitorState::kRemoved);
  m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(), [&](const auto& row) { return row.entry == &entry; }),
               m_rows.end());
  RenumberRows();
}

// Row numbers follow from counting the entries that are neither ignored nor removed. This matches
// m_rows because Scan appends to both lists in the same order, so callers must set the states and
// erase the rows first.
void CMonitorQueueDlg::RenumberRows() {
  for (size_t i = 0; i < m_rows.size(); ++i) m_rows[i].Num = static_cast<int>(i);
  int32_t row = 0;
  for (auto& entry : m_entries) {
    if (entry->state != MonitorState::kIgnore && entry->state != MonitorState::kRemoved) entry->row = row++;
  }
  if (m_pView) m_pView->ReloadTable();
}

void CMonitorQueueDlg::RemoveSelectedEntries() {
  // Marks from an earlier removal are cleared first, as the flags alone decide below what goes.
  for (auto& entry : m_entries) entry->selected = false;
  const std::vector<int> selected = m_pView ? m_pView->SelectedRows() : std::vector<int>{};
  for (int row : selected) {
    // Row numbers from the view are checked against the present table before use.
    if (row >= 0 && row < static_cast<int>(m_rows.size())) m_rows[row].entry->selected = true;
  }
  for (auto& entry : m_entries) {
    if (!entry->selected) continue;
    // Removing a dataset in process releases its task and frees the queue for the next one; its
    // files on disk are not touched.
    DropTask(*entry);
    SetState(*entry, MonitorState::kRemoved);
  }
  m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(), [](const auto& row) { return row.entry->selected; }),
               m_rows.end());
  RenumberRows();
}
