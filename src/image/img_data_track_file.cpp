// Moving a track file's contents into the reference image and the controller.
#include <climits>

#include "controller/app_core.h"
#include "image/img_data.h"
#include "tracking/track_file.h"

namespace {

int ToImageSide(uint32_t side) { return side > static_cast<uint32_t>(INT_MAX) ? 0 : static_cast<int>(side); }

}  // namespace

bool CImgData::LoadTrackFile(const std::string& path, std::vector<std::string>* names, bool namesOnly) {
  const int loaded = m_pAppCore ? m_pAppCore->GetImageCount() : 0;
  const int expected = m_bTrackFileOnly || loaded == 0 ? -1 : loaded;
  TrackFile file;
  std::string error;
  if (!file.Load(path, error, expected)) return false;
  if (names) *names = file.GetFileNames();
  if (namesOnly) return true;

  m_tracks.clear();
  for (const auto& track : file.GetTracks()) m_tracks.push_back(std::make_unique<IMG_TRACK>(*track));
  if (m_pAppCore) {
    FastTrackList& fast = m_pAppCore->GetFastTracks();
    fast.clear();
    for (const auto& track : file.GetFastTracks()) fast.push_back(std::make_unique<FAST_TRACK>(*track));
    m_pAppCore->SetTrackerMetadata(file.GetMetadata());
  }
  const uint32_t version = file.GetVersion();
  if (version > 6004) {
    // A file saved without a plate solution holds a zero one, which is not taken.
    const WCS_SOLUTION* wcs = file.GetWCS();
    if (!m_bHasWCS && wcs && wcs->kind != WCS_KIND_NONE) {
      m_bHasWCS = true;
      CopyWCS(*wcs);
    }
    m_dExposure = file.GetExposure();
    m_dObsTime = file.GetStartTime();
    // The size of an image with pixels is its buffer's; only a placeholder takes the file's.
    if (!m_pPixels) SetSize(ToImageSide(file.GetWidth()), ToImageSide(file.GetHeight()));
    if (version > 6008) m_nSensitivity = file.GetSensitivity();
  }
  m_nThreshold = file.GetThreshold();
  m_nMinThreshold = file.GetMinThreshold();
  return true;
}
