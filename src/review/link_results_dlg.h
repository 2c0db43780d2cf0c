// CLinkResultsDlg, the logic of the link results window: the observation linker's results sorted
// by their maximum residual and listed up to a number of links per object, optionally only those
// whose orbit's perihelion distance reaches a limit; the merged observations of a pair viewed,
// saved into a repository or handed to the observation list; and the CSV export of a command-line
// linker run. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "reports/obs_file_line.h"
#include "review/link_result.h"
#include "review/link_results_host.h"
#include "review/settings_link_results.h"

constexpr const char* kMergedObsFileName = "merged_obs.txt";

// Writes the observations of A's file, then those of B's, as MPC 80-column lines into `outPath`,
// every designation replaced by the common one: the 12-column designation field of A's first
// observation, else of B's, else "00001" and seven blanks. False (with the reason) when a file
// cannot be read or the output cannot be written; A's lines are then not followed by B's.
bool WriteMergedObs(const std::string& pathA, const std::string& pathB, const std::string& outPath,
                    std::string* error);

// One row of the table.
struct LINK_RESULT_ROW {
  LINK_RESULT* result = nullptr;  // owned by the window's result list
  int item = 0;                   // row index; the table shows item + 1
};

// What the logic tells its window.
class LinkResultsView {
 public:
  virtual ~LinkResultsView() = default;
  virtual void ReloadTable() = 0;
  // The selected rows, ascending.
  virtual std::vector<int> SelectedRows() = 0;
  // Shows the settings in the pop-up, the check box and the text field.
  virtual void ShowSettings(const SETTINGS_LINK_RESULTS& settings) = 0;
};

class CLinkResultsDlg : public CWnd {
 public:
  // The host (not owned) must outlive the window.
  explicit CLinkResultsDlg(LinkResultsHost* host);
  ~CLinkResultsDlg() override;
  void HandleMessage(int, int64_t, int64_t) override {}

  void SetView(LinkResultsView* view) { m_pView = view; }
  // Reads the settings and shows them; the table stays empty until the linker refreshes it.
  void InitControls();

  // The result list the linker empties and refills; it calls RefreshTable afterwards.
  std::vector<std::unique_ptr<LINK_RESULT>>& Results() { return m_results; }
  // Sorts the list by max (smallest first) and lists the results of rank up to the links per
  // object, with the exclude switch only those whose q is not below the filter (NaN passes).
  void RefreshTable();
  const std::vector<LINK_RESULT_ROW>& GetRows() const { return m_rows; }
  // Whether `owner` is one of the listed results (the owner of collected observations).
  LINK_RESULT* FindResult(const void* owner) const;

  const SETTINGS_LINK_RESULTS& GetSettings() const { return m_settings; }
  // Pop-up item index 0..4: links per object index + 1.
  void SetLinksPerObjectItem(int index);
  void ToggleExcludeQ();
  // An edit of the q field: a text that reads as a number becomes the filter (saved, refreshed);
  // false, changing nothing, for any other text.
  bool SetQFilterText(const std::string& text);
  // The Refresh button: as an edit, with a message when the text is not a number.
  void OnRefreshButton(const std::string& text);

  // The merged observations of every result of rank up to the links per object, each line owned
  // by `out` and referring to its result; pairs that cannot be merged are logged and left out.
  void CollectCombinedObservations(ObsFileLineList* out);
  // A command-line linker run with an output file: every result in list order as
  // "n,"A","B",median,max" lines (names cut before " (", quotes doubled), then the process ends
  // with status 0; a file that cannot be opened is logged and ends it with status 1. Nothing for
  // an empty path.
  void ExportForCommandLine(const std::string& outputPath);

  // Context menu over the selected rows.
  void ViewObject(bool objectA);
  void ViewCombinedObservations();
  void SaveCombinedToRepository();
  void DeleteSelected();

  // The merged file of a pair in the application-data folder; false with a message when the merge
  // failed.
  bool MergePair(const LINK_RESULT& result, std::string* mergedPath);

 private:
  std::vector<int> Selection() const;
  void SaveAndRefresh();

  LinkResultsHost* m_pHost;  // not owned
  SETTINGS_LINK_RESULTS m_settings{};
  std::vector<std::unique_ptr<LINK_RESULT>> m_results;
  std::vector<LINK_RESULT_ROW> m_rows;
  LinkResultsView* m_pView = nullptr;  // not owned
};
