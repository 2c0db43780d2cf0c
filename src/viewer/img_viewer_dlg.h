// CImgViewerDlg, the logic of the image viewer: what is shown (a frame of the loaded images, one of
// the three stack buffers or an attached outside image), the view centre, the conversions between
// image, display (flipped and rotated) and view coordinates, the display levels and switches, and
// the read-out at the view centre. All operations run on the main thread.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "image/ephemeris_result_file.h"
#include "image/fits_save_info.h"
#include "image/settings_save_fits_options.h"
#include "reports/observation_entry.h"
#include "viewer/gif_recorder.h"
#include "viewer/img_undo_buffer.h"
#include "viewer/img_viewer_window.h"
#include "viewer/obs_overlay.h"
#include "viewer/render_slice.h"
#include "viewer/settings_img_overlay.h"
#include "viewer/settings_img_viewer.h"
#include "viewer/settings_transform_display.h"
#include "viewer/user_marker.h"
#include "viewer/viewer_host.h"
#include "viewer/viewer_stack_method.h"

class CImgData;
class CImgViewerCtrl;
class CMarkerDlg;
class PngWriteBatch;
struct TrackReferencePosition;

// No motion along an axis.
constexpr double kViewerNoMotion = 1e9;

// An outside image shown instead of the frame; its owner keeps it alive while it is attached.
struct VIEWER_EXTERNAL_IMAGE {
  uint16_t* pixels;  // width x height of the image set
};

// One star of the viewer's star list: image position, catalogue flags and display colour.
struct VIEWER_STAR {
  double x, y;
  uint32_t flags;  // kViewerStar... bits
  uint32_t color;  // 0x00RRGGBB from the star-colour table when the star has a colour
};
constexpr uint32_t kViewerStarAstrometric = 0x01;
constexpr uint32_t kViewerStarPhotometric = 0x02;
constexpr uint32_t kViewerStarHasColor = 0x04;
constexpr uint32_t kViewerStarFilteredOut = 0x08;
constexpr uint32_t kViewerStarCompStar = 0x10;
constexpr uint32_t kViewerStarCheckStar = 0x80;

// Stack layers.
constexpr int kStackZeroMotion = 0;
constexpr int kStackTracked = 1;
constexpr int kStackMotionLayer = 2;

// What image time stamps mark (the controller's time reference).
constexpr int kRangeTimeStart = 0;
constexpr int kRangeTimeMiddle = 1;
constexpr int kRangeTimeEnd = 2;

// Begin, end and mid time (UTC seconds) of a range of frames from its first frame (time t0,
// exposure e0) and its last (t1, e1); begin and end stay 0 for an unknown time reference.
struct RANGE_TIMES {
  double mid = 0, begin = 0, end = 0;
};
RANGE_TIMES ComputeRangeTimes(int timeReference, double t0, double e0, double t1, double e1);

// CDELT1/2 and CROTA1/2 (degrees) from the image's plate solution as FITS relates them to the CD
// matrix, CDELT1 negative when the determinant is; both rotations are the second axis's angle.
// Nothing without a solution.
void SetScaleAndRotation(const CImgData& image, FITS_SAVE_INFO* info);

// The pixels a measurement at the view centre reads, by what is shown: the measured plane, the
// plane of the target aperture, the planes of the field and comparison stars, and the background.
struct VIEWER_MEASURE_PIXELS {
  const uint16_t* measured = nullptr;
  const uint16_t* second = nullptr;
  const uint16_t* third = nullptr;
  const uint16_t* fourth = nullptr;
  double background = 0;
};

class CImgViewerDlg : public CWnd {
 public:
  // The host answers for the loaded images and the windows the viewer works with; not owned, it
  // outlives the viewer. Null: a host without images.
  explicit CImgViewerDlg(ViewerHost* host);
  ~CImgViewerDlg() override;

  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // Loads the settings, the display orientation and the overlay settings, reads the size of the
  // first image and centres the view on it. A remembered zoom that would shrink this image to a
  // speck gives way to the zoom that shows it whole.
  void Init();
  // Once the window stands: fills the navigator's stack controls, sets the menu check marks and
  // has the image list show the rows it already has selected.
  void OnWindowDidLoad();
  // After a plate solve: every loaded image reads its plate solution again from its file, then
  // the observer block, the orientation and the read-out follow, and the star catalogue is
  // loaded when its settings ask for automatic loading.
  void ReloadPlateSolutions();
  void SetWindow(ImgViewerWindow* window) { m_pWindow = window; }

