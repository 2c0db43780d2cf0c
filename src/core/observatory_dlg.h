// The logic behind the observatory settings window: the profile list it edits, its table rows,
// making a profile active, removing, reordering (saved once shortly after a run of moves) and the
// add or edit pass through the site and details sheets.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/observatory_list.h"
#include "platform/main_thread.h"

// One row of the settings window's table.
struct LIST_ITEM_OBSERVATORY {
  OBSERVATORY_INFO* profile = nullptr;  // not owned
  int id = 0;
  std::string code;
  std::string label;
  std::string telescope;
  std::string timeReference;
  std::string timeOffset;  // "%.2f" of the offset when it is applied, else "none"
};

// Runs the two sheets of an add or edit pass on a working record; each returns 1 when the sheet
// was finished (the record then holds its values) and 0 when it was cancelled.
class ObservatorySheetRunner {
 public:
  virtual ~ObservatorySheetRunner() = default;
  virtual int RunSiteSheet(OBSERVATORY_INFO& record) = 0;
  virtual int RunDetailsSheet(OBSERVATORY_INFO& record) = 0;
};

class CObservatoryDlg {
 public:
  // Seconds between the last move of a run and the save of the reordered list.
  static constexpr double kReorderSaveDelay = 0.1;

  CObservatoryDlg() = default;
  // A reorder still waiting for its save is saved now, so closing the window loses no move.
  ~CObservatoryDlg();
  CObservatoryDlg(const CObservatoryDlg&) = delete;
  CObservatoryDlg& operator=(const CObservatoryDlg&) = delete;

  // LoadObservatoryList and SaveObservatoryList on the held list.
  bool Load();
  bool Save() const;
  SETTINGS_OBSERVATORY& GetSettings() { return m_settings; }

  // The table rows in list order; every profile's row_index is set to its row.
  std::vector<LIST_ITEM_OBSERVATORY> BuildRows();
  // The active label without the override, "none" without an active profile.
  std::string ActiveLabel();
  bool IsActiveRow(const LIST_ITEM_OBSERVATORY& row) const;

  // The profile of the first selected row becomes active, the list is saved and the change
  // announced. With no selection: "No items selected." and false.
  bool MakeActive(const std::vector<int>& selectedRows);
  // Deletes the profiles of the selected rows (the active one passing to the nearest profile before
  // the last deleted one, else the first, else none), saves and announces, even with no selection.
  void Remove(const std::vector<int>& selectedRows);
  // Moves the profiles of the selected rows one place (wrapping at the ends) and returns their new
  // rows, ascending; the save follows kReorderSaveDelay later, once for a run of moves. With no
  // selection: "No items selected." and an empty result.
  std::vector<int> MoveSelected(const std::vector<int>& selectedRows, bool up);
  bool IsSavePending() const { return m_saveTimer.IsActive(); }

  // The profile shown in that row; null for a row that does not exist.
  OBSERVATORY_INFO* ProfileOfRow(int row);
  // The add pass (edited null) or the edit of that profile: the site sheet starts from the details
  // of the last finished pass, or the defaults, and when editing from the profile; a finished
  // details sheet adds a new profile (not made active) or replaces the edited one, and the list is
  // saved and the change announced. True when the list changed.
  bool RunProfilePass(ObservatorySheetRunner& sheets, OBSERVATORY_INFO* edited);

 private:
  // Marks the profiles of the rows; false when none of them exists.
  bool MarkRows(const std::vector<int>& rows);

  SETTINGS_OBSERVATORY m_settings;
  std::optional<OBSERVATORY_INFO> m_lastDetails;
  platform::Timer m_saveTimer;
};
