// A plug-in's choices for one alignment: interpolation, match mode, downsample and distortion
// correction as in SETTINGS_ALIGNMENT, and its own output folder when overrideOutputDir is set.
#pragma once

#include <cstdint>
#include <string>

#include "processing/settings_alignment.h"

struct ALIGN_OPTIONS {
  std::string outputDir;
  int32_t interpolation = 102;
  int32_t matchMode = kAlignMatchWcs;
  int32_t downsample = 0;
  bool distortion = false;
  bool overrideOutputDir = false;
};
