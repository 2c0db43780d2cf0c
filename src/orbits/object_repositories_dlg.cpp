// The repositories window's logic.
#include "orbits/object_repositories_dlg.h"

#include <algorithm>
#include <cstring>

#include "core/app_data_paths.h"
#include "core/file_utils.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "orbits/object_repositories_host.h"
#include "orbits/settings_find_orb.h"

// Holds the repository list in memory and carries out the window's commands on it. Commands that
// edit the list change it first, then call Changed for the listener and Write for the file; a
// failed write is reported but the change in memory stays. Entries are addressed by name, so
// adding refuses a name already present. The list starts with the built-in entries until Load
// reads the saved one. The mode sets the title and what Confirm does, while the host runs the
// other windows and starts the downloads and element updates.
CObjectRepositoriesDlg::CObjectRepositoriesDlg(ObjectRepositoriesHost& host, ObjectRepositoriesView& view)
    : m_host(host), m_view(view), m_list(DefaultRepositories()) {}

void CObjectRepositoriesDlg::HandleMessage(int code, int64_t, int64_t) {
  // The list is the same after a download; what can differ is the object counts, which BuildRows
  // takes from disk.
  if (code == MSG_OBS_DOWNLOADED) Changed();
}

const char* CObjectRepositoriesDlg::WindowTitle() const {
  switch (m_mode) {
    case 0: return "Select Repository";
    case 1: return "Select File";
    default: return "Repositories";
  }
}

void CObjectRepositoriesDlg::Load() {
  // Needed before the read, which leaves the list alone when it fails; without a usable file the
  // built-in entries are shown.
  m_list = DefaultRepositories();
  ReadRepositoriesConf(m_list);
}

std::vector<MyObjRepo> CObjectRepositoriesDlg::BuildRows() const {
  std::vector<MyObjRepo> rows;
  for (const REPOSITORY_RECORD& record : m_list) {
    // The first value is the row's index, taken before the row is added. Every call scans each
    // folder again for its count.
    rows.push_back({static_cast<int>(rows.size()), record.name, record.path, CountRepositoryObjects(record.path)});
  }
  return rows;
}

// Compares exactly, case included, and returns the first match. The pointer leads into m_list, so
// adding, removing or replacing entries can invalidate it.
const REPOSITORY_RECORD* CObjectRepositoriesDlg::FindByName(const std::string& name) const {
  const auto it = std::find_if(m_list.begin(), m_list.end(), [&](const REPOSITORY_RECORD& r) { return name == r.name; });
  return it == m_list.end() ? nullptr : &*it;
}

void CObjectRepositoriesDlg::Changed() {
  if (m_onChanged) m_onChanged();
}

void CObjectRepositoriesDlg::Write() {
  if (!WriteRepositoriesConf(m_list)) {
    MessageBox("Error", "Unable to save the list of repositories", MessageBoxStyle::kCritical);
  }
}

void CObjectRepositoriesDlg::NewRepository() {
  std::string name, path;
  if (m_host.RunAddRepository(&name, &path)) AddRepository(name, path);
}

bool CObjectRepositoriesDlg::AddRepository(const std::string& name, const std::string& path) {
  if (FindByName(name) != nullptr) {
    MessageBox("Error", "A repository with that name already exists", MessageBoxStyle::kCritical);
    return false;
  }
  REPOSITORY_RECORD record;
  // Fails when the name or path does not fit its field; the list is then unchanged and nothing is
  // written.
  if (!MakeRepositoryRecord(name, path, &record)) return false;
  m_list.push_back(record);
  Changed();
  Write();
  return true;
}

bool CObjectRepositoriesDlg::RemoveRepositories(const std::vector<std::string>& names) {
  if (MessageBox("Warning", "Are you sure you wish to remove the selected repositories from the list?",
                 MessageBoxStyle::kYesNo) != MB_RESULT_YES) {
    return false;
  }
  for (const std::string& name : names) {
    // Removes every entry of that name; a name not in the list is ignored. The folders on disk are
    // left alone.
    std::erase_if(m_list, [&](const REPOSITORY_RECORD& r) { return name == r.name; });
  }
  Changed();
  Write();
  return true;
}

