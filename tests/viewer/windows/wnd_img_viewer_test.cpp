// The image viewer window offscreen: a FITS star field opened in it, grabbed to PNG, shows its star
// where the view's zoom and centre put it; the pan sliders move the view centre.
#include "viewer/windows/wnd_img_viewer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "support/fits_bytes.h"
#include "support/image_harness.h"
#include "support/recording_message_box.h"
#include "processing/windows/wnd_img_apply_bkgnd.h"
#include "support/solved_frame.h"
#include "support/star_field.h"
#include "viewer/img_navigator_zoom.h"
#include "viewer/img_viewer_ctrl.h"
#include "viewer/settings_img_viewer.h"

namespace {

using namespace testsupport;

constexpr int kSize = 512;

// A 16-bit FITS file (BZERO 32768) of a sky of 1000 with one bright star at pixel (300, 200).
std::string WriteStarFieldFits(const TempDir& dir) {
  StarFieldOptions options;
  options.width = kSize;
  options.height = kSize;
  options.sky = 1000;
  options.noise = 5;
  const std::vector<uint16_t> pixels = RenderStarField(options, {{300.5, 200.5, 400000, 1.5}});
  const std::string bytes = UnsignedInt16FitsBytes(kSize, kSize, pixels);
  const std::string path = (dir / "field.fits").string();
  WriteBinaryFile(path, bytes);
  return path;
}

class WndImgViewerTest : public windowtest::NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    ASSERT_EQ(harness_.Load(WriteStarFieldFits(dir_)), IMG_LOAD_OK);
    core().SetImages({&harness_.image()});
  }
  void TearDown() override {
    core().ShowCatalogWindow("WndImgViewer", false);
    Flush();
    core().SetImages({});
    NorvexTest::TearDown();
  }
  WndImgViewer* Open() {
    core().ShowDlgImgViewer();
    Flush();
    return dynamic_cast<WndImgViewer*>(core().FindWindow("WndImgViewer"));
  }

  TempDir dir_;
  ImageHarness harness_{kSize, kSize};
};

int Grey(const QImage& image, QPointF at) { return qGray(image.pixel(at.toPoint())); }

TEST_F(WndImgViewerTest, GrabbedWindowShowsTheStarAtItsViewPosition) {
  WndImgViewer* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  ASSERT_EQ(core().GetImgViewerDlg(), wnd->getDlgImgViewer());
  wnd->window()->resize(900, 960);
  Flush();
  const QString png = QString::fromStdString((dir_ / "viewer.png").string());
  ASSERT_TRUE(wnd->window()->grab().save(png, "PNG"));
  const QImage grabbed(png);
  ASSERT_FALSE(grabbed.isNull());

  // Zoom 1x centred on (256, 256): bitmap column j shows image column j - 128, so the star at
  // (300, 200) lies at bitmap (428, 328); the bitmap fills the view's centred square.
  ViewImgViewer* view = wnd->getViewImgViewer();
  const QRectF square = view->pictureRect();
  const double perPixel = square.width() / 768.0;
  const QPoint viewOrigin = view->mapTo(wnd->window(), QPoint(0, 0));
  const auto screen = [&](double j, double i) {
    return QPointF(viewOrigin.x() + square.left() + (j + 0.5) * perPixel,
                   viewOrigin.y() + square.top() + (i + 0.5) * perPixel);
  };
  EXPECT_GT(Grey(grabbed, screen(428, 328)), 230);
  EXPECT_LT(Grey(grabbed, screen(428 + 40, 328)), 200);
  EXPECT_LT(Grey(grabbed, screen(428, 328 - 40)), 200);
  EXPECT_EQ(Grey(grabbed, screen(60, 60)), 0);  // left of and above the image: black
}

