// Marks burnt into the viewer's bitmap, known-object marks, marker visibility and the stretch of
// the bitmap over the view.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ui/image_surface.h"
#include "viewer/img_viewer_ctrl.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/pixel_canvas.h"
#include "viewer/viewer_fixture.h"

namespace {

using viewertest::ViewerTest;

constexpr uint32_t kBlue = 0xFFFF0000u;
constexpr uint32_t kCompGreen = 0xFFB5E61Du;

size_t CountWords(const std::vector<uint32_t>& words, uint32_t value) {
  return static_cast<size_t>(std::count(words.begin(), words.end(), value));
}

TEST(PixelCanvas, PrimitivesClipToTheBitmap) {
  std::vector<uint32_t> words(10 * 10, 0);
  PixelCanvas canvas(words.data(), 10, 10);
  canvas.PutBox(1, 1, 5, 3);  // would leave at the left: nothing
  EXPECT_EQ(CountWords(words, 1), 0u);
  canvas.PutBox(1, 5, 5, 3);  // 7 x 7 outline
  EXPECT_EQ(CountWords(words, 1), 24u);
  canvas.PutAxisLine(2, 8, -5, 8, 50);  // clamped column
  EXPECT_EQ(CountWords(words, 2), 10u);
  canvas.PutAxisLine(3, 4, 4, 4, 4);  // a point is no line
  EXPECT_EQ(CountWords(words, 3), 0u);
  canvas.PutFilledBox(0x00112233u, 0, 0, 1);  // 3 x 3 at the corner: 4 pixels inside, in bitmap order
  EXPECT_EQ(CountWords(words, 0xFF332211u), 4u);
  canvas.PutLine(4, 0.2, 9.2, 0.9, 9.2);  // shorter than a pixel
  EXPECT_EQ(CountWords(words, 4), 0u);
  canvas.PutDiamond(5, 5, 5, 2);
  EXPECT_EQ(CountWords(words, 5), 8u);
  // A canvas that owns every second row leaves the others alone.
  std::vector<uint32_t> rows(4 * 4, 0);
  PixelCanvas odd(rows.data(), 4, 4, 1, 2);
  odd.PutFilledBox(0x00FFFFFFu, 1, 1, 2);
  for (int y = 0; y < 4; ++y) EXPECT_EQ(rows[static_cast<size_t>(y) * 4], y % 2 == 1 ? 0xFFFFFFFFu : 0u) << y;
}

class PixelOverlayTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    AddImage(100, 100, std::vector<uint16_t>(10000, 100)).SetTimeStamp(1000, 0);
    AddImage(100, 100, std::vector<uint16_t>(10000, 100)).SetTimeStamp(1060, 0);
    dlg_ = std::make_unique<CImgViewerDlg>(&host_);
    dlg_->Init();
    dlg_->SetCenter(50, 50);
  }
  // A 20 x 20 output centred at (10, 10): image column 41 lands in output column 1.
  std::vector<uint32_t> DrawStars(const std::vector<VIEWER_STAR>& stars) {
    dlg_->GetCatalogStars() = stars;
    std::vector<uint32_t> out(20 * 20, 0);
    dlg_->GetViewCtrl()->DrawCatalogStars(out.data(), 20, 20, 10, 10);
    return out;
  }
  std::unique_ptr<CImgViewerDlg> dlg_;
};

// The standard fields window's located stars: two nested boxes (9 x 9 and 7 x 7 outlines) each,
// drawn only while that window is open.
TEST_F(PixelOverlayTest, StandardStarsWhileTheirWindowIsOpen) {
  constexpr uint32_t kStandardStar = 0xFF1EE6D2u;
  // A 40 x 40 output centred at (20, 20): image (50, 50) lands at (20, 20), (40, 42) at (10, 12).
  host_.standardStars = {{50, 50}, {40, 42}};
  std::vector<uint32_t> out(40 * 40, 0);
  dlg_->GetViewCtrl()->DrawPixelOverlays(out.data(), 40, 40, 20, 20);
  EXPECT_EQ(CountWords(out, kStandardStar), 0u);
  host_.standardFieldsOpen = true;
  dlg_->GetViewCtrl()->DrawPixelOverlays(out.data(), 40, 40, 20, 20);
  EXPECT_EQ(CountWords(out, kStandardStar), 2 * (32u + 24u));
  EXPECT_EQ(out[(20 - 4) * 40 + 20 - 4], kStandardStar);
  EXPECT_EQ(out[(20 - 3) * 40 + 20 + 3], kStandardStar);
  EXPECT_EQ(out[20 * 40 + 20], 0u);
  EXPECT_EQ(out[(12 + 4) * 40 + 10 - 4], kStandardStar);
}

