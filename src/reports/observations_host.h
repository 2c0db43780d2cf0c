// ObservationsHost: what the observations window asks of the controller — the ADES label dialog,
// the track navigator's known object, the observation list and the report time rule. Each answer
// defaults to "none".
#pragma once

#include <string>
#include <vector>

#include "core/date_texts.h"

class CImgData;
class CObsListADESDlg;
class StarCatalog;
struct OBSERVATION_ENTRY;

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
  // Shows a measured observation in the image viewer, opening it when needed: its frame or the
  // stack of its frames, centred on it. Nothing while image 0 is a track-file placeholder.
  virtual void ShowObservationInViewer(const OBSERVATION_ENTRY& /*observation*/) {}
  // The image viewer's observation overlay lists the observations under the three designation
  // texts and the viewer redraws. False, after telling the user, when the viewer or its overlay is
  // missing; a host without a viewer has nothing to list and answers true.
  virtual bool ListInViewerOverlay(const std::vector<const OBSERVATION_ENTRY*>& /*observations*/,
                                   const char* /*permID*/, const char* /*provID*/, const char* /*trkSub*/) {
    return true;
  }
  // The loaded image at index; null outside the set.
  virtual const CImgData* GetImage(int /*index*/) { return nullptr; }
  // The star catalogue whose settings the measurements carry; null without one.
  virtual const StarCatalog* GetStarCatalog() { return nullptr; }
  // The photometry aperture's radius in pixels.
  virtual double GetApertureRadius() { return 0; }
  // How report times are taken from the frames' time stamps.
  virtual MID_EXPOSURE_RULE GetMidExposureRule() { return {}; }
};
