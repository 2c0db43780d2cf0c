// The image list as a run reads it, taken on the main thread when the run starts.
#pragma once

#include <string>
#include <vector>

#include "controller/app_core.h"

struct CAppCore::RunFileSet {
  std::vector<std::string> paths;
  bool dimensionsValid = true;
  std::string invalidDimensionsPath;  // the first file outside the valid dimensions
  bool sameSize = true;
  std::string otherSizeText;  // without sameSize: the first file of another size, its size and the one expected
  int maxWidth = -1;
  int maxHeight = -1;
};
