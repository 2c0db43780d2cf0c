// The threshold-evaluation windows' host over the controller.
#include "controller/tracking/eval_thresholds_host.h"

#include "controller/app_core.h"
#include "tracking/eval_thresholds.h"

// Forwards the evaluation windows' requests to the global controller, which is tested on each
// call. Without one, the speed is 0, the engine is null and the commands do nothing.
double AppCoreEvalThresholdsHost::GetDefaultInjectedSpeed() {
  return g_pAppCore ? g_pAppCore->GetDefaultInjectedSpeed() : 0.0;
}

void AppCoreEvalThresholdsHost::StartEvaluation() {
  if (g_pAppCore) g_pAppCore->RunEvalThresholds();
}

void AppCoreEvalThresholdsHost::RequestEvalAbort() {
  if (g_pAppCore) g_pAppCore->GetEvalThresholds()->RequestAbort(true);
}

const EvalThresholds* AppCoreEvalThresholdsHost::GetEvalThresholds() {
  return g_pAppCore ? g_pAppCore->GetEvalThresholds() : nullptr;
}
