// Loading and calibrating the flats of a calibration into compute layers.
#include "processing/flat_frame_map.h"

#include <algorithm>
#include <filesystem>

#include "compute/compute_layer.h"
#include "compute/compute_pass.h"
#include "core/path_utils.h"
#include "core/status_log.h"
#include "image/fits_file_info.h"
#include "image/fits_frame_calibration.h"
#include "image/img_data.h"
#include "processing/calibrate_options.h"

// Reads flat frames, calibrates each into a compute layer of a reference image and later reports
// which layer and mean apply to a given image. LoadSingleFlat and LoadFlatFrames fill the map
// through PrepareFlatLayer; GetFlatForImage looks frames up afterwards, by the same filter key in
// folder mode. The map owns the frames, and their deleter releases the frame's contents before the
// struct. Layer ids refer to the reference image's compute pass, so they are of use only together
// with that image.
void FitsFrameDeleter::operator()(FITS_FRAME* frame) const {
  FreeFITSFrame(frame);
  delete frame;
}

FitsFramePtr LoadCalibrationFrame(const std::string& path) {
  FitsFramePtr frame(new FITS_FRAME());
  frame->path = path;
  // On failure the smart pointer is dropped, and its deleter also releases anything already read.
  if (!ReadFITSFrame(frame.get())) return nullptr;
  return frame;
}

void PrepareFlatLayer(CImgData& reference, FlatFrameMap* map, const std::string& key, FitsFramePtr flat,
                      const FlatCalibration& c) {
  // The id comes from the size before insertion: 1000 for the first flat, 1001 for the second. The
  // key must be new, since replacing an entry would leave the size unchanged and the next flat
  // would get the same id.
  const int32_t id = kFlatLayerBase + static_cast<int32_t>(map->size());
  GpuContext* context = reference.GetGlobalBuffer();
  ComputeLayer* layer = reference.GetComputePass()->GetClearedLayer(context, id);
  double mean = 0;
  SubtractDarkAndBias(*flat, layer->m_pPixels, c.bias, c.bias != nullptr, c.dark, c.dark != nullptr, c.calibrateDark,
                      c.calibrateFlat, c.optimizeDark, &mean, c.width, c.height);
  // The calibration above writes into the layer's own pixels, so the upload has to come after it.
  UploadLayer(context, layer);
  flat->layerTag = id;
  flat->calibratedMean = mean;
  (*map)[key] = std::move(flat);
}

bool LoadSingleFlat(const std::string& path, CImgData& reference, FlatFrameMap* map, const FlatCalibration& c) {
  FitsFramePtr flat = LoadCalibrationFrame(path);
  if (!flat) return false;
  // Checked before calibration, which is given the light frame's width and height and not the
  // flat's.
  if (flat->width != c.width || flat->height != c.height) {
    AddStatus("Error: Flat frame does not match light frame dimensions", true);
    return false;
  }
  PrepareFlatLayer(reference, map, kSingleFlatKey, std::move(flat), c);
  return true;
}

std::string ImageFilterKey(const CImgData& image) {
  std::string value = "---";
  if (image.GetHeader() != nullptr) CImgData::TranslateFilter(*image.GetHeader(), &value);
  return value;
}

namespace {

// The folder's files in name order, so that the first match does not depend on the file system.
std::vector<std::string> ListFlatFolder(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::error_code typeError;
    if (entry.is_regular_file(typeError) && IsFitsExtension(entry.path().string())) {
      files.push_back(entry.path().string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The first file of the filter and size is read and prepared; false when there is none or it
// cannot be read.
bool FindFlatForFilter(const std::vector<std::string>& files, const std::string& filter, CImgData& reference,
                       FlatFrameMap* map, const FlatCalibration& c) {
  for (const std::string& path : files) {
    FITS_FILE_SUMMARY summary;
    // A file whose summary cannot be read is passed over, whereas a matching file that then fails
    // to load ends the search.
    if (!ReadFITSSummary(path, &summary)) continue;
    if (summary.naxis1 != c.width || summary.naxis2 != c.height || summary.filter != filter) continue;
    FitsFramePtr flat = LoadCalibrationFrame(path);
    if (!flat) return false;
    PrepareFlatLayer(reference, map, filter, std::move(flat), c);
    return true;
  }
  return false;
}

}  // namespace

bool LoadFlatFrames(const std::string& folder, const std::vector<CImgData*>& images, FlatFrameMap* map,
                    const FlatCalibration& c) {
  if (images.empty() || images.front() == nullptr) return false;
  const std::vector<std::string> files = ListFlatFolder(folder);
  for (CImgData* image : images) {
    const std::string filter = ImageFilterKey(*image);
    // Images sharing a filter share one flat: filters R, R, G load two, into layers 1000 and 1001.
    if (map->count(filter) != 0) continue;
    // All flats go into the first image's compute pass. If a later filter has no flat, those
    // already inserted stay in the map.
    if (!FindFlatForFilter(files, filter, *images.front(), map, c)) {
      AddStatus(("Error: Unable to find a flat frame having filter=[" + filter + "]").c_str(), true);
      return false;
    }
  }
  return true;
}

void GetFlatForImage(int32_t flatMode, const CImgData& image, const FlatFrameMap& map, double* mean,
                     int32_t* layer) {
  *mean = 1.0;
  *layer = kNoFlatLayer;
  const FITS_FRAME* flat = nullptr;
  // In folder mode a filter missing from the map leaves flat null, and the caller keeps the mean
  // of 1 and the no-flat layer set at the start.
  if (flatMode == kCalibrateFromFolder) {
    const auto it = map.find(ImageFilterKey(image));
    if (it != map.end()) flat = it->second.get();
  } else if (flatMode == kCalibrateApplyFile && !map.empty()) {
    flat = map.begin()->second.get();
  }
  if (flat == nullptr) return;
  *mean = flat->calibratedMean;
  *layer = flat->layerTag;
}
