// A Z.A.Z.O. search host over loaded image objects as a run leaves them: image 0 holds the frame
// table, the median stack and the stacking's threshold; the active observatory's camera has a
// gain. Records the progress texts and can be told to ask for an abort at a given text.
#pragma once

#include <string>
#include <vector>

#include "core/observatory_info.h"
#include "tracking/fast_search_host.h"

class CImgData;

namespace testsupport {

class LoadedFastSearchHost : public FastSearchHost {
 public:
  // Builds the frame table and median stack on images[0] (which must not be empty).
  explicit LoadedFastSearchHost(const std::vector<CImgData*>& images);

  int GetImageCount() override { return int(images_.size()); }
  CImgData* GetImage(int index) override;
  const OBSERVATORY_INFO* GetObservatory() override { return &observatory_; }
  bool IsAbortRequested() override { return abort_; }
  void SetProgressStatus(int index, int count, const std::string& text) override;

  std::vector<std::string> texts;
  // An abort is requested from the first progress report with this text on.
  std::string abortAt;

 private:
  std::vector<CImgData*> images_;
  OBSERVATORY_INFO observatory_{};
  bool abort_ = false;
};

}  // namespace testsupport
