// The resize batch: crop, bin and subset geometry, the bin means, the written files and the start
// of one further instance per subset folder.
#include "processing/resize_engine.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/output_dir_guard.h"
#include "core/path_utils.h"
#include "core/settings_img_dir.h"
#include "image/fits_header.h"
#include "image/img_data.h"
#include "image/wcs_keywords.h"
#include "platform/child_process.h"
#include "processing/resize_host.h"

namespace {

// Crops, bins and optionally splits each loaded image and writes the parts as 16-bit FITS files.
// RunBatch derives one geometry from the first loaded image and uses it for the whole list;
// ProcessImage adapts the header of an image once, then WriteSubset bins and writes each grid
// cell. The buffers m_subset and m_scratch are sized from that geometry and reused for each file,
// so files are produced strictly one after another. Afterwards the output goes to the Express
// pipeline, to one new instance per subset folder, or the run is ended.
int ClampResizeFactor(int value) { return std::clamp(value, 1, ResizeEngine::kMaxFactor); }

int PercentOf(int size, int percent) {
  return static_cast<int>(static_cast<double>(size) * static_cast<double>(percent) / 100.0);
}

// A subset side: whole binned pixels per division, at least 4.
int SubsetSide(int region, int bin, int divisions) {
  // Both divisions drop the remainder: a region of 1000 with bin 2 and 3 divisions gives 166,
  // leaving 2 binned pixels unused. A region of 10 with bin 2 and 2 divisions gives 2, which is
  // raised to 4, so subsets can reach past the region.
  const int side = region / bin / divisions;
  return side < 5 ? 4 : side;
}

// Multiplies a header value by the bin factor when the card exists.
void ScaleCardByBin(CFITSHeader* header, const char* keyword, int bin, bool integer) {
  double value = 0;
  if (!header->GetDouble(keyword, &value)) return;
  if (integer) {
    header->SetInt(keyword, static_cast<int32_t>(value * bin), false);
  } else {
    header->SetDouble(keyword, value * bin, false);
  }
}

}  // namespace

// The clamp turns 0 into 1 and 7 into 4. Keeping the factors at 1 or more is what makes the
// divisions in SubsetSide and BinSubset valid.
void ResizeEngine::SetBinFactor(int value) { m_binFactor = ClampResizeFactor(value); }
void ResizeEngine::SetHorzDivisions(int value) { m_horzDivisions = ClampResizeFactor(value); }
void ResizeEngine::SetVertDivisions(int value) { m_vertDivisions = ClampResizeFactor(value); }

RESIZE_CROP ResizeEngine::ComputeCrop(int width, int height) const {
  // The initializer relies on the member order of RESIZE_CROP: width, height, top, right, bottom,
  // left. Reordering that struct would silently swap the margins.
  RESIZE_CROP crop{m_desiredWidth, m_desiredHeight, m_cropTop, m_cropRight, m_cropBottom, m_cropLeft};
  if (!m_unitPercent) return crop;
  crop.width = PercentOf(width, m_desiredWidth);
  crop.height = PercentOf(height, m_desiredHeight);
  crop.left = PercentOf(width, m_cropLeft);
  crop.right = PercentOf(width, m_cropRight);
  crop.top = PercentOf(height, m_cropTop);
  crop.bottom = PercentOf(height, m_cropBottom);
  return crop;
}

RESIZE_GEOMETRY ResizeEngine::ComputeGeometry(int width, int height) const {
  const RESIZE_CROP crop = ComputeCrop(width, height);
  RESIZE_GEOMETRY g;
  // On each axis a desired size takes precedence over the two margins. The setting is tested, not
  // the computed pixels, so a percentage that truncates to 0 still counts as a desired size.
  g.regionWidth = m_desiredWidth != 0 ? crop.width : width - crop.left - crop.right;
  g.regionHeight = m_desiredHeight != 0 ? crop.height : height - crop.top - crop.bottom;
  g.subsetWidth = SubsetSide(g.regionWidth, m_binFactor, m_horzDivisions);
  g.subsetHeight = SubsetSide(g.regionHeight, m_binFactor, m_vertDivisions);
  // For an image 1001 wide, a desired width of 800 starts at 201 / 2 = 100, and one of 1200 starts
  // at -199 / 2 = -99. BinSubset handles the negative origin by skipping positions outside the
  // image.
  g.x0 = m_desiredWidth != 0 ? (width - crop.width) / 2 : crop.left;
  g.y0 = m_desiredHeight != 0 ? (height - crop.height) / 2 : crop.top;
  return g;
}

