// The viewer's picture.
#include "viewer/windows/view_img_viewer.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "viewer/img_viewer_ctrl.h"
#include "viewer/img_viewer_dlg.h"

ViewImgViewer::ViewImgViewer(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(100, 100);
}

QRectF ViewImgViewer::pictureRect() const {
  const double side = std::min(width(), height());
  return QRectF((width() - side) / 2, (height() - side) / 2, side, side);
}

void ViewImgViewer::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  CImgViewerDlg* dlg = m_source ? m_source() : nullptr;
  if (!dlg) return;
  CImgViewerCtrl* ctrl = dlg->GetViewCtrl();
  ctrl->RenderMain(false);
  // The words are 0xAABBGGRR: bytes R, G, B, A in memory; the fourth byte is ignored.
  const QImage picture(reinterpret_cast<const uchar*>(ctrl->GetMainBuffer()), ctrl->GetMainWidth(),
                       ctrl->GetMainHeight(), ctrl->GetMainWidth() * 4, QImage::Format_RGBX8888);
  painter.drawImage(pictureRect(), picture);
}
