// What the variable-star windows ask of the program.
#pragma once

class CImgData;

class VariableStarsHost {
 public:
  virtual ~VariableStarsHost() = default;
  // The first loaded image, or null.
  virtual const CImgData* GetFirstImage() = 0;
  // The image viewer redraws; nothing without a viewer.
  virtual void RefreshImgViewer() = 0;
  // Centres the open image viewer on the pixel (plate-solution pixels, counted from 1 at the
  // first pixel's centre); nothing without a viewer.
  virtual void CenterViewerOn(double x, double y) = 0;
  // The open image viewer shows the star information at the pixel (plate-solution pixels);
  // nothing without a viewer.
  virtual void ShowStarInfoAtPixel(double x, double y) = 0;
  // Opens (true) or closes the variable-star settings window.
  virtual void ShowWndSettingsVariableStars(bool show) = 0;
};
