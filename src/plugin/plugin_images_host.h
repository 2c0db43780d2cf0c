// What the images table of the plug-in runtimes needs of the program: the image list, the loaded
// image set and the engine entries of the processing steps. The file-list reads run on the
// script's thread; every other call runs on an API worker thread and returns when its work ended.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "astrometry/plate_solver.h"
#include "processing/align_options.h"
#include "processing/calibrate_options.h"
#include "processing/debayer_options.h"
#include "processing/drizzle_options.h"
#include "processing/merge_images_engine.h"
#include "processing/settings_eval_images.h"
#include "tracking/image_shuffle.h"
#include "tracking/test_target_settings.h"

// What evaluate hands the script besides its flag: all zeros and false when the step failed.
struct PluginEvalResults {
  double centerRa = 0, centerDec = 0;  // degrees
  double widthArcmin = 0, heightArcmin = 0, diagArcmin = 0;
  double limitingMag = 0;
  double medianSnr = 0;
  double medianFwhm = 0;
  double medianResidual = 0;
  bool passedPlateResiduals = false;
  bool passedMatchStarPct = false;
  bool passedImageShift = false;
};

// The options of larson_sekanina, with their defaults.
struct LarsonSekaninaOptions {
  std::string pluginName = "none";  // the plug-in whose page gets the toast (no-callback form)
  int pluginId = 0;
  std::string mode = "none";  // "mode-ls" (exactly): the two-sided filter
  double radialShift = 0;     // pixels
  double rotationalShift = 0;  // degrees
  bool autoCentre = false;     // the viewer's view centre instead of the one below
  int centreX = 0;             // image pixels
  int centreY = 0;
};

class PluginImagesHost {
 public:
  virtual ~PluginImagesHost() = default;

  // The image manager's file list; 0 and false without an image manager.
  virtual int GetFileCount() const = 0;
  virtual bool GetFileName(int index, std::string& out) const = 0;

  // Starts a run that only loads the listed files and waits for it: empty when it ran, else the
  // controller's refusal text.
  virtual std::string LoadImages() = 0;
  // Writes the loaded images a step marked; the plate-solution keywords are dropped only with
  // removeWcs while the catalogue settings do not keep them. The number of images written (0 when
  // no step marked one); -1 without loaded images or when an image could not be written.
  virtual int SaveMarkedImages(bool removeWcs) = 0;
  // Ends a sequence of steps the way a processing run ends.
  virtual void Cleanup() = 0;
  // Resets the controller and, with clearList, empties the file list; nothing during Express.
  virtual void ResetFileList(bool clearList) = 0;
  // Replaces the file list with the files of the first loaded image's output folder; false
  // without loaded images or when that folder holds no files.
  virtual bool AddOutput() = 0;

  // The steps, each with its whole record laid over the settings its engine loads.
  virtual bool Calibrate(const CalibrateOptions& options) = 0;
  virtual bool Debayer(const DebayerOptions& options) = 0;
  // folders receives every output folder the resize wrote.
  virtual bool Resize(const ResizeOptions& options, std::set<std::string>& folders) = 0;
  virtual bool PlateSolve(const PLATESOLVE_OPTIONS& options) = 0;
  virtual bool Align(const ALIGN_OPTIONS& options) = 0;
  virtual bool Drizzle(const DrizzleOptions& options) = 0;
  virtual bool Evaluate(const EvalImagesRunOptions& options, PluginEvalResults& results) = 0;
  virtual bool InjectTargets(const TEST_TARGET_OPTIONS& options) = 0;
  virtual bool Shuffle(const SHUFFLE_RUN_OPTIONS& options) = 0;
  virtual bool Merge(const MERGE_PLUGIN_OPTIONS& options) = 0;

  // The image viewer, on the script's thread. The view centre in display pixels; false without an
  // open viewer.
  virtual bool GetViewerCenter(int& x, int& y) = 0;
  // An open viewer shows the first listed image again, dropping an image handed to it; returns
  // once it is shown. Nothing without a viewer.
  virtual void ResetView() = 0;
  // Script's thread: the observation file of attach_ephemeris, kept for later calls.
  virtual void SetObservationsFile(const std::string& path) = 0;

  // Operations a plug-in step waits for, on its worker. Each sets the plug-in wait flag (the
  // program then shows no dialogs and, when the operation ends, wakes the waiting runtimes),
  // starts the operation, calls wait and clears the flag. False at once, without a wait, when
  // another plug-in step is waiting or the operation refuses to start (it has said why); false
  // too when wait ran out or the operation failed.
  using PluginWait = std::function<bool()>;
  // Stacks the listed images and opens the viewer on them.
  virtual bool OpenImgViewer(const PluginWait& wait) = 0;
  // The known objects of the viewer's field into the CSV file; false at once without a viewer.
  virtual bool LoadKnownObjects(const std::string& csvPath, const PluginWait& wait) = 0;
  // An orbit fitted to the observation file by the local orbit program, and its ephemeris for
  // every listed image; the program may run both on the worker itself instead of waiting.
  virtual bool AttachEphemeris(const PluginWait& wait) = 0;
  // The longest wait of such a step, in seconds.
  virtual double PluginWaitLimitSeconds() const = 0;

  // The Larson-Sekanina filter over the image the viewer shows, on the worker; false after its
  // alert, or without loaded images.
  virtual bool LarsonSekanina(const LarsonSekaninaOptions& options) = 0;
};
