// A Z.A.Z.O. search host over loaded image objects.
#include "support/loaded_fast_search_host.h"

#include <algorithm>

#include "image/img_data.h"

namespace testsupport {

// The order matters: the table is allocated before frames are stored in it, and the median stack
// is computed from the stored frames before the threshold is set.
LoadedFastSearchHost::LoadedFastSearchHost(const std::vector<CImgData*>& images) : images_(images) {
  CImgData& first = *images_.front();
  first.AllocFrameTable(int(images_.size()));
  for (size_t k = 0; k < images_.size(); ++k) images_[k]->StoreAsFrame(&first, int(k));
  first.ComputeMedianStack();
  // Clamped because converting a double outside the range of uint16_t is undefined.
  first.SetThreshold(uint16_t(std::clamp(first.GetLevelSigma3(), 0.0, 65535.0)));
  InitObservatoryInfo(observatory_);
  observatory_.camera_gain = 1.0;
}

CImgData* LoadedFastSearchHost::GetImage(int index) {
  return index >= 0 && index < int(images_.size()) ? images_[size_t(index)] : nullptr;
}

void LoadedFastSearchHost::SetProgressStatus(int, int, const std::string& text) {
  texts.push_back(text);
  // The text must match exactly, and the request then stays set.
  if (!abortAt.empty() && text == abortAt) abort_ = true;
}

}  // namespace testsupport
