// ViewImgViewer, the picture of the image viewer: each paint renders the viewer's 768 x 768 bitmap
// again, stretches it over the whole view without smoothing and draws the vector overlays over it
// (centre mark, observation overlay, magnifier). It also saves and captures what it shows.
#pragma once

#include <QRectF>
#include <functional>
#include <memory>
#include <string>

#include "ui/windows/view_cairo_surface.h"

class CImgViewerDlg;

class ViewImgViewer : public ViewCairoSurface {
  Q_OBJECT

 public:
  explicit ViewImgViewer(QWidget* parent = nullptr);

  // Where the logic comes from (null while there is none).
  void setLogicSource(std::function<CImgViewerDlg*()> source) { m_source = std::move(source); }
  // Renders and repaints.
  void refreshDisplay() { update(); }
  // The rectangle in view coordinates that the bitmap fills: the whole view.
  QRectF pictureRect() const { return QRectF(0, 0, width(), height()); }

  // Writes what the view shows (without the centre mark) as a PNG file; false when it cannot.
  bool saveToPng(const std::string& path);
  // What the view shows (without the centre mark), at the view's size; the same surface object is
  // reused while the size stays.
  const ImageSurface* captureFrameRep();
  // A width x height copy of rep (black behind, smooth scaling); null for a null input.
  static std::unique_ptr<ImageSurface> scaledRep(const ImageSurface* rep, int width, int height);

 protected:
  void drawSurface() override;

 private:
  // Draws the picture and the overlays on the current context; the centre mark only on screen.
  void drawView(bool onScreen);

  std::function<CImgViewerDlg*()> m_source;
  std::unique_ptr<ImageSurface> m_cachedRep;
};