  // Settings and switches.
  SETTINGS_IMG_VIEWER& GetSettings() { return m_settings; }
  void SaveSettings() const;
  int GetZoom() const { return m_settings.zoom; }
  void SetZoom(int zoom);
  // zoom := 1 << index (5 = 1x); indexes outside 0..10 are ignored.
  void SetZoomIndex(int index);
  int GetContrast() const { return m_settings.contrast; }
  int GetIntensity() const { return m_settings.intensity; }
  void SetContrast(int value);
  void SetIntensity(int value);
  void SetContrastSlider(int position) { m_settings.contrast = position - 1000; }
  void SetIntensitySlider(int position) { m_settings.intensity = position - 1000; }
  int GetStackMethod() const { return m_settings.stackMethod; }
  void SetStackMethod(int method) { m_settings.stackMethod = method; }
  int GetStackLayer() const { return m_settings.stackLayer; }
  void SetStackLayer(int layer) { m_settings.stackLayer = layer; }
  bool IsInverted() const { return m_settings.inverted != 0; }
  bool IsShowCatalogStars() const { return m_settings.showCatalogStars != 0; }
  bool IsShowPhotometryStars() const { return m_settings.showPhotometryStars != 0; }
  bool IsShowActiveCompStars() const { return m_settings.showActiveCompStars != 0; }
  bool IsDifferentialPhotometry() const { return m_settings.differentialPhotometry != 0; }
  bool IsCentroidCrosshairs() const { return m_bCentroidCrosshairs; }
  bool IsShowExtractedSources() const { return m_bShowExtractedSources; }
  // 101 star mask, else 100 + 2 x false colour.
  int GetPixelMode() const;
  // Menu toggles: flip one switch, save, redraw and update the check marks. False colour and star
  // mask clear each other when they become on.
  void ToggleCatalogStars();
  void ToggleInverted();
  void ToggleCentroidCrosshairs();
  void ToggleFalseColor();
  void ToggleStarMask();
  void TogglePhotometryStars();
  void ToggleDifferentialPhotometry();
  void ToggleActiveCompStars();
  // Flips the show-extracted-sources switch, redraws and updates the check marks.
  void ToggleShowExtractedSources();
  // Geometry.
  void GetImageSize(int* width, int* height) const;
  void GetCenter(int* x, int* y) const;
  void SetCenter(int x, int y);
  const SETTINGS_TRANSFORM_DISPLAY& GetDisplayTransform() const { return m_transform; }
  // Copies the record, updates the read-out and redraws.
  void SetDisplayTransform(const SETTINGS_TRANSFORM_DISPLAY& transform);
  VIEW_ORIENTATION GetOrientation() const;
  void ImageToDisplay(double& x, double& y) const;
  void ImageToDisplayRounded(int& x, int& y) const;
  void DisplayToImage(double& x, double& y) const;
  void DisplayToImageRounded(int& x, int& y) const;
  // DisplayToImage, truncated to a pixel index.
  void DisplayToPixel(int x, int y, int* ix, int* iy) const;
  // A point of the shown bitmap (px, py in view points, scaleX/scaleY view points per bitmap
  // pixel) in image coordinates.
  void ViewPointToImage(int bitmapWidth, int bitmapHeight, int zoom, double* x, double* y, double px, double py,
                        double scaleX, double scaleY) const;
  // RA and Dec of image point (x, y), 0-based with pixel i centred on i (FITS pixel i + 1); false
  // (0, 0) without a first image with a plate solution.
  bool PixelToRADec(double* ra, double* dec, double x, double y) const;
  bool GetCenterRADec(double* ra, double* dec) const;

