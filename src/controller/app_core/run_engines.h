// CAppCore::RunEngines: the processing engines the controller owns for its whole life, each
// after the host it runs with, and the state of their runs.
#pragma once

#include <memory>

#include "automation/cmd_line_source_extraction.h"
#include "controller/app_core.h"
#include "controller/processing/calibration_host.h"
#include "controller/processing/debayer_host.h"
#include "controller/processing/drizzle_host.h"
#include "controller/processing/eval_images_host.h"
#include "controller/processing/merge_images_host.h"
#include "controller/processing/resize_host.h"
#include "controller/tracking/eval_sweep_host.h"
#include "controller/tracking/tracker_search_host.h"
#include "image/img_data.h"  // completes the image type that the tracker's job table owns
#include "processing/align2.h"
#include "processing/calibration_engine.h"
#include "processing/debayer_engine.h"
#include "processing/drizzle.h"
#include "processing/eval_images_engine.h"
#include "processing/merge_images_engine.h"
#include "processing/resize_engine.h"
#include "tracking/eval_thresholds.h"
#include "tracking/tracker_run.h"

struct CAppCore::RunEngines {
  std::unique_ptr<AppCoreSearchHost> searchHost;
  std::unique_ptr<TrackerRun> trackerRun;
  // The engines that hold the command-line values of their runs.
  std::unique_ptr<Align2> align2;
  std::unique_ptr<ResizeEngine> resizeEngine;  // made on first use
  std::unique_ptr<AppCoreResizeHost> resizeHost;
  std::unique_ptr<MergeImagesEngine> mergeImagesEngine;
  std::unique_ptr<CmdLineSourceExtraction> cmdLineSourceExtraction;
  std::unique_ptr<AppCoreMergeHost> mergeHost;
  std::unique_ptr<AppCoreEvalImagesHost> evalImagesHost;  // declared first: the engine holds it
  std::unique_ptr<EvalImagesEngine> evalImagesEngine;
  std::unique_ptr<AppCoreCalibrationHost> calibrationHost;  // declared first: the engine holds it
  std::unique_ptr<CalibrationEngine> calibrationEngine;
  std::unique_ptr<AppCoreDebayerHost> debayerHost;  // declared first: the engine holds it
  std::unique_ptr<DebayerEngine> debayerEngine;
  std::unique_ptr<AppCoreDrizzleHost> drizzleHost;  // declared first: the engine holds it
  std::unique_ptr<Drizzle> drizzleEngine;
  std::unique_ptr<AppCoreEvalSweepHost> evalSweepHost;  // declared first: the evaluation holds it
  std::unique_ptr<EvalThresholds> evalThresholds;
};
