// Solving the rest of an image set in one batch request after its reference image was solved: an
// XY list per image, one gzip-compressed concatenation file with what the service learnt from the
// reference solve, polling of numbered progress files, and one combined solution file whose
// records are written into the images' FITS files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "astrometry/plate_solve_client.h"

constexpr int kMaxBatchImages = 1000;
constexpr long kMaxBatchListBytes = 1048576;
constexpr uint32_t kConcatVersion = 0x1FFFF;
constexpr uint32_t kProgressEndMarker = 0x20013;
constexpr int kMaxCombinedSolutions = 99999;
constexpr int32_t kMaxCombinedRecordBytes = 26214400;
// The uncompressed combined solution file may not grow beyond this.
constexpr size_t kMaxCombinedFileBytes = 256u << 20;
// A batch whose service writes no new progress file for this long is given up.
constexpr double kBatchNoProgressLimit = 600;

// What the concatenation header carries besides the lists.
struct CONCAT_HEADER {
  std::string id1, id2;  // of the reference solve
  int32_t downsample = 0;
  double centreRa = 0, centreDec = 0, pixelScale = 0;
  int32_t width = 0, height = 0;
  std::string indexName;  // first line of the solved index file, its line end kept
  std::string id2Again;
};

// The concatenation file's bytes: header fields, N, the N list sizes and the lists back to back.
std::string BuildConcatFile(const CONCAT_HEADER& header, const std::vector<std::string>& lists);

struct BATCH_PROGRESS {
  int32_t total = 0, processed = 0, solved = 0;
};
// A progress file of 20 bytes with both marker words; false otherwise.
bool ParseProgressFile(const std::string& bytes, BATCH_PROGRESS* progress);

// The combined solution records, one entry per image (empty: no solution). False with the
// status line for a bad count, size, index (outside 0 .. imageCount - 1 or repeated) or length,
// or a file that ends early. An abort stops reading and keeps what was read.
bool ParseCombinedSolutions(const PlateSolveEnv& env, const std::string& bytes, int imageCount,
                            std::vector<std::string>* solutions);

class BatchPlateSolve {
 public:
  explicit BatchPlateSolve(const PlateSolveClient& client) : client_(client), env_(client.env()) {}

  bool DownloadSolvedFilename() const;
  bool CreateRemainingXYFiles(int downsample, int mode, int* imageCount) const;
  bool CreateXYFileForImage(int downsample, int mode, int index, int* sourceCount) const;
  bool ZipRemainingXYFiles(const std::string& id2, int referenceIndex, int downsample) const;
  bool UploadXYLists(const SOLVE_IMAGE_INFO& info) const;
  bool CheckSolveStatusBatch(int* solved, int* total) const;
  bool RetrieveCombinedSolution() const;
  bool ExtractCombinedSolution() const;
  bool ApplyCombinedSolution(int referenceIndex) const;

  static std::string XYListName(int index);  // xy_list_img%04i of index + 1

 private:
  const PlateSolveClient& client_;
  const PlateSolveEnv& env_;
};
