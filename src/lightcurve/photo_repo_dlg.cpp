// The photometry repository window's logic.
#include "lightcurve/photo_repo_dlg.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "core/app_data_paths.h"
#include "core/format_text.h"
#include "core/message_box.h"
#include "lightcurve/pho_file.h"
#include "lightcurve/photometry_sets.h"

namespace {

// Turns the window's actions into operations on numbered entry files and reports back through the
// view. Refresh rebuilds m_entries from disk and sends it to the table, so a table row is an index
// into m_entries, while an entry's ident picks its file through EntryPath. OnAction goes to Save
// or Load by the mode; both need the open photometry window's sets. Rename and delete first copy
// the view's selection into the entries, then change the files and call Refresh.
void PhotoRepoError(const char* text) { MessageBox("Error", text, MessageBoxStyle::kCritical); }

bool AskCaution(const char* text) { return MessageBox("Caution", text, MessageBoxStyle::kYesNo) == MB_RESULT_YES; }

// At most 255 bytes, as the header holds them.
std::string EntryNameText(std::string text) {
  // Names are cut before any lookup, so that FindEntry compares the text with stored names cut to
  // the same length.
  if (text.size() > kPhoNameSize - 1) text.resize(kPhoNameSize - 1);
  return text;
}

}  // namespace

CPhotoRepoDlg::CPhotoRepoDlg(PhotoRepoView& view, std::string mainFolder)
    : m_view(view), m_mainFolder(std::move(mainFolder)) {
  if (m_mainFolder.empty()) m_mainFolder = GetAppDataDir() + "/" + kPhotoRepoFolder;
}

std::string CPhotoRepoDlg::ActiveFolderPath() const {
  // The main folder's label is no directory name and must not be joined to the path; a folder
  // "2021" gives the main folder plus "/2021".
  if (IsPhotoRepoMainName(m_activeFolder)) return m_mainFolder;
  return m_mainFolder + "/" + m_activeFolder;
}

std::string CPhotoRepoDlg::EntryPath(int32_t number) const {
  return ActiveFolderPath() + FormatText("/%i.pho", number);
}

void CPhotoRepoDlg::SetActionTitle() { m_view.SetActionTitle(m_mode == 1 ? "Save" : "Load"); }

// Replaces m_entries, so pointers into the old list are invalid afterwards. Rename is switched off
// because the reloaded table has no selected row.
void CPhotoRepoDlg::Refresh() {
  m_entries = ListPhotoRepoEntries(ActiveFolderPath());
  // num follows the table order and not the file number: files 300 and 307 get 1 and 2.
  for (size_t i = 0; i < m_entries.size(); ++i) m_entries[i].num = static_cast<int32_t>(i + 1);
  m_view.EntriesReloaded(m_entries);
  m_view.SetRenameEnabled(false);
  m_view.ShowActiveFolder(m_activeFolder);
}

void CPhotoRepoDlg::RefreshFolders() { m_view.FoldersReloaded(ListPhotoRepoFolders(m_mainFolder)); }

// Reads the folder on disk and not m_entries, so files added since the last Refresh count too.
int32_t CPhotoRepoDlg::NextEntryNumber() const { return NextPhotoRepoNumber(ActiveFolderPath()); }

bool CPhotoRepoDlg::LoadEntry(int32_t number) {
  PhotometrySets* sets = m_view.OpenPhotometrySets();
  if (sets == nullptr) return false;
  return sets->LoadPhotometryFile(EntryPath(number), number, false, m_appendOnLoad != 0);
}

bool CPhotoRepoDlg::WriteEntry(const std::string& name, int32_t number) {
  PhotometrySets* sets = m_view.OpenPhotometrySets();
  if (sets == nullptr) return false;
  return sets->SavePhotometryFile(EntryPath(number), name.c_str(), number, true);
}

// The list is in file-number order, so among entries sharing a name the lowest number wins. The
// pointer holds only until m_entries is next replaced.
const PHOTO_REPO* CPhotoRepoDlg::FindEntry(const std::string& name) const {
  for (const PHOTO_REPO& entry : m_entries) {
    if (PhotoRepoNamesEqual(entry.name, name)) return &entry;
  }
  return nullptr;
}

// Clears every flag before setting those of the view's rows, so an earlier selection leaves no
// trace; rows outside the list are ignored.
void CPhotoRepoDlg::MarkSelection() {
  for (PHOTO_REPO& entry : m_entries) entry.selected = false;
  for (int row : m_view.SelectedEntryRows()) {
    if (row >= 0 && row < static_cast<int>(m_entries.size())) m_entries[static_cast<size_t>(row)].selected = true;
  }
}

void CPhotoRepoDlg::OnAction() {
  if (m_mode == 1) {
    Save();
  } else {
    Load();
  }
}

void CPhotoRepoDlg::Save() {
  if (m_view.OpenPhotometrySets() == nullptr) return;
  const std::string name = EntryNameText(m_view.NameText());
  if (name.empty()) {
    PhotoRepoError("Please specify a name for the entry.");
    return;
  }
  int32_t number = 0;
  if (const PHOTO_REPO* existing = FindEntry(name)) {
    if (!AskCaution("An entry with that name already exists; overwrite?")) return;
    // Reusing the number directs the save at that entry's own file, where a new number would add a
    // second entry of the same name.
    number = existing->ident;
  } else {
    number = NextEntryNumber();
  }
  std::error_code error;
  // create_directory makes a single level, so the main folder has to come before the sub-folder.
  // Its errors are not examined; the result of WriteEntry decides whether the window closes.
  std::filesystem::create_directory(m_mainFolder, error);
  if (!IsPhotoRepoMainName(m_activeFolder)) std::filesystem::create_directory(ActiveFolderPath(), error);
  if (WriteEntry(name, number)) m_view.CloseRepository();
}

