// What the photometry export and metadata forms ask of the program: the open photometry window's
// logic and the observatory-code window.
#pragma once

class CPhotometryDlg;
class ObsCodesWindowHost;

class LightcurveFormsHost {
 public:
  virtual ~LightcurveFormsHost() = default;
  // The photometry window's logic; null while it is not open.
  virtual CPhotometryDlg* GetDlgPhotometry() = 0;
  // Opens the observatory-code window for a code look-up that offers an update.
  virtual ObsCodesWindowHost* GetObsCodesWindowHost() = 0;
};
