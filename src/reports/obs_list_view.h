// ObsListView: what the observation list tells its window — the rows changed.
#pragma once

#include <optional>
#include <string>
#include <vector>

class ObsListView {
 public:
  virtual ~ObsListView() = default;
  // The rows (CObsListADESDlg::GetRows) were rebuilt or emptied.
  virtual void ReloadObsTable() = 0;
  // The list chose these rows (in table order) to be selected.
  virtual void SelectObsRows(const std::vector<int>& /*rows*/) {}
  // The save panel of File > "Save observations to .obs file"; no value when cancelled.
  virtual std::optional<std::string> ChooseObsSavePath() { return std::nullopt; }
};
