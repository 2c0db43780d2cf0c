// The sets table of the photometry window as the sets controller drives it.
#pragma once

#include <string>
#include <vector>

struct PHOTOMETRY_SET;

class PhotometrySetsView {
 public:
  virtual ~PhotometrySetsView() = default;
  // The rows were rebuilt, one per set in list order: reload the table.
  virtual void RowsReloaded(const std::vector<PHOTOMETRY_SET*>& rows) = 0;
  // The selected rows in ascending order.
  virtual std::vector<int> SelectedRows() = 0;
  // Selects exactly these rows (ascending).
  virtual void SelectRows(const std::vector<int>& rows) = 0;
  // The "MagOff" cell of a row shows the text.
  virtual void SetMagOffsetCell(int row, const std::string& text) = 0;
};
