// SkyBkgndHost: the controller's live sky-background record, which the options window replaces
// at every change so that the next aperture measurement uses it.
#pragma once

#include "image/settings_sky_bkgnd.h"

class SkyBkgndHost {
 public:
  virtual ~SkyBkgndHost() = default;
  virtual void SetSkyBkgndSettings(const SETTINGS_SKY_BKGND& settings) = 0;
};
