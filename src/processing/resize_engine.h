// ResizeEngine: turns every loaded image into a cropped, optionally binned 16-bit FITS file, and
// can cut each image into a grid of up to 4 x 4 subsets written into folders of their own
// ("<folder>HxV"), which further instances of the program can then process one each.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class CImgData;
class ResizeHost;

// The crop in pixels of one image size.
struct RESIZE_CROP {
  int width = 0;   // of the centred crop; 0 = not used
  int height = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int left = 0;
};

// The output of a batch, the same for every image.
struct RESIZE_GEOMETRY {
  int regionWidth = 0;  // the part of the image kept, before binning
  int regionHeight = 0;
  int subsetWidth = 0;  // pixels of each written file
  int subsetHeight = 0;
  int x0 = 0;           // the region's origin in the image; negative when it is larger
  int y0 = 0;
};

// What a batch did: files written, files that could not be written, list entries without a loaded
// image, and whether it was stopped by an abort request.
struct RESIZE_BATCH_RESULT {
  int written = 0;
  int failed = 0;
  int skipped = 0;
  bool aborted = false;
};

class ResizeEngine {
 public:
  // The largest bin factor and subset count per axis.
  static constexpr int kMaxFactor = 4;

  void SetDesiredWidth(int value) { m_desiredWidth = value; }
  void SetDesiredHeight(int value) { m_desiredHeight = value; }
  void SetCropTop(int value) { m_cropTop = value; }
  void SetCropRight(int value) { m_cropRight = value; }
  void SetCropBottom(int value) { m_cropBottom = value; }
  void SetCropLeft(int value) { m_cropLeft = value; }
  void SetUnitPercent(int value) { m_unitPercent = value != 0; }
  // Factors outside 1..4 are brought to the nearest of them.
  void SetBinFactor(int value);
  void SetHorzDivisions(int value);
  void SetVertDivisions(int value);
  // Empty: decided by the first write of the next batch ("_c" beside the first source file).
  void SetOutputFolder(const std::string& folder) { m_outputFolder = folder; }
  const std::string& GetOutputFolder() const { return m_outputFolder; }
  int GetBinFactor() const { return m_binFactor; }
  int GetHorzDivisions() const { return m_horzDivisions; }
  int GetVertDivisions() const { return m_vertDivisions; }
  // Whether a batch cuts each image into more than one subset.
  bool SplitsImages() const { return m_horzDivisions > 1 || m_vertDivisions > 1; }

  // The crop of a W x H image: the values as set, or in percent units W or H times the value over
  // 100, truncated toward zero.
  RESIZE_CROP ComputeCrop(int width, int height) const;
  // The output geometry for images of W x H.
  RESIZE_GEOMETRY ComputeGeometry(int width, int height) const;
  // The folder of subset (h, v): the output folder followed by "HxV" when the images are split,
  // else the output folder itself.
  std::string SubsetFolder(int h, int v) const;
  // The bin means of subset (h, v) of an image of W x H into out (subsetWidth x subsetHeight):
  // positions outside the image count as 0 and still count in the divisor.
  void BinSubset(const uint16_t* pixels, int width, int height, const RESIZE_GEOMETRY& geometry, int h, int v,
                 uint16_t* out) const;

  // Processes every entry of the host's image list: the files, then the Express hand-over or the
  // end of the run (finishRun; completed when every file was written). An index without a loaded
  // image is skipped with a status line. Every subset folder written to is added to folders.
  RESIZE_BATCH_RESULT RunBatch(ResizeHost& host, std::set<std::string>* folders, bool finishRun);
  // Resets the program, then starts one instance of program per subset folder with the arguments
  // mode and the folder; false (with a status line) when one of them could not be started.
  bool LaunchSubsetInstances(ResizeHost& host, const std::string& program, int mode);

 private:
  void ProcessImage(ResizeHost& host, int index, const RESIZE_GEOMETRY& geometry, std::set<std::string>* folders,
                    RESIZE_BATCH_RESULT* result);
  bool WriteSubset(ResizeHost& host, CImgData& image, const std::string& source, const RESIZE_GEOMETRY& geometry,
                   int h, int v, std::set<std::string>* folders);
  // Creates the subset folder on its first use in a batch; a folder this program made for the
  // step loses the files of an earlier batch.
  bool PrepareSubsetFolder(ResizeHost& host, const std::string& folder, const std::string& source);

  std::string m_outputFolder;
  int m_desiredWidth = 0;
  int m_desiredHeight = 0;
  int m_cropTop = 0;
  int m_cropRight = 0;
  int m_cropBottom = 0;
  int m_cropLeft = 0;
  bool m_unitPercent = false;
  int m_binFactor = 1;
  int m_horzDivisions = 1;
  int m_vertDivisions = 1;
  // Per batch: the averaged subset and the folders already prepared.
  std::vector<uint16_t> m_subset;
  std::vector<uint16_t> m_scratch;
  std::set<std::string> m_preparedFolders;
};
