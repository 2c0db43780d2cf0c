// CLightcurvePlotArea, the data rectangle of the light-curve plot as a box: it is resized by its
// corners and whole edges and never moved as a whole; while selected it writes its rectangle into
// the plot's shared state so that the data follow the drag at once.
#pragma once

#include "lightcurve/lightcurve_element.h"

class CLightcurvePlotArea : public CLightcurveElement {
 public:
  explicit CLightcurvePlotArea(CLightcurveCtrl& owner) : CLightcurveElement(owner) {}

  // 0 to 7 for the corner or edge within 5 pixels (corners first, in handle order); -1 for none.
  static int HitTestEdge(int x, int y, int left, int top, int right, int bottom);
  // Unless pinned, the plot rectangle becomes the stored one.
  void Layout();
  void Draw(const LC_GRAPH_SETTINGS& graph) override;
  bool OnMouseMove(const LC_GRAPH_SETTINGS& graph, bool claimed, double x, double y) override;
  bool OnMouseDown(const LC_GRAPH_SETTINGS& graph, bool claimed, double x, double y) override;
  bool OnMouseUp(const LC_GRAPH_SETTINGS& graph, double x, double y) override;
};
