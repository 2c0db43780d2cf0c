// The session viewer under a real X server (Xvfb with Mesa): the scene drawn in the view's own
// OpenGL context, checked against a numpy projection of the same camera, before and after a 2:1
// resize. The test starts itself again under xvfb-run and checks inside that one process; it is
// skipped with a note where xvfb-run is missing or the server gives no OpenGL context.
#include <unistd.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "platform/child_process.h"
#include "support/python_reference.h"
#include "support/sanitized_build.h"
#include "support/test_paths.h"
#include "ui/windows/wnd_session_viewer.h"

namespace windowtest {
namespace {

constexpr const char* kChildVariable = "NORVEX_SESSION_VIEWER_GL_CHILD";
constexpr const char* kSkipNote = "no OpenGL context on this X server";

bool GlOnPath(const char* program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string rest = path;
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::string dir = rest.substr(0, colon);
    if (!dir.empty() && ::access((std::filesystem::path(dir) / program).c_str(), X_OK) == 0) return true;
    if (colon == std::string::npos) break;
    rest.erase(0, colon + 1);
  }
  return false;
}

// Window pixels of the points for a view of that size, from the numpy reference.
std::vector<double> Projected(int width, int height, const std::vector<double>& xyz) {
  std::vector<std::string> args = {std::to_string(width), std::to_string(height)};
  for (double v : xyz) args.push_back(std::to_string(v));
  const platform::ChildResult r =
      testsupport::RunPythonScript(testsupport::FixtureDir() / "ui" / "session_projection.py", args);
  EXPECT_TRUE(r.Succeeded()) << r.error << r.err;
  return testsupport::NumbersOf(r.out);
}

bool IsClearColour(const QColor& c) {
  // (0.1, 0.2, 0.3) in 8 bits.
  return std::abs(c.red() - 26) <= 1 && std::abs(c.green() - 51) <= 1 && std::abs(c.blue() - 77) <= 1;
}

// The scene's colour nearest to a pixel within `radius`: how far (in 8-bit units, max over the
// channels) the best pixel of the neighbourhood is from the colour.
int ColourDistanceNear(const QImage& image, double px, double py, int radius, int red, int green, int blue) {
  int best = 1 << 20;
  for (int y = static_cast<int>(py) - radius; y <= static_cast<int>(py) + radius; ++y) {
    for (int x = static_cast<int>(px) - radius; x <= static_cast<int>(px) + radius; ++x) {
      if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) continue;
      const QColor c = image.pixelColor(x, y);
      best = std::min(best, std::max({std::abs(c.red() - red), std::abs(c.green() - green), std::abs(c.blue() - blue)}));
    }
  }
  return best;
}

class SessionViewerGL : public NorvexTest {
 protected:
  static bool InsideX() { return std::getenv(kChildVariable) != nullptr; }
  const char* Platform() const override { return InsideX() ? "xcb" : "offscreen"; }
  void CheckUnderX();
};

void SessionViewerGL::CheckUnderX() {
  core().ShowCatalogWindow("WndSessionViewer", true);
  auto* wnd = dynamic_cast<WndSessionViewer*>(norvex().getWindow("WndSessionViewer"));
  ASSERT_NE(wnd, nullptr);
  ViewSessionViewer* view = wnd->viewSession();
  ASSERT_NE(view, nullptr);
  if (!view->hasOwnContext()) GTEST_SKIP() << kSkipNote;
  wnd->window()->show();

  struct Size {
    int width, height;
  } sizes[] = {{300, 300}, {400, 200}};
  for (const Size& size : sizes) {
    wnd->window()->resize(size.width, size.height);
    view->resize(size.width, size.height);
    const QImage image = view->grabFramebuffer();
    ASSERT_EQ(image.width(), size.width);
    ASSERT_EQ(image.height(), size.height);
    image.save(QString::fromStdString((appData_.dir() / "session.png").string()));
    const int w = size.width - 1, h = size.height - 1;
    for (auto [x, y] : {std::pair{0, 0}, {w, 0}, {0, h}, {w, h}}) {
      EXPECT_TRUE(IsClearColour(image.pixelColor(x, y))) << size.width << "x" << size.height << " at " << x << "," << y;
    }
    // The apex (0, 1, 0) in its colour (1, 0.5, 1); the far horizon point (0, 0, -1) in (0.5, 0.5, 1).
    const std::vector<double> p = Projected(size.width, size.height, {0, 1, 0, 0, 0, -1});
    ASSERT_EQ(p.size(), 4u);
    EXPECT_LE(ColourDistanceNear(image, p[0], p[1], 2, 255, 128, 255), 12)
        << size.width << "x" << size.height << " apex at " << p[0] << "," << p[1];
    EXPECT_LE(ColourDistanceNear(image, p[2], p[3], 2, 128, 128, 255), 12)
        << size.width << "x" << size.height << " far horizon at " << p[2] << "," << p[3];
  }
  core().ShowCatalogWindow("WndSessionViewer", false);
  Flush();
}

TEST_F(SessionViewerGL, DrawsTheDomeWhereTheCameraPutsItAlsoAfterAResize) {
  if (InsideX()) {
    CheckUnderX();
    return;
  }
  // Under the sanitizers Mesa's driver, unloaded before LeakSanitizer looks, leaves allocations that
  // cannot be traced to a library; the drawing is checked in the normal build.
  if (testsupport::SanitizedBuild()) GTEST_SKIP() << "the GL drawing is checked in the normal build";
  if (!GlOnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (./dev deps installs it)";
  setenv(kChildVariable, "1", 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  unsetenv("NORVEX_TEST_SHARDS");
  unsetenv("NORVEX_TEST_SHARD");
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  platform::ChildOptions options;
  options.timeoutSeconds = 120;
  const platform::ChildResult result = platform::ChildProcess::Run(
      {"xvfb-run", "-a", "-s", "-screen 0 1024x768x24", self, "--gtest_filter=SessionViewerGL.*"}, options);
  unsetenv(kChildVariable);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ASSERT_TRUE(result.Succeeded()) << result.error << "\n" << result.out << result.err;
  if (result.out.find(kSkipNote) != std::string::npos) GTEST_SKIP() << kSkipNote;
  EXPECT_NE(result.out.find("[  PASSED  ] 1 test"), std::string::npos) << result.out;
}

}  // namespace
}  // namespace windowtest
