// The repository window as its logic drives it: the two tables, the text fields, the photometry
// window it works for and the modal rename.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lightcurve/photo_repo_files.h"

class PhotometrySets;

class PhotoRepoView {
 public:
  virtual ~PhotoRepoView() = default;
  // The entries table shows these rows (no row selected); the folders table those names.
  virtual void EntriesReloaded(const std::vector<PHOTO_REPO>& entries) = 0;
  virtual void FoldersReloaded(const std::vector<std::string>& folders) = 0;
  virtual void ShowActiveFolder(const std::string& folder) = 0;
  virtual void SetActionTitle(const std::string& title) = 0;
  virtual void SetRenameEnabled(bool enabled) = 0;
  virtual std::string NameText() = 0;
  virtual void SetNameText(const std::string& text) = 0;
  virtual std::string FolderNameText() = 0;
  virtual void SetFolderNameText(const std::string& text) = 0;
  // The selected rows of the entries table, ascending.
  virtual std::vector<int> SelectedEntryRows() = 0;
  // The sets of the open photometry window; null while it is not open.
  virtual PhotometrySets* OpenPhotometrySets() = 0;
  // Closes the repository window through the photometry window.
  virtual void CloseRepository() = 0;
  // The modal rename window filled with the name; the new name, or none when cancelled.
  virtual std::optional<std::string> AskNewEntryName(const std::string& name) = 0;
  // Shows the folder in the platform's file browser.
  virtual void OpenFolderInBrowser(const std::string& path) = 0;
};
