// AppCoreEvalThresholdsHost: the threshold-evaluation windows' host over the controller — the
// default injected speed of the listed images, the start of the evaluation run, its abort and the
// engine of the results window.
#pragma once

#include "tracking/eval_thresholds_host.h"

class AppCoreEvalThresholdsHost : public EvalThresholdsHost {
 public:
  double GetDefaultInjectedSpeed() override;
  void StartEvaluation() override;
  void RequestEvalAbort() override;
  const EvalThresholds* GetEvalThresholds() override;
};