// The variable-stars window's stars: two nested boxes each in their own green, drawn after the
// extracted sources and before the standard stars, which cover them at the same place.
TEST_F(PixelOverlayTest, VariableStarsUnderTheStandardStars) {
  constexpr uint32_t kVariableStar = 0xFF00C800u;
  constexpr uint32_t kStandardStar = 0xFF1EE6D2u;
  VARIABLE_STAR a{}, b{};
  a.x = 50;
  a.y = 50;
  b.x = 40;
  b.y = 42;
  host_.variableStars = {a, b};
  std::vector<uint32_t> out(40 * 40, 0);
  dlg_->GetViewCtrl()->DrawPixelOverlays(out.data(), 40, 40, 20, 20);
  EXPECT_EQ(CountWords(out, kVariableStar), 2 * (32u + 24u));
  EXPECT_EQ(out[(20 - 4) * 40 + 20 + 4], kVariableStar);
  EXPECT_EQ(out[(12 + 3) * 40 + 10 - 3], kVariableStar);
  EXPECT_EQ(out[20 * 40 + 20], 0u);
  host_.standardStars = {{50, 50}};
  host_.standardFieldsOpen = true;
  std::fill(out.begin(), out.end(), 0u);
  dlg_->GetViewCtrl()->DrawPixelOverlays(out.data(), 40, 40, 20, 20);
  EXPECT_EQ(CountWords(out, kVariableStar), 32u + 24u) << "the standard star's boxes cover the first";
  EXPECT_EQ(out[(20 - 4) * 40 + 20 + 4], kStandardStar);
}

// A double click centres the view on the clicked pixel and asks the variable-stars window to select
// its star there.
TEST_F(PixelOverlayTest, DoubleClickSelectsTheVariableStarThere) {
  dlg_->SetZoom(32);
  dlg_->GetViewCtrl()->OnDoubleClick(300.0, 300.0, 600.0, 600.0);
  ASSERT_EQ(host_.variableSelections.size(), 1u);
  EXPECT_EQ(host_.variableSelections[0][0], 50);
  EXPECT_EQ(host_.variableSelections[0][1], 50);
  // A quarter of the frame to the left at zoom 1: 192 bitmap pixels, so image column 50 - 192 lies
  // outside the image and nothing happens.
  dlg_->GetViewCtrl()->OnDoubleClick(150.0, 300.0, 600.0, 600.0);
  EXPECT_EQ(host_.variableSelections.size(), 1u);
}

TEST_F(PixelOverlayTest, StarMarksFollowTheFlagsAndClipAtTheEdge) {
  dlg_->GetSettings().showCatalogStars = 1;
  dlg_->GetSettings().showPhotometryStars = 1;
  dlg_->GetSettings().showActiveCompStars = 1;
  // A catalogue star at column 1: its box would leave the bitmap.
  std::vector<uint32_t> out = DrawStars({{41, 50, 0x01, 0}});
  EXPECT_EQ(CountWords(out, kBlue), 0u);
  // A comparison star there keeps the inside part of its square: columns 0 .. 4 of rows 7 .. 13.
  out = DrawStars({{41, 50, 0x10, 0}});
  EXPECT_EQ(CountWords(out, kCompGreen), 35u);
  EXPECT_EQ(out[7 * 20 + 0], kCompGreen);
  // Photometric but filtered out: no mark; with the astrometric flag its box alone.
  out = DrawStars({{50, 50, 0x02 | 0x08, 0}});
  EXPECT_EQ(CountWords(out, 0), out.size());
  out = DrawStars({{50, 50, 0x01 | 0x02 | 0x08, 0}});
  EXPECT_EQ(CountWords(out, kBlue), 24u);
  // A photometric star with a colour gets the filled square in it; a star outside the image none.
  out = DrawStars({{50, 50, 0x02 | 0x04, 0x00FF0000u}, {-1, 50, 0x01, 0}});
  EXPECT_EQ(CountWords(out, 0xFF0000FFu), 49u);
  // Every option off: nothing.
  dlg_->GetSettings().showCatalogStars = 0;
  dlg_->GetSettings().showPhotometryStars = 0;
  dlg_->GetSettings().showActiveCompStars = 0;
  out = DrawStars({{50, 50, 0xFF, 0}});
  EXPECT_EQ(CountWords(out, 0), out.size());
}

