// What the active comparison-star list asks of the program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CCompStarsActiveDlg;
class CImgData;
class StarCatalog;
struct OBSERVATION_CONTEXT;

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
  // The loaded images in image-list order; empty without images.
  virtual std::vector<const CImgData*> GetImages() = 0;
  virtual int GetProcessorCount() = 0;
  // What a measurement reads of the program now, image 0 as reference; false when unavailable.
  virtual bool GetObservationContext(OBSERVATION_CONTEXT* context) = 0;
  // The plane of the local astrometric fit: image 0's median stack, or null for image 0's pixels.
  // Main thread.
  virtual const uint16_t* GetReferenceMedianStack() = 0;
  // The aperture radius of the application, pixels.
  virtual double GetApertureRadius() = 0;
  // Whether the image viewer is open, and centring it on a position.
  virtual bool IsImgViewerOpen() = 0;
  virtual void GotoRADec(double ra, double dec) = 0;
  // Redraws the catalogue stars of the open image viewer, so that it shows the list's marks.
  virtual void RefreshViewerStars() = 0;
};
