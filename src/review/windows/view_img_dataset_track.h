// ViewImgDatasetTrack, the track viewer's image area: it owns the drawing object CImgDatasetTrack
// and draws it at every paint pass.
#pragma once

#include "review/img_dataset_track.h"
#include "ui/windows/view_cairo_surface.h"

class ViewImgDatasetTrack : public ViewCairoSurface, public DatasetTrackView {
  Q_OBJECT

 public:
  explicit ViewImgDatasetTrack(QWidget* parent = nullptr);
  ~ViewImgDatasetTrack() override;

  CImgDatasetTrack* getImgDatasetTrack() { return &m_img; }
  // The image shown at the last drawing (not owned; null: none).
  const ImageSurface* curSnapshot() const { return m_img.GetShownImage(); }
  // The window closes: the slots, images and font are released.
  void willClose() { m_img.Clear(); }

  // DatasetTrackView.
  void Refresh() override { update(); }

 protected:
  void drawSurface() override;

 private:
  CImgDatasetTrack m_img;
};
