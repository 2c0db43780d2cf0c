// The options of a plug-in's image calibration and resize calls, their filling from the stored
// settings, and the factors of the resize settings' 0-based indices.
#pragma once

#include <cstdint>
#include <string>

#include "processing/settings_calibrate.h"
#include "processing/settings_resize.h"

struct CalibrateOptions {
  std::string outputDir;  // "Path_Output_Dir"
  std::string biasPath;   // "Path_Bias"
  std::string darkPath;   // "Path_Dark"
  std::string flatPath;   // "Path_Flat"
  int32_t biasMode = 0;   // "Mode_Bias"
  int32_t darkMode = 0;   // "Mode_Dark"
  int32_t flatMode = 0;   // "Mode_Flat"
  bool calibrateDark = false;   // "Calibrate_Dark"
  bool optimizeDark = false;    // "Scale_Dark"
  bool calibrateFlat = false;   // "Calibrate_Flat"
  bool applyPseudoFlat = false; // "Apply_Pseudo_Flat"
  bool normalize = false;       // "Apply_Normalization"
  bool fixPixels = false;       // "Apply_Fix_Pixels"
  bool applyScale = false;      // "Apply_Scale_ADU"
  double scale = 1.0;           // "Scale_Factor_ADU"
  bool applyOffset = false;     // "Apply_Pedestal_ADU"
  double offset = 0.0;          // "Pedestal_Amount_ADU"
  bool fixLines = false;        // "Apply_Fix_Lines"
  bool invertPixels = false;    // "Invert_Pixels"
  bool overrideOutputDir = false;  // "Override_Output_Dir"
};

struct ResizeOptions {
  std::string outputDir;
  int32_t desiredWidth = 0;
  int32_t desiredHeight = 0;
  int32_t cropTop = 0;
  int32_t cropRight = 0;
  int32_t cropBottom = 0;
  int32_t cropLeft = 0;
  int32_t binning = 0;        // 0-based indices, as in SETTINGS_RESIZE
  int32_t horzDivisions = 0;
  int32_t vertDivisions = 0;
  bool overrideOutputDir = false;
  bool unitPercent = false;
};

// Every field one to one; the override-output-folder flag false and no output folder.
CalibrateOptions CalibrateOptionsFromSettings(const SETTINGS_CALIBRATE& settings);
// The options' fields back into the settings (paths truncated to fit, NUL-terminated).
void ApplyCalibrateOptions(const CalibrateOptions& options, SETTINGS_CALIBRATE* settings);
ResizeOptions ResizeOptionsFromSettings(const SETTINGS_RESIZE& settings);
void ApplyResizeOptions(const ResizeOptions& options, SETTINGS_RESIZE* settings);

// Factor of a 0-based index: index + 1 for 1 to 3, else 1.
int ResizeFactorOfIndex(int32_t index);
int ResizeBinFactor(const SETTINGS_RESIZE& settings);
int ResizeHorzDivisions(const SETTINGS_RESIZE& settings);
int ResizeVertDivisions(const SETTINGS_RESIZE& settings);
// Whether any of the nine integers is above 0.
bool ResizeAsksAnything(const SETTINGS_RESIZE& settings);
// Whether the horizontal or vertical division index is 1, 2 or 3.
bool ResizeSettingsSplitImages(const SETTINGS_RESIZE& settings);
// Copies text into a fixed field of size bytes, truncated and NUL-terminated.
void CopyCalibratePath(const std::string& text, char* field, size_t size);
