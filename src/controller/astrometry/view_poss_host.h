// The sky-survey overlay window's host over the controller.
#pragma once

#include "astrometry/view_poss_host.h"

class AppCoreViewPOSSHost : public ViewPOSSHost {
 public:
  CImgData* GetReferenceImage() override;
  void RefreshImgViewer() override;
};