TEST_F(WndImgViewerTest, PanSlidersAndZoomMoveTheView) {
  WndImgViewer* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  CImgViewerDlg* dlg = wnd->getDlgImgViewer();
  EXPECT_EQ(wnd->panSlider(true)->maximum(), kSize - 1);
  EXPECT_EQ(wnd->panSlider(false)->value(), kSize - 1 - kSize / 2);
  WndImgNavigator* navigator = wnd->getWndImgNavigator();
  ASSERT_NE(navigator, nullptr);
  EXPECT_EQ(navigator->sliderZoom()->value(), 5);
  wnd->panSlider(true)->setValue(300);
  wnd->panSlider(false)->setValue(kSize - 1 - 200);
  int cx = 0, cy = 0;
  dlg->GetCenter(&cx, &cy);
  EXPECT_EQ(cx, 300);
  EXPECT_EQ(cy, 200);
  EXPECT_TRUE(navigator->txtCrosshair()->text().startsWith("Pixel=(300, 200)"));
  navigator->sliderZoom()->setValue(7);
  EXPECT_EQ(dlg->GetZoom(), 128);
  // The star now sits in the middle of the bitmap.
  dlg->GetViewCtrl()->RenderMain(false);
  const uint32_t centre = dlg->GetViewCtrl()->GetMainBuffer()[384 * 768 + 384];
  EXPECT_EQ(centre, 0xFFFFFFFFu);
  dlg->CenterOn(false, nullptr, nullptr, 10, 20);
  EXPECT_EQ(wnd->panSlider(true)->value(), 10);
  EXPECT_EQ(wnd->panSlider(false)->value(), kSize - 1 - 20);
}

TEST_F(WndImgViewerTest, ClosingReleasesTheLogic) {
  ASSERT_NE(Open(), nullptr);
  EXPECT_NE(core().GetImgViewerDlg(), nullptr);
  core().ShowCatalogWindow("WndImgViewer", false);
  Flush();
  EXPECT_EQ(core().GetImgViewerDlg(), nullptr);
}

}  // namespace

namespace {

TEST_F(WndImgViewerTest, InWindowMenuBarTogglesTheDisplayAndFollowsTheLogic) {
  WndImgViewer* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  MyMenuBarView* bar = wnd->menuBar();
  ASSERT_NE(bar, nullptr);
  std::vector<std::string> titles;
  for (const auto& submenu : bar->submenus()) titles.push_back(submenu->getTitle());
  EXPECT_EQ(titles, (std::vector<std::string>{"File", "Display", "View", "Edit", "Create", "Location", "Settings",
                                              "Photometry", "Reset"}));
  MyMenuItem* inverted = bar->getMenuItemWithSelector("onDisplayInverted");
  ASSERT_NE(inverted, nullptr);
  const bool before = wnd->getDlgImgViewer()->IsInverted();
  EXPECT_EQ(inverted->isChecked(), before);
  // Chosen through the popup: the action runs on the main loop and the check mark follows.
  bar->scheduleChoice(inverted);
  Flush();
  EXPECT_NE(wnd->getDlgImgViewer()->IsInverted(), before);
  EXPECT_EQ(bar->getMenuItemWithSelector("onDisplayInverted")->isChecked(), !before);
  wnd->performMenuAction("onDisplayInverted");  // back as it was
  EXPECT_EQ(wnd->getDlgImgViewer()->IsInverted(), before);
}

}  // namespace

