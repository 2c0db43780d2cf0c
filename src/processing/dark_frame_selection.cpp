// Dark-frame choice by size, exposure and sensor temperature.
#include "processing/dark_frame_selection.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "core/path_utils.h"
#include "image/fits_file_info.h"

namespace {

// Far above a real difference between sensor temperatures, so a dark without a reading sorts last
// but can still be chosen when no other is left.
constexpr double kUnknownTemperatureDistance = 999.0;

// The temperature distance stays 0 while listing and is filled in by SelectDarkFrame for the files
// that survive the exposure test.
struct DarkCandidate {
  std::string path;
  double exposureDistance = 0;
  double temperatureDistance = 0;
};

std::vector<DarkCandidate> ListDarkCandidates(const std::string& folder, int width, int height, double exposure) {
  std::vector<DarkCandidate> candidates;
  std::error_code ec;
  // With the error_code, a folder that cannot be opened gives an empty range, and so an empty
  // candidate list, instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::error_code typeError;
    if (!entry.is_regular_file(typeError)) continue;
    const std::string path = entry.path().string();
    if (!IsFitsExtension(path)) continue;
    int bitpix = 0, w = 0, h = 0;
    if (!ReadFITSDimensions(path, &bitpix, &w, &h) || w != width || h != height) continue;
    double darkExposure = 0;
    if (!ReadFITSExposure(path, &darkExposure)) continue;
    candidates.push_back({path, std::fabs(exposure - darkExposure), 0});
  }
  return candidates;
}

}  // namespace

bool SelectDarkFrame(const std::string& folder, int width, int height, double exposure, double temperature,
                     std::string* path) {
  path->clear();
  std::vector<DarkCandidate> candidates = ListDarkCandidates(folder, width, height, exposure);
  // This also guards the front() calls below, which need at least one element.
  if (candidates.empty()) return false;
  // The listing order is the file system's: sort by name first so that ties end the same way.
  std::sort(candidates.begin(), candidates.end(),
            [](const DarkCandidate& a, const DarkCandidate& b) { return a.path < b.path; });
  // A stable sort, so files of equal exposure distance stay in name order.
  std::stable_sort(candidates.begin(), candidates.end(), [](const DarkCandidate& a, const DarkCandidate& b) {
    return a.exposureDistance < b.exposureDistance;
  });
  const double nearest = candidates.front().exposureDistance;
  // The exact comparison of doubles is sound because nearest is a copy of one of these values, so
  // the front always survives. For a light of 300 s, darks of 290 s and 310 s both stay at
  // distance 10, while one of 240 s goes however well its temperature fits.
  std::erase_if(candidates, [nearest](const DarkCandidate& c) { return c.exposureDistance != nearest; });
  for (DarkCandidate& c : candidates) {
    double t = 0;
    // Read only now, so that files already ruled out by exposure are not opened again.
    c.temperatureDistance = ReadFITSCCDTemperature(c.path, &t) ? std::fabs(temperature - t) : kUnknownTemperatureDistance;
  }
  std::stable_sort(candidates.begin(), candidates.end(), [](const DarkCandidate& a, const DarkCandidate& b) {
    return a.temperatureDistance < b.temperatureDistance;
  });
  *path = candidates.front().path;
  return !path->empty();
}
