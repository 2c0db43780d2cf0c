// ViewPOSSHost: what the sky-survey overlay window asks of the controller.
#pragma once

class CImgData;

class ViewPOSSHost {
 public:
  virtual ~ViewPOSSHost() = default;
  // The first loaded image, on which cut-outs are registered; null when none is loaded.
  virtual CImgData* GetReferenceImage() = 0;
  // Redraws the image viewer when it is open, so that it shows the changed overlay.
  virtual void RefreshImgViewer() = 0;
};
