// ViewerHost: what the image viewer asks of the rest of the program — the loaded images, the
// display-stretch window and the position of the blink list whose stacks it shows. Each answer
// defaults to "none"; the program installs a host over the controller. Main thread.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/mid_exposure.h"
#include "image/line_ephemeris.h"
#include "orbits/obj_known.h"
#include "photometry/comp_star_selection.h"
#include "orbits/settings_known_objects.h"
#include "tracking/img_track.h"

class CCalcCometDlg;
class CChannelSelectDlg;
class CCompStarsActiveDlg;
class CColorCalibrationDlg;
class CDisplayStretchDlg;
class CFrameValuesDlg;
class CMarkerDlg;
class CStarExtractionDlg;
class CStarInfoDlg;
class CLocationFavoritesDlg;
class CApertureSettingsDlg;
class CUncertaintyPlotDlg;
class CViewPOSSDlg;
class CImgData;
class MPCORB;
class StarCatalog;
struct MEASURED_OBSERVATION;
struct OBSERVATION_CONTEXT;
struct OBSERVATION_ENTRY;
class CObjectProfileDlg;
struct SETTINGS_SAVE_FITS_OPTIONS;
struct VARIABLE_STAR;

// The comet photometry's three circles round the aperture cursor (radii in image pixels) and the
// label above the coma circle.
struct VIEWER_COMET_APERTURES {
  double comaRadius = 0, deadZoneRadius = 0, skyRadius = 0;
  bool shown = false;      // the circles are stroked
  bool textShown = false;  // the label is written
  std::string label;
};

class ViewerHost {
 public:
  virtual ~ViewerHost() = default;

  // The loaded image at index; null outside the set.
  virtual CImgData* GetImage(int /*index*/) { return nullptr; }
  // The display-stretch window's logic while it is open, else null.
  virtual CDisplayStretchDlg* GetDisplayStretch() { return nullptr; }
  // The colour calibration window's logic while it is open, else null.
  virtual CColorCalibrationDlg* GetColorCalibration() = 0;
  // The channel-selection window's logic while it is open, else null (the picture is grey).
  virtual CChannelSelectDlg* GetChannelSelect() = 0;
  // Settings > "Display Stretch...": opens the display-stretch window.
  virtual void ShowDisplayStretch() = 0;
  // Location > "View Favorites" (and "Add to Favorites" while it is closed): opens the
  // location-favourites window.
  virtual void ShowLocationFavorites() = 0;
  // Redraws the image viewer when it is open.
  virtual void RefreshImgViewer() {}
  // Opens (show true) or closes a window of the program's catalogue by name.
  virtual void ShowCatalogWindow(const std::string& /*name*/, bool /*show*/) {}
  // Starts loading the star catalogue of the loaded images (without waiting); false when it was
  // refused (the refusal is shown) and no load runs.
  virtual bool LoadStarCatalog() { return false; }
  // A star-catalogue load is under way.
  virtual bool IsLoadingStarCatalog() { return false; }
  // The star catalogue holds stars.
  virtual bool HasCatalogStars() { return false; }
  // The program's star-catalogue manager (its settings and loaded stars); null when there is none.
  virtual const StarCatalog* GetStarCatalog() = 0;
  // Photometry > "Find Comp Stars": opens the comparison-star finder and starts its search.
  virtual void FindCompStars() = 0;
  // Photometry > "Download AAVSO chart...": opens the AAVSO chart window and asks for the chart of
  // the field centred on (ra, dec) degrees with the field diagonal in arcminutes.
  virtual void RequestAAVSOChart(double ra, double dec, double fovArcmin) = 0;
  // The session runs unattended (an auto-run or a plug-in run): nothing is loaded on its own.
  virtual bool IsUnattendedRun() = 0;
  // The blink list's number of stacks and the index of the one it shows; false while no blink list
  // is open.
  virtual bool GetBlinkPosition(int* /*count*/, int* /*index*/) { return false; }

