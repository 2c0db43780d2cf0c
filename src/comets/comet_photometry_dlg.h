// CCometPhotometryDlg, the logic of the comet photometry window: the two captured images, the
// origin, star removal and its undo, the sky from a drawn region, the tail, the aperture sizes
// and units, and the measurement run on a worker that writes the results file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "comets/comet_growth_curve.h"
#include "comets/comet_image_pair.h"
#include "comets/comet_photometry_host.h"
#include "comets/icq_fields.h"
#include "comets/settings_comet_icq.h"
#include "comets/settings_comet_photometry.h"
#include "core/wnd.h"

// The window's text fields.
enum class CometField {
  kCometName,
  kLongName,
  kDistEarth,
  kDistSun,
  kIgnoreRadius,
  kCoefficient,
  kApertureInner,
  kApertureMiddle,
  kApertureSky,
  kRegionSky,
  kComaApertureTitle,
};
// Buttons whose titles change.
enum class CometButton { kStarShow, kCometShow, kOriginShow, kRemoveStars, kMeasureTail, kGenerate, kUpdateDrawnSky };
enum class CometCheck {
  kPixels,
  kArcmin,
  kKm,
  kDisplayRadius,
  kDisplayDiameter,
  kDisplayAperture,
  kDisplayText,
  kLockAspect,
  kSkyAnnulus,
  kDrawnRegion,
};
enum class CometCombo { kScaleFactor, kExtinctionUse, kExtinctionSeason };

// The window's controls as the logic sees them.
class CometPhotometryView {
 public:
  virtual ~CometPhotometryView() = default;
  virtual std::string GetFieldText(CometField field) const = 0;
  virtual void SetFieldText(CometField field, const std::string& text) = 0;
  virtual void SetButtonTitle(CometButton button, const std::string& title) = 0;
  // Every button of the window; the drawn-region sky button on its own.
  virtual void EnableButtons(bool enable) = 0;
  virtual void EnableButton(CometButton button, bool enable) = 0;
  virtual void SetCheck(CometCheck check, bool on) = 0;
  // 0 coma, 1 dead zone, 2 sky annulus; range 0 to 200.
  virtual void SetSliderValue(int slider, double value) = 0;
  // selected -1 shows no item.
  virtual void SetComboItems(CometCombo combo, const std::vector<std::string>& items, int selected) = 0;
};

class CCometPhotometryDlg : public CWnd {
 public:
  // view and host are not owned and outlive the object.
  CCometPhotometryDlg(CometPhotometryView* view, CometPhotometryHost* host);
  ~CCometPhotometryDlg() override;

  // Fills the combos, loads the settings and the object data and fills the controls.
  void OnInitDialog();
  // MSG_CATALOG_LOADED: the star removal ended; MSG_RESET_VIEW: the run ended (wParam 0, 2).
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // For the viewer: the three cumulative radii in pixels and the display flags.
  double GetComaRadius() const { return CometComaRadius(m_settings); }
  double GetDeadZoneRadius() const { return CometDeadZoneRadius(m_settings); }
  double GetSkyRadius() const { return CometSkyRadius(m_settings); }
  bool IsApertureShown() const { return m_settings.displayAperture != 0; }
  bool IsApertureTextShown() const { return m_settings.displayText != 0; }
  std::string FormatComaAperture() const;
  // The viewer applied object data: altitude and distances from the block, then the stored names.
  void OnObjectDataApplied(const CometObjectData& data);
  // The viewer's ruler ended.
  void OnRulerDone();

  // Redraws the viewer and rewrites the title (and with updateFields the aperture fields); nothing
  // without a viewer.
  void RefreshApertures(bool updateFields);
  void ModifyApertureSettings();
  void SelectComparisonStars();

  // Control actions.
  void OnApplyStarImage();
  void OnApplyCometImage();
  void OnShowStarImage();
  void OnShowCometImage();
  void OnApplyOrigin();
  void OnShowOrigin();
  void OnApplyCometName();
  void OnApplyLongName();
  void OnApplyDistEarth();
  void OnApplyDistSun();
  void OnDistEarthEdited();
  void OnRemoveStars();
  void OnGenerateMeasurements();
  void OnUnits(int units);
  void OnChkDisplayAperture();
  void OnChkDisplayText();
  void OnChkLockAspect();
  void OnChkDisplayRadius();
  void OnChkDisplayDiameter();
  void OnSliderComa(double value);
  void OnSliderDeadZone(double value);
  void OnSliderSkyAnnulus(double value);
  // field 0 inner (coma), 1 middle (dead zone), 2 sky annulus.
  void OnApertureFieldEdited(int field);
  void OnComboScaleFactor(int index);
  void OnComboExtinction(int index);
  void OnComboExtWhen(int index);
  void OnChkSkyAnnulus();
  void OnChkDrawnRegion();
  void OnUpdateSky();
  void OnMeasureTail();
  void OnUpdateICQSettings();

