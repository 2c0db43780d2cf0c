// What the images table of the plug-in runtimes needs of the program: the image list, the loaded
// image set and the engine entries of the processing steps. The file-list reads run on the
// script's thread; every other call runs on an API worker thread and returns when its work ended.
#pragma once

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
  // removeWcs while the catalogue settings do not keep them. False without loaded images.
  virtual bool SaveMarkedImages(bool removeWcs) = 0;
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
};