bool CObjectRepositoriesDlg::DeleteContents(const std::vector<std::string>& names) {
  if (names.empty()) return false;
  if (MessageBox("Warning", "Are you sure you wish to delete the contents of the selected repositories?",
                 MessageBoxStyle::kYesNo) != MB_RESULT_YES) {
    return false;
  }
  for (const std::string& name : names) {
    // An entry without a path is passed over, so the deletion is not called with an empty folder
    // name. The entries themselves stay in the list.
    if (const REPOSITORY_RECORD* record = FindByName(name); record != nullptr && record->path[0] != '\0') {
      DeleteDir(record->path, false);
    }
  }
  Changed();
  Write();
  return true;
}

bool CObjectRepositoriesDlg::RestoreDefaults() {
  if (MessageBox("Warning", "Are you sure you wish to restore default list of repositories?",
                 MessageBoxStyle::kYesNo) != MB_RESULT_YES) {
    return false;
  }
  // Entries the user added leave the list, but their folders remain on disk.
  m_list = DefaultRepositories();
  Changed();
  Write();
  return true;
}

void CObjectRepositoriesDlg::Refresh() {
  // Unlike Load, this sets no defaults first: if the read fails, the current list stays.
  ReadRepositoriesConf(m_list);
  Changed();
}

void CObjectRepositoriesDlg::OpenInBrowser(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    const REPOSITORY_RECORD* record = FindByName(name);
    if (record == nullptr) continue;
    // Only a missing path is reported as empty; a folder that exists without object files is still
    // shown.
    if (FileExists(record->path)) {
      m_view.ShowFolder(record->path);
    } else {
      MessageBox("Info", "The selected repository is empty", MessageBoxStyle::kInfo);
    }
  }
}

bool CObjectRepositoriesDlg::Confirm(const std::vector<std::string>& names) {
  m_selection.clear();
  for (const std::string& name : names) {
    // Stored as copies, so the selection stays valid when the list changes later. Unknown names
    // are dropped.
    if (const REPOSITORY_RECORD* record = FindByName(name)) m_selection.push_back(*record);
  }
  // Selecting repositories succeeds even with an empty selection, so the caller has to check for
  // one.
  if (m_mode == 0) return true;
  if (m_selection.empty()) return false;
  std::string chosen;
  // Only the first selected repository is opened, however many are selected.
  const int code = m_host.RunRepositoryView(m_mode == 1 ? 1 : 0, m_selection.front().path, &chosen);
  if (code != 1) return false;
  m_chosenFile = chosen.substr(0, 4095);
  // Outside mode 1 the view merely lets the user look at the files, so accepting there does not
  // confirm this window.
  return m_mode == 1;
}

// The download fills the two fixed folders, whatever folder a list entry of the same name points
// to, and replaces their files only once each page's objects have been downloaded: nothing is
// emptied here.
void CObjectRepositoriesDlg::DownloadConfirmationPages() {
  Changed();
  m_host.StartConfirmationDownload();
}

void CObjectRepositoriesDlg::UpdateOrbitalElements() {
  SETTINGS_FIND_ORB settings;
  ReadFindOrbSettings(&settings);
  // Tested before the path, which matters only when a local binary is used. Either failed check
  // returns before the host starts anything.
  if (settings.mode == kFindOrbModeOnline) {
    MessageBox("Error", "This operation require a local Find_Orb binary to be configured.\r\nGo to Settings->Find_Orb",
               MessageBoxStyle::kCritical);
    return;
  }
  if (!FileExists(settings.path)) {
    MessageBox("Error", "The specified path to the local Find_Orb binary does not appear to be valid.",
               MessageBoxStyle::kCritical);
    return;
  }
  m_host.StartElementUpdate();
}

void CObjectRepositoriesDlg::EditElements(bool neocp) {
  m_view.OpenInTextEditor(GetAppDataDir() + (neocp ? "/MPCORB.NEOCP" : "/MPCORB.RECENT"));
}
