// What the tracker table of the plug-in runtimes needs of the program: the shared run options, the
// track counts, the tracker run and the steps after it. The counts are read on the script's
// thread; every other call runs on a step's worker thread.
#pragma once

struct TrackerRunOptions;

class PluginTrackerHost {
 public:
  virtual ~PluginTrackerHost() = default;

  // The controller's one record, shared by every runtime of every plug-in.
  virtual TrackerRunOptions& RunOptions() = 0;
  // The tracks of the first loaded image (0 without one) and the Z.A.Z.O. track list.
  virtual int GetNumTracksSynthetic() = 0;
  virtual int GetNumTracksFast() = 0;

  // Operations whose end wakes the waiting runtimes (the waiting flag is set): each returns false
  // when it did not start, and then wakes nobody.
  // The tracker over the loaded images, synthetic or Z.A.Z.O. by the options' syntheticRun.
  virtual bool StartTracker() = 0;
  // The confidence computation of the track navigator; false without its window.
  virtual bool StartConfidence() = 0;
  // The known-object matching of the track navigator (synthetic) or the Z.A.Z.O. results window;
  // false without the window or when the matching refuses to start.
  virtual bool StartKnownObjects() = 0;
  // The observations of the kept tracks; runs to its end on this thread.
  virtual bool CreateObservations() = 0;

  // Operations that end on this thread; false when they failed.
  // The output folder of the first image-manager entry, emptied, with its tracks folder, and the
  // star catalogue loaded.
  virtual bool PrepareVerify() = 0;
  virtual bool SaveTracks() = 0;
  virtual bool SaveZeroMotion() = 0;
  // The dataset ephemeris, the done file and the copy of the observation file.
  virtual bool Finish() = 0;

  // The longest a step waits for its operation, in seconds.
  virtual double WaitLimitSeconds() = 0;
};
