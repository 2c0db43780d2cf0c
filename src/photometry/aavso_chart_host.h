// What the AAVSO chart window asks of the program.
#pragma once

#include <string>

class CImgData;
class StarCatalog;

class AAVSOChartHost {
 public:
  virtual ~AAVSOChartHost() = default;
  // The host of the variable star plotter (a setting, optionally with ":port").
  virtual std::string GetChartHost() = 0;
  // The first loaded image, or null; the loaded star catalogue, or null.
  virtual const CImgData* GetFirstImage() = 0;
  virtual StarCatalog* GetStarCatalog() = 0;
  // Whether the image viewer is open; centring it; reloading its catalogue stars.
  virtual bool IsImgViewerOpen() = 0;
  virtual void GotoRADec(double ra, double dec) = 0;
  virtual void RefreshViewerStars() = 0;
};
