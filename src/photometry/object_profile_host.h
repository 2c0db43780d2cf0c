// What the object profile window needs of the program: the reference image's facts, the camera
// gain, the live aperture record and a new measurement from the image viewer.
#pragma once

#include "image/aperture_settings.h"

class ObjectProfileHost {
 public:
  virtual ~ObjectProfileHost() = default;
  // Whether image 0 is loaded; with a plate solution, its pixel scale (arcseconds per pixel).
  virtual bool HasReferenceImage() = 0;
  virtual bool GetReferencePixelScale(double* arcsecPerPixel) = 0;
  // The camera gain of the active observatory profile (e- per ADU).
  virtual double GetCameraGain() = 0;
  virtual APERTURE_SETTINGS GetApertureSettings() = 0;
  // With an image viewer open, it measures at its cursor and hands the result to SetProfile;
  // without one nothing happens.
  virtual void RequestMeasurement() = 0;
};

// What the logic tells its window.
class ObjectProfileView {
 public:
  virtual ~ObjectProfileView() = default;
  // The table's rows changed: reload is true the first time (the table is loaded), afterwards the
  // cells are rewritten in place.
  virtual void ProfileRowsChanged(bool reload) = 0;
  virtual void RedrawProfile() = 0;
};
