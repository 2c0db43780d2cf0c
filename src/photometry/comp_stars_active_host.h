// What the active comparison-star list asks of the program.
#pragma once

#include <string>

class CCompStarsActiveDlg;
class CImgData;
class StarCatalog;

class CompStarsActiveHost {
 public:
  virtual ~CompStarsActiveHost() = default;
  // The loaded star catalogue, or null.
  virtual StarCatalog* GetStarCatalog() = 0;
  // The first image of the set (its pixel scale and plate solution), or null.
  virtual const CImgData* GetFirstImage() = 0;
  // The list of the open comparison-star window, or null while it is closed.
  virtual CCompStarsActiveDlg* GetDlgCompStarsActive() = 0;
  // Opens the comparison-star window (show true) or closes it.
  virtual void ShowCompStarsActive(bool show) = 0;
  // The chart identifier entered in the AAVSO chart window; false while that window is closed.
  virtual bool GetAAVSOChartId(std::string* chartId) = 0;
  // Redraws the catalogue stars of the open image viewer, so that it shows the list's marks.
  virtual void RefreshViewerStars() = 0;
};
