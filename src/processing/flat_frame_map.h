// The flats of a calibration: one per filter (or a single one under "none"), each calibrated into
// a compute layer of the reference image (1000 + k for the k-th flat inserted).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "image/fits_frame.h"

class CImgData;

constexpr int32_t kFlatLayerBase = 1000;
// The layer id that stands for "no flat": no such layer exists.
constexpr int32_t kNoFlatLayer = 16;
constexpr const char* kSingleFlatKey = "none";

struct FitsFrameDeleter {
  void operator()(FITS_FRAME* frame) const;
};
using FitsFramePtr = std::unique_ptr<FITS_FRAME, FitsFrameDeleter>;
using FlatFrameMap = std::map<std::string, FitsFramePtr>;

// What the flats are calibrated with: bias and dark (null when not used) and the flags.
struct FlatCalibration {
  const FITS_FRAME* bias = nullptr;
  const FITS_FRAME* dark = nullptr;
  bool calibrateDark = false;  // the dark still holds the bias
  bool calibrateFlat = false;  // subtract bias and dark from the flat
  bool optimizeDark = false;   // scale the dark by the exposure ratio
  int width = 0;
  int height = 0;
};

// Reads path into a new frame; null when it cannot be read.
FitsFramePtr LoadCalibrationFrame(const std::string& path);
// Calibrates the flat into layer 1000 + the map's size of the reference image's compute pass,
// records the layer and the mean of the calibrated pixels in the frame and inserts it under key.
void PrepareFlatLayer(CImgData& reference, FlatFrameMap* map, const std::string& key, FitsFramePtr flat,
                      const FlatCalibration& calibration);
// The single flat of flat mode 1 under "none"; false (with a status line when the size differs)
// when it cannot be used.
bool LoadSingleFlat(const std::string& path, CImgData& reference, FlatFrameMap* map,
                    const FlatCalibration& calibration);
// One flat per filter of the images, searched in the folder in the order the filters first occur;
// false (with a status line naming the filter) when a filter has none.
bool LoadFlatFrames(const std::string& folder, const std::vector<CImgData*>& images, FlatFrameMap* map,
                    const FlatCalibration& calibration);
// The image's flat: its filter's entry in mode 2, the first entry in mode 1. Without one the
// layer is kNoFlatLayer and the mean 1.
void GetFlatForImage(int32_t flatMode, const CImgData& image, const FlatFrameMap& map, double* mean,
                     int32_t* layer);
// The filter of an image's header through the filter translator ("---" without one).
std::string ImageFilterKey(const CImgData& image);
