// AppCoreArtSatHost: what satellite queries need of the controller (observatory, loaded images'
// times, the field centre of a matching query) and the process's one host.
#pragma once

#include <functional>

#include "controller/app_core/shared_hosts.h"
#include "satellites/artsat_computation.h"

class AppCoreArtSatHost : public ArtSatHost {
 public:
  bool HasObservatory() override;
  std::vector<double> LoadedImageMidTimes() override;
  bool MatchFieldCentre(double* ra, double* dec) override;

  // The fast-mover results' field centre, which that window sets while it holds one (main
  // thread); an empty function: none.
  using FieldCentre = std::function<bool(double* ra, double* dec)>;
  void SetFastTrackerFieldCentre(FieldCentre centre);

 private:
  FieldCentre m_fastTrackerCentre;
};
