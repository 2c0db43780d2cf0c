// The star-polygon aligner: matches triangles of bright stars of each image against those of the
// reference image and resamples the image onto the reference. This header holds its fixed
// parameters and the matching steps.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "astrometry/extracted_star.h"
#include "processing/align_stopwatch.h"
#include "processing/align_options.h"
#include "processing/settings_alignment.h"
#include "processing/star_bucket_grid.h"
#include "processing/star_polygon.h"

class CImgData;
class DistCorr;
class ImageContext;

// What verification reads of the reference: its pixels, its star map (nonzero at each bright
// star) and the cache of refined star positions, one (x, y) per 8 x 8 block, (0, 0) empty.
struct ALIGN_REFERENCE_VIEW {
  const uint16_t* pixels = nullptr;
  const uint16_t* starMap = nullptr;
  int width = 0, height = 0;
  std::vector<std::pair<double, double>>* cache = nullptr;
  std::mutex* cacheLock = nullptr;  // null: no locking (one thread)
};

// The work data of one alignment run, built from the reference image.
struct ALIGN_REFERENCE {
  const uint16_t* pixels = nullptr;
  int width = 0, height = 0;
  int downsample = 1;
  ExtractedStarList stars;      // the brightest stars, the polygons' vertices
  std::vector<uint16_t> starMap;
  ExtractedStarList allStars;   // every star, filed in the bucket grid
  StarBucketGrid allGrid;
  PolygonList polygons;
  PolygonIndex index;
  std::vector<std::pair<double, double>> cache;
  std::mutex cacheLock;
  std::vector<float> lanczosTable;

  ALIGN_REFERENCE_VIEW View() { return {pixels, starMap.data(), width, height, &cache, &cacheLock}; }
};

// How one image was aligned.
struct ALIGN_IMAGE_RESULT {
  ALIGN_TRANSFORM transform;
  bool flipped = false;
  int stars = 0;
};

class Align2 {
 public:
  Align2() { InitAlignSettings(&settings); }

  SETTINGS_ALIGNMENT settings;
  // Set by the command line; -1: not given.
  int32_t cmdReference = -1, cmdDistortion = -1, cmdMatchMode = -1, cmdInterpolation = -1, cmdSpare = -1;
  bool forceProcessor = false;
  bool cmdLineMode = false;
  // A plug-in's choices, laid over the settings and the command-line values when set.
  bool hasPluginOptions = false;
  ALIGN_OPTIONS pluginOptions;
  std::string outputFolder;
  std::atomic<int> failed{0};
  std::atomic<int> aligned{0};
  // Highest image index reported to the progress window; it never goes back.
  int progressMark = 0;
  // Receives the progress window's status text with an index of a count (the bar follows them);
  // called from the pass's workers, one at a time.
  std::function<void(const std::string& text, int index, int count)> progress;
  // Processors the image pass divides its work for; 0 asks the machine.
  int processorCount = 0;

  bool IsCmdLineMode() const { return cmdLineMode; }
  // Takes over the command-line values of the controller's long-lived object.
  void CopyCmdLineValues(const Align2& from);

  // Aligns images 1.. onto image 0 in place (the settings file, created with its defaults when
  // missing, then the command-line values). Failed images are excluded from saving. False, with
  // a status line, when the run cannot start: fewer than two images, images of different sizes,
  // too few reference stars or polygons. `abortRequested` is asked before every image.
  bool Run(const std::vector<CImgData*>& images, ImageContext* context, const std::function<bool()>& abortRequested);
  // Command-line mode 9: the arguments (program path and mode included) into the command-line
  // values. An error text, nothing changed, unless there are 9 or 10 arguments.
  std::string ParseCmdLine(const std::vector<std::string>& args, std::string* inputFolder);

  double maxVertexDistance = 2.0;
  double maxSideRatioDeviation = 0.5;
  double maxPerimeterDifference = 10.0;
  int32_t maxLongestSide = 2000;
  int32_t minLongestSide = 400;
  int32_t vertexCount = 3;
  int32_t starCount = 105;
  int32_t minStars = 3;
  int32_t minPolygons = 3;
  int32_t maxPolygons = 75000;

