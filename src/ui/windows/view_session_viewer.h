// ViewSessionViewer, the session viewer's view: it asks for a 3.2 core OpenGL context with depth,
// double buffering and multisampling, and its OpenGL surface (SessionGLSurface) draws the fixed
// scene (session_scene.h) as a wireframe with back faces culled. Without such a context it logs why
// and stays an empty area: Qt cannot show an OpenGL widget on such a platform at all.
#pragma once

#include <QImage>
#include <QOpenGLWidget>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "ui/view_session_viewer.h"

class QOpenGLFunctions_3_2_Core;
class SessionGLSurface;

class ViewSessionViewer : public QWidget {
  Q_OBJECT

 public:
  explicit ViewSessionViewer(QWidget* parent = nullptr);
  ~ViewSessionViewer() override;

  void setDidPan(bool didPan);
  CViewSessionViewer* getViewSessionViewer() const { return m_pViewSessionViewer.get(); }
  // Whether the platform gave the view a context of the asked kind.
  bool hasOwnContext() const { return m_bHasContext; }
  // The OpenGL surface, null without a context.
  SessionGLSurface* glSurface() const { return m_surface; }
  // The last frame drawn (a null image without a context).
  QImage grabFramebuffer();
  // The window closes: the companion record goes.
  void willClose();

 private:
  // Checks that the platform can make a context of the asked format; logs a failure.
  void initOpenGL();

  bool m_bSetContents = false;
  bool m_bInstalledTrackingArea = false;
  bool m_bHasPrevPt = false;
  double m_fPrev_pt_x = -1.0, m_fPrev_pt_y = -1.0;
  std::unique_ptr<CViewSessionViewer> m_pViewSessionViewer;
  bool m_bHasContext = false;
  QPointer<SessionGLSurface> m_surface;
};

// The OpenGL surface of the session viewer's view: set-up, viewport and drawing in its own context.
class SessionGLSurface : public QOpenGLWidget {
  Q_OBJECT

 public:
  explicit SessionGLSurface(QWidget* parent);
  ~SessionGLSurface() override;

 protected:
  void initializeGL() override;
  void resizeGL(int width, int height) override;
  void paintGL() override;

 private:
  // The first draw's set-up: vertex array, shaders, program and buffer in this view's context.
  void buildScene();
  void releaseScene();

  QOpenGLFunctions_3_2_Core* m_gl = nullptr;
  bool m_bSceneBuilt = false;
  unsigned m_program = 0, m_vao = 0, m_vbo = 0;
  int m_iDomeCount = 0, m_iBaseFirst = 0;
};
