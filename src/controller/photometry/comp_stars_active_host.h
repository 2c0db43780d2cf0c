// The active comparison-star list's host over the controller.
#pragma once

#include "controller/app_core/shared_hosts.h"
#include "photometry/comp_star_selection.h"
#include "photometry/comp_stars_active_host.h"

// Implements the list's interface over the controller and has no fields, so other hosts can create
// one on the stack for a single call. The images, reference stack and dialog are handed out as raw
// pointers without ownership, and those single pointers may be null.
class AppCoreCompStarsActiveHost : public CompStarsActiveHost {
 public:
  StarCatalog* GetStarCatalog() override;
  const CImgData* GetFirstImage() override;
  CCompStarsActiveDlg* GetDlgCompStarsActive() override;
  void ShowCompStarsActive(bool show) override;
  bool GetAAVSOChartId(std::string* chartId) override;
  void RefreshViewerStars() override;
  std::vector<const CImgData*> GetImages() override;
  int GetProcessorCount() override;
  bool GetObservationContext(OBSERVATION_CONTEXT* context) override;
  const uint16_t* GetReferenceMedianStack() override;
  double GetApertureRadius() override;
  bool IsImgViewerOpen() override;
  void GotoRADec(double ra, double dec) override;
};
