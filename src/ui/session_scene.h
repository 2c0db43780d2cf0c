// The session viewer's fixed scene: a wireframe sky dome of radius 1 (y to the zenith) on a
// horizon disc, as one vertex array of six floats per vertex (position x, y, z, colour r, g, b),
// and the camera that looks at it obliquely from above.
#pragma once

#include <glm/glm.hpp>
#include <vector>

constexpr int kSessionSceneFloatsPerVertex = 6;
constexpr int kSessionDomeBands = 16;
constexpr int kSessionRingSegments = 32;
// 16 bands × 33 azimuths × 2: one triangle strip from vertex 0.
constexpr int kSessionDomeVertexCount = kSessionDomeBands * (kSessionRingSegments + 1) * 2;
// The centre and 33 rim points: one triangle fan from vertex kSessionDomeVertexCount.
constexpr int kSessionBaseVertexCount = kSessionRingSegments + 2;

// The dome's strip followed by the base's fan.
std::vector<float> BuildSessionSceneVertices();

struct SessionCamera {
  glm::mat4 model;
  glm::mat4 view;
  glm::mat4 projection;
};

// Identity model, the look-at from (0, 1.5, 3) towards the origin with y up, and a 45° perspective
// (depth range -1 … 1) of the view's aspect with near 0.1 and far 100.
SessionCamera SessionViewerCamera(int viewWidth, int viewHeight);
