// Moving a track file's contents into an image and the caller's track lists and metadata.
#include "tracking/load_track_file_into_image.h"

#include <climits>
#include <memory>

#include "image/img_data.h"
#include "tracking/track_file.h"

namespace {

int ToImageSide(uint32_t side) { return side > static_cast<uint32_t>(INT_MAX) ? 0 : static_cast<int>(side); }

}  // namespace

bool LoadTrackFileIntoImage(CImgData& image, TrackList& tracks, const std::string& path, int loadedImages,
                            FastTrackList* fastTracks, const TrackerMetadataSink& storeMetadata,
                            std::vector<std::string>* names, bool namesOnly) {
  const int expected = image.IsTrackFileOnly() || loadedImages == 0 ? -1 : loadedImages;
  TrackFile file;
  std::string error;
  if (!file.Load(path, error, expected)) return false;
  if (names) *names = file.GetFileNames();
  if (namesOnly) return true;

  tracks.clear();
  for (const auto& track : file.GetTracks()) tracks.push_back(std::make_unique<IMG_TRACK>(*track));
  if (fastTracks) {
    fastTracks->clear();
    for (const auto& track : file.GetFastTracks()) fastTracks->push_back(std::make_unique<FAST_TRACK>(*track));
  }
  if (storeMetadata) storeMetadata(file.GetMetadata());
  const uint32_t version = file.GetVersion();
  if (version > 6004) {
    // A file saved without a plate solution holds a zero one, which is not taken.
    const WCS_SOLUTION* wcs = file.GetWCS();
    if (!image.HasWCS() && wcs && wcs->kind != WCS_KIND_NONE) {
      image.SetWCSValid(true);
      image.CopyWCS(*wcs);
    }
    image.SetTimeStamp(file.GetStartTime(), file.GetExposure());
    // The size of an image with pixels is its buffer's; only a placeholder takes the file's.
    if (!image.GetPixels()) image.SetSize(ToImageSide(file.GetWidth()), ToImageSide(file.GetHeight()));
    if (version > 6008) image.SetSensitivity(file.GetSensitivity());
  }
  image.SetThreshold(file.GetThreshold());
  image.SetMinThreshold(file.GetMinThreshold());
  return true;
}
