// ViewImgViewer, the picture of the image viewer: each paint renders the viewer's 768 x 768 bitmap
// again, stretches it over the whole view without smoothing and draws the vector overlays over it
// (centre mark, known objects, observation overlay, magnifier). It also saves and captures what it shows. The
// mouse works the viewer's tools: drag pans, double click centres, shift-drag draws a region,
// markers follow the mouse, the wheel zooms, and the context menu acts at the view centre.
#pragma once

#include <QMenu>
#include <QPointer>
#include <QRectF>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/windows/view_cairo_surface.h"

class CImgViewerCtrl;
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

  // Receives the context menu's actions (onCreateRuler, ...).
  // A wheel step zooms through this handler (true: in) when one is set.
  void setWheelZoomHandler(std::function<void(bool)> handler) { m_wheelZoom = std::move(handler); }
  void setContextActionHandler(std::function<void(const std::string&)> handler) {
    m_contextHandler = std::move(handler);
  }
  // The view's context menu, built once.
  QMenu* contextMenu();
  // The titles and actions of the context menu in order; "-" is a separator.
  struct ContextEntry {
    const char* title;
    const char* action;
  };
  static const std::vector<ContextEntry>& contextEntries();
  // What the view shows (without the centre mark), at the view's size; the same surface object is
  // reused while the size stays.
  const ImageSurface* captureFrameRep();
  // A width x height copy of rep (black behind, smooth scaling); null for a null input.
  static std::unique_ptr<ImageSurface> scaledRep(const ImageSurface* rep, int width, int height);

 protected:
  void drawSurface() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // Draws the picture and the overlays on the current context; the centre mark only on screen.
  void drawView(bool onScreen);

  CImgViewerCtrl* ctrl() const;

  std::function<CImgViewerDlg*()> m_source;
  std::function<void(const std::string&)> m_contextHandler;
  std::function<void(bool)> m_wheelZoom;
  QPointer<QMenu> m_contextMenu;
  bool m_bDoubleClick = false;
  std::unique_ptr<ImageSurface> m_cachedRep;
};