  // Overwrites interpolation, match mode, distortion flag and reference index with the
  // command-line values when this object holds them.
  void ApplyCmdLineSettings(SETTINGS_ALIGNMENT* target) const;
  // Finds the reference stars (trying the downsample factors of the settings in turn), builds the
  // star map, the all-star grid, the polygons and their index, the cache and the Lanczos table.
  // `image` runs the extraction kernels. False, with the status line, when the run cannot start.
  bool PrepareReference(ImageContext* context, CImgData* image, const uint16_t* pixels, ALIGN_REFERENCE& ref);
  // Matches the image's stars against the reference. False when the image cannot be aligned.
  bool MatchImage(ImageContext* context, CImgData* image, const uint16_t* pixels, int index, ALIGN_REFERENCE& ref,
                  ALIGN_IMAGE_RESULT* result);
  // Builds the two-pass distortion correction of an image from all its stars, paired with the
  // reference's all-star grid; `corrected` receives the second pass's model and grid.
  void BuildDistortionCorrection(ImageContext* context, CImgData* image, const uint16_t* pixels, int index,
                                 ALIGN_REFERENCE& ref, const ALIGN_IMAGE_RESULT& result, DistCorr& corrected) const;
  // Resamples `pixels` in place onto the reference through `image`'s compute pass, with the
  // correction grid when one is given.
  void ResampleImage(CImgData* image, uint16_t* pixels, const ALIGN_REFERENCE& ref, const ALIGN_IMAGE_RESULT& result,
                     const DistCorr* correction) const;
  // MatchImage then ResampleImage; true when the image failed (its pixels stay as they were).
  bool AlignImage(ImageContext* context, CImgData* image, uint16_t* pixels, int index, ALIGN_REFERENCE& ref,
                  ALIGN_IMAGE_RESULT* result);
  // Aligns images 1.. on min(processors, 4) workers, each with its own image object for the
  // compute work (on the calling thread with one processor); stops before the next image once
  // `abortRequested` says so.
  void AlignImagePass(const std::vector<CImgData*>& images, ImageContext* context, ALIGN_REFERENCE& ref,
                      const std::function<bool()>& abortRequested, int processors);

  // The run's stopwatch: "Align2: [label] Delta=[..] Elapsed=[..] ms" (or without the delta).
  void StartStopwatch();
  void LogStopwatch(const char* label, bool enabled, bool withDelta);

  // The polygons of every star triple i < j < k, in lexicographic order.
  void GeneratePolygons(ExtractedStarList& stars, PolygonList& out) const;
  // Deletes every s-th polygon (from the first) in passes until at most maxPolygons are left.
  void ThinPolygons(PolygonList& polygons) const;
  void IndexPolygon(PolygonIndex& index, const STAR_POLYGON& polygon) const;
  void FindPolygonMatches(const PolygonIndex& index, const STAR_POLYGON& image, std::vector<POLYGON_MATCH>& out) const;
  void ComparePolygons(const STAR_POLYGON& reference, const STAR_POLYGON& image, std::vector<POLYGON_MATCH>& out) const;
  // Rotation from the median vertex-angle difference, accepted when every rotated vertex lies
  // within maxVertexDistance of its reference vertex; then the translation about (cx, cy).
  bool FitMatchTransform(const POLYGON_MATCH& match, ALIGN_TRANSFORM* out, double cx, double cy) const;
  // Fits every candidate, verifies the 21 with the smallest deviation sums and keeps the one
  // that explains the most image stars (the smaller residual among near-equal counts).
  bool SelectBestMatch(const std::vector<POLYGON_MATCH>& matches, const ExtractedStarList& imageStars,
                       const ALIGN_REFERENCE_VIEW& reference, double cx, double cy, ALIGN_TRANSFORM* out) const;
  // Image stars found on the reference star map after mapping, and the median of their distances
  // to the refined reference positions.
  int VerifyTransform(const ALIGN_TRANSFORM& transform, const ALIGN_REFERENCE_VIEW& reference,
                      const ExtractedStarList& imageStars, double cx, double cy, double* medianResidual) const;

 private:
  // One image of the pass: aligned through `worker`'s compute pass, then counted and logged.
  void AlignAndCount(ImageContext* context, CImgData* worker, CImgData* image, int index, int count,
                     ALIGN_REFERENCE& ref);
  void ReportProgress(const char* text, int index, int count);

  AlignStopwatch stopwatch_;
  std::mutex progressLock_;  // the progress mark and the progress reports of the workers
};

// Maps every star into the reference frame: into its grid position without a correction, into
// its corrected grid position with one (the correction at its whole-pixel grid position is
// subtracted from its position first).
void MapStarsToReference(ExtractedStarList& stars, const ALIGN_TRANSFORM& transform, int width, int height,
                         const DistCorr* correction);

// The first nonzero map pixel inside the image at (x, y) or on the square rings of radius 1 to
// `radius` around it (each ring clockwise from its top-left corner).
bool FindMarkedPixel(const uint16_t* map, int width, int height, int x, int y, int* outX, int* outY, int radius);
// 5 x 5 centroid at (x, y), replaced by a 7-pixel box measurement there when that succeeds.
void RefinePeak(const uint16_t* pixels, int width, int height, int x, int y, double* outX, double* outY);
