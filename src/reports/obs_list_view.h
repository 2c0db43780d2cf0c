// ObsListView: what the observation list tells its window — the rows changed.
#pragma once

class ObsListView {
 public:
  virtual ~ObsListView() = default;
  // The rows (CObsListADESDlg::GetRows) were rebuilt or emptied.
  virtual void ReloadObsTable() = 0;
};