  // What is shown.
  void SetFrameIndexes(int start, int end);
  void GetFrameIndexes(int* start, int* end) const;
  void ShowFrame(int start, int end);
  // Reset > "View": the first listed image is shown (its row selected in the image list, stacks
  // off), whole in the view and centred.
  void ResetView();
  // The image list's selection of one image: blinking stopped, crosshair, outside image and stacks
  // off, frame index shown, centred on (x, y) when a centre is given; the list becomes the stack
  // source.
  void ShowListFrame(int index, const double* centreX, const double* centreY);
  // The image list's selection of several images (indexes of loaded images): their stack by the
  // stack method without motion becomes the zero-motion and the tracked stack, shown over the
  // frame pair of the first and last; the list becomes the stack source.
  void ShowListStack(const std::vector<int>& indexes);
  // The object data of the dataset ephemeris at the dataset's mid time go to the overlay, which
  // is redrawn; nothing without a dataset ephemeris.
  void UpdateEphemerisInfo();
  void SetShowStack(bool on) { m_bShowStack = on; }
  bool IsShowStack() const { return m_bShowStack; }
  void SetExternalImage(VIEWER_EXTERNAL_IMAGE* image) { m_pExternalImage = image; }
  VIEWER_EXTERNAL_IMAGE* GetExternalImage() const { return m_pExternalImage; }
  void SetUseExternalImage(bool on) { m_bUseExternalImage = on; }
  bool IsUseExternalImage() const { return m_bUseExternalImage; }
  // The stack buffers hold width x height pixels of the loaded set as it is now: a set of another
  // size reallocates them, and a buffer of an earlier size is not shown.
  // Copies width x height pixels into the zero-motion stack.
  void SetZeroMotionStack(const uint16_t* pixels);
  // Copies width x height pixels into the tracked stack and keeps its motion (seconds per pixel,
  // x and y at the start and at the end of the range) and track (not owned); a missing motion
  // layer becomes zeros.
  void SetTrackedStack(const uint16_t* pixels, const TrackReferencePosition* track, double rateX0, double rateY0,
                       double rateX1, double rateY1);
  // The same for the motion layer; a missing tracked stack becomes zeros.
  void SetMotionLayerStack(const uint16_t* pixels, const TrackReferencePosition* track, double rateX0, double rateY0,
                           double rateX1, double rateY1);
  // The pixels become the zero-motion and tracked stacks; shows the tracked stack.
  void ShowImageAsStack(const uint16_t* pixels);
  // The line fixer's preview: the start frame fixed with the line fixer's default settings
  // becomes the zero-motion stack, shown with display levels sampled from it.
  void PreviewLineFix();
  // The stack buffer of a layer; null until it is made, or when it has another size than the set.
  const uint16_t* GetStackBuffer(int layer) const;
  // The motion and track of the last stack handed to the viewer.
  void GetStackMotion(double* rateX0, double* rateY0, double* rateX1, double* rateY1) const;
  const TrackReferencePosition* GetStackTrack() const { return m_pStackTrack; }
  // Stacks the images along the motion on the first image's compute pass: the zero-motion stack,
  // the tracked stack (by the stack method) and the motion layer, then shows the stack layer.
  // allImages stacks every image, else the image manager's selection. Nothing happens while the
  // image manager is closed or no image is loaded.
  void CreateStack(const TrackReferencePosition* track, bool allImages, bool resetOverlay, double rateX0,
                   double rateY0, double rateX1, double rateY1);
  // The same over the images of the include mask (one flag per loaded image), start and end being
  // the first and last of them.
  void StackImages(std::vector<int32_t> mask, int start, int end, const TrackReferencePosition* track,
                   bool resetOverlay, double rateX0, double rateY0, double rateX1, double rateY1);
  // Create > Observation: measures the object at the view centre on what is shown (a frame, or
  // the stack of the frame range along its motion); a failed measurement is told in a message box.
  // Without `out` the observation becomes a row of the observations window; with it, the entry is
  // returned to the caller, who owns it (null when nothing was measured). trailPoint 0 the shown
  // frame or stack, 1 the start and 2 the end of a trail. The start position is the markers'
  // midpoint when it lies near the centre, else (x, y) when both are given, else the centroid
  // found around the centre.
  void CreateObservationAtCenter(ObservationPtr* out, int trailPoint, const double* x, const double* y);
  // The pixels a measurement reads for what is shown; false with the message box's text in
  // *error when an outside image is in use or nothing is shown.
  bool GetMeasurePixels(VIEWER_MEASURE_PIXELS* pixels, std::string* error);
  // The midpoint of the two markers when both are set on the same first and last image and it lies
  // within 2 pixels of the view centre on each axis; false with (0, 0) otherwise.
  bool GetMarkerMidpointNearCenter(double* x, double* y) const;
  // The modify-observation window's OK (mode 0, at x, y) or approximate (mode 1, measured at the
  // centre) for an ADES observation (kind 0) or a marker (kind 1); other modes and kinds do nothing.
  void ApplyObservationEdit(int mode, int kind, double* x, double* y);
  // Photometry > Compute MZERO: the start image's zero point in a message box, or the reason why
  // it cannot be had.
  void ComputeMZERO();
  // Photometry of the object along the markers' motion (useMarkers) or the dataset ephemeris through
  // the verify-track window's observation job; what is missing is told in a message box.
  void PhotometryAlongMotion(bool useMarkers);
  // The object profile at the view centre; open shows the object-profile window first, which says
  // so when it cannot be had.
  void ShowObjectProfile(bool open);
  // The star-information window for the variable star and the catalogue star nearest image pixel
  // (x, y): both when they lie within 2 pixels of each other, else the nearer; false when neither
  // exists or the window could not be had.
  bool ShowStarInfoAtPixel(int x, int y);
  // The context action "View Star Information" at the view centre: nothing outside the image, a
  // message when no star is found.
  void ShowStarInfoAtCenter();
  // Adds the catalogue star nearest the view centre to the active comparison stars, opening their
  // window; a box when there is no catalogue star there.
  void AddCompStarAtCenter();
  // Opens (show) the observation position editor as this window's companion at image pixel (x, y)
  // for a target kind (0 the observation list's selected entry, 1 a marker), or closes it.
  void ShowModifyObservation(bool show, int kind, double x, double y);
  // Stacks along the image manager's ephemeris motion and centres on the predicted position.
  bool GotoEphemeris(bool quiet);
  // File > "Load Known Objects": checks the element settings and the first image's plate solution,
  // makes the viewer the element store's owner, loads the elements when the store is empty and
  // opens the known-objects window (at once, or when the load has ended). During a known-objects
  // listing the failures end the listing instead of asking the user.
  bool LoadKnownObjects();
  // Loads the known objects when a known-objects listing is waiting.
  void AutoLoadKnownObjects();
  // The motion through marker 1 and marker 2 (rates twice, the markers' midpoint and the position
  // at the first image's time); false with a message when a marker or the first image is missing.
  bool GetMarkerMotion(double* rateX1, double* rateY1, double* rateX2, double* rateY2, double* midX, double* midY,
                       double* x0, double* y0);
  void StackFromMarkers();
  // New tracks at the view centre or from the markers, handed to the track windows. Markers that
  // give no motion (one point, or one image) make no track; the user is told how to place them.
  void CreateTrackAtCenter();
  void CreateTrackFromMarkers();
  void IdentifySatelliteFromMarkers();
  // The navigator's stack controls and actions.
  NAVIGATOR_STACK_CONTROLS GetNavigatorStackControls() const;
  void UpdateNavigatorStackControls();
  void OnZeroMotion();
  void OnTracked();
  void OnStackingMethod(int method);
  void OnKappaSigmaChanged(int iterations, float kappa);

