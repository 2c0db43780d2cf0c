// The variable-star windows' host over the controller.
#pragma once

#include "photometry/variable_stars_host.h"

// Holds no state and names no controller type, so code written against VariableStarsHost can use
// it without including a controller header.
class AppCoreVariableStarsHost : public VariableStarsHost {
 public:
  const CImgData* GetFirstImage() override;
  void RefreshImgViewer() override;
  void CenterViewerOn(double x, double y) override;
  void ShowStarInfoAtPixel(double x, double y) override;
  void ShowWndSettingsVariableStars(bool show) override;
};
