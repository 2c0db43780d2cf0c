// AppCoreStdCoefficientsHost: the coefficients window's host over the controller.
#pragma once

#include "transforms/std_coefficients_host.h"

class AppCoreStdCoefficientsHost : public StdCoefficientsHost {
 public:
  bool GetObservatoryLabel(std::string* label) override;
};
