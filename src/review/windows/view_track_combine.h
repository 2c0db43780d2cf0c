// ViewTrackCombine, the track combination window's picture: the logic's display image drawn over
// the whole view, each display pixel a block of view pixels; black while there is none.
#pragma once

#include <memory>

#include "ui/image_surface.h"
#include "ui/windows/view_cairo_surface.h"

class CTrackCombineDlg;

class ViewTrackCombine : public ViewCairoSurface {
  Q_OBJECT

 public:
  explicit ViewTrackCombine(QWidget* parent = nullptr);

  // The logic whose display image is shown (not owned; null: none).
  void setDlg(const CTrackCombineDlg* dlg) { m_pDlg = dlg; }
  // Makes the picture again from a copy of the display image and redraws.
  void CreateMyImg_Main();
  const ImageSurface* picture() const { return m_picture.get(); }

 protected:
  void drawSurface() override;

 private:
  const CTrackCombineDlg* m_pDlg = nullptr;
  std::unique_ptr<ImageSurface> m_picture;
};
