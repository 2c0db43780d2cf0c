// ViewSnapshot, the snapshot viewer's drawing view: the shown snapshot stretched nearest-pixel over
// the view, or the red "<No image>" on white.
#pragma once

#include "ui/image_surface.h"
#include "ui/windows/view_cairo_surface.h"

class ViewSnapshot : public ViewCairoSurface {
  Q_OBJECT

 public:
  explicit ViewSnapshot(QWidget* parent = nullptr);

  // The picture to draw (not owned; null: none).
  void setCurSnapshot(const ImageSurface* snapshot) { m_curSnapshot = snapshot; }
  const ImageSurface* curSnapshot() const { return m_curSnapshot; }
  // Marks the view for drawing.
  void invokeRefresh() { update(); }

 protected:
  void drawSurface() override;

 private:
  const ImageSurface* m_curSnapshot = nullptr;
};
