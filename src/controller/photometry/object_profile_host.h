// AppCoreObjectProfileHost: the object profile window's way to the reference image, the active
// observatory, the live aperture record and the image viewer.
#pragma once

#include "photometry/object_profile_host.h"

class AppCoreObjectProfileHost : public ObjectProfileHost {
 public:
  bool HasReferenceImage() override;
  bool GetReferencePixelScale(double* arcsecPerPixel) override;
  double GetCameraGain() override;
  APERTURE_SETTINGS GetApertureSettings() override;
  void RequestMeasurement() override;
};
