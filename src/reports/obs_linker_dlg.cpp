// The observation linker's window logic and run.
#include "reports/obs_linker_dlg.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <set>
#include <utility>

#include "core/app_data_paths.h"
#include "core/file_utils.h"
#include "core/format_text.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "orbits/object_repositories.h"
#include "orbits/settings_find_orb.h"
#include "reports/obs_file_reader.h"
#include "reports/obs_linker_eval.h"
#include "reports/obs_linker_host.h"
#include "reports/obs_linker_view.h"

namespace {

// Links objects between two sets of folders by evaluating each Set A object against each Set B
// object of a different path. A run passes through StartLinking, CreateSandboxes, LoadObjects,
// StartWorkers and CollectResults; background stages post events, and HandleMessage starts the
// next stage. Workers share the pair queue and the Set B links under m_runLock and poll m_abort
// between pairs. An abort while preparing or loading ends the run through kEnd, but one during
// linking still collects the links found so far.
void LinkerError(const char* text) { MessageBox("Error", text, MessageBoxStyle::kCritical); }

// Index 7 gives "/findorb_thread_007". The folder is created and later handed to its worker
// through this one function, so both use the same path.
std::string LinkerSandboxPath(int index) { return GetAppDataDir() + FormatText("/findorb_thread_%03i", index); }

// Rounds down, so 2 of 3 gives 66 and 100 appears only when part reaches whole. A whole of 0 gives
// 0 instead of a division by zero.
int TruncatedPercent(double part, double whole) { return whole > 0 ? static_cast<int>(part / whole * 100.0) : 0; }

// The regular files of a folder (no folders, pipes or dangling links, whose reading would fail or
// block), by name.
std::vector<std::string> LinkerFolderFiles(const std::string& folder) {
  std::vector<std::string> names = GetDirectoryContents(folder, true);
  std::erase_if(names, [&folder](const std::string& name) { return !IsRegularFile(folder + "/" + name); });
  // Sorting fixes the order in which objects are loaded, and so the order of the pairs, whatever
  // order the folder listing has.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

CObsLinkerDlg::CObsLinkerDlg(ObsLinkerHost& host) : m_host(host) {}

CObsLinkerDlg::~CObsLinkerDlg() {
  // The flag must come before the wait, or the workers would first drain the whole queue. The
  // tasks use this object's members, so they have to finish before it goes; a worker inside an
  // evaluation completes that pair first.
  m_abort = true;
  m_tasks.Wait();
}

void CObsLinkerDlg::InitControls() {
  LoadObsLinkerConf(m_conf);
  m_linkTimeoutText = FormatText("%i", m_conf.linkTimeout);
  if (m_pView != nullptr) m_pView->ShowLinkTimeout(m_linkTimeoutText);
  ResetProgressDisplay();
}

std::vector<MyDirLinker> CObsLinkerDlg::BuildRows(bool setB) const {
  std::vector<MyDirLinker> rows;
  const std::vector<std::string>& folders = GetFolders(setB);
  for (size_t i = 0; i < folders.size(); ++i) {
    rows.push_back({static_cast<int>(i), folders[i], CountRepositoryObjects(folders[i])});
  }
  return rows;
}

void CObsLinkerDlg::AddFolders(bool setB, const std::vector<std::string>& folders) {
  std::vector<std::string>& set = setB ? m_foldersB : m_foldersA;
  set.insert(set.end(), folders.begin(), folders.end());
  Refresh();
}

void CObsLinkerDlg::AddRepository(bool setB) {
  std::vector<std::string> folders;
  if (m_host.SelectRepositoryFolders(&folders) && !folders.empty()) AddFolders(setB, folders);
}

void CObsLinkerDlg::AddCustom(bool setB) {
  if (m_pView == nullptr) return;
  const std::string folder = m_pView->ChooseFolder();
  if (!folder.empty()) AddFolders(setB, {folder});
}

void CObsLinkerDlg::Remove(bool setB, const std::vector<int>& rows) {
  std::vector<std::string>& set = setB ? m_foldersB : m_foldersA;
  // Rows are positions in the set as BuildRows numbers them. Repeated rows collapse here, and rows
  // out of range match nothing.
  const std::set<int> selected(rows.begin(), rows.end());
  if (selected.empty()) return;
  std::vector<std::string> kept;
  for (size_t i = 0; i < set.size(); ++i) {
    if (selected.count(static_cast<int>(i)) == 0) kept.push_back(set[i]);
  }
  set = std::move(kept);
  Refresh();
}

void CObsLinkerDlg::Move(bool fromB, const std::vector<int>& rows) {
  std::vector<std::string>& from = fromB ? m_foldersB : m_foldersA;
  std::vector<std::string>& to = fromB ? m_foldersA : m_foldersB;
  const std::set<int> selected(rows.begin(), rows.end());
  if (selected.empty()) return;
  std::vector<std::string> kept;
  // One pass keeps the order on both sides: moving rows 0 and 2 of {a, b, c} leaves {b} and
  // appends a, then c, to the other set.
  for (size_t i = 0; i < from.size(); ++i) {
    (selected.count(static_cast<int>(i)) != 0 ? to : kept).push_back(from[i]);
  }
  from = std::move(kept);
  Refresh();
}

void CObsLinkerDlg::Refresh() {
  if (m_pView != nullptr) m_pView->ReloadFolderTables();
}

void CObsLinkerDlg::OnStart() {
  if (m_running) {
    // Stopping is only requested here; m_running stays set until the active stage notices the flag
    // and its closing event is handled.
    m_abort = true;
  } else {
    StartLinking();
  }
}

bool CObsLinkerDlg::StartLinking() {
  const auto refuse = [this](const char* text) {
    m_lastRefusal = text;
    LinkerError(text);
    return false;
  };
  // A run's workers use the run state until its end is handled, so no start is taken before then.
  if (IsBusy() || m_running) return refuse("Processing already in progress -- please wait");
  SETTINGS_FIND_ORB settings;
  ReadFindOrbSettings(&settings);
  if (settings.mode == kFindOrbModeOnline) {
    return refuse("This feature requires a local Find_Orb binary to be installed.\r\nGo to Settings->Find_Orb");
  }
  if (!FileExists(settings.path)) {
    return refuse("The specified path to local Find_Orb does not appear to be valid.\r\nGo to Settings->Find_Orb");
  }
  if (m_foldersA.empty()) return refuse("Please specify at least one search directory for Set A");
  if (m_foldersB.empty()) return refuse("Please specify at least one search directory for Set B");
  // The command line's worker count serves one start; after the flag is cleared, later starts use
  // the processor count.
  const int workers = m_commandLineStart ? m_workers : std::max(1, m_host.GetProcessorCount());
  m_commandLineStart = false;
  // Text without a leading number gives 0 and is refused by the next test.
  const int timeout = std::atoi(m_linkTimeoutText.c_str());
  if (timeout < 1) return refuse("Link timeout must be at least 1 second");
  // The run begins: settings saved, controls disabled, the sandboxes prepared in the background.
  m_workers = workers;
  m_linkTimeout = timeout;
  m_conf.workers = workers;
  m_conf.linkTimeout = timeout;
  SaveObsLinkerConf(m_conf);
  // The background loader walks these copies, so the folder sets can be edited during a run
  // without disturbing it.
  m_runFoldersA = m_foldersA;
  m_runFoldersB = m_foldersB;
  m_running = true;
  // A flag left over from an earlier stop would make CreateSandboxes end the new run before its
  // first folder.
  m_abort = false;
  if (m_pView != nullptr) m_pView->ShowRunning(true);
  m_startTime = static_cast<int64_t>(std::time(nullptr));
  // Set before the task is queued; set afterwards, it could overwrite the task's own false and
  // stay true.
  m_preparing = true;
  m_tasks.Async([this] { CreateSandboxes(); });
  return true;
}

bool CObsLinkerDlg::StartFromCommandLine(int linkTimeout, int workers, const std::vector<std::string>& foldersA,
                                         const std::vector<std::string>& foldersB) {
  m_linkTimeoutText = FormatText("%i", linkTimeout);
  if (m_pView != nullptr) m_pView->ShowLinkTimeout(m_linkTimeoutText);
  // Clamped from 1 to the processor count: with 8 processors, 0 becomes 1 and 20 becomes 8.
  m_workers = std::min(std::max(workers, 1), std::max(1, m_host.GetProcessorCount()));
  m_commandLineStart = true;
  m_foldersA.insert(m_foldersA.end(), foldersA.begin(), foldersA.end());
  m_foldersB.insert(m_foldersB.end(), foldersB.begin(), foldersB.end());
  Refresh();
  return StartLinking();
}

void CObsLinkerDlg::BringToFront() {
  if (m_pView != nullptr) m_pView->BringToFront();
}

void CObsLinkerDlg::PostEvent(LinkerEvent kind, int64_t payload) {
  // The payload travels as wParam and the kind as lParam, which is how HandleMessage decodes them.
  PostMessage(MSG_LINKER_EVENT, payload, static_cast<int64_t>(kind));
}

void CObsLinkerDlg::PostText(const std::string& text) {
  PostMessage(MSG_LINKER_EVENT, MessagePayload::Text(text), static_cast<int64_t>(LinkerEvent::kText));
}

void CObsLinkerDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  if (code != MSG_LINKER_EVENT) return;
  switch (static_cast<LinkerEvent>(lParam)) {
    case LinkerEvent::kEnd:
      EndRun();
      m_host.OnRunStopped();
      break;
    case LinkerEvent::kText: {
      // Takes ownership of the posted text, which is freed when this case's block ends.
      const std::unique_ptr<char[]> text = TakeMessageText(wParam);
      ShowProgress(text ? text.get() : "", m_progressPercent);
      break;
    }
    case LinkerEvent::kPercent:
      ShowProgress(m_progressText, static_cast<int>(wParam));
      break;
    case LinkerEvent::kRaisePercent:
      // Workers' events can arrive out of order, so a lower percentage is ignored and the display
      // never steps back during linking.
      if (wParam > m_progressPercent) {
        ShowProgress(FormatText("Linking objects...[%i%%] [%s]", static_cast<int>(wParam), ElapsedText().c_str()),
                     static_cast<int>(wParam));
      }
      break;
    case LinkerEvent::kStartLoading:
      LoadObjects();
      break;
    case LinkerEvent::kStartWorkers:
      StartWorkers();
      break;
    case LinkerEvent::kWorkerEnded:
      OnWorkerEnded(static_cast<int>(wParam));
      break;
  }
}

void CObsLinkerDlg::ShowProgress(const std::string& text, int percent) {
  m_progressText = text;
  m_progressPercent = percent;
  if (m_pView != nullptr) m_pView->ShowProgress(m_progressText, m_progressPercent);
}

std::string CObsLinkerDlg::ElapsedText() const {
  // A clock set back during the run counts as 0 elapsed seconds. 3725 seconds are shown as
  // 01:02:05.
  const int64_t elapsed = std::max<int64_t>(0, static_cast<int64_t>(std::time(nullptr)) - m_startTime);
  return FormatText("%02i:%02i:%02i", static_cast<int>(elapsed / 3600), static_cast<int>(elapsed / 60 % 60),
                    static_cast<int>(elapsed % 60));
}

void CObsLinkerDlg::ResetProgressDisplay() {
  ShowProgress(m_startTime == 0 ? "Ready." : "Linking completed [" + ElapsedText() + "]", 0);
}

void CObsLinkerDlg::EndRun() {
  m_abort = false;
  m_running = false;
  ResetProgressDisplay();
  if (m_pView != nullptr) m_pView->ShowRunning(false);
}

void CObsLinkerDlg::CreateSandboxes() {
  SETTINGS_FIND_ORB settings;
  if (!ReadFindOrbSettings(&settings)) {
    m_preparing = false;
    PostEvent(LinkerEvent::kEnd);
    return;
  }
  if (settings.mode != kFindOrbModeLocal) {
    LinkerError(
        "This operation requires a local Find_Orb installation.\r\nPlease navigate to Settings->Find_Orb to "
        "configure a local Find_Orb");
    m_preparing = false;
    PostEvent(LinkerEvent::kEnd);
    return;
  }
  m_programPath = settings.path;
  PostText("Creating sandbox directories...");
  PostEvent(LinkerEvent::kPercent, 0);
  bool aborted = false;
  for (int i = 0; i < m_workers; ++i) {
    if (m_abort) {
      aborted = true;
      break;
    }
    CreateDir(LinkerSandboxPath(i));
    PostEvent(LinkerEvent::kPercent, TruncatedPercent(i + 1, m_workers));
  }
  // Cleared before the event is posted, as on the earlier exits, so the next stage does not find
  // preparation still marked as active.
  m_preparing = false;
  PostEvent(aborted ? LinkerEvent::kEnd : LinkerEvent::kStartLoading);
}

void CObsLinkerDlg::LoadObjects() {
  m_loading = true;
  // The pairs point into the object lists that the task is about to clear, so they are dropped
  // first.
  m_pairs.clear();
  m_tasks.Async([this] {
    PostText("Loading objects...");
    PostEvent(LinkerEvent::kPercent, 0);
    m_objectsA.clear();
    m_objectsB.clear();
    bool aborted = false;
    for (int set = 0; set < 2 && !aborted; ++set) {
      for (const std::string& folder : set == 0 ? m_runFoldersA : m_runFoldersB) {
        if (m_abort) {
          aborted = true;
          break;
        }
        LoadFolder(folder, set == 0 ? m_objectsA : m_objectsB);
      }
    }
    m_loading = false;
    PostEvent(aborted ? LinkerEvent::kEnd : LinkerEvent::kStartWorkers);
  });
}

void CObsLinkerDlg::LoadFolder(const std::string& folder, std::vector<LINKER_OBJECT>& objects) {
  for (const std::string& name : LinkerFolderFiles(folder)) {
    const std::string path = folder + "/" + name;
    if (!IsRepositoryObjectPath(path)) continue;
    LINKER_OBJECT object;
    // Files that cannot be read or hold no records are skipped; the name below is taken from the
    // first record, so there must be one.
    if (!ReadObservationFile(path, object.observations) || object.observations.empty()) continue;
    object.path = path.substr(0, 4095);
    object.name = object.observations.front()->designationField;
    objects.push_back(std::move(object));
  }
}

void CObsLinkerDlg::StartWorkers() {
  m_threads.clear();
  m_pairs.clear();
  for (LINKER_OBJECT& b : m_objectsB) {
    for (const LINKER_OBJECT& a : m_objectsA) {
      // A file present in both sets is not paired with itself: three A and two B objects with one
      // path in common give 5 pairs. The pairs point into both lists, which must not change until
      // the workers end.
      if (a.path != b.path) m_pairs.push_back({&a, &b});
    }
  }
  m_totalPairs = static_cast<int>(m_pairs.size());
  for (int i = 0; i < m_workers; ++i) {
    m_threads.push_back({LinkerSandboxPath(i), m_linkTimeout * 1000, true, m_workers, i});
  }
  ShowProgress("Linking objects...", 0);
  // Workers start only after m_threads is complete, because each keeps a reference to its element
  // and a later push_back could move it.
  for (int i = 0; i < m_workers; ++i) m_tasks.Async([this, i] { LinkWorker(i); });
}

void CObsLinkerDlg::LinkWorker(int index) {
  const LINKER_THREAD& worker = m_threads[static_cast<size_t>(index)];
  while (true) {
    if (m_abort) {
      PostText("Aborting in progress...");
      break;
    }
    LINKER_PAIR pair;
    LINKER_OBJECT a, b;
    int remaining = 0;
    {
      const std::lock_guard<std::mutex> lock(m_runLock);
      remaining = static_cast<int>(m_pairs.size());
      if (remaining < 1) break;
      pair = m_pairs.front();
      m_pairs.pop_front();
      a = CopyLinkerObject(*pair.a);
      // Another worker may be merging links into the same B object, so the copy is made under the
      // lock. The slow evaluation then runs on private copies outside it, letting workers proceed
      // in parallel.
      b = CopyLinkerObject(*pair.b);
    }
    if (EvaluatePair(a, b, worker, m_programPath)) {
      const std::lock_guard<std::mutex> lock(m_runLock);
      // Only the newest link, the last in the copy, is merged: the shared object may have gained
      // other links since the copy was made.
      MergeBestLinks(*pair.b, b.links.back());
    }
    // remaining still counts the pair just taken, hence the + 1: of 10 pairs, the first gives 10
    // percent and the last 100.
    PostEvent(LinkerEvent::kRaisePercent, TruncatedPercent(m_totalPairs - remaining + 1, m_totalPairs));
  }
  // Posted on an empty queue and on an abort alike, since results are collected only once each
  // worker has reported its end. With no pairs at all, the workers report at once.
  PostEvent(LinkerEvent::kWorkerEnded, index);
}

void CObsLinkerDlg::OnWorkerEnded(int index) {
  if (index < 0 || index >= static_cast<int>(m_threads.size())) return;
  m_threads[static_cast<size_t>(index)].running = false;
  if (std::none_of(m_threads.begin(), m_threads.end(), [](const LINKER_THREAD& t) { return t.running; })) {
    CollectResults();
  }
}

void CObsLinkerDlg::CollectResults() {
  std::vector<LinkerResult> results;
  {
    const std::lock_guard<std::mutex> lock(m_runLock);
    results = CollectLinkerResults(m_objectsB);
  }
  // The run state is reset and the controls are released before the host shows the results.
  EndRun();
  m_host.ShowLinkResults(results);
}
