// AppCoreApplyObjectHost: the apply-object window's host over the controller.
#pragma once

#include "orbits/apply_object_host.h"

class AppCoreApplyObjectHost : public ApplyObjectHost {
 public:
  MPCORB* GetElementStore() override;
  ApplyObjectPhotometry* GetPhotometry() override;
  bool QueueEphemerisJob(std::unique_ptr<EPHEMERIS_JOB> job) override;
  void ShowExistingObservations() override;
};
