// The measurements window as its logic drives it.
#pragma once

#include <optional>
#include <string>
#include <vector>

class PhotoMeasurementsView {
 public:
  virtual ~PhotoMeasurementsView() = default;
  // The table shows these rows of cell texts (in column order).
  virtual void RowsReloaded(const std::vector<std::vector<std::string>>& rows) = 0;
  // The selected rows, ascending.
  virtual std::vector<int> SelectedRows() = 0;
  // Selects exactly that row and scrolls it into view; ClearSelection deselects every row.
  virtual void SelectRow(int row) = 0;
  virtual void ClearSelection() = 0;
  // (Re)arms the one-shot timer of the deferred selection; its firing calls OnDeferredSelection.
  virtual void ArmDeferredSelection(int milliseconds) = 0;
  // The save panel of one file type; no value when cancelled.
  virtual std::optional<std::string> ChooseSaveFile(const std::string& extension, const std::string& title) = 0;
  virtual void OpenInTextEditor(const std::string& path) = 0;
};
