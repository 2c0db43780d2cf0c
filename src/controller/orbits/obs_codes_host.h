// AppCoreObsCodesHost: the observatory-code look-up's host over the controller.
#pragma once

#include "orbits/obs_code_lookup.h"

class AppCoreObsCodesHost : public ObsCodesWindowHost {
 public:
  void ShowWndObsCodes() override;
};
