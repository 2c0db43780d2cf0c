// AppCorePlateSolveHost: the plate-solve window's host over the controller.
#pragma once

#include <optional>
#include <string>

#include "astrometry/plate_solve_host.h"

// Adds no fields of its own: its answers come from the controller or the override lookup at the
// time of each call.
class AppCorePlateSolveHost : public PlateSolveHost {
 public:
  PlateSolver& GetPlateSolver() override;
  int GetImageManagerCount() override;
  std::optional<std::string> GetOverrideValue(const std::string& key) override;
  void RefreshImageManagerList() override;
  void ShowProgressMain() override;
};
