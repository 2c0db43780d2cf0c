// A host for the active comparison-star list over a test's catalogue, images and context; the
// list's "window" is one the test owns, or none.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "image/img_data.h"
#include "photometry/comp_stars_active_dlg.h"
#include "photometry/comp_stars_active_host.h"
#include "photometry/create_observation.h"

namespace phototest {

// Serves the comparison-star list from public fields that a test sets directly, so a getter simply
// hands back the field's current value. ShowCompStarsActive is the exception that changes later
// answers: the window it makes is what GetDlgCompStarsActive returns from then on.
class CompStarsTestHost : public CompStarsActiveHost {
 public:
  StarCatalog* catalog = nullptr;
  const CImgData* first = nullptr;
  std::vector<const CImgData*> images;
  CCompStarsActiveDlg* dlg = nullptr;
  bool windowOpens = true;
  std::string chartId;
  bool chartWindowOpen = false;
  int shows = 0, viewerRefreshes = 0;
  int processors = 1;
  bool viewerOpen = true;
  bool hasContext = true;
  OBSERVATION_CONTEXT context;
  std::vector<std::pair<double, double>> centred;
  // Owns the window that dlg points to. Being declared last, it is destroyed first, while the
  // fields its host calls read still exist.
  std::unique_ptr<CCompStarsActiveDlg> opened;

  StarCatalog* GetStarCatalog() override { return catalog; }
  const CImgData* GetFirstImage() override { return first; }
  CCompStarsActiveDlg* GetDlgCompStarsActive() override { return dlg; }
  void ShowCompStarsActive(bool show) override {
    ++shows;
    // A dlg set by the test is kept, and show == false closes nothing; shows counts those calls as
    // well.
    if (show && windowOpens && dlg == nullptr) {
      opened = std::make_unique<CCompStarsActiveDlg>(this);
      dlg = opened.get();
    }
  }
  bool GetAAVSOChartId(std::string* id) override {
    // False leaves *id untouched, whereas an open window with an empty chartId returns true and
    // clears *id.
    if (!chartWindowOpen) return false;
    *id = chartId;
    return true;
  }
  std::vector<const CImgData*> GetImages() override { return images; }
  int GetProcessorCount() override { return processors; }
  bool GetObservationContext(OBSERVATION_CONTEXT* out) override {
    *out = context;
    // The context is copied out even when this is false.
    return hasContext;
  }
  const uint16_t* GetReferenceMedianStack() override { return nullptr; }
  double GetApertureRadius() override { return context.aperture.radius1[1]; }
  bool IsImgViewerOpen() override { return viewerOpen; }
  void GotoRADec(double ra, double dec) override { centred.emplace_back(ra, dec); }
  void RefreshViewerStars() override { ++viewerRefreshes; }
};

}  // namespace phototest
