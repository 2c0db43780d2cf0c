// AppCoreUncertaintyPlotHost: the uncertainty plot's host over the controller.
#pragma once

#include "orbits/uncertainty_plot_host.h"

class AppCoreUncertaintyPlotHost : public UncertaintyPlotHost {
 public:
  int GetImageCount() override;
  const CImgData* GetImage(int index) override;
  MID_EXPOSURE_RULE GetTimeRule() override;
  MPCORB* GetElementStore() override;
  void RedrawViewer() override;
  void CenterViewerOn(int x, int y) override;
};
