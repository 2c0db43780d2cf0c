// What the debayer window's logic asks of its window and of the program. Main thread only.
#pragma once

#include <string>
#include <vector>

// The state of the window's controls: the three pop-up menus with their selected entries and the
// make-unique check box.
struct DEBAYER_CONTROLS {
  std::vector<std::string> patterns;
  std::vector<std::string> outputs;
  std::vector<std::string> modes;
  int pattern = 0;
  int output = 0;
  int mode = 0;
  bool unique = false;
};

class DebayerView {
 public:
  virtual ~DebayerView() = default;
  virtual void ShowControls(const DEBAYER_CONTROLS& controls) = 0;
  virtual void CloseWindow() = 0;
  // The number of files in the image list.
  virtual int GetImageListCount() const = 0;
  // Starts the debayer run over the image list.
  virtual void StartDebayerRun() = 0;
};
