// What the star-extraction window asks of the rest of the program: the loaded images and the
// image viewer it works for. The controller implements it; tests give their own. Main thread.
#pragma once

class CImgData;

class StarExtractionHost {
 public:
  virtual ~StarExtractionHost() = default;

  // The loaded image at index; null outside the set.
  virtual CImgData* GetImage(int index) = 0;
  // The start frame the open image viewer shows; false when no viewer is open.
  virtual bool GetViewerFrame(int* frame) = 0;
  // Redraws the open image viewer; nothing without one.
  virtual void RefreshViewer() = 0;
  // Centres the open image viewer on image pixel (x, y); nothing without one.
  virtual void CenterViewerOnXY(int x, int y) = 0;
};
