// The comparison-star graph's host over the controller: image times, the image list's
// selection, the viewer and the active comparison stars.
#pragma once

#include "photometry/graph_comp_star_host.h"

class AppCoreGraphCompStarHost : public GraphCompStarHost {
 public:
  std::vector<double> GetImageTimes() override;
  void SelectImageAlone(int index) override;
  void GotoRADec(double ra, double dec) override;
  void AddCompStarAt(double ra, double dec) override;
};
