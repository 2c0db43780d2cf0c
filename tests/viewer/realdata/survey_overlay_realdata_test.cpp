// Sky-survey cut-outs made with astropy from a real plate-solved frame (1.26"/px), served by an
// HTTPS stand-in: the registration's scale, rotation, mirror flag and reference points against
// astropy, and the viewer's context action through the program's main object, ending with the
// overlay in the viewer's picture.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include "astrometry/view_poss_dlg.h"
#include "astrometry/windows/wnd_view_poss.h"
#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "support/file_bytes.h"
#include "support/gzip_bytes.h"
#include "support/https_test_server.h"
#include "support/image_harness.h"
#include "support/python_reference.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"
#include "viewer/windows/view_img_viewer.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace windowtest {
namespace {

using namespace testsupport;

constexpr int kFrameWidth = 1024;
constexpr int kFrameHeight = 768;

std::string FramePath() {
  return (SharedDataDir() / "fits" / "3122_Florence_20241127" / "3122_mpc_4.3_00001.fits").string();
}

// astropy's cut-outs of the frame's 200 x 200 pixels from (412, 284) and their reference values:
// ra, dec; then per frame, half and turned the FITS pixel of (ra, dec), the position angle and scale.
struct Cutouts {
  std::string half, turned;
  double ra = 0, dec = 0;
  double framePixel[2] = {}, halfPixel[2] = {}, turnedPixel[2] = {};
  double framePa = 0, turnedPa = 0;
};

bool MakeCutouts(const TempDir& dir, Cutouts* c) {
  const std::string half = (dir / "half.fits").string();
  const std::string turned = (dir / "turned.fits").string();
  const platform::ChildResult r = RunPythonScript(FixtureDir() / "astrometry" / "survey_cutout.py",
                                                  {FramePath(), "412", "284", "200", half, turned});
  if (!r.exited || r.exitStatus != 0) {
    ADD_FAILURE() << r.out << r.err;
    return false;
  }
  const std::vector<double> n = NumbersOf(r.out);
  // ra, dec, then x, y, position angle and scale of the frame, the half-scale and the turned cut-out.
  if (n.size() != 14) {
    ADD_FAILURE() << r.out << r.err;
    return false;
  }
  c->ra = n[0];
  c->dec = n[1];
  c->framePixel[0] = n[2];
  c->framePixel[1] = n[3];
  c->framePa = n[4];
  c->halfPixel[0] = n[6];
  c->halfPixel[1] = n[7];
  c->turnedPixel[0] = n[10];
  c->turnedPixel[1] = n[11];
  c->turnedPa = n[12];
  c->half = ReadBinaryFile(half);
  c->turned = ReadBinaryFile(turned);
  return true;
}

class SurveyRecordingView : public ViewPOSSView {
 public:
  void SetSliderPosition(SurveyControl control, double position) override {
    sliders[static_cast<int>(control)] = position;
  }
  void SetFieldText(SurveyControl control, const std::string& text) override {
    fields[static_cast<int>(control)] = text;
  }
  void SetModeIndex(int) override {}
  void AddStatusText(const std::string& text) override { status += text; }
  double sliders[kSurveyControlCount] = {};
  std::string fields[kSurveyControlCount];
  std::string status;
};

class SurveyFrameHost : public ViewPOSSHost {
 public:
  explicit SurveyFrameHost(CImgData* frame) : frame_(frame) {}
  CImgData* GetReferenceImage() override { return frame_; }
  void RefreshImgViewer() override {}

