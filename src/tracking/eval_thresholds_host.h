// EvalThresholdsHost: what the threshold-evaluation windows ask of the controller: the default
// injected speed of the loaded set, the start of an evaluation run, the stop of a running
// sweep and the engine whose results the results window shows. A settings window without a host shows speed 0 and only saves on Start.
#pragma once

class EvalThresholds;

class EvalThresholdsHost {
 public:
  virtual ~EvalThresholdsHost() = default;

  // Arcseconds per minute at which an object moves one pixel per exposure; 0 without a
  // plate-solved first file.
  virtual double GetDefaultInjectedSpeed() = 0;
  // Starts the evaluation run of the saved slot unless other work is under way.
  virtual void StartEvaluation() = 0;
  // The progress window's Abort: the running sweep stops after its current loop.
  virtual void RequestEvalAbort() = 0;
  // The controller's evaluation engine; null without a controller.
  virtual const EvalThresholds* GetEvalThresholds() = 0;
};
