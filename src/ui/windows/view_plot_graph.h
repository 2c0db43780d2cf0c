// ViewPlotGraph, the drawing view of the X/Y graph window: it draws through the window's logic and
// reports mouse movements to it.
#pragma once

#include <functional>

#include "ui/windows/view_cairo_surface.h"

class CPlotGraphDlg;

class ViewPlotGraph : public ViewCairoSurface {
  Q_OBJECT

 public:
  explicit ViewPlotGraph(QWidget* parent = nullptr) : ViewCairoSurface(parent) {}
  // Where the view finds the logic at each draw and mouse movement; it may give null.
  void setLogicSource(std::function<CPlotGraphDlg*()> source) { m_logic = std::move(source); }

 protected:
  void drawSurface() override;
  void mouseMovedTo(QPointF) override;

 private:
  std::function<CPlotGraphDlg*()> m_logic;
};
