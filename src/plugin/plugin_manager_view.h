// What the plug-in manager's logic asks of its window: the text view, the table, the manifest
// chooser and the file browser.
#pragma once

#include <optional>
#include <string>

class PluginManagerView {
 public:
  virtual ~PluginManagerView() = default;
  // The text view shows exactly this text.
  virtual void SetOutputText(const std::string& text) = 0;
  // The table shows the logic's items again.
  virtual void ReloadTable() = 0;
  // The open panel for a plug-in's "manifest.txt"; no value when cancelled.
  virtual std::optional<std::string> ChooseManifestFile() = 0;
  // Shows the folder in the desktop's file browser.
  virtual void OpenFolder(const std::string& folder) = 0;
};
