// What the generate-transforms window needs from the program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "transforms/std_measurement.h"

class CImgData;
class CStandardFieldsDlg;

class GenerateTransformsHost {
 public:
  virtual ~GenerateTransformsHost() = default;
  // The open standard fields window's logic, or null.
  virtual CStandardFieldsDlg* GetDlgStandardFields() = 0;
  virtual int GetImageCount() = 0;
  virtual CImgData* GetImage(int index) = 0;
  // The filter text of every row of the image list, in row order.
  virtual std::vector<std::string> GetImageFilterTexts() = 0;
  // The image list selects every image whose filter text equals text exactly.
  virtual void SelectImagesByFilterText(const std::string& text) = 0;
  // The image list selects that one image.
  virtual void SelectImage(int index) = 0;
  // The aperture, sky and observatory settings of a measurement and the star catalogue; the
  // geometry of the context is left to the caller.
  virtual StdMeasureContext GetMeasureSettings() = 0;
  // The open image viewer: whether there is one, its crosshair's sky position, the pixels it shows
  // with their observation time and frame index, and going to a sky position.
  virtual bool HasImageViewer() = 0;
  virtual bool GetViewerCenterRADec(double* ra, double* dec) = 0;
  virtual const uint16_t* GetViewerPixels(double* date, int* frameIndex) = 0;
  virtual void ViewerGotoRADec(double ra, double dec) = 0;
  // Opens the standard pairs window anew.
  virtual void ShowWndStdMagPairs() = 0;
};
