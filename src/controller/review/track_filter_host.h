// AppCoreTrackFilterHost: the track filter window's host over the controller, which reapplies
// the saved filter in an open track navigator.
#pragma once

#include "review/track_filter_host.h"

class AppCoreTrackFilterHost : public TrackFilterHost {
 public:
  void ReapplyNavigatorFilter() override;
};
