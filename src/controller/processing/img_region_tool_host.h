// AppCoreImgRegionToolHost: the controller's side of the viewer's region tools — the loaded
// images, the image list's selection and the image viewer's frame, region and undo buffer.
#pragma once

#include "processing/img_region_tool_host.h"

class AppCoreImgRegionToolHost : public ImgRegionToolHost {
 public:
  bool HasViewer() override;
  int GetImageCount() override;
  CImgData* GetImage(int index) override;
  bool IsImageSelected(int index) override;
  int GetShownImageIndex() override;
  void GetDrawnRegion(double* x1, double* y1, double* x2, double* y2) override;
  void SaveUndo(int index) override;
  void ClearRedo() override;
  bool Undo() override;
  bool Redo() override;
  void FinishChange() override;
};
