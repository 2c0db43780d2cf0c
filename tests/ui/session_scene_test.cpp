// The session viewer's scene: vertex counts, the dome's apex and rim colours, the base fan, and
// the camera's aspect.
#include "ui/session_scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct SceneVertex {
  float x, y, z, r, g, b;
};

SceneVertex SceneVertexAt(const std::vector<float>& v, int i) {
  const float* p = &v[static_cast<size_t>(i) * kSessionSceneFloatsPerVertex];
  return {p[0], p[1], p[2], p[3], p[4], p[5]};
}

}  // namespace

TEST(SessionScene, DomeStripAndBaseFanHaveTheirCountsAndColours) {
  const std::vector<float> v = BuildSessionSceneVertices();
  EXPECT_EQ(kSessionDomeVertexCount, 1056);
  EXPECT_EQ(kSessionBaseVertexCount, 34);
  ASSERT_EQ(v.size(), static_cast<size_t>(1056 + 34) * 6);

  // The first vertex of the strip is the apex (0, 1, 0), pink-violet.
  const SceneVertex apex = SceneVertexAt(v, 0);
  EXPECT_FLOAT_EQ(apex.x, 0);
  EXPECT_FLOAT_EQ(apex.y, 1);
  EXPECT_FLOAT_EQ(apex.z, 0);
  EXPECT_FLOAT_EQ(apex.r, 1.0f);
  EXPECT_FLOAT_EQ(apex.g, 0.5f);
  EXPECT_FLOAT_EQ(apex.b, 1.0f);
  // The last band's lower vertices lie on the horizon, blue-violet.
  for (int i = 0; i <= 32; ++i) {
    const SceneVertex rim = SceneVertexAt(v, 15 * 66 + 2 * i + 1);
    const double theta = i * 2 * M_PI / 32;
    EXPECT_NEAR(rim.x, std::cos(theta), 1e-6);
    EXPECT_NEAR(rim.y, 0, 1e-6);
    EXPECT_NEAR(rim.z, std::sin(theta), 1e-6);
    EXPECT_NEAR(rim.r, 0.5, 1e-6);
    EXPECT_FLOAT_EQ(rim.g, 0.5f);
    EXPECT_FLOAT_EQ(rim.b, 1.0f);
  }
  // The base: the centre, then the rim from θ = 0 round to θ = 2π.
  const SceneVertex centre = SceneVertexAt(v, 1056);
  EXPECT_FLOAT_EQ(centre.x, 0);
  EXPECT_FLOAT_EQ(centre.y, 0);
  EXPECT_FLOAT_EQ(centre.r, 0.5f);
  EXPECT_FLOAT_EQ(SceneVertexAt(v, 1057).x, 1);
  EXPECT_NEAR(SceneVertexAt(v, 1089).x, 1, 1e-6);
  EXPECT_NEAR(SceneVertexAt(v, 1089).z, 0, 1e-6);
}

TEST(SessionScene, CameraLooksAtTheOriginWithTheViewsAspect) {
  const SessionCamera wide = SessionViewerCamera(400, 200);
  const SessionCamera square = SessionViewerCamera(300, 300);
  // x scale of the projection is f / aspect, y scale f, f = 1 / tan(22.5°).
  const double f = 1 / std::tan(0.3926991);
  EXPECT_NEAR(square.projection[1][1], f, 1e-5);
  EXPECT_NEAR(square.projection[0][0], f, 1e-5);
  EXPECT_NEAR(wide.projection[0][0], f / 2, 1e-5);
  // The origin lies straight ahead of the eye at distance √(1.5² + 3²).
  const glm::vec4 origin = square.view * glm::vec4(0, 0, 0, 1);
  EXPECT_NEAR(origin.x, 0, 1e-6);
  EXPECT_NEAR(origin.y, 0, 1e-6);
  EXPECT_NEAR(origin.z, -std::sqrt(1.5 * 1.5 + 9), 1e-5);
}