  // Markers.
  USER_MARKER& GetMarker(int which) { return which == 2 ? m_marker2 : m_marker1; }
  const USER_MARKER& GetMarker(int which) const { return which == 2 ? m_marker2 : m_marker1; }
  // Places marker 1 or 2 at the view centre (fromCenter) or at the mouse, on the centroid with
  // snap, with the times of the shown range, then redraws.
  void SetMarker(int which, bool snap, bool fromCenter);
  // The star near pixel (ix, iy): a 5 x 5 centroid, then a Gaussian fit in a 7-pixel box there;
  // (*x, *y) are kept when no star is measured.
  static void RefineStarPosition(const uint16_t* pixels, int width, int height, int ix, int iy, double* x,
                                 double* y);
  // Zeroes the marker, refreshes the marker window and redraws.
  void ClearMarker(int which);
  // The marker window's logic while it is open, else null.
  CMarkerDlg* GetDlgMarker() const { return m_pHost->GetDlgMarker(); }
  // The marker window, when open, recomputes its texts.
  void RefreshMarkerWindow();
  // After a marker was placed: the marker window recomputes (opened when closed), the view redraws.
  void RefreshMarkerView();
  // The marker follows the mouse until the next click places it.
  void FollowMarker1() { FollowMarker(1); }
  void FollowMarker2() { FollowMarker(2); }
  void FollowMarker(int which);
  // Opens (show) or closes the marker appearance window as the viewer's companion.
  void ShowMarkerSettings(bool show);
  SETTINGS_MARKER& GetMarkerSettings() { return m_markerSettings; }
  // Copies the record and redraws.
  void SetMarkerSettings(const SETTINGS_MARKER& settings) {
    m_markerSettings = settings;
    Refresh();
  }

