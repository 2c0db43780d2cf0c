// The sets table of the photometry window as the sets controller drives it.
#pragma once

#include <optional>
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
  // Open and save panels for one file type; no value when the user cancelled.
  virtual std::optional<std::string> ChooseOpenFile(const std::string& extension, const std::string& title) = 0;
  virtual std::optional<std::string> ChooseSaveFile(const std::string& extension, const std::string& title) = 0;
  // Opens the text file in the platform's text editor.
  virtual void OpenInTextEditor(const std::string& path) = 0;
};
