// AppCoreGenerateTransformsHost: the generate-transforms window's host over the controller.
#pragma once

#include "transforms/generate_transforms_host.h"

// Declares what the generate-transforms window may ask of the controller, the image list and the
// viewer. It adds no data members, so answers follow the windows open at the time of the call.
class AppCoreGenerateTransformsHost : public GenerateTransformsHost {
 public:
  CStandardFieldsDlg* GetDlgStandardFields() override;
  int GetImageCount() override;
  CImgData* GetImage(int index) override;
  std::vector<std::string> GetImageFilterTexts() override;
  void SelectImagesByFilterText(const std::string& text) override;
  void SelectImage(int index) override;
  StdMeasureContext GetMeasureSettings() override;
  bool HasImageViewer() override;
  bool GetViewerCenterRADec(double* ra, double* dec) override;
  // The pixels are borrowed, not handed over for release, and the two outputs are meaningful only
  // when the result is not null.
  const uint16_t* GetViewerPixels(double* date, int* frameIndex) override;
  void ViewerGotoRADec(double ra, double dec) override;
  void ShowWndStdMagPairs() override;
};
