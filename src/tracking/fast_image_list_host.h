// A FastSearchHost over a fixed list of images and a time-stamp rule, for windows that use the
// Z.A.Z.O. time and position helpers on the loaded images outside a search.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tracking/fast_search_host.h"

class FastImageListHost final : public FastSearchHost {
 public:
  FastImageListHost(std::vector<CImgData*> images, const MID_EXPOSURE_RULE& rule)
      : m_images(std::move(images)), m_rule(rule) {}

  int GetImageCount() override { return static_cast<int>(m_images.size()); }
  CImgData* GetImage(int index) override {
    return index >= 0 && index < GetImageCount() ? m_images[static_cast<size_t>(index)] : nullptr;
  }
  const OBSERVATORY_INFO* GetObservatory() override { return nullptr; }
  bool IsAbortRequested() override { return false; }
  void SetProgressStatus(int, int, const std::string&) override {}
  MID_EXPOSURE_RULE GetMidExposureRule() override { return m_rule; }

 private:
  std::vector<CImgData*> m_images;
  MID_EXPOSURE_RULE m_rule;
};