  // The tail from marker 1 to marker 2: length in arcmin and whole-degree position angle; false
  // unless a tail was measured and it has a defined angle on a plate-solved first image.
  bool MeasureTail(double* lengthArcmin, double* positionAngle);

  // The submission's fields, encoded as in the ICQ line.
  std::string GetObserverCode(const SETTINGS_COMET_ICQ& icq) const;
  // Reference code and method letter of the catalogue and the comet image's band.
  ICQRefAndMethod GetICQRefAndMethod() const;
  // The image-correction code of the ICQ settings' choice (automatic: the first image's CALSTAT).
  int GetCalibrationCode(const SETTINGS_COMET_ICQ& icq) const;
  std::string FormatMagError() const;
  std::string FormatCompStarMag() const;
  // Empty texts without a measured tail.
  std::string FormatTailLength();
  std::string GetTailLengthUnit();
  std::string FormatTailPA();

  // Results and inputs, as the submission reads them.
  const SETTINGS_COMET_PHOTOMETRY& GetSettings() const { return m_settings; }
  // The comet name and long name as the window's fields hold them now.
  void GetEnteredNames(std::string* cometName, std::string* longName) const;
  double GetMagnitude() const { return m_magnitude; }
  double GetMagError() const { return m_magError; }
  int GetImageCount() const { return m_images.ImageCount(); }
  double GetComaDiameterArcmin() const { return m_comaDiameterArcmin; }
  double GetCometAltitude() const { return m_cometAltitude; }
  double GetObsTime() const { return m_images.CometMidTime(); }
  double GetCometExposure() const { return m_images.CometExposure(); }
  double GetCompStarMag() const { return m_compStarMag; }
  char GetExtinctionCode() const { return m_extinctionCode; }
  const std::vector<COMA_RADIUS_RESULT>& GetResults() const { return m_results; }
  bool IsMeasuring() const { return m_measuring; }
  bool IsRemovingStars() const { return m_removingStars; }
  bool IsBusy() const { return m_measuring || m_removingStars; }
  bool IsTailMeasured() const { return m_tailMeasured; }
  const CometImagePair& GetImages() const { return m_images; }

 private:
  struct RunJob;
  struct RemovalJob;

  double PixelScale() const;
  // The catalogue band code of the comet image's frame (the first image's without one); -1
  // without catalogue settings.
  int CometBandCode() const;
  CometTail Tail();
  void UpdateControls();
  void UpdateCheckBoxes();
  // After a check box changed the display: boxes, settings file, viewer and fields.
  void AfterDisplayChoice();
  void UpdateApertureFields(int except);
  void ApplyStoredNames(bool comet, bool longName);
  void ApplyObjectBlock(const CometObjectData& data);
  // The object data; with warn, a block not applied is told and gives false.
  bool GetCometObjectData(bool warn, CometObjectData* data);
  void ReadFields();
  void Save();
  bool Capture(bool comet);
  bool OriginPixel(int* x, int* y);
  void OnStarsUpdated();
  void OnResetView(int64_t wParam);
  void OnSlider(int which, double value);
  std::shared_ptr<RunJob> PrepareRun();

  CometPhotometryView* m_pView = nullptr;
  CometPhotometryHost* m_pHost = nullptr;
  SETTINGS_COMET_PHOTOMETRY m_settings{};
  CometImagePair m_images;
  std::vector<COMA_RADIUS_RESULT> m_results;
  bool m_tailMeasured = false;
  bool m_tailMeasuring = false;
  char m_extinctionCode = ' ';
  double m_comaDiameterArcmin = 0;
  double m_cometAltitude = 0;
  double m_compStarMag = 0;
  double m_magError = 0;
  double m_magnitude = 0;
  bool m_removingStars = false;
  bool m_measuring = false;
  int m_cometFrameIndex = -1;
  int m_otherFrameIndex = -1;
  double m_originRA = 0, m_originDec = 0;
  bool m_originSet = false;
  // The job of the run or removal under way: the worker owns a share, so closing the window
  // frees nothing it uses; the outcome is taken back on the main thread.
  std::shared_ptr<RunJob> m_runJob;
  std::shared_ptr<RemovalJob> m_removalJob;
};