  // Stacks and tracks.
  // The number of loaded images.
  virtual int GetImageCount() { return 0; }
  // The image manager's images for a stack: one include flag per loaded image and the first and
  // last index (all images with all, or when fewer than two rows are selected). False while the
  // image manager is closed.
  virtual bool GetStackSelection(bool /*all*/, std::vector<int32_t>* /*mask*/, int* /*first*/, int* /*last*/) {
    return false;
  }
  // Stops the image manager's frame animation.
  virtual void StopImageAnimation() {}
  // The image manager applies its current selection: its selected rows are shown in the viewer.
  virtual void ApplyImageListSelection() = 0;
  // The active observatory's rule for mid-exposure times.
  virtual MID_EXPOSURE_RULE GetMidExposureRule() { return {}; }
  // The image manager's ephemeris motion over its selected images: rates (x, y at the first and
  // at the last selected image, seconds per pixel) and the predicted position at the middle of
  // the range; false (with its own message unless quiet) when there is none.
  virtual bool GetEphemerisMotion(double* /*rates4*/, double* /*x*/, double* /*y*/, bool /*quiet*/) { return false; }
  // The reference image's track list; null without one.
  virtual TrackList* GetTrackList() { return nullptr; }
  // After a new track: the track navigator is refreshed or opened with its companion windows and
  // selects the last track.
  virtual void ShowTrackWindows() {}
  // Selects count rows of the image list from first on, in place of its selection.
  virtual void SelectImageRange(int /*first*/, int /*count*/) {}
  // The speed ("/min) and position angle of the dataset ephemeris at image-list entry index;
  // false when none is attached.
  virtual bool GetEntryEphemeris(int /*index*/, double* /*speed*/, double* /*pa*/) { return false; }
  // What a measurement reads of the program: aperture, observatory, sky and star catalogue (the
  // caller sets the images); false when it cannot measure.
  virtual bool GetObservationContext(OBSERVATION_CONTEXT* /*context*/) { return false; }
  // A copy of the user's active comparison stars; empty when there are none (the measurement then
  // chooses its own).
  virtual CompStarList GetActiveCompStars() = 0;
  // A measurement made in the viewer becomes a row of the observations window, which is opened
  // (hidden first) when needed and brought to the front; with a result slot the entry is made into
  // it instead and the window stays behind. False when no entry was made.
  virtual bool AddMeasuredObservation(const MEASURED_OBSERVATION& measured, OBSERVATION_ENTRY* resultSlot) = 0;
  // The observation selected in the ADES observation list while it is open, else null.
  virtual OBSERVATION_ENTRY* GetSelectedAdesObservation() = 0;
  // That entry has been measured again: the list clears its change marks, marks it, refreshes its
  // table and selects its row again.
  virtual void SelectedAdesObservationReplaced(OBSERVATION_ENTRY* entry) = 0;
  // What image time stamps mark: 0 the start, 1 the middle, 2 the end of the exposure.
  virtual int GetTimeReference() = 0;
  // The frame-values window's logic while it is open, else null.
  virtual CFrameValuesDlg* GetDlgFrameValues() = 0;
  // The marker window's logic while it is open, else null.
  virtual CMarkerDlg* GetDlgMarker() = 0;
  // Photometry of an object along a motion: shows the photometry window when it exists, opens the
  // verify-track window and starts its observation job over every loaded image along the track (a
  // new track of the reference image, its speed and angle computed here), or along the dataset
  // ephemeris without one. False when the verify-track window cannot be had.
  virtual bool StartPhotometryAlongMotion(IMG_TRACK* track) = 0;
  // Opens the object-profile window when missing and brings it forward; when it cannot be had,
  // the host alerts the user and returns false.
  virtual bool ShowObjectProfileWindow() = 0;
  // The object-profile window's logic while it is open, else null.
  virtual CObjectProfileDlg* GetDlgObjectProfile() = 0;
  // Runs the FITS save options window modally; true with its settings after OK.
  virtual bool RunSaveFITSOptions(SETTINGS_SAVE_FITS_OPTIONS* options) = 0;
  // Pauses and stops the blink list when it is open.
  virtual void StopBlink() {}
  // The window that made the shown frame or stacks (stack source 0, 1, 3, 4) builds them again
  // with the current stack method.
  virtual void RebuildStackSource(int /*source*/) {}
  // The verify-track window, when it is open, rebuilds its track stacks (the viewer shows them).
  virtual void RebuildVerifyTrackStacks() = 0;
  // The known objects of the field with their positions in the first image; false while the
  // known-objects window is closed.
  virtual bool GetKnownObjects(std::vector<OBJ_KNOWN>* /*objects*/) { return false; }
  // The image positions (x, y) of the standard fields window's stars that lie on the current
  // image, read under that list's lock; false while the standard fields window is closed.
  virtual bool GetStandardStarPositions(std::vector<std::array<double, 2>>* positions) = 0;
  // The modal entries of a sky position (degrees) and of an image pixel; false when cancelled.
  virtual bool AskSkyPosition(double* ra, double* dec) = 0;
  virtual bool AskPixelPosition(int* x, int* y) = 0;
  // The display switches of the known objects: the known-objects window's, else the stored ones.
  virtual SETTINGS_KNOWN_OBJECTS GetKnownObjectsSettings() = 0;
  // The element store; null without one.
  virtual MPCORB* GetElementStore() { return nullptr; }
  // Whether a known-objects-in-images listing waits for the known objects of this viewer.
  virtual bool IsImgKnownObjListingActive() { return false; }
  // That listing cannot go on: the reason is logged and the listing ends as failed.
  virtual void FailImgKnownObjListing(const std::string& /*reason*/) {}
  // Hands a manual track from two marker positions to the satellite identification (the
  // Z.A.Z.O. results window, opened when missing).
  virtual void IdentifySatellite(double t1, double x1, double y1, double t2, double x2, double y2) = 0;
  // The star-extraction window's logic while it is open, else null.
  virtual CStarExtractionDlg* GetDlgStarExtraction() = 0;
  // The sky-survey overlay window's logic while it is open, else null (no overlay is drawn).
  virtual CViewPOSSDlg* GetViewPOSS() = 0;
  // The comet photometry window's apertures while it is open; false otherwise (nothing is drawn).
  virtual bool GetCometApertures(VIEWER_COMET_APERTURES* apertures) = 0;
  // The comet Afrho calculator's logic while its window is open, else null (the object panel then
  // carries no Afrho line).
  virtual CCalcCometDlg* GetDlgCalcComet() = 0;
  // Marker following ended (the ruler's second marker or a single marker placed): the open comet
  // photometry window takes the markers as the tail.
  virtual void OnRulerDone() = 0;
  // The overlay took object data: the open comet photometry window takes the altitude (degrees)
  // and the Earth and Sun distances (AU).
  virtual void OnObjectDataApplied(double altitude, double earthDistance, double sunDistance) = 0;
  // The image list's dataset ephemeris interpolated at the dataset's mid time (the mean time of
  // the first and last loaded images); false when there is none.
  virtual bool GetDatasetEphemerisAtMidTime(LINE_EPHEMERIS* line) = 0;
  // An arrow action (0 up, 1 down, 2 left, 3 right) offered to an open observation position
  // editor first: true when it moved the edited position, false to pan the view.
  virtual bool NudgeObservationEdit(int direction) = 0;
  // The variable-stars window's star nearest image pixel (x, y), when within 10 pixels, and its
  // distance in pixels; null (distance 1e9) when there is none or that window is not open.
  virtual const VARIABLE_STAR* FindNearestVariableStar(int x, int y, double* distance) = 0;
  // The pixel positions of the variable-stars window's stars, read under its list's lock; false
  // when that window is not open or does not show its stars in the viewer (nothing is drawn).
  virtual bool GetVariableStarPositions(std::vector<std::array<double, 2>>* positions) = 0;
  // The variable-stars window selects the row of its star nearest image pixel (x, y) within 5
  // pixels; nothing when that window is not open.
  virtual void SelectVariableStarNear(int x, int y) = 0;
  // Gives the open observation position editor the position (image pixels) and target it edits
  // (0 the observation list's selected entry, 1 a marker); false without the editor.
  virtual bool BeginObservationEdit(int kind, double x, double y) = 0;
  // The position the open observation position editor is editing; false while none is edited.
  virtual bool GetObservationEditPosition(double* x, double* y) = 0;
  // The star-information window's logic while it is open, else null.
  virtual CStarInfoDlg* GetDlgStarInfo() = 0;
  // The aperture settings window's logic while it is open, else null (no aperture is drawn).
  virtual CApertureSettingsDlg* GetDlgApertureSettings() = 0;
  // The location-favourites window's logic while it is open, else null.
  virtual CLocationFavoritesDlg* GetDlgLocationFavorites() = 0;
  // Opens the active comparison-stars window, or brings an open one forward with its list kept.
  virtual void ShowCompStarsActive(bool show) = 0;
  // The active comparison-stars window's logic while it is open, else null.
  virtual CCompStarsActiveDlg* GetDlgCompStarsActive() = 0;
  // The uncertainty plot's logic while its window is open, else null (no points are drawn).
  virtual CUncertaintyPlotDlg* GetDlgUncertaintyPlot() { return nullptr; }
};
