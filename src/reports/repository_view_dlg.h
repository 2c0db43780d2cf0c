// CRepositoryViewDlg, the logic of the repository view: one item per object file of a repository
// with its number of observations, arc and first and last dates, the table's texts, and the file
// chosen in file-choosing mode. "View" and "View Orbit" go to the existing-observations window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/wnd.h"

struct REPO_VIEW_ITEM {
  char path[4096];
  int32_t numObs;
  double arc;         // days
  int64_t timeFirst;  // seconds since 1970, UTC
  int64_t timeLast;
  int32_t yearFirst, monthFirst, dayFirst;
  int32_t yearLast, monthLast, dayLast;
  int32_t row;
};

// One row's texts.
struct MyRepoItem {
  int Item = 0;
  std::string Filename;
  int NumObs = 0;
  std::string Arc, DateFirst, DateLast;
};

// What "View" and "View Orbit" ask of the program.
class RepositoryViewHost {
 public:
  virtual ~RepositoryViewHost() = default;
  // Opens the existing-observations window, clears it and appends the file's text (an unreadable
  // file leaves it cleared); with `fitOrbit` it then fits an orbit to what it shows.
  virtual void ShowInExistingObservations(const std::string& path, bool fitOrbit) = 0;
};

// The item of one file, read through the observation-file reader (0 observations when unreadable).
REPO_VIEW_ITEM MakeRepoViewItem(const std::string& path);
// The row texts of an item: "---" for arc and dates when the arc is exactly 0.
MyRepoItem MakeRepoItemRow(const REPO_VIEW_ITEM& item);

class CRepositoryViewDlg : public CWnd {
 public:
  explicit CRepositoryViewDlg(RepositoryViewHost& host) : m_host(host) {}
  void HandleMessage(int, int64_t, int64_t) override {}

  // Called after Open, so the window can rebuild its table and apply the mode.
  void SetOnOpened(std::function<void()> onOpened) { m_onOpened = std::move(onOpened); }
  // Mode 1: choosing a file; 0: browsing. Lists the folder's object files at once.
  void Open(int mode, const std::string& folder);
  int GetMode() const { return m_mode; }
  const std::string& GetFolder() const { return m_folder; }
  const std::vector<REPO_VIEW_ITEM>& GetItems() const { return m_items; }
  std::vector<MyRepoItem> BuildRows() const;
  const char* WindowTitle() const { return m_mode == 1 ? "Select File" : "Items in Repository"; }
  const char* SelectTitle() const { return m_mode == 1 ? "Select" : "Return"; }

  // Select/Return with the selected row's file name ("" when none).
  void SetChosenFile(const std::string& path) { m_chosenFile = path.substr(0, 4095); }
  const std::string& GetChosenFile() const { return m_chosenFile; }
  // "View" (and "View Orbit") on a row; nothing for a row outside the items.
  void View(int row, bool fitOrbit);

 private:
  RepositoryViewHost& m_host;
  int m_mode = 1;
  std::string m_folder;
  std::string m_chosenFile;
  std::vector<REPO_VIEW_ITEM> m_items;
  std::function<void()> m_onOpened;
};
