// AppCoreImgStatsHost: the image statistics window's host over the controller: the star
// catalogue, the image the viewer shows with a measurement through the photometry's observation
// measurement, and the image statistics report.
#pragma once

#include <memory>

#include "astrometry/img_stats_host.h"

class AppCoreImgStatsHost : public ImgStatsHost {
 public:
  StarCatalog* GetStarCatalog() override;
  int GetProcessorCount() override;
  std::shared_ptr<const IMG_STATS_SCENE> CaptureScene() override;
  void PrepareReport() override;
  CWnd* GetReportReceiver() override;
};
