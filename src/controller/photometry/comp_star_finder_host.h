// The comparison-star finder's host over the controller.
#pragma once

#include "photometry/comp_star_finder_host.h"

// Declares the finder's stateless link to the controller. Image and catalog pointers are borrowed,
// and the methods returning bool report whether the request could be met, so outputs are read only
// after true.
class AppCoreCompStarFinderHost : public CompStarFinderHost {
 public:
  StarCatalog* GetStarCatalog() override;
  std::vector<const CImgData*> GetImages() override;
  bool GetObservationContext(OBSERVATION_CONTEXT* context) override;
  uint32_t StarColorForBV(double bv) override;
  bool GetMarkerCentre(double* x, double* y) override;
  void GotoRADec(double ra, double dec) override;
  void RefreshImgViewer() override;
  void RefreshViewerStars() override;
  bool AddCompStarAt(double ra, double dec) override;
};
