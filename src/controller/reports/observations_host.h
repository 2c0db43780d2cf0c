// AppCoreObservationsHost: the observations window's host over the controller — the ADES label
// dialog, the track navigator's known object, the observation list and the time rule.
#pragma once

#include "reports/observations_host.h"

class AppCoreObservationsHost : public ObservationsHost {
 public:
  bool RunLabelADESDialog(char* permID, char* provID, char* trkSub, bool disableAutoIncrement) override;
  bool GetNavigatorKnownObject(std::string* number, std::string* name) override;
  CObsListADESDlg* ShowObsListADES() override;
  MID_EXPOSURE_RULE GetMidExposureRule() override;
  void ShowObservationInViewer(const OBSERVATION_ENTRY& observation) override;
  const CImgData* GetImage(int index) override;
  const StarCatalog* GetStarCatalog() override;
  double GetApertureRadius() override;
  bool ListInViewerOverlay(const std::vector<const OBSERVATION_ENTRY*>& observations, const char* permID,
                           const char* provID, const char* trkSub) override;
};
