// CLightcurveElement, a box on the light-curve plot (title, notes, legend, plot area) that the user
// selects with the mouse, moves and resizes by its eight handles. A box the user has moved or resized
// keeps its place; the others are placed by the plot's layout on every redraw. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "lightcurve/lc_plot_context.h"
#include "ui/cdc_objects.h"

class CLightcurveCtrl;
struct LC_GRAPH_SETTINGS;

class CLightcurveElement {
 public:
  // Handles: 0 top-left, 1 top middle, 2 top-right, 3 right middle, 4 bottom-right, 5 bottom
  // middle, 6 bottom-left, 7 left middle; kMoveHandle drags the whole box.
  static constexpr int32_t kNoHandle = -1;
  static constexpr int32_t kMoveHandle = 8;

  explicit CLightcurveElement(CLightcurveCtrl& owner);
  virtual ~CLightcurveElement();
  CLightcurveElement(const CLightcurveElement&) = delete;
  CLightcurveElement& operator=(const CLightcurveElement&) = delete;

  // The eight handle circles of the rectangle.
  virtual void DrawHandles(const LC_GRAPH_SETTINGS& graph, int left, int top, int right, int bottom);
  virtual void Draw(const LC_GRAPH_SETTINGS& /*graph*/) {}
  // The stored rectangle plus the offsets of the drag in progress.
  virtual void GetRect(int* left, int* top, int* right, int* bottom) const;
  virtual bool OnMouseMove(const LC_GRAPH_SETTINGS& /*graph*/, bool /*claimed*/, double /*x*/, double /*y*/) {
    return true;
  }
  virtual bool OnMouseDown(const LC_GRAPH_SETTINGS& /*graph*/, bool /*claimed*/, double /*x*/, double /*y*/) {
    return true;
  }
  virtual bool OnMouseUp(const LC_GRAPH_SETTINGS& /*graph*/, double /*x*/, double /*y*/) { return true; }
  virtual void ReleaseResources() {}
  virtual void CreateResources(const LC_GRAPH_SETTINGS& /*graph*/) {}

  // Inside the current rectangle, edges included.
  bool HitTest(int x, int y) const;
  // The first handle within 5 pixels in both directions, in handle order; -1 for none.
  static int HitTestHandle(int x, int y, int left, int top, int right, int bottom);
  static bool PtInRect(int x, int y, int left, int top, int right, int bottom) {
    return left <= x && x <= right && top <= y && y <= bottom;
  }
  // How far a drag by the handle from (downX, downY) to (x, y) moves each edge.
  static void GetDragOffsets(bool dragging, int handle, int x, int y, int downX, int downY, int* dLeft, int* dTop,
                             int* dRight, int* dBottom);
  // The resize cursor of a handle (the opposite handles share one).
  static LcCursor HandleCursor(int handle);
  // Placed by the user, or selected: the layout leaves it where it is.
  bool IsPinned() const { return m_bUserPlaced || m_bSelected; }
  bool IsSelected() const { return m_bSelected; }
  bool IsUserPlaced() const { return m_bUserPlaced; }
  int32_t GetDragHandle() const { return m_iDragHandle; }
  // Being dragged: a handle held while the button is down.
  bool IsDragging() const;

 protected:
  // Adds the offsets of the finished drag to the stored rectangle; user-placed when it moved.
  void ApplyDrag();

  CBrush m_handleBrush;
  CPen m_handlePen;
  bool m_bSelected = false;
  bool m_bUserPlaced = false;
  int32_t m_left = 0, m_right = 0, m_top = 0, m_bottom = 0;
  int32_t m_iDragHandle = kNoHandle;
  LC_PLOT_CONTEXT* m_context;
  CLightcurveCtrl& m_owner;
};

// The font and the two frame pens of a box with text: black, and red while it is dragged.
struct LC_BOX_TEXT_RESOURCES {
  CFont font;
  CPen framePen;
  CPen highlightPen;
  void Create(uint32_t fontSize);
  void Release();
};

// A box that is shown by one switch of the graph settings and moves as a whole: the title, the
// notes and the legend.
class CLightcurveBox : public CLightcurveElement {
 public:
  CLightcurveBox(CLightcurveCtrl& owner, uint8_t LC_GRAPH_SETTINGS::*shown)
      : CLightcurveElement(owner), m_shown(shown) {}
  bool OnMouseMove(const LC_GRAPH_SETTINGS& graph, bool claimed, double x, double y) override;
  bool OnMouseDown(const LC_GRAPH_SETTINGS& graph, bool claimed, double x, double y) override;
  bool OnMouseUp(const LC_GRAPH_SETTINGS& graph, double x, double y) override;
  bool IsShown(const LC_GRAPH_SETTINGS& graph) const;

 private:
  uint8_t LC_GRAPH_SETTINGS::*m_shown;
};

// The text cut to fit a buffer of `size` bytes with its terminator, never inside a character.
std::string LcBoundedText(const std::string& text, int size);
