// Writing the XY source list of one image with the star extraction of a plate-solve mode.
#pragma once

#include <string>

class CImgData;
struct PlateSolveEnv;

constexpr int kExtractionAuto = 0;
constexpr int kExtractionStandard = 1;
constexpr int kExtractionExtended = 2;

// Extracts the image's stars (Standard: the solve detector; any other mode: libastrometry's
// image2xy) with the downsample factor and writes at most rowLimit of them to path. *sourceCount
// := the stars found before the limit. False only when the file cannot be written.
bool GenerateXYList(const PlateSolveEnv& env, CImgData* image, const std::string& path, int downsample, int mode,
                    bool verbose, int* sourceCount, int rowLimit);
