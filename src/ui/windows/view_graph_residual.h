// ViewGraphResidual, the drawing view of the residual graph window: it draws through the window's
// logic with its own size and reports mouse movements to it.
#pragma once

#include <functional>

#include "ui/windows/view_cairo_surface.h"

class CGraphResidualDlg;

class ViewGraphResidual : public ViewCairoSurface {
  Q_OBJECT

 public:
  explicit ViewGraphResidual(QWidget* parent = nullptr) : ViewCairoSurface(parent) {}
  // Where the view finds the logic at each draw and mouse movement; it may give null.
  void setLogicSource(std::function<CGraphResidualDlg*()> source) { m_logic = std::move(source); }

 protected:
  void drawSurface() override;
  void mouseMovedTo(QPointF) override;

 private:
  std::function<CGraphResidualDlg*()> m_logic;
};
