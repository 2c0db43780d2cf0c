// The measurements table's host over the controller.
#pragma once

#include "lightcurve/photo_measurements_host.h"

// Stateless link from the table to other windows; selecting points and rebuilding report nothing
// back, so use IsLightcurveOpen when it matters whether there is a light curve to act on.
class AppCorePhotoMeasurementsHost : public PhotoMeasurementsHost {
 public:
  CPhotometryDlg* GetDlgPhotometry() override;
  bool IsLightcurveOpen() override;
  void SelectLightcurvePoints(const std::vector<PHOTOMETRY_ENTRY*>& points) override;
  void RebuildLightcurve() override;
  void ShowObservationInViewer(const OBSERVATION_ENTRY& observation, const OBSERVATION_ENTRY* reference) override;
  CCompStarsActiveDlg* ShowCompStarsActive() override;
};
