// What the zero-aperture run needs of the program: the live aperture record, the aperture-radius
// override of measurements, and an observation at the image viewer's current position.
#pragma once

#include "image/aperture_settings.h"

class ZeroApertureHost {
 public:
  virtual ~ZeroApertureHost() = default;
  virtual bool HasImgViewer() = 0;
  virtual APERTURE_SETTINGS GetApertureSettings() = 0;
  virtual void SetApertureSettings(const APERTURE_SETTINGS& settings) = 0;
  // Radius in pixels; -1 when no override is in force.
  virtual double GetApertureRadiusOverride() = 0;
  virtual void SetApertureRadiusOverride(double radius) = 0;
  // The image viewer measures at its current position and adds the observation.
  virtual void CreateObservationAtViewerCenter() = 0;
};
