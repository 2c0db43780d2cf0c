// AppCoreImgStatsReportHost: the image statistics report's host over the controller: the plot
// window, the residual graph and the image viewer.
#pragma once

#include "astrometry/img_stats_report_host.h"

class AppCoreImgStatsReportHost : public ImgStatsReportHost {
 public:
  CPlotGraphDlg* ShowPlotGraph() override;
  void ShowGraphResidual() override;
  void HideViewerCrosshair() override;
  void CenterViewerOn(int x, int y) override;
};
