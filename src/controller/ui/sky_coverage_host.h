// AppCoreSkyCoverageHost: the sky-coverage window's host over the controller: the dataset
// navigator window's logic, which supplies the datasets.
#pragma once

#include "ui/sky_coverage_host.h"

class AppCoreSkyCoverageHost : public SkyCoverageHost {
 public:
  SkyCoverageSource* GetDatasetSource() override;
};
