// AppCorePhemuPhotometryHost: mutual-event photometry's way to the image viewer, the loaded
// images, the measurement settings, the photometry window and the image manager.
#pragma once

#include <string>
#include <vector>

#include "lightcurve/phemu_photometry_host.h"

// Holds no data, so one object can serve several runs. Methods that return a value have a neutral
// result for a missing viewer or core: zero, false, null, an empty string or a default record.
// Check HasImgViewer before relying on viewer coordinates.
class AppCorePhemuPhotometryHost : public PhemuPhotometryHost {
 public:
  bool HasImgViewer() override;
  void GetViewerCenter(int* x, int* y) override;
  void GetViewerFrameIndexes(int* current, int* other) override;
  PhemuRegion GetDrawnRegion() override;
  void GoToImageLocation(int image, int x, int y) override;
  void ShowApertureSettings() override;
  int GetImageCount() override;
  PhemuImageSource GetImageSource() override;
  std::string GetImagePath(int index) override;
  double GetPixelScale() override;
  APERTURE_SETTINGS GetApertureSettings() override;
  // False means that no observatory is defined, and the output must then be ignored.
  bool GetObservatory(OBSERVATORY_INFO* observatory) override;
  SETTINGS_SKY_BKGND GetSkyBkgndSettings() override;
  void ShowPhotometryWindow() override;
  CPhotometryDlg* GetPhotometryDlg() override;
  void ResetAll() override;
  // Adds to the list as it stands; call ResetAll first when the paths should replace the loaded
  // images.
  bool AddFiles(CWnd* notify, const std::vector<std::string>& paths) override;
  bool RunMedianCombine() override;
  void AddStatusLine(const std::string& text) override;
};
