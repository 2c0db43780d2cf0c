// EvalImagesGraphHost: what the image-evaluation graph asks of the controller (the report whose
// records its CSV export writes) and EvalImagesGraphWindow, what it asks of its own window (menu
// ticks, the save panel and opening a file with the desktop's application).
#pragma once

#include <optional>
#include <string>

class CEvalImagesReportDlg;

class EvalImagesGraphHost {
 public:
  virtual ~EvalImagesGraphHost() = default;
  // The report window's logic; null while it is not open.
  virtual CEvalImagesReportDlg* GetReportDlg() = 0;
};

class EvalImagesGraphWindow {
 public:
  virtual ~EvalImagesGraphWindow() = default;
  // Ticks exactly the menu entries that the settings hold.
  virtual void UpdateMenuCheckboxes() = 0;
  // A save panel for CSV files; no value when cancelled.
  virtual std::optional<std::string> ChooseCsvSavePath() = 0;
  // Opens the file with the desktop's application for its type.
  virtual void OpenWithDesktopApplication(const std::string& path) = 0;
};
