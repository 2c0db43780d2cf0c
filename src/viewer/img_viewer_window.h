// What the image viewer's logic asks of its window and navigator; the Qt window implements it.
// Main thread.
#pragma once

#include <string>

struct NAVIGATOR_STACK_CONTROLS;

class ImgViewerWindow {
 public:
  virtual ~ImgViewerWindow() = default;
  // Renders the picture again and shows it.
  virtual void RefreshDisplay() = 0;
  // Sets the pan sliders (y as height - 1 - centre y) without their action.
  virtual void UpdatePanControls(int x, int y) = 0;
  // The cursor read-out text of the view centre.
  virtual void SetCrosshairInfo(const std::string& text) = 0;
  // The zoom, contrast or intensity changed outside the controls that show them.
  virtual void UpdateZoomFactor() = 0;
  // The image navigator's stack controls.
  virtual void UpdateNavigatorStackControls(const NAVIGATOR_STACK_CONTROLS& controls) = 0;
  // The check marks of the display switches.
  virtual void UpdateMenuCheckboxes() = 0;
  // Opens (show true) or closes one of the viewer's companion windows by its catalogue name.
  virtual void showCompanion(const std::string& name, bool show) = 0;
};
