// What the coefficients window needs from the program.
#pragma once

#include <string>

class StdCoefficientsHost {
 public:
  virtual ~StdCoefficientsHost() = default;
  // The label of the active observatory profile; false when no profile is defined.
  virtual bool GetObservatoryLabel(std::string* label) = 0;
};
