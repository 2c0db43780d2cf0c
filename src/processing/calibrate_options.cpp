// Filling and applying the calibration and resize options, and the resize index factors.
#include "processing/calibrate_options.h"

#include <algorithm>
#include <cstring>

// Converts calibration and resize settings between the stored records and the option structs, and
// turns the resize indices into factors. A caller can fill options from the stored settings,
// change some fields and apply them back; the apply functions overwrite every field they cover.
// Output folders have no place in the records, so the caller must take them from the options
// itself. Paths pass through CopyCalibratePath, which cuts them to the field: 10 characters into 8
// bytes keep 7 and a NUL.
void CopyCalibratePath(const std::string& text, char* field, size_t size) {
  // Without this, size - 1 would wrap around to a huge count.
  if (size == 0) return;
  const size_t n = std::min(text.size(), size - 1);
  std::memcpy(field, text.data(), n);
  field[n] = 0;
}

CalibrateOptions CalibrateOptionsFromSettings(const SETTINGS_CALIBRATE& settings) {
  SETTINGS_CALIBRATE copy = settings;
  // The assignments below read each path up to its NUL, so a full field without one would be read
  // past its end. The copy leaves the caller's record untouched.
  copy.TerminateTexts();
  CalibrateOptions o;
  o.biasPath = copy.biasPath;
  o.darkPath = copy.darkPath;
  o.flatPath = copy.flatPath;
  o.biasMode = copy.biasMode;
  o.darkMode = copy.darkMode;
  o.flatMode = copy.flatMode;
  o.calibrateDark = copy.calibrateDark != 0;
  o.optimizeDark = copy.optimizeDark != 0;
  o.calibrateFlat = copy.calibrateFlat != 0;
  o.applyPseudoFlat = copy.applyPseudoFlat != 0;
  o.normalize = copy.normalize != 0;
  o.fixPixels = copy.fixPixels != 0;
  o.applyScale = copy.applyScale != 0;
  o.scale = copy.scale;
  o.applyOffset = copy.applyOffset != 0;
  o.offset = copy.offset;
  o.fixLines = copy.fixLines != 0;
  o.invertPixels = copy.invertPixels != 0;
  o.overrideOutputDir = false;
  return o;
}

void ApplyCalibrateOptions(const CalibrateOptions& o, SETTINGS_CALIBRATE* s) {
  CopyCalibratePath(o.biasPath, s->biasPath, sizeof s->biasPath);
  CopyCalibratePath(o.darkPath, s->darkPath, sizeof s->darkPath);
  CopyCalibratePath(o.flatPath, s->flatPath, sizeof s->flatPath);
  s->biasMode = o.biasMode;
  s->darkMode = o.darkMode;
  s->flatMode = o.flatMode;
  s->calibrateDark = o.calibrateDark;
  s->optimizeDark = o.optimizeDark;
  s->calibrateFlat = o.calibrateFlat;
  s->applyPseudoFlat = o.applyPseudoFlat;
  s->normalize = o.normalize;
  s->fixPixels = o.fixPixels;
  s->applyScale = o.applyScale;
  s->scale = o.scale;
  s->applyOffset = o.applyOffset;
  s->offset = o.offset;
  s->fixLines = o.fixLines;
  s->invertPixels = o.invertPixels;
}

ResizeOptions ResizeOptionsFromSettings(const SETTINGS_RESIZE& s) {
  ResizeOptions o;
  o.desiredWidth = s.desiredWidth;
  o.desiredHeight = s.desiredHeight;
  o.cropTop = s.cropTop;
  o.cropRight = s.cropRight;
  o.cropBottom = s.cropBottom;
  o.cropLeft = s.cropLeft;
  o.binning = s.binning;
  o.horzDivisions = s.horzDivisions;
  o.vertDivisions = s.vertDivisions;
  o.unitPercent = s.unitPercent;
  o.overrideOutputDir = false;
  return o;
}

void ApplyResizeOptions(const ResizeOptions& o, SETTINGS_RESIZE* s) {
  s->desiredWidth = o.desiredWidth;
  s->desiredHeight = o.desiredHeight;
  s->cropTop = o.cropTop;
  s->cropRight = o.cropRight;
  s->cropBottom = o.cropBottom;
  s->cropLeft = o.cropLeft;
  s->binning = o.binning;
  s->horzDivisions = o.horzDivisions;
  s->vertDivisions = o.vertDivisions;
  s->unitPercent = o.unitPercent;
}

// Index 0 gives 1, 1 gives 2 and 3 gives 4; a value out of range, such as -1 or 4, falls back to
// 1, so the factor is never 0.
int ResizeFactorOfIndex(int32_t index) { return index >= 1 && index <= 3 ? index + 1 : 1; }
int ResizeBinFactor(const SETTINGS_RESIZE& s) { return ResizeFactorOfIndex(s.binning); }
int ResizeHorzDivisions(const SETTINGS_RESIZE& s) { return ResizeFactorOfIndex(s.horzDivisions); }
int ResizeVertDivisions(const SETTINGS_RESIZE& s) { return ResizeFactorOfIndex(s.vertDivisions); }

// unitPercent is left out, as it changes nothing by itself. Zero and negative values count as not
// asked.
bool ResizeAsksAnything(const SETTINGS_RESIZE& s) {
  for (int32_t v : {s.desiredWidth, s.desiredHeight, s.cropTop, s.cropRight, s.cropBottom, s.cropLeft, s.binning,
                    s.horzDivisions, s.vertDivisions}) {
    if (v > 0) return true;
  }
  return false;
}

bool ResizeSettingsSplitImages(const SETTINGS_RESIZE& s) {
  // Compares factors rather than raw indices, so an index out of range does not count as a split.
  return ResizeFactorOfIndex(s.horzDivisions) > 1 || ResizeFactorOfIndex(s.vertDivisions) > 1;
}
