// The test-target and shuffle windows' host over the controller.
#include "controller/tracking/test_target_host.h"

#include "controller/app_core.h"

int AppCoreTestTargetHost::GetImageListCount() { return g_pAppCore ? g_pAppCore->GetImageManagerCount() : 0; }

void AppCoreTestTargetHost::StartInjectTargets() {
  if (g_pAppCore) g_pAppCore->RunInjectTargets();
}

void AppCoreTestTargetHost::StartShuffle() {
  if (g_pAppCore) g_pAppCore->RunShuffle();
}
