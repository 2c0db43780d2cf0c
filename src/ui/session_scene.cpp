// The session viewer's scene and camera.
#include "ui/session_scene.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace {

void AddVertex(std::vector<float>& out, double x, double y, double z, double r, double g, double b) {
  for (double v : {x, y, z, r, g, b}) out.push_back(static_cast<float>(v));
}

}  // namespace

std::vector<float> BuildSessionSceneVertices() {
  std::vector<float> v;
  // Reserves (1056 + 34) * 6 = 6540 floats, exactly what the loops below append.
  v.reserve(static_cast<size_t>(kSessionDomeVertexCount + kSessionBaseVertexCount) * kSessionSceneFloatsPerVertex);
  const double halfPi = M_PI / 2;
  for (int f = 0; f < kSessionDomeBands; ++f) {
    // phi is the angle from the zenith, so band 0 covers 0 to 5.625 degrees and the last band ends
    // on the horizon.
    const double phi0 = f * halfPi / kSessionDomeBands;
    const double phi1 = (f + 1) * halfPi / kSessionDomeBands;
    // The inclusive bound repeats the first azimuth at the end, which closes the ring.
    for (int i = 0; i <= kSessionRingSegments; ++i) {
      const double theta = i * 2 * M_PI / kSessionRingSegments;
      // Vertices alternate between the band's upper and lower ring, as a triangle strip needs. A
      // band ends at the point where the next one starts, so the triangles joining them have no
      // area and all bands fit in one strip. Red falls from 1.0 at the zenith to 0.5 at the
      // horizon, the disc's colour.
      AddVertex(v, std::sin(phi0) * std::cos(theta), std::cos(phi0), std::sin(phi0) * std::sin(theta),
                0.5 + 0.5 * std::cos(phi0), 0.5, 1.0);
      AddVertex(v, std::sin(phi1) * std::cos(theta), std::cos(phi1), std::sin(phi1) * std::sin(theta),
                0.5 + 0.5 * std::cos(phi1), 0.5, 1.0);
    }
  }
  AddVertex(v, 0, 0, 0, 0.5, 0.5, 1.0);
  for (int i = 0; i <= kSessionRingSegments; ++i) {
    const double theta = i * 2 * M_PI / kSessionRingSegments;
    AddVertex(v, std::cos(theta), 0, std::sin(theta), 0.5, 0.5, 1.0);
  }
  return v;
}

SessionCamera SessionViewerCamera(int viewWidth, int viewHeight) {
  SessionCamera camera;
  camera.model = glm::mat4(1.0f);
  camera.view = glm::lookAtRH(glm::vec3(0.0f, 1.5f, 3.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  // A view without height gets a square aspect instead of a division by zero.
  const float aspect = viewHeight > 0 ? static_cast<float>(viewWidth) / static_cast<float>(viewHeight) : 1.0f;
  camera.projection = glm::perspectiveRH_NO(2 * 0.3926991f, aspect, 0.1f, 100.0f);
  return camera;
}
