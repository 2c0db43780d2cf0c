// The controller's answer to the sample host.
#pragma once

#include "review/sample_host.h"

class AppCoreSampleHost : public SampleHost {
 public:
  void Answered() override;
  int Pure() override { return 1; }
};
