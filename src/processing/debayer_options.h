// A plug-in's choices for one debayer run: pattern, output and mode as in SETTINGS_DEBAYER, and
// its own output folder when overrideOutputDir is set.
#pragma once

#include <cstdint>
#include <string>

struct DebayerOptions {
  int32_t pattern = 0;
  int32_t output = 1;
  int32_t mode = 2;
  std::string outputDir;
  bool overrideOutputDir = false;
};
