// The AAVSO chart window's host over the controller.
#pragma once

#include "photometry/aavso_chart_host.h"

class AppCoreAAVSOChartHost : public AAVSOChartHost {
 public:
  std::string GetChartHost() override;
  const CImgData* GetFirstImage() override;
  StarCatalog* GetStarCatalog() override;
  bool IsImgViewerOpen() override;
  void GotoRADec(double ra, double dec) override;
  void RefreshViewerStars() override;
};