 private:
  CImgData* frame_;
};

class SurveyOverlayRealDataTest : public NorvexTest {
 protected:
  void TearDown() override {
    core().ShowCatalogWindow("WndViewPOSS", false);
    core().ShowCatalogWindow("WndImgViewer", false);
    Flush();
    core().SetImages({});
    NorvexTest::TearDown();
  }
  TempDir dir_;
  ImageHarness frame_{kFrameWidth, kFrameHeight};
};

TEST_F(SurveyOverlayRealDataTest, RegistrationAgreesWithAstropy) {
  NORVEX_REQUIRE_SHARED_DATA();
  Cutouts c;
  ASSERT_TRUE(MakeCutouts(dir_, &c));
  ASSERT_EQ(frame_.Load(FramePath()), IMG_LOAD_OK);
  ASSERT_TRUE(frame_.image().HasWCS());
  std::atomic<int> answer{0};
  HttpsTestServer server([&](const HttpRequest&) {
    HttpReply reply;
    reply.contentType = "application/x-gzip";
    reply.body = GzipBytes(answer == 0 ? c.half : c.turned);
    return reply;
  });
  ScopedEnv host("NORVEX_SURVEY_HOST", server.Host());
  SurveyRecordingView view;
  SurveyFrameHost frameHost(&frame_.image());
  CViewPOSSDlg dlg(&view, &frameHost);
  const auto request = [&] {
    view.status.clear();
    dlg.RequestSurveyImage(512, 384, c.ra, c.dec);
    ASSERT_TRUE(PumpUntil([&] { return !dlg.IsDownloadInProgress(); }, 60));
    ASSERT_NE(view.status.find("Image loaded OK"), std::string::npos) << view.status;
  };

  // Resampled to half the pixel scale: scale 2.
  request();
  EXPECT_EQ(view.fields[static_cast<int>(SurveyControl::kScale)], "2.00");
  EXPECT_NEAR(view.sliders[static_cast<int>(SurveyControl::kScale)], 200, 0.5);
  EXPECT_FALSE(dlg.IsMirrored());
  EXPECT_NEAR(dlg.GetValue(SurveyControl::kRotation), 0, 0.01);
  const POSS_EXTRACTED_IMAGE& entry = dlg.CurrentEntry();
  EXPECT_NEAR(entry.x0, c.framePixel[0], 0.05);
  EXPECT_NEAR(entry.y0, c.framePixel[1], 0.05);
  EXPECT_NEAR(entry.x1, c.halfPixel[0], 0.05);
  EXPECT_NEAR(entry.y1, c.halfPixel[1], 0.05);

  // Turned by 90 degrees and mirrored: the position angles' difference and the mirror flag.
  answer = 1;
  request();
  double expected = c.turnedPa - c.framePa;
  if (expected < -180) expected += 360;
  if (expected > 180) expected -= 360;
  EXPECT_NEAR(dlg.GetValue(SurveyControl::kRotation), expected, 0.01);
  EXPECT_NEAR(std::fabs(expected), 90, 0.01);
  EXPECT_TRUE(dlg.IsMirrored());
  EXPECT_EQ(view.fields[static_cast<int>(SurveyControl::kScale)], "1.00");
  EXPECT_NEAR(dlg.CurrentEntry().x1, c.turnedPixel[0], 0.05);
  EXPECT_NEAR(dlg.CurrentEntry().y1, c.turnedPixel[1], 0.05);
}

// The grabbed picture's pixel at the middle of the viewer's picture square.
QRgb PictureCentre(WndImgViewer* wnd, const QImage& grabbed) {
  ViewImgViewer* view = wnd->getViewImgViewer();
  const QRectF square = view->pictureRect();
  const QPoint origin = view->mapTo(wnd->window(), QPoint(0, 0));
  return grabbed.pixel(QPointF(origin.x() + square.center().x(), origin.y() + square.center().y()).toPoint());
}

TEST_F(SurveyOverlayRealDataTest, ContextActionLoadsTheCutOutIntoTheViewer) {
  NORVEX_REQUIRE_SHARED_DATA();
  Cutouts c;
  ASSERT_TRUE(MakeCutouts(dir_, &c));
  ASSERT_EQ(frame_.Load(FramePath()), IMG_LOAD_OK);
  core().SetImages({&frame_.image()});
  HttpsTestServer server([&](const HttpRequest&) {
    HttpReply reply;
    reply.contentType = "application/x-gzip";
    reply.body = GzipBytes(c.half);
    return reply;
  });
  ScopedEnv host("NORVEX_SURVEY_HOST", server.Host());
  core().ShowDlgImgViewer();
  Flush();
  auto* viewer = dynamic_cast<WndImgViewer*>(core().FindWindow("WndImgViewer"));
  ASSERT_NE(viewer, nullptr);
  viewer->window()->resize(900, 960);
  Flush();
  const QImage before = GrabWindowToPng(*viewer, (dir_ / "before.png").string());
  ASSERT_FALSE(before.isNull());
  const QRgb plain = PictureCentre(viewer, before);
  EXPECT_EQ(qBlue(plain), qRed(plain));

  viewer->performContextAction("onViewPOSSImage");
  Flush();
  auto* window = dynamic_cast<WndViewPOSS*>(core().FindWindow("WndViewPOSS"));
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->getDlgViewPOSS(), nullptr);
  const auto status = [&] { return window->txtStatus()->toPlainText().toStdString(); };
  ASSERT_TRUE(PumpUntil([&] { return status().find("Image loaded OK") != std::string::npos; }, 60)) << status();
  ASSERT_EQ(server.Requests().size(), 1u);
  // The view centre is the middle of the frame, where the cut-out is centred.
  EXPECT_NE(server.Requests()[0].target.find("&r=316.98992"), std::string::npos) << server.Requests()[0].target;
  EXPECT_NE(server.Requests()[0].target.find("&d=40.84365"), std::string::npos) << server.Requests()[0].target;
  EXPECT_EQ(window->field(SurveyControl::kScale)->text(), "2.00");
  EXPECT_EQ(window->slider(SurveyControl::kScale)->value(), 200);
  EXPECT_EQ(window->comboMode()->currentText(), "Difference");

