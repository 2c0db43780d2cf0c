// ViewKOPR, the growth-curve plot's view: draws through the plot engine it is given and hands the
// mouse button's press and release to it.
#pragma once

#include <memory>

#include "ui/windows/view_cairo_surface.h"

class CViewKOPR;

class ViewKOPR : public ViewCairoSurface {
  Q_OBJECT

 public:
  explicit ViewKOPR(QWidget* parent = nullptr) : ViewCairoSurface(parent) {}
  // The engine the view draws (not owned); null draws nothing.
  void setViewKOPR(CViewKOPR* plot) { m_pViewKOPR = plot; }
  CViewKOPR* getViewKOPR() const { return m_pViewKOPR; }
  // The engine is going away.
  void willClose() { m_pViewKOPR = nullptr; }
  // Draws the view into a PNG file (written through a temporary file); false when it failed.
  bool saveToPng(const std::string& path);

 protected:
  void drawSurface() override;
  void mousePressedAt(QPointF pos) override;
  void mouseReleasedAt(QPointF pos) override;

 private:
  CViewKOPR* m_pViewKOPR = nullptr;
};
