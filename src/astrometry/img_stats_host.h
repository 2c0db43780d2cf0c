// What the image statistics tool asks of the rest of the program: the star catalogue, the scene
// its workers measure on (the image the viewer shows, captured when a collection starts), the
// report that receives the rows and the windows it opens and closes. The controller implements
// it; tests give their own. Main thread unless said otherwise.
#pragma once

#include <functional>
#include <memory>

#include "image/wcs_solution.h"

class CWnd;
class StarCatalog;

// One measurement of an object near an image position.
struct IMG_STATS_MEASUREMENT {
  double x = 0, y = 0;      // centroid, pixel-centre convention (pixel i spans [i, i + 1))
  double ra = 0, dec = 0;   // degrees
  double mag = 0;
  double fwhm = 0;
  double netFlux = 0;       // aperture net flux (ADU)
  double snr = 0;           // aperture signal-to-noise ratio
  double peakLevel = 0;     // aperture normalised peak level
  double secondSnr = 0;     // aperture signal-to-noise ratio without the peak pixel
};

// The image the workers measure on. Everything in it stays valid and unchanged while the
// collection runs; `measure` is called from several worker threads at once, each with its own
// catalogue copy.
struct IMG_STATS_SCENE {
  WCS_SOLUTION wcs{};     // image 0's plate solution (pixels counted from 1 at the first centre)
  int width = 0, height = 0;  // image 0
  double gain = 1;        // the active observatory's camera gain (electrons per ADU)
  // Band code of the catalogue magnitudes when the viewer shows a plain frame; -1: the stars'
  // working magnitude.
  int magnitudeBand = -1;
  // Measures the object near (x, y) (pixel-centre convention); false when the measurement failed.
  std::function<bool(const StarCatalog& catalog, double x, double y, IMG_STATS_MEASUREMENT* out)> measure;
};

class ImgStatsHost {
 public:
  virtual ~ImgStatsHost() = default;

  // The application's star catalogue, or null.
  virtual StarCatalog* GetStarCatalog() = 0;
  virtual int GetProcessorCount() = 0;
  // The scene of the image the viewer shows now; null without a viewer, image 0 with a plate
  // solution, or shown pixels.
  virtual std::shared_ptr<const IMG_STATS_SCENE> CaptureScene() = 0;
  // Opens the image statistics report afresh and hidden, and closes the residual graph window.
  virtual void PrepareReport() = 0;
  // The report's logic object, which receives the rows; null when its window is not open.
  virtual CWnd* GetReportReceiver() = 0;
};