  ImgUndoBuffer& GetUndoBuffer() { return m_undo; }
  // The shown pixels: the attached outside image when in use, else the stack of the stack layer
  // while stacks are shown (the frame when that stack is not made), else the start frame; null
  // when there is no image at the start index. Keeps the display levels current.
  const uint16_t* GetDisplayedPixels(bool forceLevels, bool* isPlainFrame = nullptr, CImgData** image = nullptr);
  // The same choice without touching the levels; width and height of the first image.
  const uint16_t* GetDisplayedPixelsSized(int* width, int* height) const;
  void GetDisplayLevels(double* mean, double* sigma) const;
  // Samples the shown pixels again and redraws.
  void ResetLevels();
  void InvalidateLevels() { m_bLevelsInvalid = true; }
  void SetStackSource(int source) { m_iStackSource = source; }
  int GetStackSource() const { return m_iStackSource; }

  // Navigation.
  // Centres the view on image point (x, y), with snap first on the star centroid there; xOut and
  // yOut (both or neither) receive the point.
  void CenterOn(bool snap, int* xOut, int* yOut, int x, int y);
  void CenterOnXY(int x, int y);
  // Centres the view on a sky position through the first image's plate solution; false, told in a
  // message box, when the image has none, and quietly without a first image.
  bool GotoRADec(double ra, double dec);
  // Moves the view centre by (dx, dy) display pixels without clamping (a pan with the mouse).
  void PanCenter(int dx, int dy);
  // Arrow actions nudge an edited observation position when the editor takes them, else pan.
  void OnArrowUp() { Arrow(0, 0, -1); }
  void OnArrowDown() { Arrow(1, 0, 1); }
  void OnArrowLeft() { Arrow(2, -1, 0); }
  void OnArrowRight() { Arrow(3, 1, 0); }
  void Arrow(int direction, int dx, int dy) {
    if (!m_pHost->NudgeObservationEdit(direction)) MoveCenter(dx, dy);
  }
  // Location > "Add to Favorites": the sky position of the view centre (0, 0 without a plate
  // solution) becomes a favourite, the favourites window opened when it is not open.
  void AddCenterToFavorites();
  // The read-out text of the view centre (pixel, RA and Dec, displayed value).
  std::string FormatPixelReadout();
  void UpdatePixelReadout();

  // Crosshair.
  void SetShowCrosshair(bool on) { m_bShowCrosshair = on; }
  bool IsShowCrosshair() const { return m_bShowCrosshair; }
  void SetCrosshairPosition(bool set, double x, double y);
  bool GetCrosshairPosition(double* x, double* y) const;

  // Fills the star list with the loaded catalogue's stars inside the image, in the catalogue's
  // order, logs "num_stars=[n]" and redraws when asked; an empty list without a plate solution.
  void LoadCatalogStars(bool refresh);
  // Starts loading the star catalogue when its settings ask for automatic loading, the session is
  // not unattended and the first image has a plate solution.
  void AutoLoadStarCatalog();
  // File > "Load Star Catalog": starts the load; its end is told in a message box here.
  void LoadStarCatalogForUser();
  // A star-catalogue load has ended: the catalogue stars are taken again and, when the load was
  // asked for from this viewer's menu, the user is told how it ended.
  void OnStarCatalogLoaded(bool ok);
  // The star list the pixel overlays mark.
  std::vector<VIEWER_STAR>& GetCatalogStars() { return m_catalogStars; }
  const std::vector<VIEWER_STAR>& GetCatalogStars() const { return m_catalogStars; }

