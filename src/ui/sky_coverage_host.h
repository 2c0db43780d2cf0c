// What the sky-coverage chart asks of the program: the dataset navigator's datasets. The
// controller implements it; main thread.
#pragma once

class SkyCoverageSource;

class SkyCoverageHost {
 public:
  virtual ~SkyCoverageHost() = default;
  // The dataset navigator's logic, or null while its window is not open.
  virtual SkyCoverageSource* GetDatasetSource() = 0;
};
