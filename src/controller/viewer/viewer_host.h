// AppCoreViewerHost: the image viewer's host over the controller — its loaded images, the
// display-stretch window and the blink list's window.
#pragma once

#include "photometry/variable_star.h"
#include "viewer/viewer_host.h"

// Gives the image viewer one interface to the loaded images, the star catalog, the track list and
// the windows around it, so that the viewer need not know the controller. Calls fall into lookups
// that return a pointer or null, queries that fill output parameters and return whether they did,
// and requests that return nothing. The pointers lead to objects owned elsewhere, so they should
// be fetched again when needed and not stored. The one piece of state kept here is a copied
// variable star.
class AppCoreViewerHost : public ViewerHost {
 public:
  CImgData* GetImage(int index) override;
  CDisplayStretchDlg* GetDisplayStretch() override;
  CColorCalibrationDlg* GetColorCalibration() override;
  CStarExtractionDlg* GetDlgStarExtraction() override;
  CUncertaintyPlotDlg* GetDlgUncertaintyPlot() override;
  CViewPOSSDlg* GetViewPOSS() override;
  // On false the structure is not written, so a caller that reuses it would still see the values
  // of an earlier call.
  bool GetCometApertures(VIEWER_COMET_APERTURES* apertures) override;
  CCalcCometDlg* GetDlgCalcComet() override;
  void OnRulerDone() override;
  void OnObjectDataApplied(double altitude, double earthDistance, double sunDistance) override;
  bool GetDatasetEphemerisAtMidTime(LINE_EPHEMERIS* line) override;
  // The open observation position editor's nudge; false without one.
  bool NudgeObservationEdit(int direction) override;
  bool BeginObservationEdit(int kind, double x, double y) override;
  bool GetObservationEditPosition(double* x, double* y) override;
  CChannelSelectDlg* GetChannelSelect() override;
  void ShowDisplayStretch() override;
  void ShowLocationFavorites() override;
  void RefreshImgViewer() override;
  void ShowCatalogWindow(const std::string& name, bool show) override;
  bool LoadStarCatalog() override;
  bool IsLoadingStarCatalog() override;
  bool HasCatalogStars() override;
  const StarCatalog* GetStarCatalog() override;
  // True also when there is no controller, so a false answer guarantees that one exists.
  bool IsUnattendedRun() override;
  void FindCompStars() override;
  void RequestAAVSOChart(double ra, double dec, double fovArcmin) override;
  bool GetBlinkPosition(int* count, int* index) override;
  int GetImageCount() override;
  // On true, mask holds the selection flags, and first and last bound the range inclusively. A
  // false result means there is no image manager, and the three outputs are untouched.
  bool GetStackSelection(bool all, std::vector<int32_t>* mask, int* first, int* last) override;
  void StopImageAnimation() override;
  void ApplyImageListSelection() override;
  MID_EXPOSURE_RULE GetMidExposureRule() override;
  // rates4 must point to at least four doubles, since elements 0 to 3 are passed on as separate
  // outputs.
  bool GetEphemerisMotion(double* rates4, double* x, double* y, bool quiet) override;
  // Null without a controller; otherwise the live list, which stays under the controller's
  // ownership and must not be deleted.
  TrackList* GetTrackList() override;
  void ShowTrackWindows() override;
  void StopBlink() override;
  void SelectImageRange(int first, int count) override;
  // app_core/viewer_observation.cpp
  bool GetObservationContext(OBSERVATION_CONTEXT* context) override;
  CompStarList GetActiveCompStars() override;
  bool AddMeasuredObservation(const MEASURED_OBSERVATION& measured, OBSERVATION_ENTRY* resultSlot) override;
  OBSERVATION_ENTRY* GetSelectedAdesObservation() override;
  void SelectedAdesObservationReplaced(OBSERVATION_ENTRY* entry) override;
  // app_core/viewer_export.cpp
  int GetTimeReference() override;
  CFrameValuesDlg* GetDlgFrameValues() override;
  CMarkerDlg* GetDlgMarker() override;
  // The open variable-stars window's nearest star, as a copy this host keeps until the next call.
  const VARIABLE_STAR* FindNearestVariableStar(int x, int y, double* distance) override;
  bool GetVariableStarPositions(std::vector<std::array<double, 2>>* positions) override;
  void SelectVariableStarNear(int x, int y) override;
  CStarInfoDlg* GetDlgStarInfo() override;
  CLocationFavoritesDlg* GetDlgLocationFavorites() override;
  CApertureSettingsDlg* GetDlgApertureSettings() override;
  void ShowCompStarsActive(bool show) override;
  CCompStarsActiveDlg* GetDlgCompStarsActive() override;
  bool RunSaveFITSOptions(SETTINGS_SAVE_FITS_OPTIONS* options) override;
  // app_core/viewer_observation.cpp
  bool StartPhotometryAlongMotion(IMG_TRACK* track) override;
  bool ShowObjectProfileWindow() override;
  CObjectProfileDlg* GetDlgObjectProfile() override;
  // The observations window (3) and the observation list (4) show their observation again.
  void RebuildStackSource(int source) override;
  bool GetEntryEphemeris(int index, double* speed, double* pa) override;
  // False covers three cases: the overlay is switched off in the open window, there is no
  // navigator to ask, or the navigator's list is empty.
  bool GetKnownObjects(std::vector<OBJ_KNOWN>* objects) override;
  bool GetStandardStarPositions(std::vector<std::array<double, 2>>* positions) override;
  // Blocks until the modal window closes. Read ra and dec only after true, because a false result
  // does not promise that they kept their old values.
  bool AskSkyPosition(double* ra, double* dec) override;
  bool AskPixelPosition(int* x, int* y) override;
  SETTINGS_KNOWN_OBJECTS GetKnownObjectsSettings() override;
  MPCORB* GetElementStore() override;
  bool IsImgKnownObjListingActive() override;
  void FailImgKnownObjListing(const std::string& reason) override;
  void RebuildVerifyTrackStacks() override;
  // The Z.A.Z.O. results window is opened when missing; its manual tracks come with its logic.
  void IdentifySatellite(double t1, double x1, double y1, double t2, double x2, double y2) override;

 private:
  // Backing store for the pointer that FindNearestVariableStar returns, so that pointer is good no
  // longer than this host lives.
  VARIABLE_STAR m_nearestVariableStar{};
};
