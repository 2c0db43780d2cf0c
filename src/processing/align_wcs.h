// AlignWCS: alignment of a loaded image set by the images' plate solutions. The reference's pixel
// grid is carried to the sky through its plate solution (a node every 5 pixels) and back into each
// image through that image's, and a registration kernel resamples the image along this mapping,
// so shift, rotation, scale and the SIP distortion are corrected in one pass.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "processing/align_stopwatch.h"
#include "processing/settings_alignment.h"

class CImgData;

// What one run needs of its caller.
struct AlignWcsEnv {
  std::vector<CImgData*> images;  // the loaded images, all of image 0's size
  int processorCount = 1;
  // One status-log line (time-stamped by the caller).
  std::function<void(const std::string&)> status;
  // Status text with its position (index of count) and the bar; may wait for the main thread.
  std::function<void(const std::string& text, int index, int count)> progress;
  // The user's, the time limit's or the Express window's stop request.
  std::function<bool()> abortRequested;
  // The sharpest plate-solved image, chosen without status lines; empty: no such choice.
  std::function<bool(int* index)> findOptimalReference;
  // The alignment settings in effect (the file's record with the command-line values over it).
  std::function<void(SETTINGS_ALIGNMENT*)> readSettings;
  // Whether the calling thread may wait for workers that report progress (not the main thread).
  bool workersAllowed = true;
};

class AlignWCS {
 public:
  explicit AlignWCS(AlignWcsEnv env);
  ~AlignWCS();
  AlignWCS(const AlignWCS&) = delete;
  AlignWCS& operator=(const AlignWCS&) = delete;

  // Chooses the reference (the marked one, else the optimal plate-solved one) and aligns every
  // other image onto it; *referenceIndex is -1 until a reference is chosen. False, with a status
  // line and nothing changed, with fewer than two images or plate solutions, an unknown
  // interpolation code or no reference; true otherwise, also when images failed or the run stopped.
  bool Run(int* referenceIndex);
  // The resampling pass over all images onto image `referenceIndex`.
  void AlignAll(int referenceIndex);

  int Succeeded() const { return succeeded_; }
  int Failed() const { return failed_; }

  // The registration kernel of an interpolation code (100 ... 104), -1 for any other code.
  static int32_t KernelOfInterpolation(int32_t code);
  // The Lanczos order of an interpolation code: 3, 4, 5 for 102 ... 104, else -1.
  static int32_t LanczosOrderOfInterpolation(int32_t code);
  // Plate-solved and marked by a header keyword T_IS_REF whose value begins with T.
  static bool IsMarkedReference(const CImgData& image);
  // The first marked reference in list order; -1 and false when there is none.
  static bool FindMarkedReference(const std::vector<CImgData*>& images, int* index);
  // The image of the sharpest stars among a few spread over the set, read again from their files;
  // only plate-solved images qualify. No status lines.
  static bool FindOptimalReference(const std::vector<CImgData*>& images, int processorCount, int* index);
  // Gives every other image's header the reference's plate-solution keywords (T_IS_REF removed);
  // image 0 stands in for a missing reference. False when the reference has no plate solution.
  // The images' in-memory plate solutions are not changed.
  static bool ApplyReferenceWcs(const std::vector<CImgData*>& images, int referenceIndex);

 private:
  struct Layers;
  void Status(const std::string& text) const;
  void Progress(const char* text, int index, int count) const;
  bool Aborted() const;
  // Counts the plate-solved images and logs the count; true when all are solved.
  bool CountPlateSolved(int* solved) const;
  bool IdentifyReference(int* index) const;
  void AlignSequential(int reference, int32_t kernel, const std::vector<float>& table);
  void AlignWorker(int reference, int32_t kernel, const std::vector<float>& table, int worker, int workers);
  // One image onto the reference through `host`'s compute pass; counts it.
  void AlignImage(CImgData* host, int index, int reference, int32_t kernel, const std::vector<float>& table,
                  int slices);
  void Count(CImgData* image, bool ok);
  void LogSummary(int handled, int count) const;

  AlignWcsEnv env_;
  int succeeded_ = 0;
  int failed_ = 0;
  int highestIndex_ = 0;
  std::unique_ptr<std::mutex> lock_;  // the counts, the highest index and the progress of workers
  AlignStopwatch stopwatch_;
};