namespace {

// The check mark of each toggle follows its switch, and False Color and Star Mask exclude each other.
TEST_F(WndImgViewerTest, ElevenCheckMarksFollowTheirSwitches) {
  WndImgViewer* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  CImgViewerDlg* dlg = wnd->getDlgImgViewer();
  MyMenuBarView* bar = wnd->menuBar();
  const auto checked = [&](const char* action) { return bar->getMenuItemWithSelector(action)->isChecked(); };
  struct Toggle {
    const char* action;
    std::function<bool()> on;  // the state the check mark shows
  } toggles[] = {
      {"onDisplayCatalogStars", [&] { return dlg->IsShowCatalogStars(); }},
      {"onDisplayInverted", [&] { return dlg->IsInverted(); }},
      {"onDisplayCentroidCrosshairs", [&] { return dlg->IsCentroidCrosshairs(); }},
      {"onDisplayFalseColor", [&] { return dlg->GetSettings().falseColor != 0; }},
      {"onDisplayStarMask", [&] { return dlg->GetSettings().starMask != 0; }},
      {"onPhotometryShowStars", [&] { return dlg->IsShowPhotometryStars(); }},
      {"onPhotometryCalibratedMagnitudes", [&] { return !dlg->IsDifferentialPhotometry(); }},
      {"onPhotometryShowActiveCompStars", [&] { return dlg->IsShowActiveCompStars(); }},
  };
  for (const Toggle& t : toggles) {
    const bool before = t.on();
    EXPECT_EQ(checked(t.action), before) << t.action;
    wnd->performMenuAction(t.action);
    EXPECT_NE(t.on(), before) << t.action;
    EXPECT_EQ(checked(t.action), !before) << t.action;
    wnd->performMenuAction(t.action);
    EXPECT_EQ(checked(t.action), before) << t.action;
  }
  // Star Mask after False Color: one mark, on Star Mask.
  if (!checked("onDisplayFalseColor")) wnd->performMenuAction("onDisplayFalseColor");
  ASSERT_TRUE(checked("onDisplayFalseColor"));
  wnd->performMenuAction("onDisplayStarMask");
  EXPECT_TRUE(checked("onDisplayStarMask"));
  EXPECT_FALSE(checked("onDisplayFalseColor"));
  EXPECT_EQ(dlg->GetPixelMode(), 101);
  // Background modes: one of the two marks.
  wnd->performMenuAction("onSettingsBkgndManual");
  EXPECT_TRUE(checked("onSettingsBkgndManual"));
  EXPECT_FALSE(checked("onSettingsBkgndAuto"));
  wnd->performMenuAction("onSettingsBkgndAuto");
  EXPECT_TRUE(checked("onSettingsBkgndAuto"));
  EXPECT_FALSE(checked("onSettingsBkgndManual"));
  // Extracted Sources also opens the star-extraction window as the viewer's child.
  EXPECT_FALSE(checked("onViewExtractedSources"));
  wnd->performMenuAction("onViewExtractedSources");
  EXPECT_TRUE(checked("onViewExtractedSources"));
  EXPECT_NE(wnd->getCompanion("WndStarExtraction"), nullptr);
}

TEST_F(WndImgViewerTest, EveryEntryIsEnabledAndTheUnbuiltOnesSaySo) {
  testsupport::RecordingMessageBox alerts;
  WndImgViewer* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  size_t entries = 0;
  for (const auto& submenu : wnd->menuBar()->submenus()) {
    for (const auto& item : submenu->getMenuItems()) {
      if (item->isSeparator()) continue;
      ++entries;
      EXPECT_TRUE(item->isEnabled()) << item->getLabel();
    }
  }
  EXPECT_EQ(entries, 62u);
  struct Case {
    const char* action;
    const char* text;
  } cases[] = {
      {"onCreateObservation", "Star catalog not loaded"},
      // Built commands answer for themselves: no markers are placed yet.
      {"onCreateStackFromMarkers", "Marker 1 is not set"},
      {"onCreateTrackFromMarkers", "This feature requires at least four images to be loaded."},
      // The sample has no plate solution: no zero point.
      {"onPhotometryComputeMzero", "Image must be plate solved"},
      // The sample has no plate solution.
      {"onLocationCenterRADec", "First image must be plate solved."},
      {"onPhotometryLoadVariableStars", "The first image must be plate solved"},
      {"onPhotometryDownloadAavso", "Image must be plate solved."},
  };
  for (const Case& c : cases) {
    const size_t before = alerts.Count();
    wnd->performMenuAction(c.action);
    ASSERT_EQ(alerts.Count(), before + 1) << c.action;
    EXPECT_EQ(alerts.Alerts().back().request.text, c.text);
  }
  // A window entry opens its window: a companion as the viewer's child.
  wnd->performMenuAction("onSettingsOverlay");
  Flush();
  MyWindowController* overlay = wnd->getCompanion("WndOverlaySettings");
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->window()->parentWindow(), wnd->window());
}

// Once the modal entry titled `title` shows, types the texts into its fields from the first on
// (the fields in their order) and presses the button with index `button` among its "OK"s, or
// Cancel when it is negative.
void AnswerEntryWhenShown(const QString& title, std::vector<QString> texts, int button, int attemptsLeft = 1000) {
  QTimer::singleShot(5, [=] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible() || !w->isModal() || w->windowTitle() != title) continue;
      const QList<QLineEdit*> fields = w->findChildren<QLineEdit*>();
      for (int k = 0; k < static_cast<int>(texts.size()) && k < fields.size(); ++k) {
        if (!texts[static_cast<size_t>(k)].isNull()) fields[k]->setText(texts[static_cast<size_t>(k)]);
      }
      int oks = 0;
      for (QPushButton* b : w->findChildren<QPushButton*>()) {
        if ((button < 0 && b->text() == "Cancel") || (b->text() == "OK" && oks++ == button)) {
          b->click();
          return;
        }
      }
      return;
    }
    if (attemptsLeft > 0) AnswerEntryWhenShown(title, texts, button, attemptsLeft - 1);
  });
}

