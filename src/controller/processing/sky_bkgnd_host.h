// AppCoreSkyBkgndHost: the sky-background options window's way to the controller's live record.
#pragma once

#include "processing/sky_bkgnd_host.h"

class AppCoreSkyBkgndHost : public SkyBkgndHost {
 public:
  void SetSkyBkgndSettings(const SETTINGS_SKY_BKGND& settings) override;
};
