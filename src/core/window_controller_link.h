// What window logic asks of its window controller; the Qt window controllers implement it.
#pragma once

#include "core/window_logic_ref.h"

class WindowControllerLink {
 public:
  virtual ~WindowControllerLink() = default;
  // Brings the window to the front as the key window (nothing while running without windows).
  virtual void OrderFront() = 0;
  // Hides the window.
  virtual void OrderOut() = 0;
  // Asks the window registry to close and release this window.
  virtual void RequestClose() = 0;
  // The window's logic object; empty for a window without one (or after its window closed).
  virtual WindowLogicRef Logic() const { return {}; }
};
