// CMonitorQueueDlg, the monitor queue: watches one folder for new dataset sub-folders, counts their
// images until the count stands still, optionally leaves small ones waiting or splits large ones
// into part folders, and hands ready datasets one at a time to a further instance of the program.
// Everything runs on the main thread, driven by the window's repeating timer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/dataset_launcher.h"
#include "automation/monitor_queue_settings.h"
#include "core/wnd.h"

class CAutoRunDlg;

enum class MonitorState : int32_t {
  kIgnore = 100,      // present when the queue was built; never processed
  kNew = 200,         // images being counted
  kReady = 300,       // count stable; waits for its turn
  kProcessing = 400,  // launched
  kCompleted = 500,
  kRemoved = 600,  // removed by the user, or replaced by its part folders
};
// "Ignore", "New", "Ready", "Processing", "Completed", "Removed".
const char* MonitorStateText(MonitorState state);

// One dataset folder known to the queue.
struct MONITOR_ENTRY {
  int task = -1;  // process id of the running launch; -1 for none
  std::string folderName;
  std::string baseName;
  std::string stateText;
  MonitorState state = MonitorState::kNew;
  int32_t numImages = 0;  // highest number of FITS files seen
  int64_t lastChange = 0;  // seconds since 1970 when numImages last grew
  int64_t launchTime = 0;  // seconds since 1970 when the run was started
  int32_t row = 0;
  bool selected = false;
};

// One table row: its position, the folder name and the entry it shows (not owned).
struct MyItemMonitorEntry {
  int Num = 0;
  std::string Path;
  std::string State;
  int NumImg = 0;
  MONITOR_ENTRY* entry = nullptr;
};

// The table columns that the tick updates.
constexpr int kMonitorColumnState = 2;
constexpr int kMonitorColumnNumImg = 3;

// What the queue asks of its window. Main thread.
class MonitorQueueView {
 public:
  virtual ~MonitorQueueView() = default;
  // The text of the path field.
  virtual std::string PathText() = 0;
  // Path field and browse button usable or not.
  virtual void SetPathEditable(bool editable) = 0;
  virtual void StartTimer(int intervalMs) = 0;
  virtual void StopTimer() = 0;
  virtual void UpdateMenuCheckboxes() = 0;
  // The rows changed as a whole: show Rows() again.
  virtual void ReloadTable() = 0;
  // Sets one shown cell; rows beyond the table are left alone by the window.
  virtual void SetCellText(int row, int column, const std::string& text) = 0;
  // The selected table rows, ascending.
  virtual std::vector<int> SelectedRows() = 0;
};

class CMonitorQueueDlg : public CWnd {
 public:
  using Clock = std::function<int64_t()>;

  // The launcher is what starts and watches the runs; `program` is the executable they run.
  CMonitorQueueDlg(std::unique_ptr<DatasetLauncher> launcher, std::string program);
  // Releases every launched process: they go on and are cleaned up when they end.
  ~CMonitorQueueDlg() override;
  void HandleMessage(int, int64_t, int64_t) override {}

  // The window (not owned; null when there is none).
  void SetView(MonitorQueueView* view) { m_pView = view; }
  // The auto-run logic whose settings must load before a Start (not owned; may be null).
  void SetAutoRunDlg(CAutoRunDlg* autoRun) { m_pAutoRun = autoRun; }
  // Seconds since 1970; the system clock unless a test sets its own.
  void SetClock(Clock clock) { m_clock = std::move(clock); }

  void StartMonitoring();
  void StopMonitoring();
  void OnExit();
  // One tick: rebuild when pending, scan, update, launch; a failed launch stops monitoring.
  void OnTimer();
  void RemoveSelectedEntries();
  bool IsMonitoring() const { return m_monitoring; }
  SETTINGS_MONITOR_QUEUE& GetSettings() { return m_settings; }
  const std::vector<std::unique_ptr<MONITOR_ENTRY>>& Entries() const { return m_entries; }
  const std::vector<MyItemMonitorEntry>& Rows() const { return m_rows; }

 private:
  void Reset();
  void Scan();
  void Update();
  void CheckReady(MONITOR_ENTRY& entry, int64_t now);
  void CheckDone(MONITOR_ENTRY& entry);
  bool LaunchNextReady();
  bool LaunchDataset(MONITOR_ENTRY& entry);
  void SplitDataset(MONITOR_ENTRY& entry);
  void SetState(MONITOR_ENTRY& entry, MonitorState state);
  void DropTask(MONITOR_ENTRY& entry);
  // Renumbers the remaining rows and the entries' rows after rows were taken out, then reloads.
  void RenumberRows();
  std::string DatasetPath(const MONITOR_ENTRY& entry) const;
  std::vector<std::string> DatasetFitsFiles(const MONITOR_ENTRY& entry) const;

  std::unique_ptr<DatasetLauncher> m_launcher;
  std::string m_program;
  Clock m_clock;
  bool m_resetPending = true;
  bool m_monitoring = false;
  std::vector<std::unique_ptr<MONITOR_ENTRY>> m_entries;
  std::vector<MyItemMonitorEntry> m_rows;
  SETTINGS_MONITOR_QUEUE m_settings;
  MonitorQueueView* m_pView = nullptr;
  CAutoRunDlg* m_pAutoRun = nullptr;
};