  // "Difference": the frame in red, the cut-out in green, no blue.
  Flush();
  const QImage after = GrabWindowToPng(*viewer, (dir_ / "after.png").string());
  ASSERT_FALSE(after.isNull());
  const QRgb blended = PictureCentre(viewer, after);
  EXPECT_EQ(qBlue(blended), 0);
  EXPECT_GT(qGreen(blended), 0);
  EXPECT_NEAR(qRed(blended), qRed(plain), 1);
  // Registered on the frame, the cut-out's stars lie on the frame's: where the frame is bright in
  // the middle 100 x 100 image pixels, so is the cut-out.
  {
    ViewImgViewer* view = viewer->getViewImgViewer();
    const QRectF square = view->pictureRect();
    const QPoint origin = view->mapTo(viewer->window(), QPoint(0, 0));
    const double perPixel = square.width() / 768.0;
    int bright = 0, both = 0;
    for (int i = 334; i < 434; ++i) {
      for (int j = 334; j < 434; ++j) {
        const QPoint at(static_cast<int>(origin.x() + square.left() + (j + 0.5) * perPixel),
                        static_cast<int>(origin.y() + square.top() + (i + 0.5) * perPixel));
        const QRgb p = after.pixel(at);
        if (qRed(p) < 250) continue;
        ++bright;
        if (qGreen(p) > 200) ++both;
      }
    }
    EXPECT_GT(bright, 20);
    EXPECT_GT(both, bright * 8 / 10) << both << " of " << bright;
  }
  EXPECT_FALSE(GrabWindowToPng(*window, (dir_ / "survey_window.png").string()).isNull());

  // Closing the window takes the overlay away.
  core().ShowCatalogWindow("WndViewPOSS", false);
  Flush();
  const QImage closed = GrabWindowToPng(*viewer, (dir_ / "closed.png").string());
  EXPECT_EQ(PictureCentre(viewer, closed), plain);
}

}  // namespace
}  // namespace windowtest
