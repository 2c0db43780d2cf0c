// The session viewer's OpenGL view.
#include "ui/windows/view_session_viewer.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_3_2_Core>
#include <QOpenGLVersionFunctionsFactory>
#include <QSurfaceFormat>
#include <QVBoxLayout>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "core/debug_log.h"
#include "ui/session_scene.h"

namespace {

// Attribute locations 0 and 1 must match the pointers set in buildScene, and the uniform names
// those looked up in paintGL. The product applies model first, then view, then projection.
const char* const kVertexShader = R"(#version 330 core
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec3 aColor;
uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;
out vec3 vertexColor;
void main() {
  vertexColor = aColor;
  gl_Position = projection * view * model * vec4(aPos, 1.0);
}
)";

const char* const kFragmentShader = R"(#version 330 core
in vec3 vertexColor;
out vec4 FragColor;
void main() {
  FragColor = vec4(vertexColor, 1.0);
}
)";

// Used by both the probe in initOpenGL and the real surface, so that the probe's result holds for
// the format the surface will ask for.
QSurfaceFormat SessionViewerFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setVersion(3, 2);
  format.setProfile(QSurfaceFormat::CoreProfile);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  format.setRedBufferSize(8);
  format.setGreenBufferSize(8);
  format.setBlueBufferSize(8);
  format.setDepthBufferSize(24);
  format.setSamples(4);
  return format;
}

}  // namespace

// The probe runs first because the surface is created only if it succeeds. The companion record is
// made either way, and before setDidPan, which does nothing without it.
ViewSessionViewer::ViewSessionViewer(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  m_bHasPrevPt = false;
  m_fPrev_pt_x = m_fPrev_pt_y = -1.0;
  initOpenGL();
  if (m_bHasContext) {
    m_surface = new SessionGLSurface(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_surface);
  }
  m_pViewSessionViewer = std::make_unique<CViewSessionViewer>();
  setDidPan(false);
}

ViewSessionViewer::~ViewSessionViewer() = default;

QImage ViewSessionViewer::grabFramebuffer() { return m_surface ? m_surface->grabFramebuffer() : QImage(); }

// Creates a throwaway context that ends with this function; its only lasting result is
// m_bHasContext.
void ViewSessionViewer::initOpenGL() {
  WriteDebugLog("initOpenGL is called");
  const QSurfaceFormat format = SessionViewerFormat();
  QOpenGLContext probe;
  probe.setFormat(format);
  if (!probe.create()) {
    WriteDebugLog("Failed to create OpenGL context");
    return;
  }
  // A created context may differ from the request, so the format really obtained is checked.
  // Versions compare major number first: 3.1 is refused, while 3.2 and 4.1 pass.
  const QSurfaceFormat made = probe.format();
  if (made.renderableType() != QSurfaceFormat::OpenGL || made.version() < qMakePair(3, 2) ||
      made.profile() != QSurfaceFormat::CoreProfile) {
    WriteDebugLog("Failed to create OpenGL pixel format");
    return;
  }
  m_bHasContext = true;
}

// Ignored after willClose, when the record is gone.
void ViewSessionViewer::setDidPan(bool didPan) {
  if (m_pViewSessionViewer) m_pViewSessionViewer->didPan = didPan;
}

void ViewSessionViewer::willClose() { m_pViewSessionViewer.reset(); }

SessionGLSurface::SessionGLSurface(QWidget* parent) : QOpenGLWidget(parent) {
  // The format must be set before Qt creates the widget's context, or it has no effect on it.
  setFormat(SessionViewerFormat());
  setMouseTracking(true);
}

SessionGLSurface::~SessionGLSurface() {
  // Done here, while the context still exists and can be made current to delete its objects.
  releaseScene();
  // The context is destroyed by the base class after this part of the object is gone; its
  // aboutToBeDestroyed must not call back into it.
  if (context()) disconnect(context(), nullptr, this, nullptr);
}

// Qt calls this once for each new context, with that context current. If it fails, m_gl is null
// and resizeGL and paintGL do nothing.
void SessionGLSurface::initializeGL() {
  if (!context() || !context()->isValid()) return;
  WriteDebugLog("prepareOpenGL is called");
  m_gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_2_Core>(context());
  if (!m_gl || !m_gl->initializeOpenGLFunctions()) {
    m_gl = nullptr;
    return;
  }
  // A later context (the view moved to another window) builds its own scene.
  connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &SessionGLSurface::releaseScene,
          Qt::DirectConnection);
  m_gl->glEnable(GL_DEPTH_TEST);
  // Fragments at the same depth as what is already drawn pass too, so later lines can cover
  // earlier ones.
  m_gl->glDepthFunc(GL_LEQUAL);
  m_gl->glEnable(GL_CULL_FACE);
  m_gl->glCullFace(GL_BACK);
  m_gl->glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
}