TEST_F(WndImgViewerTest, LocationEntriesCentreTheViewOnTheTypedPlace) {
  testsupport::RecordingMessageBox alerts;
  WndImgViewer* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  CImgViewerDlg* dlg = core().GetImgViewerDlg();
  ASSERT_NE(dlg, nullptr);
  int x = 0, y = 0;
  AnswerEntryWhenShown("Custom Object Pixel", {"300", "200"}, 0);
  wnd->performMenuAction("onLocationCenterXY");
  dlg->GetCenter(&x, &y);
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 200);
  // Cancel leaves the view; the entry shows the last confirmed pixel.
  AnswerEntryWhenShown("Custom Object Pixel", {"5", "6"}, -1);
  wnd->performMenuAction("onLocationCenterXY");
  dlg->GetCenter(&x, &y);
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 200);

  // A plate-solved frame: its reference pixel (FITS CRPIX, 1-based at the first pixel's centre)
  // lies at the reference place, so that place centres the view on the nearest pixel, 0-based.
  testsupport::SolvedFrame frame;
  frame.width = kSize;
  frame.height = kSize;
  frame.ra0 = 150.25;
  frame.dec0 = 0;
  frame.crpix1 = 100.8;
  frame.crpix2 = 400.3;
  const std::string path = (dir_ / "solved.fits").string();
  testsupport::WriteSolvedFrame(path, frame);
  ImageHarness solved(kSize, kSize);
  ASSERT_EQ(solved.Load(path), IMG_LOAD_OK);
  core().SetImages({&solved.image()});
  // The decimal fields follow the six sexagesimal ones; their OK is the second.
  AnswerEntryWhenShown("Custom Object", {"", "", "", "", "", "", "150.25", "0.000000"}, 1);
  wnd->performMenuAction("onLocationCenterRADec");
  dlg->GetCenter(&x, &y);
  EXPECT_EQ(x, 100);  // 99.8
  EXPECT_EQ(y, 399);  // 399.3
  core().SetImages({&harness_.image()});
  EXPECT_EQ(alerts.Count(), 0u);
}

