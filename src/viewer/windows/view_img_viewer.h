// ViewImgViewer, the picture of the image viewer: each paint renders the viewer's 768 x 768 bitmap
// again and shows it scaled into the largest centred square of the view.
#pragma once

#include <QRectF>
#include <QWidget>
#include <functional>

class CImgViewerDlg;

class ViewImgViewer : public QWidget {
  Q_OBJECT

 public:
  explicit ViewImgViewer(QWidget* parent = nullptr);

  // Where the logic comes from (null while there is none).
  void setLogicSource(std::function<CImgViewerDlg*()> source) { m_source = std::move(source); }
  // Renders and repaints.
  void refreshDisplay() { update(); }
  // The square in view coordinates that the bitmap fills.
  QRectF pictureRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<CImgViewerDlg*()> m_source;
};
