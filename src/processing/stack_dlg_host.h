// StackDlgHost: what the stack window asks of the controller: the first loaded image and the image
// viewer's stack along a motion. The controller implements it.
#pragma once

class CImgData;

class StackDlgHost {
 public:
  virtual ~StackDlgHost() = default;

  // The first loaded image; null when none is loaded.
  virtual CImgData* GetFirstImage() = 0;
  // Asks an open image viewer to stack the whole set along the motion from the initial rates to
  // the final ones (seconds per pixel), resetting its overlay; nothing without a viewer.
  virtual void CreateStack(double rateX0, double rateY0, double rateX1, double rateY1) = 0;
};