void SessionGLSurface::resizeGL(int width, int height) {
  if (!m_gl) return;
  // Qt passes logical sizes but the viewport is in device pixels: 400 x 300 at a ratio of 2
  // becomes 800 x 600.
  const qreal ratio = devicePixelRatioF();
  m_gl->glViewport(0, 0, static_cast<int>(width * ratio), static_cast<int>(height * ratio));
}

// Called from paintGL, so the context is current and m_gl is set.
void SessionGLSurface::buildScene() {
  const std::vector<float> vertices = BuildSessionSceneVertices();
  auto compile = [this](GLenum type, const char* source) {
    const GLuint shader = m_gl->glCreateShader(type);
    m_gl->glShaderSource(shader, 1, &source, nullptr);
    m_gl->glCompileShader(shader);
    return shader;
  };
  const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
  const GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
  m_program = m_gl->glCreateProgram();
  m_gl->glAttachShader(m_program, vs);
  m_gl->glAttachShader(m_program, fs);
  m_gl->glLinkProgram(m_program);
  // The shaders stay alive while attached to the program and go when releaseScene deletes it.
  m_gl->glDeleteShader(vs);
  m_gl->glDeleteShader(fs);

  GLuint vao = 0, vbo = 0;
  m_gl->glGenVertexArrays(1, &vao);
  m_gl->glGenBuffers(1, &vbo);
  m_vao = vao;
  m_vbo = vbo;
  m_gl->glBindVertexArray(vao);
  m_gl->glBindBuffer(GL_ARRAY_BUFFER, vbo);
  // OpenGL copies the data, so the vector may end with this function.
  m_gl->glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                     GL_STATIC_DRAW);
  const GLsizei stride = kSessionSceneFloatsPerVertex * sizeof(float);
  // The vertex array records the buffer bound at this moment, so both must be bound before the
  // pointers are set. Positions start at byte 0 and colours after three floats, at byte 12.
  m_gl->glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  m_gl->glEnableVertexAttribArray(0);
  m_gl->glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  m_gl->glEnableVertexAttribArray(1);
  m_gl->glBindVertexArray(0);
  // The base's vertices follow the dome's in the same buffer, so the dome's count is also the
  // base's first index.
  m_iDomeCount = kSessionDomeVertexCount;
  m_iBaseFirst = kSessionDomeVertexCount;
  m_bSceneBuilt = true;
}

// Reached from the destructor and from the context's aboutToBeDestroyed signal; the m_bSceneBuilt
// test makes a second call harmless. The context is made current first because deletion acts on
// the current one. Clearing the flag lets the next paintGL build a new scene.
void SessionGLSurface::releaseScene() {
  if (!m_bSceneBuilt || !m_gl || !context()) return;
  makeCurrent();
  GLuint vao = m_vao, vbo = m_vbo;
  m_gl->glDeleteVertexArrays(1, &vao);
  m_gl->glDeleteBuffers(1, &vbo);
  m_gl->glDeleteProgram(m_program);
  doneCurrent();
  m_bSceneBuilt = false;
  m_program = m_vao = m_vbo = 0;
}

void SessionGLSurface::paintGL() {
  if (!m_gl) return;
  m_gl->glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  // Built at the first draw in a context rather than in initializeGL.
  if (!m_bSceneBuilt) buildScene();
  m_gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  m_gl->glUseProgram(m_program);
  // The camera is worked out again for each frame, so a resize needs no extra step here.
  const SessionCamera camera = SessionViewerCamera(width(), height());
  // GL_FALSE means no transposing, as glm stores matrices by column like OpenGL.
  m_gl->glUniformMatrix4fv(m_gl->glGetUniformLocation(m_program, "model"), 1, GL_FALSE, glm::value_ptr(camera.model));
  m_gl->glUniformMatrix4fv(m_gl->glGetUniformLocation(m_program, "view"), 1, GL_FALSE, glm::value_ptr(camera.view));
  m_gl->glUniformMatrix4fv(m_gl->glGetUniformLocation(m_program, "projection"), 1, GL_FALSE,
                           glm::value_ptr(camera.projection));
  m_gl->glBindVertexArray(m_vao);
  // One buffer holds two shapes: the dome is drawn as a strip, the base as a fan around its first
  // vertex.
  m_gl->glDrawArrays(GL_TRIANGLE_STRIP, 0, m_iDomeCount);
  m_gl->glDrawArrays(GL_TRIANGLE_FAN, m_iBaseFirst, kSessionBaseVertexCount);
  m_gl->glBindVertexArray(0);
}