std::string ResizeEngine::SubsetFolder(int h, int v) const {
  if (!SplitsImages()) return m_outputFolder;
  // No separator is inserted, so the subsets lie beside each other: "out" with h = 1 and v = 0
  // becomes "out1x0".
  return m_outputFolder + std::to_string(h) + "x" + std::to_string(v);
}

void ResizeEngine::BinSubset(const uint16_t* pixels, int width, int height, const RESIZE_GEOMETRY& g, int h, int v,
                             uint16_t* out) const {
  const int bin = m_binFactor;
  const int64_t divisor = static_cast<int64_t>(bin) * bin;
  for (int m = 0; m < g.subsetHeight; ++m) {
    const int64_t yFirst = g.y0 + static_cast<int64_t>(m + g.subsetHeight * v) * bin;
    for (int u = 0; u < g.subsetWidth; ++u) {
      // The source column of an output pixel: with x0 = 10, bin 2, subsetWidth 100, h = 1 and u =
      // 3 it is 10 + 103 * 2 = 216, and the cell covers columns 216 and 217.
      const int64_t xFirst = g.x0 + static_cast<int64_t>(u + g.subsetWidth * h) * bin;
      int64_t sum = 0;
      for (int64_t y = yFirst; y < yFirst + bin; ++y) {
        if (y < 0 || y >= height) continue;
        const uint16_t* row = pixels + y * width;
        for (int64_t x = xFirst; x < xFirst + bin; ++x) {
          if (x >= 0 && x < width) sum += row[x];
        }
      }
      // The divisor stays bin * bin at the border: with bin 2, two pixels of 1000 inside and two
      // positions outside give 2000 / 4 = 500.
      out[static_cast<size_t>(m) * g.subsetWidth + u] = static_cast<uint16_t>(std::min<int64_t>(sum / divisor, 65535));
    }
  }
}

RESIZE_BATCH_RESULT ResizeEngine::RunBatch(ResizeHost& host, std::set<std::string>* folders, bool finishRun) {
  RESIZE_BATCH_RESULT result;
  if (host.IsAbortRequested()) {
    if (host.IsExpressRunning()) host.LoadOutputDirInExpress(false, std::string());
    result.aborted = true;
    return result;
  }
  const int count = host.GetImageManagerCount();
  // The size of the first loaded image sets the output for all.
  RESIZE_GEOMETRY geometry;
  // When no image is loaded the geometry stays all zero and the buffers empty. That does no harm,
  // because ProcessImage then skips each entry before using them.
  for (int i = 0; i < count; ++i) {
    if (const CImgData* image = host.GetImage(i); image != nullptr && image->GetPixels() != nullptr) {
      geometry = ComputeGeometry(image->GetWidth(), image->GetHeight());
      break;
    }
  }
  m_subset.assign(static_cast<size_t>(geometry.subsetWidth) * static_cast<size_t>(geometry.subsetHeight), 0);
  m_scratch.assign(m_subset.size(), 0);
  m_preparedFolders.clear();
  for (int i = 0; i < count; ++i) {
    if (host.IsAbortRequested()) {
      result.aborted = true;
      break;
    }
    char text[96];
    std::snprintf(text, sizeof text, "Processing image %i/%i", i + 1, count);
    host.AddStatus(text);
    host.SetProgressStatus(i, count, "Processing Images...");
    ProcessImage(host, i, geometry, folders, &result);
  }
  m_subset = {};
  m_scratch = {};
  host.AddStatus("Finished resizing.");
  if (result.failed > 0) {
    host.AddStatus(std::to_string(result.failed) + " of " + std::to_string(result.failed + result.written) +
                   " files could not be written.");
  }
  // A batch stopped midway reports its counts but makes no hand-over and does not call FinishRun.
  if (result.aborted) return result;
  // With Express running, finishRun has no effect. Failed starts of subset instances reach the
  // host through OnSubsetInstancesStarted, not through the batch result.
  if (host.IsExpressRunning()) {
    if (SplitsImages()) {
      host.AddStatus("Creating separate instances to operate on divided image subsets...");
      LaunchSubsetInstances(host, host.GetProgramPath(), host.IsCmdLineAutoRun() ? 101 : 201);
    } else {
      host.LoadOutputDirInExpress(true, m_outputFolder);
    }
  } else if (finishRun) {
    host.FinishRun(result.failed == 0 && result.skipped == 0);
  }
  return result;
}