  // Overlay.
  SETTINGS_IMG_OVERLAY& GetOverlaySettings() { return m_overlay; }
  void GetOverlayFont(float* size, std::string* name) const;
  const EPHEMERIS_OBJECT_DATA& GetObjectData() const { return m_objectData; }
  // Reads the orbit service's answer for the viewer; an unreadable file is told in a message box.
  void ReadEphemerisResult();

  // The observation overlay, which lives as long as the viewer.
  ObsOverlay* GetObsOverlay() const { return m_pObsOverlay.get(); }
  // Fills the overlay's observer block: report persons, active profile, plate scale, camera field,
  // orientation and the current field.
  void UpdateObserverInfo();
  // The current field of the view in arcminutes from the observer block's plate scale and the zoom.
  void ComputeViewFieldSize();
  // Fills the overlay's orientation from the first image's plate solution and the display transform.
  void GetOverlayOrientation();
  // Before the overlay is drawn: the orientation and the current field, which follow the display.
  void PrepareObsOverlay();
  void ResetObsOverlay() { m_pObsOverlay->Reset(); }
  // The blink window's number of stacks and the index of the stack it shows while the viewer
  // shows its stacks as the outside image; both -1 otherwise.
  void GetBlinkFrameInfo(int* count, int* index) const;

  void Refresh();
  // The star-extraction window's logic while it is open, else null; the overlay marks its stars.
  CStarExtractionDlg* GetDlgStarExtraction() const { return m_pHost->GetDlgStarExtraction(); }
  CUncertaintyPlotDlg* GetDlgUncertaintyPlot() const { return m_pHost->GetDlgUncertaintyPlot(); }
  CImgViewerCtrl* GetViewCtrl() const { return m_pViewCtrl.get(); }
  ViewerHost& GetHost() const { return *m_pHost; }
  // The animated GIF recorder of this viewer; the window grabs for it at each display refresh.
  GifRecorder& GetGifRecorder() { return m_gifRecorder; }
  // Renders the current picture with the observation overlay's panels and writes it as a PNG file
  // (through a temporary file); false with nothing written when there is no picture or the file
  // cannot be written. With a batch the file is written by the batch, which tells whether it
  // could be; false then only when there is no picture.
  bool SaveViewToPng(const std::string& path, PngWriteBatch* later = nullptr);

  // Exports. The whole field at zoom (32 = 1x) with the centre mark as PNG: "Write OK" or
  // "Failed to write image." in a message box; the viewer's zoom and centre mark are restored.
  void SaveFieldToPng(const std::string& path, int zoom, int centreMark);
  // The number of images from the start to the end index that the image manager's selection
  // includes (all with fewer than two rows selected); 0 when end < start.
  int CountRangeImages();
  // The selected range's summed exposure (selected images only) and its mid, begin and end times
  // by the time reference; false without the start or end image.
  bool GetRangeTimes(double* exposureSum, double* midTime, double* beginTime, double* endTime);
  // The start image's filter card into the record's custom keyword and value; false without one.
  bool GetFilterKeyword(FITS_SAVE_INFO* info);
  // The value of the start image's card `key` into value (size bytes); *present whether found.
  void CopyHeaderValue(const char* key, bool* present, char* value, size_t size);
  // Writes the shown pixels as FITS with the first image's header and the metadata of the shown
  // frame or range; false with the reason in the first image's GetSaveError().
  bool SaveShownAsFits(const SETTINGS_SAVE_FITS_OPTIONS& options, const std::string& path, bool strip);
  // Writes every loaded image into folder as img-YYYY-MM-DD_hhmmss-NNNN.fits (the export time, UTC),
  // each with its own DATE-OBS; "Images saved successfully." or "Could not open file for writing.".
  void SaveFitsSequence(const SETTINGS_SAVE_FITS_OPTIONS& options, const std::string& folder);
  // The clock of the sequence's file names; empty: the system clock.
  void SetExportClock(std::function<std::time_t()> clock) { m_exportClock = std::move(clock); }

