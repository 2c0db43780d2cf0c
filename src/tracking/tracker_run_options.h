// TrackerRunOptions: the controller's options for tracker runs started without the user's
// dialogs (plug-in and scripted runs) and for the automated steps after a run. The comments give
// the option key of the plug-in tables.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

struct TrackerRunOptions {
  int32_t sensitivityLevel;        // Sensitivity_Level
  int32_t sensitivityMode;         // Sensitivity_Mode (Z.A.Z.O.)
  int32_t matchTypeFast;           // Match_Type_FAST
  double matchDistance;            // Match_Asteroid_Distance
  double matchSpeed;               // Match_Asteroid_Speed
  double matchPA;                  // Match_Asteroid_PA
  double minImageShift;            // MinImageShiftInPixels
  double autoTimeoutMinutes;       // AutoTimeoutInMinutes; 0 none
  double minMovement;              // MinMovementInPixels
  double maxObjStreak;             // MaxObjStreak, pixels per exposure
  bool forceGranularity;           // Force_Granularity
  int32_t granularityPct;          // Granularity_Pct
  bool enableClusterOperation;     // Enable_ClusterOperation
  bool enableMultithreading;       // Enable_Multithreading
  int32_t numThreads;              // NumThreads
  bool limitSpeed;                 // Limit_Speed
  double speedStart;               // Speed_Start, arcseconds per minute
  double speedStop;                // Speed_Stop
  bool limitPA;                    // Limit_PA
  double paStart;                  // PA_Start, degrees
  double paStop;                   // PA_Stop
  bool cropSearch;                 // Crop_Sch
  int32_t cropAmount;              // Crop_Amount, pixels
  std::string pathObservationsFile;  // Path_Observations_File; kept by InitTrackerRunOptions
  bool createSnapshots;            // Create_Snapshots
  int32_t minTrackConfidence;      // Min_Track_Confidence
  int32_t numTracksToVerify;       // Num_Tracks_To_Verify
  int32_t contrastLevel;           // Contrast_Level
  int32_t intensityLevel;          // Intensity_Level
  bool syntheticRun;               // false: a Z.A.Z.O. run
  // A plug-in step runs a controller operation: set and cleared by the step's worker, read by the
  // controller, the track windows and the auto-run logic on their own threads.
  std::atomic<bool> pluginWaiting;
  // The operation a plug-in step waits for ended without its result (stopped, refused, failed);
  // set before the waiting runtimes are woken.
  std::atomic<bool> pluginStepFailed;
};

// Every field its default; the observation-file path is left as it is.
void InitTrackerRunOptions(TrackerRunOptions& options);
