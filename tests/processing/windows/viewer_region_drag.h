// Drawing a region on the image viewer as a user does: a shift-drag of the left button over the
// view, from one image pixel to another, at the viewer's 1x zoom.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointF>

#include "viewer/img_viewer_dlg.h"
#include "viewer/windows/view_img_viewer.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace windowtest {

// The view point that shows the centre of image pixel (x, y).
inline QPointF ViewPointOfPixel(WndImgViewer& wnd, double x, double y) {
  CImgViewerDlg* dlg = wnd.getDlgImgViewer();
  ViewImgViewer* view = wnd.getViewImgViewer();
  int cx = 0, cy = 0;
  dlg->GetCenter(&cx, &cy);
  const double perBitmapPixel = view->width() / 768.0;
  return QPointF((384 + x - cx + 0.5) * perBitmapPixel, (384 + y - cy + 0.5) * view->height() / 768.0);
}

// Presses the left button with shift at pixel (x0, y0), moves to (x1, y1) and releases it there.
inline void ShiftDragRegion(WndImgViewer& wnd, double x0, double y0, double x1, double y1) {
  ASSERT_EQ(wnd.getDlgImgViewer()->GetZoom(), 32) << "the helper works at 1x";
  ViewImgViewer* view = wnd.getViewImgViewer();
  const QPointF from = ViewPointOfPixel(wnd, x0, y0), to = ViewPointOfPixel(wnd, x1, y1);
  auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, view->mapToGlobal(at), button, buttons, Qt::ShiftModifier);
    QCoreApplication::sendEvent(view, &event);
  };
  send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

}  // namespace windowtest
