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
};
