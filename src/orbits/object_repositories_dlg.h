// CObjectRepositoriesDlg, the logic of the repositories window: the repository list read from and
// written to "repositories_conf.dat", its table rows, the list operations with their questions,
// and OK in the window's three modes (choose repositories, choose a file, browse).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "orbits/object_repositories.h"

class ObjectRepositoriesHost;

// What the logic asks of its window: the platform's file browser and text editor.
class ObjectRepositoriesView {
 public:
  virtual ~ObjectRepositoriesView() = default;
  virtual void ShowFolder(const std::string& folder) = 0;
  virtual void OpenInTextEditor(const std::string& path) = 0;
  // Applies the mode's window title and OK title.
  virtual void ApplyModeTitles() = 0;
};

// One row of the repositories table.
struct MyObjRepo {
  int Item = 0;
  std::string Name;
  std::string Path;
  int NumObjects = 0;
};

class CObjectRepositoriesDlg : public CWnd {
 public:
  CObjectRepositoriesDlg(ObjectRepositoriesHost& host, ObjectRepositoriesView& view);

  // MSG_OBS_DOWNLOADED rebuilds the table (through the change callback); others are ignored.
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // 0: select repositories, 1: select a file in one, 2: browse.
  void SetMode(int mode) { m_mode = mode; }
  // Has the window apply the mode's titles.
  void ApplyMode() { m_view.ApplyModeTitles(); }
  int GetMode() const { return m_mode; }
  const char* OkTitle() const { return m_mode == 0 ? "Select" : "Open"; }
  const char* WindowTitle() const;
  // Called whenever the rows change, so the window can rebuild its table.
  void SetOnChanged(std::function<void()> onChanged) { m_onChanged = std::move(onChanged); }

  // Starts from the built-in list and reads the settings file over it.
  void Load();
  const std::vector<REPOSITORY_RECORD>& GetList() const { return m_list; }
  std::vector<MyObjRepo> BuildRows() const;

  // New: the add window, then AddRepository with its answer.
  void NewRepository();
  // Appends the entry and writes the file; a name already present is refused with an alert.
  bool AddRepository(const std::string& name, const std::string& path);
  // Each asks first; false when the user said no (nothing changes then).
  bool RemoveRepositories(const std::vector<std::string>& names);
  bool DeleteContents(const std::vector<std::string>& names);
  bool RestoreDefaults();
  // Reads the file again; a missing or refused file leaves the list.
  void Refresh();
  // Shows each named repository's folder in the file browser, or says it is empty.
  void OpenInBrowser(const std::vector<std::string>& names);

  // OK with the selected rows' names in ascending row order; true when the window closes with
  // return code 1.
  bool Confirm(const std::vector<std::string>& names);
  const std::vector<REPOSITORY_RECORD>& GetSelection() const { return m_selection; }
  const std::string& GetChosenFile() const { return m_chosenFile; }

  // The Actions menu.
  void DownloadConfirmationPages();
  void UpdateOrbitalElements();
  void EditElements(bool neocp);

 private:
  const REPOSITORY_RECORD* FindByName(const std::string& name) const;
  void Changed();
  void Write();

  ObjectRepositoriesHost& m_host;
  ObjectRepositoriesView& m_view;
  std::vector<REPOSITORY_RECORD> m_list;
  int m_mode = 0;
  std::vector<REPOSITORY_RECORD> m_selection;
  std::string m_chosenFile;
  std::function<void()> m_onChanged;
};
