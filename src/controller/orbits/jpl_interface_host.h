// AppCoreJplHost: the JPL Horizons window's host over the controller.
#pragma once

#include "orbits/jpl_interface_host.h"

class AppCoreJplHost : public JplInterfaceHost {
 public:
  bool GetObserver(JPL_JOB_OBSERVER* observer) override;
  std::vector<double> GetImageTimes() override;
  void AttachEphemeris(const std::string& replyPath) override;
  // $NORVEX_HORIZONS_HOST when set, else the service's own host.
  std::string GetHorizonsHost() override;
  void ShowJplWindow(const char* name, bool show) override;
};
