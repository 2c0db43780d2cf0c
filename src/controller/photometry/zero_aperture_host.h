// AppCoreZeroApertureHost: the zero-aperture run's way to the controller's aperture record and
// override and to the image viewer.
#pragma once

#include "photometry/zero_aperture_host.h"

class AppCoreZeroApertureHost : public ZeroApertureHost {
 public:
  bool HasImgViewer() override;
  APERTURE_SETTINGS GetApertureSettings() override;
  void SetApertureSettings(const APERTURE_SETTINGS& settings) override;
  double GetApertureRadiusOverride() override;
  void SetApertureRadiusOverride(double radius) override;
  void CreateObservationAtViewerCenter() override;
};
