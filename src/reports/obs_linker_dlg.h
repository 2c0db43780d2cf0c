// CObsLinkerDlg, the logic of the observation linker window and the linker's run: the two folder
// sets, the settings file, the checks of a start, and the run itself — sandboxes, loading of the
// objects, pairs taken by workers from one queue under one lock, the five best links per object
// of set B and their hand-over to the link results window. Main thread, except the stages that
// run on the dispatch pool.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "platform/dispatch.h"
#include "reports/obs_linker_conf.h"
#include "reports/obs_linker_records.h"

class ObsLinkerHost;
class ObsLinkerView;

// Kinds of MSG_LINKER_EVENT (in lParam; the payload in wParam).
enum class LinkerEvent : int64_t {
  kEnd = 0,             // the run stopped before its workers started
  kText = 1,            // a new[] text for the progress line
  kPercent = 2,         // the bar's value
  kRaisePercent = 3,    // the bar's value when greater, with the linking text
  kStartLoading = 4,    // the sandboxes are ready
  kStartWorkers = 5,    // the objects are loaded
  kWorkerEnded = 6,     // a worker (its index) has ended
};

// One row of a folder table.
struct MyDirLinker {
  int Item = 0;
  std::string Directory;
  int NumObjects = 0;
};

class CObsLinkerDlg : public CWnd {
 public:
  explicit CObsLinkerDlg(ObsLinkerHost& host);
  // Aborts a run under way and waits until its background stages and workers have ended.
  ~CObsLinkerDlg() override;

  // MSG_LINKER_EVENT; every other code is ignored.
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  void SetView(ObsLinkerView* view) { m_pView = view; }
  // Reads the settings file, shows the time-out and resets the progress display.
  void InitControls();

  // The text of the time-out field, as the window keeps it up to date.
  void SetLinkTimeoutText(const std::string& text) { m_linkTimeoutText = text; }
  const std::string& GetLinkTimeoutText() const { return m_linkTimeoutText; }

  const std::vector<std::string>& GetFolders(bool setB) const { return setB ? m_foldersB : m_foldersA; }
  std::vector<MyDirLinker> BuildRows(bool setB) const;
  void AddFolders(bool setB, const std::vector<std::string>& folders);
  // Add Repository through the host's repository chooser, Add Custom through the window's folder
  // chooser.
  void AddRepository(bool setB);
  void AddCustom(bool setB);
  // Remove deletes the selected rows' folders; Move appends them to the other set. Rows in
  // ascending order; nothing happens without any.
  void Remove(bool setB, const std::vector<int>& rows);
  void Move(bool fromB, const std::vector<int>& rows);
  void Refresh();

  // Start (idle) or Abort (during a run).
  void OnStart();
  // The checks of a start; when they pass, the run begins. False when a check refused it (its
  // alert told why).
  bool StartLinking();
  // Command-line mode 14: time-out, worker count (below 2 becomes 1, at most the processors),
  // the folders appended to both sets, then StartLinking.
  bool StartFromCommandLine(int linkTimeout, int workers, const std::vector<std::string>& foldersA,
                            const std::vector<std::string>& foldersB);
  // The text of the last check that refused a start.
  const std::string& GetLastRefusal() const { return m_lastRefusal; }
  void Abort() { m_abort = true; }
  // Sandboxes or objects being prepared.
  bool IsBusy() const { return m_preparing || m_loading; }
  // From a start until the run's end was handled.
  bool IsRunning() const { return m_running; }
  void BringToFront();

  const std::string& GetProgressText() const { return m_progressText; }
  int GetProgressPercent() const { return m_progressPercent; }
  int GetWorkerCount() const { return m_workers; }
  const std::vector<LINKER_OBJECT>& GetObjects(bool setB) const { return setB ? m_objectsB : m_objectsA; }
  int GetTotalPairs() const { return m_totalPairs; }

 private:
  void PostEvent(LinkerEvent kind, int64_t payload = 0);
  void PostText(const std::string& text);
  void ShowProgress(const std::string& text, int percent);
  void ResetProgressDisplay();
  std::string ElapsedText() const;
  void EndRun();

  void CreateSandboxes();
  void LoadObjects();
  void LoadFolder(const std::string& folder, std::vector<LINKER_OBJECT>& objects);
  void StartWorkers();
  void LinkWorker(int index);
  void OnWorkerEnded(int index);
  void CollectResults();

  ObsLinkerHost& m_host;
  ObsLinkerView* m_pView = nullptr;  // not owned
  OBS_LINKER_CONF m_conf;
  std::string m_linkTimeoutText;
  std::vector<std::string> m_foldersA, m_foldersB;
  bool m_commandLineStart = false;  // the worker count was settled by StartFromCommandLine
  bool m_running = false;
  std::string m_lastRefusal;
  std::string m_progressText;
  int m_progressPercent = 0;

  // The run state. The background stages and workers use it while the main thread waits for their
  // events; the folders are the run's own copies.
  std::vector<std::string> m_runFoldersA, m_runFoldersB;
  std::vector<LINKER_OBJECT> m_objectsA, m_objectsB;
  std::vector<LINKER_THREAD> m_threads;
  std::atomic<bool> m_abort{false};
  std::atomic<bool> m_loading{false};
  std::atomic<bool> m_preparing{false};
  int m_linkTimeout = 30;
  int m_workers = 1;
  int64_t m_startTime = 0;
  std::string m_programPath;
  std::mutex m_runLock;  // guards m_pairs and the links of m_objectsB while workers run
  std::deque<LINKER_PAIR> m_pairs;
  int m_totalPairs = 0;
  platform::DispatchGroup m_tasks;  // every background stage and worker of the run
};
