// The calibration step of a processing run: bias, scaled dark and flats applied to every loaded
// image on the compute kernels, the pseudo-flat with its edge trim, the post-steps (normalise, hot
// pixels, rows and columns, inversion), then the resize step when the step selector asks for it.
#pragma once

#include <set>
#include <string>

#include "processing/settings_calibrate.h"

class CalibrationHost;
struct CalibrateOptions;
struct ResizeOptions;
struct RESIZE_BATCH_RESULT;

// Detection levels the reference image gets for the calibration's steps.
constexpr uint16_t kCalibrationThreshold = 29464;
constexpr uint16_t kCalibrationMinThreshold = 70;
constexpr int kCalibrationSensitivity = 50;
// The pedestal a calibration sets when the master would leave too little background.
constexpr float kCalibrationDefaultPedestal = 100.0f;
constexpr const char* kCalibrationFolderSuffix = "_c";

// Runs the selected steps over the loaded images. resizeTookOver is set when the resize batch ran
// (it writes the images and, with finishRun, ends the run); names receives the folders it wrote;
// resizeResult (when given) its result. False when the run was aborted before it began or the
// calibration failed.
bool CalibrateImages(CalibrationHost& host, bool* resizeTookOver, const CalibrateOptions* calibrateOptions,
                     const ResizeOptions* resizeOptions, std::set<std::string>* names, bool finishRun,
                     RESIZE_BATCH_RESULT* resizeResult = nullptr);
// Bias, dark, flats, scale, pedestal and pseudo-flat for every image; false, with the reason in
// the status log, when a frame cannot be found, read or does not fit the lights.
bool PerformCalibration(CalibrationHost& host, const SETTINGS_CALIBRATE& settings);
// The calibration settings of a run: the stored file with the engine's command-line overrides and
// the options, in that order; the output folder when one was given (empty otherwise).
SETTINGS_CALIBRATE CalibrationRunSettings(CalibrationHost& host, const CalibrateOptions* options,
                                          std::string* outputDir);