TEST_F(PixelOverlayTest, CrosshairNeedsItsSwitchesAndAPosition) {
  std::vector<uint32_t> out(20 * 20, 0);
  dlg_->SetShowCrosshair(true);
  dlg_->GetViewCtrl()->DrawCrosshair(out.data(), 20, 20, 10, 10);
  EXPECT_EQ(CountWords(out, 0xFF00FF00u), 0u);  // no position yet
  dlg_->SetCrosshairPosition(true, 50, 50);
  dlg_->GetViewCtrl()->DrawCrosshair(out.data(), 20, 20, 10, 10);
  EXPECT_EQ(out[4 * 20 + 10], 0xFF00FF00u);
  EXPECT_EQ(out[10 * 20 + 15], 0xFF00FF00u);
  EXPECT_EQ(out[10 * 20 + 17], 0u);
}

TEST_F(PixelOverlayTest, AnEditedObservationDrawsTheCrosshairWithoutItsSwitches) {
  std::vector<uint32_t> out(20 * 20, 0);
  dlg_->SetCrosshairPosition(true, 40, 40);
  host_.editing = true;
  host_.editX = 50;
  host_.editY = 50;
  dlg_->GetViewCtrl()->DrawCrosshair(out.data(), 20, 20, 10, 10);
  // Crosshair switches off: the arms lie at the edited position, in the middle of the output.
  EXPECT_EQ(out[4 * 20 + 10], 0xFF00FF00u);
  EXPECT_EQ(out[10 * 20 + 15], 0xFF00FF00u);
  EXPECT_EQ(out[10 * 20 + 5], 0xFF00FF00u);
  EXPECT_EQ(out[0], 0u);
  // Once the edit ends the crosshair needs its switches again.
  host_.editing = false;
  std::fill(out.begin(), out.end(), 0u);
  dlg_->GetViewCtrl()->DrawCrosshair(out.data(), 20, 20, 10, 10);
  EXPECT_EQ(CountWords(out, 0xFF00FF00u), 0u);
}

TEST_F(PixelOverlayTest, KnownObjectsAreMarkedOnAPlainFrameWhenAnEndIsInside) {
  AttachWcs(*images_[0], 0, 50, 50);  // 1 arcsecond per pixel
  double sx = 0, sy = 0;
  images_[0]->MotionToPixelRates(60, 90, &sx, &sy);
  const double pa = sx > 0 ? 90 : 270;  // moving towards +x at 1 pixel per second
  OBJ_KNOWN entering{};
  std::strcpy(entering.number, "  (433)");
  std::strcpy(entering.name, "Eros (1898 DQ)");
  entering.speed = 60;
  entering.pa = pa;
  entering.x = -10;  // at the middle time; -40 at the first frame, +20 at the last
  entering.y = 30;
  OBJ_KNOWN outside = entering;
  outside.x = -100;
  OBJ_KNOWN hidden = entering;
  hidden.flags = kObjKnownFilteredOut;
  OBJ_KNOWN unnumbered = entering;
  std::strcpy(unnumbered.number, "");
  host_.knownObjects = {entering, outside, hidden, unnumbered};
  CImgViewerCtrl& ctrl = *dlg_->GetViewCtrl();
  ctrl.BuildKnownObjectMarks(384, 384);
  EXPECT_TRUE(ctrl.GetKnownObjectMarks().empty());  // the known-objects window is closed
  host_.knownObjectsOpen = true;
  ctrl.BuildKnownObjectMarks(384, 384);
  ASSERT_EQ(ctrl.GetKnownObjectMarks().size(), 2u);
  const KNOWN_OBJECT_MARK& mark = ctrl.GetKnownObjectMarks()[0];
  EXPECT_STREQ(mark.name, "433");
  EXPECT_STREQ(ctrl.GetKnownObjectMarks()[1].name, "Eros");
  EXPECT_NEAR(mark.startX, 384 + (-40 - 50) + 0.5, 1e-4);
  EXPECT_NEAR(mark.endX, 384 + (20 - 50) + 0.5, 1e-4);
  EXPECT_NEAR(mark.predictedX, mark.startX, 1e-6);  // the first frame is shown
  // Not on a stack.
  const std::vector<uint16_t> stack(10000, 5);
  dlg_->ShowImageAsStack(stack.data());
  ctrl.BuildKnownObjectMarks(384, 384);
  EXPECT_TRUE(ctrl.GetKnownObjectMarks().empty());
}

