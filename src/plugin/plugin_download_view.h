// What the plug-in download window's logic asks of its window: the text view and the table.
#pragma once

#include <string>

class PluginDownloadView {
 public:
  virtual ~PluginDownloadView() = default;
  // The text view shows exactly this text.
  virtual void SetOutputText(const std::string& text) = 0;
  // The table shows the logic's items again.
  virtual void ReloadTable() = 0;
};
