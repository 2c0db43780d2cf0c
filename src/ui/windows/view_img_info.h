// ViewImgInfo, the view of one information tile under the image list: it owns the tile's
// CImgInfoCtrl and lets it draw on each paint pass.
#pragma once

#include <memory>

#include "ui/img_info_ctrl.h"
#include "ui/windows/view_cairo_surface.h"

class ViewImgInfo : public ViewCairoSurface, public ImgInfoView {
  Q_OBJECT

 public:
  explicit ViewImgInfo(QWidget* parent = nullptr);
  ~ViewImgInfo() override;

  // The tile's control; null after willClose.
  CImgInfoCtrl* getImgInfoCtrl() const { return m_pImgInfoCtrl.get(); }
  // Destroys the control (the window is closing).
  void willClose();

  int TileWidth() const override { return width(); }
  int TileHeight() const override { return height(); }
  void SetNeedsDisplay() override { update(); }

 protected:
  void drawSurface() override;

 private:
  std::unique_ptr<CImgInfoCtrl> m_pImgInfoCtrl;
};