TEST(KnownObjectLabel, PartsFollowTheSwitchesInOrder) {
  KNOWN_OBJECT_MARK mark{};
  std::strcpy(mark.name, "1");
  mark.magnitude = 7.46;
  mark.distance = 1.23456;
  mark.speed = 0.345;
  mark.positionAngle = 241.6;
  struct Case {
    bool name, mag, dist, speed, pa;
    double magnitude;
    const char* label;
  } cases[] = {
      {true, true, true, true, true, 7.46, "1 (MG=7.5) (DI=1.235) (SP=0.34) (PA=242)"},
      {false, true, false, true, false, 7.46, "(MG=7.5) (SP=0.34)"},
      {true, true, false, false, false, 99.0, "1"},  // no magnitude known
      {false, false, false, false, true, 7.46, "(PA=242)"},
      {false, false, false, false, false, 7.46, ""},
  };
  for (const Case& c : cases) {
    SETTINGS_KNOWN_OBJECTS settings = MakeDefaultKnownObjectsSettings();
    settings.labelDesignation = c.name;
    settings.labelMagnitude = c.mag;
    settings.labelDistance = c.dist;
    settings.labelSpeed = c.speed;
    settings.labelPA = c.pa;
    mark.magnitude = c.magnitude;
    EXPECT_EQ(KnownObjectMarkLabel(mark, settings), c.label);
  }
}

TEST_F(PixelOverlayTest, MarkerDisplayModes) {
  USER_MARKER& m = dlg_->GetMarker(1);
  m = USER_MARKER{1000, 1000, 0, 0, 20, 20, 1, 0, 0};
  CImgViewerCtrl& ctrl = *dlg_->GetViewCtrl();
  struct Case {
    int mode, start, end;
    bool shown;
  } cases[] = {{1, 0, 0, true}, {1, 1, 1, false}, {1, 0, 1, false}, {0, 1, 1, true}, {2, 0, 0, false}};
  for (const Case& c : cases) {
    dlg_->GetMarkerSettings().displayMode = c.mode;
    dlg_->SetFrameIndexes(c.start, c.end);
    EXPECT_EQ(ctrl.IsMarkerShown(1), c.shown) << c.mode << " " << c.start << " " << c.end;
  }
  m.set = 0;
  dlg_->GetMarkerSettings().displayMode = 0;
  EXPECT_FALSE(ctrl.IsMarkerShown(1));
}

TEST_F(ViewerTest, WideViewShowsEachBitmapPixelTwoByOnePoints) {
  // Columns alternate dark and bright; at 1x about (384, 384) bitmap column j shows image column j.
  std::vector<uint16_t> pixels(768 * 768);
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 768; ++x) pixels[static_cast<size_t>(y) * 768 + x] = x % 2 ? 60000 : 100;
  }
  AddImage(768, 768, pixels);
  CImgViewerDlg dlg(&host_);
  dlg.Init();
  dlg.GetViewCtrl()->RenderMain(true);
  ImageSurface surface(1536, 768);
  surface.Draw([&] { dlg.GetViewCtrl()->DrawPicture(1536, 768); });
  for (int j : {100, 101, 500, 501}) {
    const uint8_t a = surface.PixelAt(2 * j, 300).red, b = surface.PixelAt(2 * j + 1, 300).red;
    EXPECT_EQ(a, b) << j;
    EXPECT_EQ(surface.PixelAt(2 * j, 301).red, a) << j;
  }
  EXPECT_GT(surface.PixelAt(2 * 101, 300).red, surface.PixelAt(2 * 100, 300).red + 100);
}

}  // namespace

