// The star-information window's host over the controller: the magnitude of a star in the band of
// the frame the image viewer shows.
#pragma once

#include "viewer/star_info_window.h"

class AppCoreStarInfoHost : public StarInfoHost {
 public:
  double GetSelectedBandMagnitude(const CATALOG_STAR& star) override;
};
