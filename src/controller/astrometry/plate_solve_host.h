// AppCorePlateSolveHost: the plate-solve window's host over the controller, and the override
// getters of an unattended run as the plate-solve settings read them.
#pragma once

#include <string>

#include "astrometry/plate_solve_host.h"
#include "astrometry/settings_platesolve.h"

class AppCorePlateSolveOverrides : public PlateSolveOverrideSource {
 public:
  bool GetOverrideDouble(const std::string& key, double& out) const override;
  bool GetOverrideInt(const std::string& key, int& out, int offset) const override;
  bool GetOverrideBool(const std::string& key, bool& out) const override;
};

class AppCorePlateSolveHost : public PlateSolveHost {
 public:
  PlateSolver& GetPlateSolver() override;
  int GetImageManagerCount() override;
  const PlateSolveOverrideSource& GetOverrides() override { return m_overrides; }
  void RefreshImageManagerList() override;
  void ShowProgressMain() override;

 private:
  AppCorePlateSolveOverrides m_overrides;
};
