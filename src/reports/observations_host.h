// ObservationsHost: what the observations window asks of the controller — the ADES label dialog,
// the track navigator's known object, the observation list and the report time rule. Each answer
// defaults to "none".
#pragma once

#include <string>

#include "core/date_texts.h"

class CObsListADESDlg;

class ObservationsHost {
 public:
  virtual ~ObservationsHost() = default;
  // Runs the ADES label dialog modally over the three texts (50 bytes each, edited in place); true
  // when the user confirmed.
  virtual bool RunLabelADESDialog(char* /*permID*/, char* /*provID*/, char* /*trkSub*/, bool /*disableAutoIncrement*/) {
    return false;
  }
  // The number and name texts of the known object matched to the track navigator's current track;
  // false when the navigator is closed or the track has no match.
  virtual bool GetNavigatorKnownObject(std::string* /*number*/, std::string* /*name*/) { return false; }
  // Shows the observation list window and returns its logic (null when it could not be had).
  virtual CObsListADESDlg* ShowObsListADES() { return nullptr; }
  // How report times are taken from the frames' time stamps.
  virtual MID_EXPOSURE_RULE GetMidExposureRule() { return {}; }
};
