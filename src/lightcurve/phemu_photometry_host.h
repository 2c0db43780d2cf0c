// What mutual-event photometry needs of the program: the image viewer's position, frame and drawn
// region, the loaded images, the measurement settings, the photometry window, and the image
// manager and median-combine run that load the folder's further batches.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/observatory_info.h"
#include "image/aperture_settings.h"
#include "image/settings_sky_bkgnd.h"
#include "photometry/phemu_measure.h"
#include "photometry/phemu_pass.h"

class CPhotometryDlg;
class CWnd;

// The loaded images as a pass reads them: callable on a worker, also after the host is gone.
using PhemuImageSource = std::function<PhemuImage(int index)>;

class PhemuPhotometryHost {
 public:
  virtual ~PhemuPhotometryHost() = default;

  // Image viewer (main thread). The calls below HasImgViewer do nothing while none is open.
  virtual bool HasImgViewer() = 0;
  virtual void GetViewerCenter(int* x, int* y) = 0;
  // The frame shown and the other frame of a shown range (equal for a single frame).
  virtual void GetViewerFrameIndexes(int* current, int* other) = 0;
  // The region drawn with Shift held down, in whole pixels (zero size when none).
  virtual PhemuRegion GetDrawnRegion() = 0;
  // Selects that image alone in the image manager, shows it and centres the viewer on (x, y)
  // without snapping.
  virtual void GoToImageLocation(int image, int x, int y) = 0;
  // Opens the aperture settings window as a child of the viewer.
  virtual void ShowApertureSettings() = 0;

  // The loaded images.
  virtual int GetImageCount() = 0;
  virtual PhemuImageSource GetImageSource() = 0;
  virtual std::string GetImagePath(int index) = 0;
  // Arcseconds per pixel of image 0.
  virtual double GetPixelScale() = 0;

  // Measurement settings: the live aperture record, the active observatory profile (false when
  // none is defined) and the sky-background settings.
  virtual APERTURE_SETTINGS GetApertureSettings() = 0;
  virtual bool GetObservatory(OBSERVATORY_INFO* observatory) = 0;
  virtual SETTINGS_SKY_BKGND GetSkyBkgndSettings() = 0;

  // The photometry window: shown (created when missing), and its logic, null while it is closed.
  virtual void ShowPhotometryWindow() = 0;
  virtual CPhotometryDlg* GetPhotometryDlg() = 0;

  // Further batches: frees the loaded images and refreshes the image manager's table; hands the
  // paths to the image manager, which posts MSG_FILES_ADDED to notify once they are in (false,
  // nothing added, while it is busy adding files); starts the median-combine run that loads them
  // (false when it was refused).
  virtual void ResetAll() = 0;
  virtual bool AddFiles(CWnd* notify, const std::vector<std::string>& paths) = 0;
  virtual bool RunMedianCombine() = 0;
  // A status line with a time stamp.
  virtual void AddStatusLine(const std::string& text) = 0;
};