TEST_F(WndImgViewerTest, ApplyBackgroundFlattensTheDrawnRegionAndRevertsThroughTheUndoBuffer) {
  WndImgViewer* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  CImgViewerDlg* dlg = core().GetImgViewerDlg();
  ASSERT_NE(dlg, nullptr);
  // A region drawn with shift-drag round the star at (300, 200), on a 768-point view at 1x.
  int cx = 0, cy = 0;
  dlg->GetCenter(&cx, &cy);
  ASSERT_EQ(dlg->GetZoom(), 32);
  auto view = [&](int x, int y) { return QPointF(384 + x - cx, 384 + y - cy); };
  CImgViewerCtrl* ctrl = dlg->GetViewCtrl();
  ctrl->OnMouseDown(view(290, 190).x(), view(290, 190).y(), true, false, 768, 768);
  ctrl->OnShiftDrag(view(312, 212).x(), view(312, 212).y(), 768, 768);
  ctrl->OnButtonUp();
  DRAWN_REGION region{};
  ctrl->GetDrawnRegion(&region);
  const int x1 = static_cast<int>(region.cornerX[0] + 0.5), x2 = static_cast<int>(region.cornerX[1] + 0.5);
  const int y1 = static_cast<int>(region.cornerY[0] + 0.5), y2 = static_cast<int>(region.cornerY[2] + 0.5);
  ASSERT_LT(x1, 300);
  ASSERT_GT(x2, 301);
  ASSERT_LT(y1, 200);
  ASSERT_GT(y2, 201);
  const std::vector<uint16_t> original = harness_.Pixels();
  auto pixel = [&](int x, int y) { return harness_.image().GetPixels()[static_cast<size_t>(y) * kSize + x]; };

  wnd->performMenuAction("onEditApplyBkgnd");
  Flush();
  auto* tool = dynamic_cast<WndImgApplyBkgnd*>(wnd->getCompanion("WndImgApplyBkgnd"));
  ASSERT_NE(tool, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(tool->txtNoise()->text(), "50.0%");
  EXPECT_FALSE(tool->btnRevert()->isEnabled());
  // No noise: the region becomes a flat patch at the sky's median (1000 with a noise of 5).
  tool->sliderNoise()->setValue(0);
  EXPECT_EQ(tool->txtNoise()->text(), "0.0%");
  tool->chkImgCur()->click();
  tool->btnApplyBkgnd()->click();
  const uint16_t flat = pixel(x1, y1);
  EXPECT_NEAR(flat, 1000, 10);
  int changed = 0;
  for (int y = y1; y < y2; ++y) {
    for (int x = x1; x < x2; ++x) changed += pixel(x, y) != flat;
  }
  EXPECT_EQ(changed, 0) << "the star is gone";
  EXPECT_EQ(pixel(x2, y1), original[static_cast<size_t>(y1) * kSize + x2]) << "the last column is not filled";
  EXPECT_EQ(pixel(x1, y2), original[static_cast<size_t>(y2) * kSize + x1]) << "nor the last row";
  EXPECT_TRUE(tool->btnRevert()->isEnabled());
  EXPECT_FALSE(tool->btnRedo()->isEnabled());

  tool->btnRevert()->click();
  EXPECT_EQ(harness_.Pixels(), original);
  EXPECT_FALSE(tool->btnRevert()->isEnabled());
  EXPECT_TRUE(tool->btnRedo()->isEnabled());
  tool->btnRedo()->click();
  EXPECT_EQ(pixel(300, 200), flat);
  EXPECT_TRUE(tool->btnRevert()->isEnabled());
}

TEST_F(WndImgViewerTest, ClosingReleasesTheCompanionWindows) {
  WndImgViewer* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  for (const char* action : {"onViewMarkerInfo", "onSettingsTransform", "onEditSubtractSignal"})
    wnd->performMenuAction(action);
  Flush();
  for (const char* name : {"WndMarker", "WndTransformDisplay", "WndImgSubSignal"})
    ASSERT_NE(core().FindWindow(name), nullptr) << name;
  core().ShowCatalogWindow("WndImgViewer", false);
  Flush();
  EXPECT_EQ(core().GetImgViewerDlg(), nullptr);
  for (const char* name : {"WndMarker", "WndTransformDisplay", "WndImgSubSignal"})
    EXPECT_EQ(core().FindWindow(name), nullptr) << name;
}

// A picture area resized to 80 points high grows back to 100 and stays square.
TEST_F(WndImgViewerTest, AspectRuleKeepsTheSquarePictureAtLeast100) {
  WndImgViewer* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  ViewImgViewer* view = wnd->getViewImgViewer();
  MyWindow* w = wnd->window();
  const int extraWidth = w->width() - view->width(), extraHeight = w->height() - view->height();
  w->resize(500 + extraWidth, 400 + extraHeight);
  Flush();
  EXPECT_EQ(w->width(), 400 + extraWidth);
  EXPECT_EQ(w->height(), 400 + extraHeight);
  w->resize(300, 80 + extraHeight);
  Flush();
  EXPECT_EQ(w->width(), 100 + extraWidth);
  EXPECT_EQ(w->height(), 100 + extraHeight);
  EXPECT_EQ(view->width(), view->height());
}

}  // namespace

namespace {

// Reset > View after zooming out to the smallest zoom and panning away: the first image is whole
// in the view again, centred, and the navigator and sliders say so.
TEST_F(WndImgViewerTest, ResetViewBringsTheWholeImageBackCentred) {
  WndImgViewer* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  CImgViewerDlg* dlg = wnd->getDlgImgViewer();
  WndImgNavigator* navigator = wnd->getWndImgNavigator();
  navigator->sliderZoom()->setValue(0);
  ASSERT_EQ(dlg->GetZoom(), 1);
  dlg->CenterOn(false, nullptr, nullptr, 5, 7);
  wnd->performMenuAction("onResetView");
  Flush();
  // 512 pixels at 1x span 512 of the view's 768.
  EXPECT_EQ(dlg->GetZoom(), 32);
  EXPECT_EQ(navigator->sliderZoom()->value(), 5);
  int cx = 0, cy = 0;
  dlg->GetCenter(&cx, &cy);
  EXPECT_EQ(cx, kSize / 2);
  EXPECT_EQ(cy, kSize / 2);
  EXPECT_EQ(wnd->panSlider(true)->value(), kSize / 2);
  EXPECT_EQ(wnd->panSlider(false)->value(), kSize - 1 - kSize / 2);
  int start = -1, end = -1;
  dlg->GetFrameIndexes(&start, &end);
  EXPECT_EQ(start, 0);
  // The zoom is kept for the next start.
  SETTINGS_IMG_VIEWER stored;
  ASSERT_TRUE(LoadImgViewerSettings(stored));
  EXPECT_EQ(stored.zoom, 32);
}

// A zoom remembered from an earlier session is restored unless it would shrink the 512-pixel
// image below 64 view pixels, where the image opens whole at 1x instead.
TEST_F(WndImgViewerTest, RememberedZoomThatShrinksTheImageToASpeckIsNotRestored) {
  const struct {
    int stored, opened;
  } cases[] = {{1, 32}, {2, 32}, {4, 4}, {16, 16}, {256, 256}};
  for (const auto& c : cases) {
    SETTINGS_IMG_VIEWER settings;
    SetImgViewerDefaults(settings);
    settings.zoom = c.stored;
    ASSERT_TRUE(SaveImgViewerSettings(settings));
    WndImgViewer* wnd = Open();
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->getDlgImgViewer()->GetZoom(), c.opened) << "stored " << c.stored;
    EXPECT_EQ(wnd->getWndImgNavigator()->sliderZoom()->value(), NavigatorZoomPosition(c.opened));
    core().ShowCatalogWindow("WndImgViewer", false);
    Flush();
  }
}