namespace {

// The ruler: marker 1 follows the mouse, a click fixes it and lets marker 2 follow, the next click
// ends; a drag in between keeps the same marker following.
TEST_F(PixelOverlayTest, RulerFollowsTheMouseUntilTheSecondClick) {
  CImgViewerCtrl& ctrl = *dlg_->GetViewCtrl();
  const double view = 768;  // one view point per bitmap pixel; centre (50, 50) at point 384
  ctrl.SetMousePoint(384, 384, view, view);
  dlg_->GetMarker(2).set = 1;
  ctrl.OnCreateRuler();
  EXPECT_TRUE(ctrl.IsFollowing());
  EXPECT_EQ(ctrl.GetFollowedMarker(), 1);
  EXPECT_EQ(dlg_->GetMarker(2).set, 0);
  ctrl.SetMousePoint(394, 380, view, view);
  ctrl.OnMouseMove();  // the first move after following began is skipped
  EXPECT_EQ(dlg_->GetMarker(1).x, 50);
  ctrl.OnMouseMove();
  EXPECT_EQ(dlg_->GetMarker(1).x, 60);
  EXPECT_EQ(dlg_->GetMarker(1).y, 46);
  ctrl.OnMouseDown(394, 380, false, false, view, view);
  ctrl.OnButtonUp();  // marker 1 stays, marker 2 follows
  EXPECT_EQ(ctrl.GetFollowMode(), kFollowRuler);
  EXPECT_EQ(ctrl.GetFollowedMarker(), 2);
  EXPECT_EQ(dlg_->GetMarker(2).set, 1);
  // A drag keeps marker 2 following.
  ctrl.OnMouseDown(394, 380, false, false, view, view);
  ASSERT_TRUE(ctrl.OnDrag(400, 380));
  ctrl.OnButtonUp();
  EXPECT_TRUE(ctrl.IsFollowing());
  EXPECT_EQ(ctrl.GetFollowedMarker(), 2);
  EXPECT_EQ(host_.rulersDone, 0);
  ctrl.OnMouseDown(400, 380, false, false, view, view);
  ctrl.OnButtonUp();
  EXPECT_FALSE(ctrl.IsFollowing());
  EXPECT_EQ(ctrl.GetFollowMode(), kFollowNone);
  EXPECT_EQ(host_.rulersDone, 1) << "the ruler's end is told to the comet photometry";
  EXPECT_EQ(dlg_->GetMarker(1).x, 60);

  // A single marker taken up ends with its one click, and that end is told too.
  dlg_->FollowMarker2();
  EXPECT_EQ(ctrl.GetFollowMode(), kFollowSingle);
  ctrl.OnMouseDown(400, 380, false, false, view, view);
  ctrl.OnButtonUp();
  EXPECT_FALSE(ctrl.IsFollowing());
  EXPECT_EQ(host_.rulersDone, 2);
}

}  // namespace

namespace {

// Style 7 at zoom 64: the box runs from 372 to 398. A one-point line on a whole coordinate covers
// the pixel columns on both sides of it, so a row inside the box shows its left edge in columns
// 371 and 372 and its right edge in 397 and 398, and nothing between.
TEST_F(PixelOverlayTest, CentreMarkBoxEdges) {
  dlg_->GetOverlaySettings().centreMark = 7;
  dlg_->SetZoom(64);
  ImageSurface surface(768, 768);
  surface.Clear(0, 0, 0, 1);
  surface.Draw([&] { dlg_->GetViewCtrl()->DrawCentreMark(768, 768); });
  std::vector<int> red;
  for (int x = 0; x < 768; ++x) {
    if (surface.PixelAt(x, 378).red > 60) red.push_back(x);
  }
  EXPECT_EQ(red, (std::vector<int>{371, 372, 397, 398}));
}

}  // namespace

namespace {

// The comet photometry's circles at zoom 32 round the aperture cursor (384.5, 384.5): coma 10,
// dead zone 20 and sky 30 px cross row 384 at 384.5 -/+ 10, 20, 30, each a 3-point green ring; pixel
// column i spans [i, i + 1), so a ring crossing at 394.5 centres its run on column 394.
TEST_F(PixelOverlayTest, CometAperturesRoundTheCursor) {
  dlg_->GetOverlaySettings().centreMark = 0;
  dlg_->SetZoom(32);
  VIEWER_COMET_APERTURES apertures;
  apertures.comaRadius = 10;
  apertures.deadZoneRadius = 20;
  apertures.skyRadius = 30;
  apertures.shown = true;
  host_.cometApertures = &apertures;
  const auto greenRuns = [&](int row) {
    ImageSurface surface(768, 768);
    surface.Clear(0, 0, 0, 1);
    surface.Draw([&] { dlg_->GetViewCtrl()->DrawCentreMark(768, 768); });
    std::vector<double> centres;
    int start = -1;
    for (int x = 0; x <= 768; ++x) {
      const bool green = x < 768 && surface.PixelAt(x, row).green > 128 && surface.PixelAt(x, row).red < 60;
      if (green && start < 0) start = x;
      if (!green && start >= 0) {
        centres.push_back((start + x - 1) / 2.0);
        start = -1;
      }
    }
    return centres;
  };
  const std::vector<double> runs = greenRuns(384);
  const double expected[] = {354.5, 364.5, 374.5, 394.5, 404.5, 414.5};
  ASSERT_EQ(runs.size(), 6u);
  for (size_t i = 0; i < runs.size(); ++i) EXPECT_NEAR(runs[i], expected[i] - 0.5, 1.0) << i;

  // Not stroked while the window hides them, nor while it is closed.
  apertures.shown = false;
  EXPECT_TRUE(greenRuns(384).empty());
  apertures.shown = true;
  host_.cometApertures = nullptr;
  EXPECT_TRUE(greenRuns(384).empty());
}

}  // namespace