void ResizeEngine::ProcessImage(ResizeHost& host, int index, const RESIZE_GEOMETRY& g, std::set<std::string>* folders,
                                RESIZE_BATCH_RESULT* result) {
  CImgData* image = host.GetImage(index);
  if (image == nullptr || image->GetPixels() == nullptr || image->GetHeader() == nullptr) {
    char text[96];
    std::snprintf(text, sizeof text, "Image %i is not loaded; skipped.", index + 1);
    host.AddStatus(text);
    ++result->skipped;
    return;
  }
  CFITSHeader* header = image->GetHeader();
  // FITS stores 16-bit samples as signed numbers; an offset of 32768 lets them represent 0 to
  // 65535.
  header->SetDouble("BSCALE", 1.0);
  header->SetDouble("BZERO", 32768.0);
  header->SetInt("BITPIX", 16);
  header->SetInt("NAXIS1", g.subsetWidth);
  header->SetInt("NAXIS2", g.subsetHeight);
  // These cards change in the loaded image's own header, so the scaling stands before the grid
  // loop: done per subset, it would multiply the bin factor in again for each file. With bin 2, a
  // pixel size of 3.8 becomes 7.6.
  ScaleCardByBin(header, "XPIXSZ", m_binFactor, false);
  ScaleCardByBin(header, "YPIXSZ", m_binFactor, false);
  ScaleCardByBin(header, "XBINNING", m_binFactor, true);
  ScaleCardByBin(header, "YBINNING", m_binFactor, true);
  // A binned or cropped frame has neither its Bayer pattern nor its plate solution.
  header->RemoveKey("BAYERPAT");
  RemoveWcsKeywords(header);
  std::string source;
  if (!host.GetImageFilename(index, source)) source = image->GetPath();
  for (int v = 0; v < m_vertDivisions; ++v) {
    for (int h = 0; h < m_horzDivisions; ++h) {
      if (WriteSubset(host, *image, source, g, h, v, folders)) {
        ++result->written;
      } else {
        ++result->failed;
      }
    }
  }
}

bool ResizeEngine::WriteSubset(ResizeHost& host, CImgData& image, const std::string& source,
                               const RESIZE_GEOMETRY& g, int h, int v, std::set<std::string>* folders) {
  BinSubset(image.GetPixels(), image.GetWidth(), image.GetHeight(), g, h, v, m_subset.data());
  // The first write fixes the folder for the rest of the batch, even if later sources lie in other
  // directories. RunBatch hands the same member to Express.
  if (m_outputFolder.empty()) m_outputFolder = MakeOutputPath(GetPathDirectory(source), "_c");
  const std::string folder = SubsetFolder(h, v);
  if (folders) folders->insert(folder);
  const std::string path = folder + "/" + GetPathFilename(source);
  // The folder must be ready before the write; if it is refused, the write is not tried and the
  // file counts as failed.
  if (!PrepareSubsetFolder(host, folder, source) ||
      !image.WriteFITSFile(path, m_subset.data(), nullptr, nullptr, g.subsetWidth, g.subsetHeight, m_scratch.data(),
                           true, nullptr)) {
    host.AddStatus("Unable to open '" + path + "' for writing");
    return false;
  }
  return true;
}

bool ResizeEngine::PrepareSubsetFolder(ResizeHost& host, const std::string& folder, const std::string& source) {
  // Preparing a folder again would remove the files that earlier images of this batch put there.
  // Only successes are remembered, so a refused folder is tried again for the next image.
  if (m_preparedFolders.count(folder) != 0) return true;
  const std::string inputDir = GetPathDirectory(source);
  // A folder of the user's is refused, not written into: only a folder the program marked is
  // emptied for the run.
  std::string error;
  if (!PrepareOutputDir(folder, inputDir, true, &error)) {
    host.AddStatus("Unable to prepare '" + folder + "': " + error);
    return false;
  }
  m_preparedFolders.insert(folder);
  return true;
}

bool ResizeEngine::LaunchSubsetInstances(ResizeHost& host, const std::string& program, int mode) {
  host.ResetForSubsetInstances();
  bool started = true;
  for (int v = 0; v < m_vertDivisions; ++v) {
    for (int h = 0; h < m_horzDivisions; ++h) {
      // The folder travels as one argument of its own: no shell sees it.
      const std::string folder = SubsetFolder(h, v);
      std::string error;
      // A failed start is reported and the loop goes on with the other folders. A 2 x 2 split
      // starts instances for 0x0, 1x0, 0x1 and 1x1, in that order.
      if (platform::ChildProcess::StartDetached({program, std::to_string(mode), folder}, &error) < 0) {
        host.AddStatus("Unable to start an instance for '" + folder + "': " + error);
        started = false;
      }
    }
  }
  host.OnSubsetInstancesStarted(started);
  return started;
}
