// CImgViewerCtrl, the image viewer's renderer: the 768 x 768 main bitmap centred on the view
// centre at the viewer's zoom, and the 128 x 128 magnifier, both 0xAABBGGRR words (red in the
// lowest byte, alpha 0xFF). The main rendering runs in four row-interleaved slices on the worker
// pool while the main thread waits.
#pragma once

#include <cstdint>
#include <vector>

#include <string>

#include "orbits/settings_known_objects.h"
#include "ui/cdc_objects.h"
#include "viewer/render_slice.h"

class CImgViewerDlg;
class ImageSurface;

// One known object in the view: where it is at the shown, the first and the last frame, in main
// bitmap pixels.
struct KNOWN_OBJECT_MARK {
  char name[32];
  double magnitude, distance, speed, positionAngle;
  double predictedX, predictedY;
  double startX, startY;
  double endX, endY;
};

constexpr int kMainBitmapSize = 768;
constexpr int kMagnifierSize = 128;
constexpr int kRenderSliceCount = 4;

// The rectangle drawn with shift-drag, in image pixels; copied whole to the tools that use it.
struct DRAWN_REGION {
  double cornerX[4];  // min x, max x, max x, min x
  double cornerY[4];  // min y, min y, max y, max y
  double viewWidth, viewHeight;  // view size in points when the region was started
  uint8_t complete;  // the mouse was released after drawing
  uint8_t shown;     // being drawn or drawn
  double startX, startY;
  double endX, endY;
};

// Marker following: none, the ruler's second marker, a single marker.
constexpr int kFollowNone = 0;
constexpr int kFollowRuler = 1;
constexpr int kFollowSingle = 2;

class CImgViewerCtrl {
 public:
  CImgViewerCtrl();

  void SetOwner(CImgViewerDlg* owner) { m_pOwner = owner; }

  // Renders the main bitmap from what the viewer shows. Without an image, or for the motion
  // layer while no stack and no outside image is shown, the bitmap keeps its content.
  void RenderMain(bool forceLevels);
  // Renders the base picture of source (image width x height) with zoom, the display point (cx, cy)
  // at the middle of the output, into output (outWidth x outHeight words), in sliceCount slices.
  // outCentreX/Y place the viewer's own view centre for the pixel overlays. Nothing without an
  // image to show.
  void RenderToBuffer(const uint16_t* source, int zoom, int cx, int cy, int width, int height, int outWidth,
                      int outHeight, int outCentreX, int outCentreY, uint32_t* output,
                      int sliceCount = kRenderSliceCount);
  // Renders the magnifier around the view centre at the overlay settings' magnifier level.
  void RenderMagnifier();

  // Drawings in view coordinates on the current drawing context, for a view of viewWidth x
  // viewHeight points over which the bitmap is stretched: the picture without smoothing, the
  // centre mark of the overlay settings, the observation overlay (with the motion-layer notice)
  // and the magnifier in the bottom-right quarter.
  void DrawPicture(double viewWidth, double viewHeight) const;
  void DrawCentreMark(double viewWidth, double viewHeight) const;
  // The comet photometry's circles and label round the aperture cursor, while its window is open.
  void DrawCometApertures(double viewWidth, double viewHeight) const;
  // While the aperture settings window is open: the edited aperture at the view centre in place of
  // the centre mark; false when the window is closed.
  bool DrawEditedAperture(double viewWidth, double viewHeight) const;
  // The shift-dragged region, while it is shown, as an orange outline.
  void DrawRegion(double viewWidth, double viewHeight) const;
  void DrawObsOverlay(double viewWidth, double viewHeight) const;
  // The known objects of the field: a red line from the first to the last frame's place, boxes at
  // the ends and at the shown frame's place as the known-objects settings ask, and the labels.
  void DrawKnownObjectPaths(double viewWidth, double viewHeight) const;
  void DrawKnownObjectLabels(double viewWidth, double viewHeight) const;
  void DrawMagnifier(double viewWidth, double viewHeight) const;

  // Mouse tools. Points are view points (y down) of a view of viewWidth x viewHeight.
  // The view reports every mouse position; the tools read it from here.
  void SetMousePoint(double x, double y, double viewWidth, double viewHeight);
  // The mouse position in display pixels; (0, 0) without a view.
  void GetMouseDisplayPos(int* x, int* y) const;
  void SetDidPan(bool didPan) { m_bDidPan = didPan; }
  bool GetDidPan() const { return m_bDidPan; }
  // Button down: the point becomes the pan's previous point; shift starts a region; without
  // option a complete region is cleared.
  void OnMouseDown(double x, double y, bool shift, bool option, double viewWidth, double viewHeight);
  // A drag without shift: pans once the movement since the previous pan exceeds one image pixel
  // (view points / zoom factor, / 8 from zoom 256); true when it panned.
  bool OnDrag(double x, double y);
  // The button is up: the pan's previous point is forgotten.
  void EndDrag() { m_bHasPrevPt = false; }
  bool IsPanning() const { return m_bUpdatingDueToPan; }
  void OnShiftDrag(double x, double y, double viewWidth, double viewHeight);
  void OnButtonUp();
  void OnDoubleClick(double x, double y, double frameWidth, double frameHeight);
  void OnMouseMove();
  void GetDrawnRegion(DRAWN_REGION* region) const { *region = m_region; }
  void SaveDrawnRegion() { m_savedRegion = m_region; }
  void RestoreDrawnRegion() { m_region = m_savedRegion; }
  void OnCreateRuler();
  void SetFollowMode(int mode) { m_iFollowMode = mode; }
  int GetFollowMode() const { return m_iFollowMode; }
  bool IsFollowing() const { return m_bFollowing; }
  int GetFollowedMarker() const { return m_iFollowedMarker; }
  void FollowMarker(int which);
  // A wheel event at time (seconds) takes a zoom step when the last step lies more than 0.125 s
  // (precise deltas of a trackpad) or 0.0625 s (a wheel) back; true when it took one.
  static bool AcceptWheelStep(double time, bool preciseDeltas);
  static void ResetWheelClock();
  void RefreshViewer();

