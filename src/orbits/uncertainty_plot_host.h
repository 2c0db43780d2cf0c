// What the uncertainty plot asks of the program: the loaded images and their time rule, the
// element store, and the image viewer it draws in. The controller implements it; tests give their
// own.
#pragma once

#include "core/mid_exposure.h"

class CImgData;
class MPCORB;

class UncertaintyPlotHost {
 public:
  virtual ~UncertaintyPlotHost() = default;
  virtual int GetImageCount() = 0;
  // The loaded image at index; null outside the set.
  virtual const CImgData* GetImage(int index) = 0;
  // The active observatory profile's rule for mid-exposure times.
  virtual MID_EXPOSURE_RULE GetTimeRule() = 0;
  // The element store; null without one.
  virtual MPCORB* GetElementStore() = 0;
  // Redraws the image viewer; nothing when it is closed.
  virtual void RedrawViewer() = 0;
  // Centres the image viewer on the pixel; nothing when it is closed.
  virtual void CenterViewerOn(int x, int y) = 0;
};
