// GenerateXYList for both extraction modes.
#include "astrometry/xy_list_generator.h"

#include <vector>

#include "astrometry/plate_solve_env.h"
#include "astrometry/solve_star_detector.h"
#include "astrometry/xy_list_file.h"
#include "astrometry/xy_source_extractor.h"
#include "image/img_data.h"

// Collects one image's stars as rows from one of two detectors, then hands them to the file
// writer, which alone applies rowLimit. An image without pixels, or one with no stars, still gives
// a header-only file and true.
bool GenerateXYList(const PlateSolveEnv& env, CImgData* image, const std::string& path, int downsample, int mode,
                    bool verbose, int* sourceCount, int rowLimit) {
  if (sourceCount) *sourceCount = 0;
  if (verbose) env.Status("GenerateXYList: Downsample=[" + std::to_string(downsample) + "]");
  std::vector<XY_SOURCE> rows;
  if (mode == kExtractionStandard) {
    ExtractedStarList stars;
    ExtractStarsForSolve(image, &stars, downsample);
    rows = RowsFromExtractedStars(stars);
  } else if (image->GetPixels() != nullptr) {
    // Rows arrive brightest first, so a later cut to rowLimit drops the faintest.
    ExtractSourcesXY(image->GetPixels(), image->GetWidth(), image->GetHeight(), downsample, &rows);
  }
  // Counted before the cut: 12000 rows with a rowLimit of 9000 report 12000, though the file holds
  // 9000.
  if (sourceCount) *sourceCount = static_cast<int>(rows.size());
  if (verbose) env.Status("GenerateXYList: Sources extracted=[" + std::to_string(rows.size()) + "]");
  if (!WriteXYListFile(path, image->GetWidth(), image->GetHeight(), rows, rowLimit)) {
    env.Status("GenerateXYList: Could not open file for writing.");
    return false;
  }
  return true;
}
