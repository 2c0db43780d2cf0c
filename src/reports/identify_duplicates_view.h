// IdentifyDuplicatesView: what the duplicate finder tells its window — the rows changed.
#pragma once

class IdentifyDuplicatesView {
 public:
  virtual ~IdentifyDuplicatesView() = default;
  // The rows (CIdentifyDuplicatesDlg::GetRows) were rebuilt or thinned.
  virtual void ReloadDuplicatesTable() = 0;
};
