// AppCoreCalcExpTimeHost: the exposure-time calculator's host over the controller.
#pragma once

#include "calculators/calc_exp_time_host.h"
#include "controller/app_core.h"

class AppCoreCalcExpTimeHost : public CalcExpTimeHost {
 public:
  void ShowPlateScaleWindow() override {
    if (g_pAppCore) g_pAppCore->ShowCatalogWindow("WndCalcArcsec", true);
  }
};
