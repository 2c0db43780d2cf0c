// CImgStatsDlg, the logic of the image statistics window: measures catalogue stars in the image
// the viewer shows and sends one IMG_STAT per measured star to the image statistics report. Up to
// six workers on the global pool measure a fixed or random sample of the field stars, each with
// its own copy of the star catalogue; Start while they run asks them to stop after their current
// star. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "astrometry/catalog_star.h"
#include "astrometry/img_stats_host.h"
#include "astrometry/img_stats_view.h"
#include "astrometry/settings_img_stats.h"
#include "core/wnd.h"

class CImgStatsDlg : public CWnd {
 public:
  // view and host are not owned and outlive this object.
  CImgStatsDlg(ImgStatsView* view, ImgStatsHost* host);
  // A running collection is asked to stop; its workers end on their own without this object.
  ~CImgStatsDlg() override;

  void HandleMessage(int, int64_t, int64_t) override {}

  // On window load: the saved settings into the controls, the bar at 0.
  void OnLoad();
  // Start: checks the fields and the catalogue and starts a collection; while one runs, asks it to
  // stop ("Aborting...").
  void OnStart();

  bool IsCollecting() const;
  // Rows collected by the running or the last collection.
  int GetCollectedCount() const;
  // Workers of the running or the last collection.
  int GetWorkerCount() const;
  // The sample of the running or the last collection, in the workers' order.
  const CatalogStarList& GetSample() const;
  const SETTINGS_IMG_STATS& GetSettings() const { return m_settings; }

  struct Run;  // the state a collection shares with its workers

 private:
  void StartCollection(const StarCatalog& catalog);

  ImgStatsView* m_pView;
  ImgStatsHost* m_pHost;
  SETTINGS_IMG_STATS m_settings;
  std::mt19937 m_random;  // the sample's shuffle
  std::shared_ptr<Run> m_run;
};
