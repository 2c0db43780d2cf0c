// What the comet photometry asks of the program: the image viewer's picture, centre, drawn region,
// ruler markers and object data; the first image, the star catalogue and the measurement context;
// the windows it opens.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "comets/comet_image_pair.h"
#include "photometry/create_observation.h"

class CImgData;
class GrowthCurveSink;
class StarCatalog;

// What the viewer shows at the moment of a capture.
struct CometViewerCapture {
  std::vector<uint16_t> pixels;  // width x height, row-major
  int width = 0, height = 0;
  double exposure = 0;  // total of the shown frame range, s
  double midTime = 0;   // Unix seconds
  int imageCount = 1;   // selected images in the shown range
  int frameIndex = -1, otherFrameIndex = -1;  // the viewer's current and other frame indexes
};

// The object-data block of the viewer's observation overlay.
struct CometObjectData {
  double altitude = 0;  // degrees
  double deltaAU = 0;
  double rAU = 0;
  bool applied = false;  // the user applied object data
};

class CometPhotometryHost {
 public:
  virtual ~CometPhotometryHost() = default;

  // Viewer. Each call does nothing (false) while no image viewer is open.
  virtual bool HasViewer() = 0;
  virtual bool CaptureViewer(CometViewerCapture* capture) = 0;
  // Shows pixels of the captured size as the viewer's outside image.
  virtual void ShowPixelsInViewer(const uint16_t* pixels, int width, int height) = 0;
  virtual bool GetViewerCenterRADec(double* ra, double* dec) = 0;
  virtual void GotoRADec(double ra, double dec) = 0;
  virtual bool GetObjectData(CometObjectData* data) = 0;
  // The region drawn with Shift held down, in image pixels.
  virtual bool GetDrawnRegion(DrawnRegion* region) = 0;
  // Starts the ruler: the user clicks marker 1 (nucleus) and marker 2 (tail end).
  virtual bool StartRuler() = 0;
  // The image positions of marker 1 and marker 2.
  virtual bool GetMarkers(double* x1, double* y1, double* x2, double* y2) = 0;
  // Clears both markers when the marker window is open.
  virtual void ClearMarkers() = 0;
  // Redraws the viewer, whose overlay draws the comet apertures.
  virtual bool RefreshViewer() = 0;
  virtual void ShowApertureSettings() = 0;
  virtual void SelectComparisonStars() = 0;

  // Windows of the results and settings.
  virtual void ShowICQSettings() = 0;
  // Opens the results-file window and the growth-curve plot, each replacing an open one.
  virtual void ShowResultsWindows() = 0;
  // The results-file window reloads the file; the plot redraws. Nothing while they are closed.
  virtual void RefreshFocasResults() = 0;
  virtual void RedrawGrowthCurvePlot() = 0;
  // Where a run hands its growth-curve points (called on the run's thread); null: nowhere.
  virtual std::shared_ptr<GrowthCurveSink> GetGrowthCurveSink() = 0;

  // Measurement context.
  // A loaded image by index (0 the first, whose plate solution and scale the measurement uses);
  // null when there is none.
  virtual CImgData* GetImage(int index) = 0;
  virtual const StarCatalog* GetStarCatalog() = 0;
  // Reference image, catalogue, aperture record, observatory profile and sky settings.
  virtual bool GetObservationContext(OBSERVATION_CONTEXT* context) = 0;
  // A copy of the active comparison-star list (empty when there is none).
  virtual CompStarList CopyActiveCompStars() = 0;
};
