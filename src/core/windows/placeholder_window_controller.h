// The controller of a catalogue window that this build does not have yet: a plain window with the
// window's title and the line "Not available in this build".
#pragma once

#include <string>

#include "core/windows/my_window_controller.h"

constexpr const char* kNotAvailableText = "Not available in this build";

class PlaceholderWindowController : public MyWindowController {
  Q_OBJECT

 public:
  explicit PlaceholderWindowController(std::string windowNibName);

 protected:
  void windowDidLoad() override;
};