  // Pixel overlays burnt into an output buffer of outWidth x outHeight words whose centre
  // (outCentreX, outCentreY) is the view centre.
  void DrawPixelOverlays(uint32_t* output, int outWidth, int outHeight, int outCentreX, int outCentreY);
  void DrawCrosshair(uint32_t* output, int outWidth, int outHeight, int outCentreX, int outCentreY);
  void DrawCatalogStars(uint32_t* output, int outWidth, int outHeight, int outCentreX, int outCentreY);
  // Boxes at the stars of the star-extraction window while its switch is on.
  void DrawExtractedSources(uint32_t* output, int outWidth, int outHeight, int outCentreX, int outCentreY);
  // The standard fields window's stars on the image: two nested boxes each.
  void DrawVariableStars(uint32_t* output, int outWidth, int outHeight, int outCentreX, int outCentreY);
  void DrawStandardStars(uint32_t* output, int outWidth, int outHeight, int outCentreX, int outCentreY);
  // The uncertainty plot's variants while its window is open and its show switch is on: a box
  // each, coloured on the five-colour scale by its distance from the nominal variant.
  void DrawUncertaintyPoints(uint32_t* output, int outWidth, int outHeight, int outCentreX, int outCentreY);
  // Known objects in the field from the host; only on a plain frame.
  void BuildKnownObjectMarks(int outCentreX, int outCentreY);
  void ClearKnownObjectMarks() { m_knownMarks.clear(); }
  const std::vector<KNOWN_OBJECT_MARK>& GetKnownObjectMarks() const { return m_knownMarks; }
  // Markers and their line over the picture (view coordinates).
  void DrawMarkers(double viewWidth, double viewHeight) const;
  void DrawMarkerLine(double viewWidth, double viewHeight) const;
  // Image point to a view point of a view of viewWidth x viewHeight; false outside the image.
  bool MarkerViewPoint(double x, double y, double viewWidth, double viewHeight, double* vx, double* vy) const;
  // A marker is drawn: set, and on a shown frame when the settings ask for that.
  bool IsMarkerShown(int which) const;

  const uint32_t* GetMainBuffer() const { return m_mainBuffer.data(); }
  // The channel state of the last rendering.
  const CHANNEL_RENDER_STATE& GetChannelState() const { return m_channels; }
  const uint32_t* GetMagnifierBuffer() const { return m_magnifierBuffer.data(); }
  int GetMainWidth() const { return m_iMainWidth; }
  int GetMainHeight() const { return m_iMainHeight; }

 private:
  // The slice settings common to the main picture and the magnifier: levels, modes, stretch.
  bool PrepareSlice(RENDER_SLICE* slice, bool forceLevels);
  void RenderPrepared(RENDER_SLICE slice, const uint16_t* source, int zoom, int cx, int cy, int width, int height,
                      int outWidth, int outHeight, uint32_t* output, int sliceCount);

  // Red Verdana 14 of the motion-layer notice: the black fill, or the text without a box.
  static tagHDC ViewerNoticeContext(bool text);
  // Menlo 11, white text on a black box: the texts of the vector overlays.
  static tagHDC OverlayTextContext();

  void PanBy(int dx, int dy);
  void StartRegion(double x, double y, double viewWidth, double viewHeight);
  void UpdateRegionCorners();
  // View point to image pixels through the 768 x 768 bitmap.
  void ViewToImage(double x, double y, double viewWidth, double viewHeight, double* ix, double* iy) const;

  CImgViewerDlg* m_pOwner = nullptr;  // not owned
  // Mouse tools.
  double m_dMouseX = 0, m_dMouseY = 0, m_dMouseViewWidth = 0, m_dMouseViewHeight = 0;
  bool m_bHasMouse = false;
  bool m_bDidPan = false;
  bool m_bHasPrevPt = false;
  double m_dPrevX = -1, m_dPrevY = -1;
  bool m_bUpdatingDueToPan = false;
  int m_iFollowedMarker = 0;  // 0 none, 1, 2
  double m_dFollowStartX = 0, m_dFollowStartY = 0;
  double m_dFollowMouseX = 0, m_dFollowMouseY = 0;
  int m_iFollowMode = kFollowNone;
  bool m_bFollowing = false;
  bool m_bSkipNextMove = false;
  DRAWN_REGION m_region{};
  DRAWN_REGION m_savedRegion{};
  std::vector<KNOWN_OBJECT_MARK> m_knownMarks;
  int m_iMagnifierWidth = kMagnifierSize, m_iMagnifierHeight = kMagnifierSize;
  int m_iMainWidth = kMainBitmapSize, m_iMainHeight = kMainBitmapSize;
  std::vector<uint32_t> m_magnifierBuffer;
  std::vector<uint32_t> m_mainBuffer;
  CHANNEL_RENDER_STATE m_channels;
};

// A known object's label by the settings' switches: the name, then "(MG=...)" (magnitudes below
// 99 only), "(DI=...)", "(SP=...)" and "(PA=...)", a blank before each part after the first.
std::string KnownObjectMarkLabel(const KNOWN_OBJECT_MARK& mark, const SETTINGS_KNOWN_OBJECTS& settings);

// Copies 0xAABBGGRR words (red in the lowest byte) into an ARGB32 surface of the same size, opaque.
void CopyViewerBitmap(const uint32_t* words, int width, int height, ImageSurface& surface);
