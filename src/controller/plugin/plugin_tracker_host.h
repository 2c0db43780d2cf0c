// AppCorePluginTrackerHost: the controller's answers to the tracker table of the plug-in runtimes.
#pragma once

#include "plugin/plugin_tracker_host.h"

// Serves tracker requests through one controller reference and keeps no run state of its own. The
// run options belong to the controller and are handed out by reference, so a change made through
// them is seen by later steps.
class CAppCore;

class AppCorePluginTrackerHost : public PluginTrackerHost {
 public:
  explicit AppCorePluginTrackerHost(CAppCore& core) : m_core(core) {}

  TrackerRunOptions& RunOptions() override;
  int GetNumTracksSynthetic() override;
  int GetNumTracksFast() override;
  bool StartTracker() override;
  bool StartConfidence() override;
  bool StartKnownObjects() override;
  bool CreateObservations() override;
  bool PrepareVerify() override;
  bool SaveTracks() override;
  bool SaveZeroMotion() override;
  bool Finish() override;
  double WaitLimitSeconds() override;

 private:
  // Not owned: the controller must outlive this host.
  CAppCore& m_core;
};
