// What the update check writes to: the log view of its window. Called on the main thread only.
#pragma once

#include <string>

class CheckUpdatesView {
 public:
  virtual ~CheckUpdatesView() = default;
  // Appends the text unchanged.
  virtual void AddText(const std::string& text) = 0;
  virtual void ScrollToBottom() = 0;
};
