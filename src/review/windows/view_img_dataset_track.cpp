// The track viewer's image area.
#include "review/windows/view_img_dataset_track.h"

#include "ui/draw_context.h"

// Connects the drawing object to this widget for the widget's lifetime.
ViewImgDatasetTrack::ViewImgDatasetTrack(QWidget* parent) : ViewCairoSurface(parent) {
  m_img.SetView(this);
  // Move events then arrive without a pressed button.
  setMouseTracking(true);
}

ViewImgDatasetTrack::~ViewImgDatasetTrack() { m_img.SetView(nullptr); }

void ViewImgDatasetTrack::drawSurface() { m_img.Draw(CurrentDrawContext(), width(), height()); }