void CPhotoRepoDlg::Load() {
  if (m_view.OpenPhotometrySets() == nullptr) return;
  const std::vector<int> rows = m_view.SelectedEntryRows();
  // Selected rows take precedence; the name field is consulted only when no row is selected.
  if (!rows.empty()) {
    std::vector<int32_t> numbers;
    for (int row : rows) {
      if (row >= 0 && row < static_cast<int>(m_entries.size())) numbers.push_back(m_entries[static_cast<size_t>(row)].ident);
    }
    for (int32_t number : numbers) LoadEntry(number);
    m_view.CloseRepository();
    return;
  }
  const std::string name = EntryNameText(m_view.NameText());
  if (name.empty()) {
    PhotoRepoError("Please specify a name for the entry.");
    return;
  }
  const PHOTO_REPO* entry = FindEntry(name);
  if (entry == nullptr) {
    PhotoRepoError("No entry with that name could be found.");
    return;
  }
  if (LoadEntry(entry->ident)) m_view.CloseRepository();
}

// Save takes its target from the name field, so the clicked name is put there first; in save mode
// a double click therefore asks to overwrite that entry.
void CPhotoRepoDlg::OnDoubleClick() {
  const std::vector<int> rows = m_view.SelectedEntryRows();
  if (!rows.empty() && rows[0] >= 0 && rows[0] < static_cast<int>(m_entries.size())) {
    m_view.SetNameText(m_entries[static_cast<size_t>(rows[0])].name);
  }
  OnAction();
}

void CPhotoRepoDlg::OnEntriesSelectionChanged() {
  const std::vector<int> rows = m_view.SelectedEntryRows();
  if (!rows.empty() && rows[0] >= 0 && rows[0] < static_cast<int>(m_entries.size())) {
    m_view.SetNameText(m_entries[static_cast<size_t>(rows[0])].name);
  }
  MarkSelection();
  m_view.SetRenameEnabled(rows.size() == 1);
}

void CPhotoRepoDlg::OnFolderSelected(const std::string& folder) {
  m_view.SetFolderNameText(folder);
  // Must be set before Refresh, which lists whatever ActiveFolderPath gives.
  m_activeFolder = folder;
  Refresh();
}

void CPhotoRepoDlg::RenameSelected() {
  MarkSelection();
  const PHOTO_REPO* target = nullptr;
  for (const PHOTO_REPO& entry : m_entries) {
    if (entry.selected) {
      target = &entry;
      break;
    }
  }
  if (target == nullptr) return;
  // Copied before the modal window opens, so that the later steps do not depend on target, which
  // points into m_entries.
  const int32_t ident = target->ident;
  const std::optional<std::string> renamed = m_view.AskNewEntryName(target->name);
  if (!renamed) return;
  const std::string name = EntryNameText(*renamed);
  for (const PHOTO_REPO& entry : m_entries) {
    // The entry itself is skipped, so changing only the case of its own name, "Vesta" to "VESTA",
    // is accepted.
    if (entry.ident != ident && PhotoRepoNamesEqual(entry.name, name)) {
      PhotoRepoError("Another entry with that name already exists.");
      return;
    }
  }
  // Only the name bytes change: the set count stays what the file holds now.
  RewritePhotoRepoName(EntryPath(ident), name);
  Refresh();
}

void CPhotoRepoDlg::DeleteSelected() {
  MarkSelection();
  if (!AskCaution("Are you sure you wish to delete the selected photometry datasets?")) return;
  std::vector<PHOTO_REPO> kept;
  for (const PHOTO_REPO& entry : m_entries) {
    if (!entry.selected) {
      kept.push_back(entry);
      continue;
    }
    std::error_code error;
    // This overload reports through error and does not throw; a file that could not be removed
    // reappears in the list through Refresh.
    std::filesystem::remove(EntryPath(entry.ident), error);
  }
  m_entries = std::move(kept);
  Refresh();
}

void CPhotoRepoDlg::AddFolder() {
  const std::string name = m_view.FolderNameText();
  if (name.empty()) {
    PhotoRepoError("Please specify a folder name.");
    return;
  }
  // The list begins with the main folder's label, so that name is refused here as well. Case is
  // ignored, even where the file system would tell the names apart.
  for (const std::string& folder : ListPhotoRepoFolders(m_mainFolder)) {
    if (PhotoRepoNamesEqual(folder, name)) {
      PhotoRepoError("A folder with that name already exists.");
      return;
    }
  }
  if (!IsValidPhotoRepoFolderName(name)) {
    PhotoRepoError(
        "Invalid character in folder name.\r\nValid characters are: space, underscore (_), dash (-), and alphanumeric "
        "characters");
    return;
  }
  std::error_code error;
  // Also false when the directory already exists, so both cases end in this message.
  if (!std::filesystem::create_directory(m_mainFolder + "/" + name, error)) {
    PhotoRepoError("Could not create directory.");
    return;
  }
  m_view.SetFolderNameText("");
  RefreshFolders();
}

void CPhotoRepoDlg::OpenInFileBrowser() {
  std::error_code error;
  // Save creates the main folder when needed, so its absence is reported as an empty repository
  // and not as an error.
  if (!std::filesystem::is_directory(m_mainFolder, error)) {
    MessageBox("Info", "The photometry repository is empty.", MessageBoxStyle::kInfo);
    return;
  }
  m_view.OpenFolderInBrowser(m_mainFolder);
}
