// What the downloader of published observations asks of the program around it: reading an
// observation file, which belongs to the observation-report layer above it. The controller
// implements it; tests give their own.
#pragma once

#include <string>

class ExistingObservationsHost {
 public:
  virtual ~ExistingObservationsHost() = default;
  // The number of observations an MPC 80-column or ADES PSV file holds; -1 when it cannot be read
  // as either.
  virtual int CountObservations(const std::string& path) = 0;
};