// The navigator, which holds the zoom, has its box in the navigation bar beside the viewer's, and
// leaves the bar with the viewer.
TEST_F(WndImgViewerTest, NavigatorIsListedInTheNavigationBar) {
  WndImgViewer* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  MyWindow* navigator = wnd->getWndImgNavigator()->window();
  const std::vector<MyWindow*> listed = norvex().getArrWindows();
  EXPECT_NE(std::find(listed.begin(), listed.end(), navigator), listed.end());
  EXPECT_NE(std::find(listed.begin(), listed.end(), wnd->window()), listed.end());
  core().ShowCatalogWindow("WndImgViewer", false);
  Flush();
  EXPECT_TRUE(norvex().getArrWindows().empty() ||
              std::find(norvex().getArrWindows().begin(), norvex().getArrWindows().end(), navigator) ==
                  norvex().getArrWindows().end());
}

// Display and Photometry switches whose marks nothing on the image can show yet say what to do.
TEST_F(WndImgViewerTest, SwitchesWithNothingToShowSayWhatTheUserMustDo) {
  testsupport::RecordingMessageBox alerts;
  WndImgViewer* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  CImgViewerDlg* dlg = wnd->getDlgImgViewer();
  wnd->performMenuAction("onDisplayCentroidCrosshairs");
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_NE(alerts.LastAlert().find("none is shown now"), std::string::npos) << alerts.LastAlert();
  EXPECT_FALSE(dlg->IsCentroidCrosshairs()) << "the switch still flips";
  // With an observation's crosshair on the image the switch shows or hides it: no message.
  dlg->SetShowCrosshair(true);
  dlg->SetCrosshairPosition(true, 300, 200);
  wnd->performMenuAction("onDisplayCentroidCrosshairs");
  EXPECT_EQ(alerts.Count(), 1u) << alerts.LastAlert();
  EXPECT_TRUE(dlg->IsCentroidCrosshairs());

  // No catalogue stars: no comparison star can be marked.
  ASSERT_FALSE(dlg->IsShowActiveCompStars());
  wnd->performMenuAction("onPhotometryShowActiveCompStars");
  ASSERT_EQ(alerts.Count(), 2u);
  EXPECT_NE(alerts.LastAlert().find("File->Load Star Catalog"), std::string::npos) << alerts.LastAlert();
  wnd->performMenuAction("onPhotometryShowActiveCompStars");  // off: nothing to say
  EXPECT_EQ(alerts.Count(), 2u);
  // Catalogue stars, none of them an active comparison star.
  dlg->GetCatalogStars().push_back({100, 100, 0x03, 0});
  wnd->performMenuAction("onPhotometryShowActiveCompStars");
  ASSERT_EQ(alerts.Count(), 3u);
  EXPECT_NE(alerts.LastAlert().find("Find Comp Stars"), std::string::npos) << alerts.LastAlert();
  wnd->performMenuAction("onPhotometryShowActiveCompStars");
  dlg->GetCatalogStars().push_back({120, 100, 0x13, 0});
  wnd->performMenuAction("onPhotometryShowActiveCompStars");
  EXPECT_EQ(alerts.Count(), 3u) << "a comparison star to mark";
}

}  // namespace