  // The frame-values window, while open, takes the displayed values around the view centre.
  void UpdateFrameValuesAtCenter();

 private:
  // The catalogue zero point of image; false with the reason.
  bool ComputeImageZeroPoint(CImgData* image, double* zeroPoint, std::string* error);
  // The element store's load for the known objects has ended with that code.
  void OnElementsLoaded(int64_t code);
  // A known-objects failure: ends a waiting listing, else shows the message.
  void KnownObjectsFailure(const char* message, const char* listingReason);
  CImgData* FirstImage() const;
  void ReadImageSize();
  // The first listed image shown as a frame, its row the image list's selection.
  void ShowFirstListedImage();
  void AfterToggle();
  void MoveCenter(int dx, int dy);
  // The image-size integer halves about which the display rotates.
  double HalfWidth() const { return m_iWidth / 2; }
  double HalfHeight() const { return m_iHeight / 2; }
  // Stack buffers follow the size of the first image; false without one.
  bool FollowSetSize();
  size_t SetPixelCount() const { return static_cast<size_t>(m_iWidth) * static_cast<size_t>(m_iHeight); }
  void StoreStackMotion(const TrackReferencePosition* track, double rateX0, double rateY0, double rateX1,
                        double rateY1);
  void AfterStackChange();
  // Copies the set's pixels into target with the motion; a missing partner buffer becomes zeros.
  void StoreMotionStack(std::vector<uint16_t>& target, std::vector<uint16_t>& partner, const uint16_t* pixels,
                        const TrackReferencePosition* track, double rateX0, double rateY0, double rateX1,
                        double rateY1);
  // After a navigator action: controls, settings, levels, the stacks' makers and a redraw.
  void AfterNavigatorChange(bool methodChanged);
  void UpdateLevels(const uint16_t* pixels, bool plainFrame, bool forceLevels);

  ViewerHost* m_pHost;  // not owned
  float m_fKappa = 2.0f;
  int m_iIterations = 5;
  double m_dCrosshairY = 0, m_dCrosshairX = 0;
  bool m_bCrosshairSet = false;
  bool m_bShowCrosshair = false;
  int m_iStackSource = 0;
  SETTINGS_TRANSFORM_DISPLAY m_transform{};
  SETTINGS_IMG_OVERLAY m_overlay{};
  EPHEMERIS_OBJECT_DATA m_objectData;
  int m_iCenterY = 0, m_iCenterX = 0;
  bool m_bLevelsInvalid = false;
  const uint16_t* m_pLevelsSource = nullptr;
  std::vector<float> m_histogram;
  int m_iSelectedEnd = 0, m_iSelectedStart = 0;
  bool m_bShowStack = false;
  std::vector<uint16_t> m_motionLayer, m_trackedStack, m_zeroMotionStack;
  bool m_bShowExtractedSources = false;
  bool m_bCentroidCrosshairs = true;
  bool m_bReportCatalogLoad = false;  // the running catalogue load was asked for from the menu
  bool m_bUseExternalImage = false;
  VIEWER_EXTERNAL_IMAGE* m_pExternalImage = nullptr;  // not owned
  int m_iWidth = 0, m_iHeight = 0;
  double m_dReferenceSigma = -1;
  double m_dMean = 0, m_dSigma = 0;
  bool m_bLevelsComputed = false;
  SETTINGS_IMG_VIEWER m_settings{};
  std::unique_ptr<CImgViewerCtrl> m_pViewCtrl;
  std::unique_ptr<ObsOverlay> m_pObsOverlay;
  double m_stackMotion[4] = {kViewerNoMotion, kViewerNoMotion, kViewerNoMotion, kViewerNoMotion};
  const TrackReferencePosition* m_pStackTrack = nullptr;  // not owned
  USER_MARKER m_marker1{}, m_marker2{};
  SETTINGS_MARKER m_markerSettings = DefaultMarkerSettings();
  ImgUndoBuffer m_undo{*this};
  std::vector<VIEWER_STAR> m_catalogStars;
  ImgViewerWindow* m_pWindow = nullptr;  // not owned: the window owns this object
  GifRecorder m_gifRecorder;
  std::function<std::time_t()> m_exportClock;
};
