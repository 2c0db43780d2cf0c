// CPhotoRepoDlg, the logic of the photometry repository window: lists the entries of the active
// folder and the folders, saves the photometry window's sets as an entry, loads entries into it,
// and renames, deletes and adds folders. The sets themselves are read and written by the
// photometry sets; only entry headers are read here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "lightcurve/photo_repo_files.h"
#include "lightcurve/photo_repo_view.h"

class CPhotoRepoDlg : public CWnd {
 public:
  // mainFolder: the repository's main folder; empty for the one in the application-data folder.
  explicit CPhotoRepoDlg(PhotoRepoView& view, std::string mainFolder = {});
  void HandleMessage(int /*code*/, int64_t /*wParam*/, int64_t /*lParam*/) override {}

  void SetAppendOnLoad(int32_t append) { m_appendOnLoad = append; }
  // 0 load, 1 save.
  void SetMode(int32_t mode) { m_mode = mode; }
  int32_t Mode() const { return m_mode; }
  int32_t AppendOnLoad() const { return m_appendOnLoad; }
  // The action button reads "Save" in save mode, else "Load".
  void SetActionTitle();
  // Lists the active folder's entries again (no row selected) and shows the active folder.
  void Refresh();
  void RefreshFolders();
  int32_t NextEntryNumber() const;
  bool LoadEntry(int32_t number);
  bool WriteEntry(const std::string& name, int32_t number);

  // The window's actions.
  void OnAction();
  void OnDoubleClick();
  void OnEntriesSelectionChanged();
  // A row of the folders table was selected (its name; "<main>" for the first row).
  void OnFolderSelected(const std::string& folder);
  void RenameSelected();
  void DeleteSelected();
  void AddFolder();
  void OpenInFileBrowser();

  const std::string& MainFolder() const { return m_mainFolder; }
  const std::string& ActiveFolder() const { return m_activeFolder; }
  std::string ActiveFolderPath() const;
  std::string EntryPath(int32_t number) const;
  const std::vector<PHOTO_REPO>& Entries() const { return m_entries; }

 private:
  void Save();
  void Load();
  // The listed entry of that name (ASCII case ignored); null when none.
  const PHOTO_REPO* FindEntry(const std::string& name) const;
  void MarkSelection();

  PhotoRepoView& m_view;
  std::string m_mainFolder;
  std::string m_activeFolder = kPhotoRepoMainName;
  int32_t m_appendOnLoad = 0;
  std::vector<PHOTO_REPO> m_entries;
  int32_t m_mode = 0;
};
