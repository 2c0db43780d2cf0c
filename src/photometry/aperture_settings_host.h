// What the aperture settings window needs of the program: the live aperture record and a redraw
// of the image viewer.
#pragma once

#include "image/aperture_settings.h"

class ApertureSettingsHost {
 public:
  virtual ~ApertureSettingsHost() = default;
  virtual void CopyApertureSettings(APERTURE_SETTINGS* out) = 0;
  // Replaces the live record that every measurement reads.
  virtual void SetApertureSettings(const APERTURE_SETTINGS& settings) = 0;
  // Redraws the image viewer when one is open.
  virtual void RefreshImgViewer() = 0;
};
