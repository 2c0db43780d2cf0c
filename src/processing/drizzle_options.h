// A plug-in's choices for one drizzle run: reference, method, output and scale as in
// SETTINGS_DRIZZLE, and its own output folder when overrideOutputDir is set.
#pragma once

#include <cstdint>
#include <string>

struct DrizzleOptions {
  int32_t reference = 0;
  int32_t method = 0;
  int32_t output = 0;
  int32_t scale = 1;
  bool overrideOutputDir = false;
  std::string outputDir;
};
