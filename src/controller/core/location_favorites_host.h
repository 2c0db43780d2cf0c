// AppCoreLocationFavoritesHost: the favourites window's host over the controller: its copy of the
// active observatory and the open image viewer.
#pragma once

#include "core/location_favorites_dlg.h"

class AppCoreLocationFavoritesHost : public LocationFavoritesHost {
 public:
  OBSERVATORY_INFO GetObservatoryCopy(bool* defined) override;
  bool GotoViewerRaDec(double ra, double dec) override;
};
