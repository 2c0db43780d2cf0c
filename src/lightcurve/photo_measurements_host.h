// What the measurements table asks of the program: the photometry window's logic, the light-curve
// window's side of the shared selection, the image viewer and the active comparison stars.
#pragma once

#include <vector>

class CCompStarsActiveDlg;
class CPhotometryDlg;
struct OBSERVATION_ENTRY;
struct PHOTOMETRY_ENTRY;

class PhotoMeasurementsHost {
 public:
  virtual ~PhotoMeasurementsHost() = default;
  // The photometry window's logic; null while it is not open.
  virtual CPhotometryDlg* GetDlgPhotometry() = 0;
  // The light-curve window: whether it is open, the points picked in the table (row order), and a
  // rebuild with both axes reset after points were deleted.
  virtual bool IsLightcurveOpen() = 0;
  virtual void SelectLightcurvePoints(const std::vector<PHOTOMETRY_ENTRY*>& points) = 0;
  virtual void RebuildLightcurve() = 0;
  // Shows the observation in the image viewer, with the reference observation when there is one.
  virtual void ShowObservationInViewer(const OBSERVATION_ENTRY& observation, const OBSERVATION_ENTRY* reference) = 0;
  // Opens the active comparison-stars window and returns its logic; null when it did not open.
  virtual CCompStarsActiveDlg* ShowCompStarsActive() = 0;
};
