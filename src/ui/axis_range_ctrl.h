// CAxisRangeCtrl, the logic of the two-handle strip beside a graph axis: the low and high handles
// move along a ruler between range min and range max, and every drag movement is reported to the
// owner's callback. Drawn through a CDC on the view's current drawing context; main thread only.
#pragma once

#include <array>
#include <functional>

#include "ui/cdc.h"
#include "ui/res_image.h"

// What the strip needs of its view.
class AxisRangeView {
 public:
  virtual ~AxisRangeView() = default;
  virtual int ViewWidth() const = 0;
  virtual int ViewHeight() const = 0;
  virtual void SetNeedsDisplay() = 0;
};

// The handle pictures, in the resource folder "img".
constexpr const char* kAxisRangeImageFolder = "img";
constexpr const char* kAxisRangeImageFiles[6] = {
    "res_axis_range_arrow_up.png",   "res_axis_range_arrow_up_highlight.png",   "res_axis_range_arrow_up_grabbed.png",
    "res_axis_range_arrow_left.png", "res_axis_range_arrow_left_highlight.png", "res_axis_range_arrow_left_grabbed.png"};

class CAxisRangeCtrl {
 public:
  using Callback = std::function<void(void* owner)>;

  // Loads the six handle pictures (a missing one is reported once and left undrawn); the handle
  // size is the draw size of the first.
  CAxisRangeCtrl();
  ~CAxisRangeCtrl();
  CAxisRangeCtrl(const CAxisRangeCtrl&) = delete;
  CAxisRangeCtrl& operator=(const CAxisRangeCtrl&) = delete;

  void SetView(AxisRangeView* view) { m_pView = view; }
  void Attach(void* owner, bool horizontal);
  // Inverted strips mirror every value in and out, so that on a vertical strip larger values lie
  // towards the top.
  void SetInverted(bool inverted) { m_bInverted = inverted; }
  void SetCallback(Callback callback) { m_callback = std::move(callback); }
  // None of the setters clamps or redraws.
  void SetRangeMin(double v);
  void SetRangeMax(double v);
  void SetLow(double v);
  void SetHigh(double v);
  double GetLow() const { return m_bInverted ? -m_dHigh : m_dLow; }
  double GetHigh() const { return m_bInverted ? -m_dLow : m_dHigh; }
  void Redraw();

  // The view's draw pass: background, ruler and the two handles.
  void Draw();
  // Mouse positions are in view coordinates (truncated to integers here). A move or drag updates
  // the hover states and moves a held handle, calling the callback.
  void OnMouseMove(double x, double y);
  // Grabs the handle under the point; when both are, the one farther from its own end of the range.
  void OnMouseDown(double x, double y);
  void OnMouseUp();
  void OnMouseExit() { OnMouseMove(-100, -100); }

  // State as last drawn or moved, in stored (mirrored when inverted) values.
  double StoredLow() const { return m_dLow; }
  double StoredHigh() const { return m_dHigh; }
  double StoredRangeMin() const { return m_dRangeMin; }
  double StoredRangeMax() const { return m_dRangeMax; }
  bool IsDraggingLow() const { return m_bDraggingLow; }
  bool IsDraggingHigh() const { return m_bDraggingHigh; }
  bool IsHoverLow() const { return m_bHoverLow; }
  bool IsHoverHigh() const { return m_bHoverHigh; }
  bool IsFresh() const { return m_bFresh; }
  int HandleWidth() const { return m_iHandleWidth; }
  int HandleHeight() const { return m_iHandleHeight; }
  int LowX() const { return m_iLowX; }
  int LowY() const { return m_iLowY; }
  int HighX() const { return m_iHighX; }
  int HighY() const { return m_iHighY; }
  int TrackStartX() const { return m_iTrackStartX; }
  int TrackEndX() const { return m_iTrackEndX; }
  int TrackStartY() const { return m_iTrackStartY; }
  int TrackEndY() const { return m_iTrackEndY; }

 private:
  enum ImageIndex { kUp, kUpHighlight, kUpGrabbed, kLeft, kLeftHighlight, kLeftGrabbed };

  // Pixel offset of a value along a track of that length.
  int TrackOffset(double value, int length) const;
  bool InHandle(int hx, int hy, int x, int y) const;
  // Lays out and draws the ruler along the strip; false when the view is too small for one.
  bool DrawRuler();
  const RES_IMAGE& HandleImage(bool dragging, bool hover) const;

  bool m_bInverted = false;
  Callback m_callback;
  bool m_bFresh = true;
  bool m_bDraggingLow = false;
  bool m_bDraggingHigh = false;
  bool m_bHoverLow = false;
  bool m_bHoverHigh = false;
  int m_iHandleWidth = 0;
  int m_iHandleHeight = 0;
  int m_iLowX = 0, m_iLowY = 0, m_iHighX = 0, m_iHighY = 0;
  int m_iTrackStartX = 0, m_iTrackEndX = 0, m_iTrackStartY = 0, m_iTrackEndY = 0;
  int m_iMarginX = 6, m_iMarginY = 6;
  std::array<RES_IMAGE, 6> m_images;
  int m_iViewWidth = 10, m_iViewHeight = 10;
  bool m_bHorizontal = true;
  double m_dLow = -100, m_dHigh = 100;
  double m_dRangeMin = -100, m_dRangeMax = 100;
  void* m_pOwner = nullptr;
  AxisRangeView* m_pView = nullptr;
  CDC m_dc;
};
