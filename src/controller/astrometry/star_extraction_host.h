// AppCoreStarExtractionHost: the star-extraction window's host over the controller: the loaded
// images and the open image viewer.
#pragma once

#include "astrometry/star_extraction_host.h"

class AppCoreStarExtractionHost : public StarExtractionHost {
 public:
  CImgData* GetImage(int index) override;
  bool GetViewerFrame(int* frame) override;
  void RefreshViewer() override;
  void CenterViewerOnXY(int x, int y) override;
};
