// The controller's answers to the Z.A.Z.O. search, and the search as the run of run type 22 does
// it on the run's thread.
#pragma once

#include <string>

#include "core/observatory_info.h"
#include "tracking/fast_search_host.h"

class CAppCore;

class AppCoreFastSearchHost : public FastSearchHost {
 public:
  // Takes a copy of the active observatory profile, which the search reads for every image.
  explicit AppCoreFastSearchHost(CAppCore& core);

  int GetImageCount() override;
  CImgData* GetImage(int index) override;
  const OBSERVATORY_INFO* GetObservatory() override;
  bool IsAbortRequested() override;
  void SetProgressStatus(int index, int count, const std::string& text) override;
  MID_EXPOSURE_RULE GetMidExposureRule() override;

 private:
  CAppCore& m_core;
  OBSERVATORY_INFO m_observatory{};
  bool m_bObservatoryDefined = false;
};

// Empties the controller's Z.A.Z.O. track list, then runs the whole Z.A.Z.O. search on the loaded
// images into it with the saved Z.A.Z.O. settings.
void RunFastSearch(CAppCore& core);
