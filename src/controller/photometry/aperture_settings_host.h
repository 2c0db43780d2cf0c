// AppCoreApertureSettingsHost: the aperture settings window's way to the controller's live
// aperture record and to the image viewer.
#pragma once

#include "photometry/aperture_settings_host.h"

class AppCoreApertureSettingsHost : public ApertureSettingsHost {
 public:
  void CopyApertureSettings(APERTURE_SETTINGS* out) override;
  void SetApertureSettings(const APERTURE_SETTINGS& settings) override;
  void RefreshImgViewer() override;
};
