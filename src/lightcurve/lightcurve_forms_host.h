// What the photometry export and metadata forms ask of the program: the open photometry window's
// logic, the observatory-code window and the photometric-transforms window.
#pragma once

#include <string>

class CPhotometryDlg;
class ObsCodesWindowHost;

class LightcurveFormsHost {
 public:
  virtual ~LightcurveFormsHost() = default;
  // The photometry window's logic; null while it is not open.
  virtual CPhotometryDlg* GetDlgPhotometry() = 0;
  // Opens the photometry window when it is not open; its logic, or null.
  virtual CPhotometryDlg* ShowPhotometry() = 0;
  // Opens the observatory-code window for a code look-up that offers an update.
  virtual ObsCodesWindowHost* GetObsCodesWindowHost() = 0;
  // Shows the photometric-transforms window and loads the observations file into it.
  virtual void ShowApplyTransformsWith(const std::string& path) = 0;
};
