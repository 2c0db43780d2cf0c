// AppCoreTestTargetHost: the test-target and shuffle windows' host over the controller.
#pragma once

#include "tracking/test_target_host.h"

class AppCoreTestTargetHost : public TestTargetHost {
 public:
  int GetImageListCount() override;
  void StartInjectTargets() override;
  void StartShuffle() override;
};
