// What the standard fields window needs from the program.
#pragma once

struct WCS_SOLUTION;

class StandardFieldsHost {
 public:
  virtual ~StandardFieldsHost() = default;
  // The plate solution and size of the controller's first image; false without an image or
  // without a plate solution.
  virtual bool GetFirstImageSolution(WCS_SOLUTION* wcs, int* width, int* height) = 0;
  // The open image viewer redraws (it draws the located standard stars); nothing without one.
  virtual void RefreshImageViewer() = 0;
  // Opens the standard stars window anew.
  virtual void ShowWndStandardStars() = 0;
};
