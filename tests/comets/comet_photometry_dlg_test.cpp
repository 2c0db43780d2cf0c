// The comet photometry window's logic over a stand-in viewer and program: refusals, captures, star
// removal and its undo on a worker, the aperture controls, the tail, and whole runs on the sample
// frame with a synthetic coma, including a window closed while its run goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "astrometry/star_catalog.h"
#include "comets/comet_photometry_dlg.h"
#include "comets/focas_report.h"
#include "comets/synthetic_coma.h"
#include "core/message_codes.h"
#include "image/aperture_settings.h"
#include "image/fits_header.h"
#include "platform/main_thread.h"
#include "support/catalog_field.h"
#include "support/demofield_set.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

// Runs the comet photometry logic against a recording view and a fake host that serves a sample
// frame, plain as the star image and with a painted coma as the comet image. A test chooses what
// the host shows, calls the handlers in the order a user would press the buttons, and reads back
// fields, titles, alerts and host events. Star removal and measurement work on a worker and finish
// through the main loop, so that loop must run until the dialog is idle before results are
// checked. Frame and catalogue are loaded once for the suite, so changes to them outlast a test.
class FakeView : public CometPhotometryView {
 public:
  std::string GetFieldText(CometField field) const override {
    auto it = fields.find(field);
    // A field that was never set reads as empty, which the dialog sees as a value the user has not
    // typed.
    return it == fields.end() ? "" : it->second;
  }
  void SetFieldText(CometField field, const std::string& text) override { fields[field] = text; }
  void SetButtonTitle(CometButton button, const std::string& title) override { titles[button] = title; }
  void EnableButtons(bool enable) override { buttonsEnabled = enable; }
  void EnableButton(CometButton button, bool enable) override { enabled[button] = enable; }
  void SetCheck(CometCheck check, bool on) override { checks[check] = on; }
  void SetSliderValue(int slider, double value) override { sliders[slider] = value; }
  void SetComboItems(CometCombo combo, const std::vector<std::string>& items, int selected) override {
    comboItems[combo] = items;
    comboSelected[combo] = selected;
  }

  std::map<CometField, std::string> fields;
  std::map<CometButton, std::string> titles;
  std::map<CometButton, bool> enabled;
  std::map<CometCheck, bool> checks;
  std::map<int, double> sliders;
  std::map<CometCombo, std::vector<std::string>> comboItems;
  std::map<CometCombo, int> comboSelected;
  // Starts as true, so a test that finds false knows the dialog disabled the buttons. The
  // single-button states are kept apart in enabled.
  bool buttonsEnabled = true;
};

// Collects the growth curve as the worker produces it. AddPoint may run while the main thread is
// busy elsewhere, hence the lock; the tests read points without it, after the run has ended.
class PointSink : public GrowthCurveSink {
 public:
  void AddPoint(int, int, double x, double magnitude, double) override {
    std::lock_guard<std::mutex> lock(mutex);
    points.push_back({x, magnitude});
  }
  std::mutex mutex;
  std::vector<std::pair<double, double>> points;
};

// A viewer showing `shown`, over the sample set and its catalogue.
class FakeHost : public CometPhotometryHost {
 public:
  bool HasViewer() override { return viewer; }
  bool CaptureViewer(CometViewerCapture* capture) override {
    if (!viewer) return false;
    capture->pixels = shown;
    capture->width = shownWidth;
    capture->height = shownHeight;
    capture->exposure = 150;
    capture->midTime = 1.6e9;
    capture->imageCount = 5;
    capture->frameIndex = 0;
    capture->otherFrameIndex = 4;
    return true;
  }
  // Copies the pixels, because the dialog's image changes again when the star removal is undone.
  void ShowPixelsInViewer(const uint16_t* pixels, int width, int height) override {
    externalShown.assign(pixels, pixels + static_cast<size_t>(width) * height);
  }
  bool GetViewerCenterRADec(double* ra, double* dec) override {
    // Fails without a viewer, a first frame or a WCS in that frame, since the position is computed
    // from the frame's own coordinates.
    if (!viewer || !first || !first->HasWCS()) return false;
    return first->PixelCentreToSky(centreX + 0.5, centreY + 0.5, ra, dec);
  }
  void GotoRADec(double, double) override { ++gotos; }
  // Succeeds with a viewer even when the data's applied flag is false, so it is left to the dialog
  // to look at the flag.
  bool GetObjectData(CometObjectData* data) override {
    if (!viewer) return false;
    *data = objectData;
    return true;
  }
  bool GetDrawnRegion(DrawnRegion* out) override {
    *out = region;
    return viewer;
  }
  // The comma expression counts the call first and then returns whether there is a viewer, so a
  // failed start is counted too.
  bool StartRuler() override { return ++rulers, viewer; }
  bool GetMarkers(double* x1, double* y1, double* x2, double* y2) override {
    *x1 = markers[0], *y1 = markers[1], *x2 = markers[2], *y2 = markers[3];
    return viewer;
  }
  void ClearMarkers() override { ++markerClears; }
  bool RefreshViewer() override { return viewer; }
  void ShowApertureSettings() override {}
  void SelectComparisonStars() override {}
  void ShowICQSettings() override {}
  // This and the next two methods write to one list, which lets a test check their order and not
  // just that they were called.
  void ShowResultsWindows() override { events.push_back("show"); }
  void RefreshFocasResults() override { events.push_back("focas"); }
  void RedrawGrowthCurvePlot() override { events.push_back("plot"); }
  std::shared_ptr<GrowthCurveSink> GetGrowthCurveSink() override { return sink; }
  // Index 0 is the sole frame here; any other index gives null, although the capture reports five
  // images.
  CImgData* GetImage(int index) override { return index == 0 ? first : nullptr; }
  const StarCatalog* GetStarCatalog() override { return catalog; }
  // Fills the context with default aperture, observatory and sky settings around the sample frame
  // and catalogue, so a run does not depend on stored settings for these.
  bool GetObservationContext(OBSERVATION_CONTEXT* context) override {
    context->reference = first;
    context->catalog = catalog;
    InitApertureSettings(&context->aperture);
    InitObservatoryInfo(context->observatory);
    InitSkyBkgndSettings(&context->sky);
    return true;
  }
  CompStarList CopyActiveCompStars() override { return {}; }

  bool viewer = true;
  std::vector<uint16_t> shown;
  int shownWidth = 0, shownHeight = 0;
  std::vector<uint16_t> externalShown;
  int centreX = 0, centreY = 0;
  CometObjectData objectData;
  DrawnRegion region;
  double markers[4] = {0, 0, 0, 0};
  int gotos = 0, rulers = 0, markerClears = 0;
  std::vector<std::string> events;
  // Shared ownership lets a worker keep the sink beyond the dialog's life, and its use count tells
  // a test when the worker has let go.
  std::shared_ptr<PointSink> sink = std::make_shared<PointSink>();
  // This pointer and the catalogue's are borrowed from the suite, which outlives every host.
  CImgData* first = nullptr;
  const StarCatalog* catalog = nullptr;
};

// Holds one dialog per test over the shared frame. The dialog is declared after the view and host
// it points to, so it is destroyed before them.
class CometPhotometryDlgTest : public ::testing::Test {
 protected:
  static constexpr int cx = 300, cy = 200;

  static void SetUpTestSuite() {
    platform::MarkMainThread();
    set_ = new testsupport::DemoFieldSet;
    // The static raw pointer takes over ownership here, and TearDownTestSuite deletes it.
    catalog_ = testsupport::LoadSampleCatalog(*set_).release();
    ASSERT_NE(catalog_, nullptr);
  }
  static void TearDownTestSuite() {
    delete catalog_;
    delete set_;
  }

  void SetUp() override {
    CImgData& frame = set_->Frame(0);
    host_.first = &frame;
    host_.catalog = catalog_;
    host_.shownWidth = frame.GetWidth();
    host_.shownHeight = frame.GetHeight();
    // The pixels are copied so that the coma is painted into the test's own buffer and the shared
    // frame stays free of it for the other tests.
    star_.assign(frame.GetPixels(), frame.GetPixels() + static_cast<size_t>(frame.GetWidth()) * frame.GetHeight());
    comet_ = star_;
    testsupport::AddSyntheticComa(comet_.data(), frame.GetWidth(), frame.GetHeight(), cx, cy);
    host_.centreX = cx;
    host_.centreY = cy;
    // Held by pointer so that a test can close the window early, in the middle of a run.
    dlg_ = std::make_unique<CCometPhotometryDlg>(&view_, &host_);
    dlg_->OnInitDialog();
  }
  void TearDown() override {
    // Lets a running worker finish before the fixture's members go away. A test that has already
    // closed the dialog leaves a null pointer and nothing to wait for.
    if (dlg_) WaitIdle();
  }

  // Captures both images and the origin and sets the distances and a typed sky.
  void Prepare(double coma) {
    // The host has one shown image, so it must be switched before each capture; otherwise both
    // captures would hold the same pixels.
    host_.shown = star_;
    dlg_->OnApplyStarImage();
    host_.shown = comet_;
    dlg_->OnApplyCometImage();
    dlg_->OnApplyOrigin();
    view_.fields[CometField::kCometName] = "C/2020 F3";
    view_.fields[CometField::kDistEarth] = "0.700";
    view_.fields[CometField::kDistSun] = "1.200";
    view_.fields[CometField::kRegionSky] = "1000";
    // A toggle, which here switches the sky method to the drawn region, so the typed 1000 is used.
    // Calling Prepare twice on one dialog would switch it back.
    dlg_->OnChkDrawnRegion();
    dlg_->OnSliderComa(coma);
  }
  void WaitIdle() {
    // The dialog becomes idle through work done on this loop, so sleeping instead would not end
    // the wait.
    ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return !dlg_->IsBusy(); }, 300));
  }

  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  FakeView view_;
  FakeHost host_;
  std::vector<uint16_t> star_, comet_;
  std::unique_ptr<CCometPhotometryDlg> dlg_;
  static inline testsupport::DemoFieldSet* set_ = nullptr;
  static inline StarCatalog* catalog_ = nullptr;
};

// The steps add up: each case supplies what the previous alert asked for, so the next press gets
// one check further. The order of the rows is therefore part of the test.
TEST_F(CometPhotometryDlgTest, MeasurementRefusesInThePartsOrder) {
  struct Case {
    const char* step;  // what is done before the next press
    const char* alert;
  };
  const Case cases[] = {
      {"", "Error: Please specify a value for the Comet-Earth distance, in AU"},
      {"distance", "Error: Please set the star image."},
      {"star", "Error: Please set the comet image."},
      {"comet", "Error: Please set the origin."},
      {"origin", "Error: Please specify sky value for drawn region."},
  };
  // Switches to the drawn-region sky while its field is still empty, which the last row needs for
  // its refusal.
  dlg_->OnChkDrawnRegion();
  for (const Case& c : cases) {
    const std::string step = c.step;
    if (step == "distance") view_.fields[CometField::kDistEarth] = "0.7";
    // The comma puts both the switch of the shown image and the capture under the one condition.
    if (step == "star") host_.shown = star_, dlg_->OnApplyStarImage();
    if (step == "comet") host_.shown = comet_, dlg_->OnApplyCometImage();
    if (step == "origin") dlg_->OnApplyOrigin();
    dlg_->OnGenerateMeasurements();
    EXPECT_EQ(alerts_.LastAlert(), c.alert) << "after " << step;
    EXPECT_FALSE(dlg_->IsMeasuring());
  }
  // The refusals come before any window is shown or redrawn.
  EXPECT_TRUE(host_.events.empty());
  EXPECT_EQ(view_.titles[CometButton::kStarShow], "View");
  EXPECT_EQ(view_.titles[CometButton::kOriginShow], "Go To");
}

TEST_F(CometPhotometryDlgTest, CapturesOfAnotherSizeAreRefusedAndTheEarlierImageStays) {
  host_.shown = comet_;
  dlg_->OnApplyCometImage();
  ASSERT_TRUE(dlg_->GetImages().HasCometImage());
  host_.shown.assign(100 * 50, 7);
  host_.shownWidth = 100;
  host_.shownHeight = 50;
  dlg_->OnApplyCometImage();
  EXPECT_EQ(alerts_.LastAlert(), "Error: The captured image is 100 x 50 pixels; the loaded images are 512 x 512.");
  // Width and pixels are checked because a refused capture must leave the earlier image whole, not
  // just report the error.
  EXPECT_EQ(dlg_->GetImages().Width(), 512);
  EXPECT_EQ(std::vector<uint16_t>(dlg_->GetImages().CometPixels(), dlg_->GetImages().CometPixels() + comet_.size()),
            comet_);
  // No star image has been captured yet, and it is refused all the same: the size is compared with
  // the loaded frames, not just with an earlier capture.
  dlg_->OnApplyStarImage();
  EXPECT_FALSE(dlg_->GetImages().HasStarImage());
  EXPECT_EQ(view_.titles[CometButton::kStarShow], "[ None ]");

  // Without a viewer nothing is captured.
  host_.viewer = false;
  dlg_->OnApplyStarImage();
  EXPECT_FALSE(dlg_->GetImages().HasStarImage());
}

TEST_F(CometPhotometryDlgTest, StarRemovalRunsOnAWorkerAndItsUndoGivesTheCapturedImageBack) {
  dlg_->OnRemoveStars();
  EXPECT_EQ(alerts_.LastAlert(), "Error: Please set the comet image first.");
  host_.shown = comet_;
  dlg_->OnApplyCometImage();
  dlg_->OnApplyOrigin();
  dlg_->OnRemoveStars();
  // Checked before the loop runs, so the busy state and the disabled buttons must come from the
  // press itself.
  EXPECT_TRUE(dlg_->IsRemovingStars());
  EXPECT_FALSE(view_.buttonsEnabled);
  // A second press is refused, not queued. Two jobs at once would work on the same comet image.
  dlg_->OnRemoveStars();
  EXPECT_EQ(alerts_.LastAlert(), "Error: Processing in progress; please wait.");
  WaitIdle();
  EXPECT_TRUE(view_.buttonsEnabled);
  EXPECT_EQ(view_.titles[CometButton::kRemoveStars], "Revert Changes");
  const CometImagePair& images = dlg_->GetImages();
  ASSERT_TRUE(images.StarsRemoved());
  // A copy is needed because the undo below changes the pixels behind this pointer.
  std::vector<uint16_t> removed(images.CometPixels(), images.CometPixels() + comet_.size());
  EXPECT_NE(removed, comet_);
  // The viewer shows the changed image; the coma's core within the ignore radius is untouched.
  EXPECT_EQ(host_.externalShown, removed);
  // The frame is 512 pixels wide, so the coma's centre at (300, 200) is index 200 * 512 + 300 =
  // 102700.
  EXPECT_EQ(removed[cy * 512 + cx], comet_[cy * 512 + cx]);

  dlg_->OnRemoveStars();
  WaitIdle();
  EXPECT_FALSE(images.StarsRemoved());
  // The undo must restore every pixel exactly, so the whole image is compared with the captured
  // one.
  EXPECT_EQ(std::vector<uint16_t>(images.CometPixels(), images.CometPixels() + comet_.size()), comet_);
  EXPECT_EQ(view_.titles[CometButton::kRemoveStars], "Update Comet Image");
}

TEST_F(CometPhotometryDlgTest, ApertureControls) {
  // Lock aspect: coma 30 gives dead zone 10 and sky annulus 40, and moves those two sliders.
  dlg_->OnChkLockAspect();
  dlg_->OnSliderComa(30);
  EXPECT_DOUBLE_EQ(dlg_->GetSettings().deadZone, 10);
  EXPECT_DOUBLE_EQ(dlg_->GetSettings().skyAnnulus, 40);
  // Slider 0 is the coma, 1 the dead zone and 2 the sky annulus. Their positions must follow the
  // settings, or the window would show values that are not in use.
  EXPECT_DOUBLE_EQ(view_.sliders[1], 10);
  EXPECT_DOUBLE_EQ(view_.sliders[2], 40);
  // Releases the lock again, so that the coma values below do not move the other two.
  dlg_->OnChkLockAspect();

  // Diameters in pixels, coma 50 and factor 2: inner field 200.0 and the title.
  dlg_->OnSliderComa(50);
  dlg_->OnChkDisplayDiameter();
  // The argument is the row in the combo, not the factor: row 1 is factor 2. The slider's 50
  // becomes a radius of 100 and a diameter of 200.
  dlg_->OnComboScaleFactor(1);
  EXPECT_EQ(view_.fields[CometField::kApertureInner], "200.0");
  EXPECT_EQ(view_.fields[CometField::kComaApertureTitle], "Coma Aperture (Diameter=200 pixels)");
  EXPECT_DOUBLE_EQ(dlg_->GetComaRadius(), 100);
  // A typed diameter of 120 px is a coma slider of 30 at factor 2; the typed field keeps its text.
  view_.fields[CometField::kApertureInner] = "120";
  dlg_->OnApertureFieldEdited(0);
  // The way back from the field divides twice: 120 / 2 for the radius, then / 2 for the factor,
  // gives 30.
  EXPECT_DOUBLE_EQ(dlg_->GetSettings().coma, 30);
  EXPECT_DOUBLE_EQ(view_.sliders[0], 30);
  // Rewriting the text as "120.0" would disturb someone still typing in the field.
  EXPECT_EQ(view_.fields[CometField::kApertureInner], "120");

  // Saved choices come back in a new window; the drawn-region button follows the sky method.
  dlg_->OnChkDrawnRegion();
  EXPECT_TRUE(view_.enabled[CometButton::kUpdateDrawnSky]);
  dlg_->OnUnits(COMET_UNITS_ARCMIN);
  FakeView again;
  CCometPhotometryDlg reopened(&again, &host_);
  // The first dialog is still open at this point, so the choices must have been saved as they were
  // made and not on closing.
  reopened.OnInitDialog();
  EXPECT_EQ(reopened.GetSettings().units, COMET_UNITS_ARCMIN);
  EXPECT_TRUE(again.checks[CometCheck::kArcmin]);
  EXPECT_TRUE(again.checks[CometCheck::kDisplayDiameter]);
  EXPECT_EQ(again.comboSelected[CometCombo::kScaleFactor], 1);
  EXPECT_EQ(again.comboItems[CometCombo::kExtinctionUse], (std::vector<std::string>{"Never", "Below 10 deg", "Always"}));
}

TEST_F(CometPhotometryDlgTest, ObjectDataSkyRegionAndTail) {
  // In order: altitude, distance from the Earth, distance from the Sun, and whether the data have
  // been applied. With false the numbers are there but must not be used.
  host_.objectData = {12.5, 0.7, 1.2, false};
  dlg_->OnApplyDistEarth();
  EXPECT_EQ(alerts_.LastAlert(),
            "Error: Object data has not been applied.\r\nGo to Settings->Overlay and click \"Apply Object...\"");
  host_.objectData.applied = true;
  dlg_->OnApplyDistEarth();
  EXPECT_EQ(view_.fields[CometField::kDistEarth], "0.700");
  // Object data the viewer applies go into both distance fields and the altitude.
  dlg_->OnObjectDataApplied({20, 0.5, 1.25, true});
  EXPECT_EQ(view_.fields[CometField::kDistEarth], "0.500");
  EXPECT_EQ(view_.fields[CometField::kDistSun], "1.250");
  EXPECT_EQ(dlg_->GetCometAltitude(), 20);

  // The sky from a drawn region: none drawn, then a box of the comet image outside the coma.
  dlg_->OnUpdateSky();
  EXPECT_EQ(alerts_.LastAlert(), "Error: Please set the comet image.");
  host_.shown = comet_;
  dlg_->OnApplyCometImage();
  // The host's region is still the default one, which counts as none drawn.
  dlg_->OnUpdateSky();
  EXPECT_EQ(alerts_.LastAlert(),
            "Error: Please specify a region.\r\n(Hold down Shift key while dragging cursor inside Image Viewer)");
  // The box starts at 600, beyond the 512 x 512 image, so it holds no pixels and the sky becomes
  // 0.
  host_.region = {600, 600, 700, 700};
  dlg_->OnUpdateSky();
  EXPECT_EQ(view_.fields[CometField::kRegionSky], "0");

  // The tail: the ruler's two markers 30 px apart; a reset clears the markers.
  double length = 0, pa = 0;
  // Without a finished ruler there is no tail, whatever the markers hold.
  EXPECT_FALSE(dlg_->MeasureTail(&length, &pa));
  dlg_->OnMeasureTail();
  EXPECT_EQ(host_.rulers, 1);
  // The title and the measured state change when the ruler is done, not when it is started.
  dlg_->OnRulerDone();
  EXPECT_EQ(view_.titles[CometButton::kMeasureTail], "Reset Tail Measurement");
  host_.markers[0] = cx, host_.markers[1] = cy, host_.markers[2] = cx + 30, host_.markers[3] = cy;
  ASSERT_TRUE(dlg_->MeasureTail(&length, &pa));
  // The length is in arcminutes: 30 pixels times the scale in arcseconds per pixel, divided by 60.
  EXPECT_NEAR(length, 30 * set_->Frame(0).ComputePixelScale() / 60, 1e-9);
  // The position angle comes as a whole number.
  EXPECT_EQ(pa, std::floor(pa));
  // The same button that started the ruler now discards the measurement.
  dlg_->OnMeasureTail();
  EXPECT_FALSE(dlg_->IsTailMeasured());
  EXPECT_EQ(host_.markerClears, 1);
  EXPECT_EQ(view_.titles[CometButton::kMeasureTail], "Measure Comet Tail...");
}

TEST_F(CometPhotometryDlgTest, SubmissionFieldsFromTheHeaderCatalogueAndTail) {
  // The calibration code from the first image's CALSTAT under the automatic choice; a fixed
  // choice ignores it.
  CFITSHeader* header = set_->Frame(0).GetHeader();
  ASSERT_NE(header, nullptr);
  SETTINGS_COMET_ICQ icq = MakeDefaultCometICQSettings();
  // Calibration 0 is the automatic choice, under which the code is taken from the header.
  icq.calibration = 0;
  const std::pair<const char*, int> calstat[] = {{"BDF", 5}, {"BF", 3}, {"D", 4}, {"", 0}};
  for (const auto& [value, code] : calstat) {
    header->SetString("CALSTAT", value);
    EXPECT_EQ(dlg_->GetCalibrationCode(icq), code) << value;
  }
  // Cleans the shared header and at the same time tests the missing key, which gives 0 like an
  // empty one.
  header->RemoveAllKeys("CALSTAT");
  EXPECT_EQ(dlg_->GetCalibrationCode(icq), 0);

  // The sample's Gaia EDR3 catalogue in G.
  const ICQRefAndMethod ref = dlg_->GetICQRefAndMethod();
  EXPECT_EQ(ref.ref, "GG");
  EXPECT_EQ(ref.method, 'C');

  // Tails of 0.1, 5 and 120 arcmin: 6.0 s, 5.0 m, 2.00 d; none without a measured tail.
  EXPECT_EQ(dlg_->FormatTailLength(), "");
  dlg_->OnMeasureTail();
  dlg_->OnRulerDone();
  const double p = set_->Frame(0).ComputePixelScale();
  struct Case {
    double arcmin;
    const char* length;
    const char* unit;
  };
  const Case tails[] = {{0.1, " 6.0", "s"}, {5, " 5.0", "m"}, {120, " 2.00", "d"}};
  for (const Case& c : tails) {
    host_.markers[0] = 20, host_.markers[1] = 20;
    // Turns arcminutes into pixels for a horizontal ruler: 0.1 arcmin is 6 arcsec, or 6 / p
    // pixels. The dialog has to get back to " 6.0" and "s" from the markers alone.
    host_.markers[2] = 20 + c.arcmin * 60 / p, host_.markers[3] = 20;
    EXPECT_EQ(dlg_->FormatTailLength(), c.length) << c.arcmin;
    EXPECT_EQ(dlg_->GetTailLengthUnit(), c.unit) << c.arcmin;
    EXPECT_FALSE(dlg_->FormatTailPA().empty());
  }
}

// Follows one run from press to report, then repeats it. The numbers are checked against the rows,
// the written file and a zero point worked out here independently of the dialog.
TEST_F(CometPhotometryDlgTest, ARunShowsItsResultsAndResetsTheWindows) {
  Prepare(20);
  dlg_->OnGenerateMeasurements();
  EXPECT_TRUE(dlg_->IsMeasuring());
  EXPECT_EQ(view_.titles[CometButton::kGenerate], "Please wait...");
  EXPECT_FALSE(view_.buttonsEnabled);
  dlg_->OnGenerateMeasurements();
  EXPECT_EQ(alerts_.LastAlert(), "Error: Processing in progress -- please wait.");
  WaitIdle();
  // The results windows are shown when the run starts; the report and plot are refreshed after it
  // ends. The closing test below sees "show" alone for that reason.
  EXPECT_EQ(host_.events, (std::vector<std::string>{"show", "focas", "plot"}));
  EXPECT_EQ(view_.titles[CometButton::kGenerate], "Generate Measurements");
  EXPECT_TRUE(view_.buttonsEnabled);
  const std::vector<COMA_RADIUS_RESULT> rows = dlg_->GetResults();
  // (20 - 3) / 0.5 + 1 = 35 rows, with both end radii included.
  ASSERT_EQ(rows.size(), 35u);  // 3 ... 20 px in 0.5-px steps
  EXPECT_EQ(host_.sink->points.size(), rows.size());
  // The headline magnitude and the coma diameter both come from the last row, the largest radius.
  EXPECT_DOUBLE_EQ(dlg_->GetMagnitude(), rows.back().magnitude);
  EXPECT_DOUBLE_EQ(dlg_->GetComaDiameterArcmin(), 2 * rows.back().radiusArcmin);
  EXPECT_GT(dlg_->GetCompStarMag(), 10);
  const std::string text = testsupport::ReadBinaryFile(GetFocasResultsPath());
  EXPECT_NE(text.find("\r\n   2020F3  "), std::string::npos) << text;
  // The count covers everything since the fixture was set up, so a warning raised during the run
  // would make it 2.
  EXPECT_EQ(alerts_.Count(), 1u) << alerts_.LastAlert();  // the refusal above; no zero-point warning

  // FC is the sample's zero point (25, the catalogue's G = 25 - 2.5 log10(counts)) less 2.5 log10
  // of the comet image's background median; the next line carries the comparison stars' FWHM.
  std::vector<uint16_t> sorted = comet_;
  // Places just the middle element, index 131072 of 262144; the rest stays unsorted despite the
  // name. For an even count this is the upper of the two middle values.
  std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
  const double fc = 25.0 - 2.5 * std::log10(sorted[sorted.size() / 2]);
  const size_t row = text.find("\r\nC/2020 F3     ");
  ASSERT_NE(row, std::string::npos) << text;
  // The + 2 skips the CR LF that the search text began with; otherwise the first getline would
  // return an empty line.
  std::istringstream lines(text.substr(row + 2));
  std::string magnitudes, errors;
  std::getline(lines, magnitudes);
  std::getline(lines, errors);
  const auto field = [](const std::string& line, size_t index) {
    std::istringstream words(line);
    std::vector<std::string> all{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    // Returns -1 when the line has too few words, which fails the comparisons below instead of
    // reading past the end. The name "C/2020 F3" counts as two words, so index 11 is the tenth
    // word after it.
    return index < all.size() ? std::atof(all[index].c_str()) : -1.0;
  };
  EXPECT_NEAR(field(magnitudes, 11), fc, 0.11) << magnitudes;
  EXPECT_GT(field(errors, 11), 1.0) << errors;

  // The same images again: identical magnitudes and randomised errors.
  dlg_->OnGenerateMeasurements();
  WaitIdle();
  ASSERT_EQ(dlg_->GetResults().size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    // Compared for exact equality: neither the magnitudes nor the randomised errors may depend on
    // an earlier run.
    EXPECT_EQ(dlg_->GetResults()[i].magnitude, rows[i].magnitude);
    EXPECT_EQ(dlg_->GetResults()[i].magError, rows[i].magError);
  }
}

TEST_F(CometPhotometryDlgTest, ASkyOfZeroClearsTheLastResultsAndStillWritesTheReport) {
  Prepare(20);
  dlg_->OnGenerateMeasurements();
  WaitIdle();
  ASSERT_FALSE(dlg_->GetResults().empty());
  // A typed sky of 0 ends the curve before its first radius; the report is still written.
  view_.fields[CometField::kRegionSky] = "0";
  // Removes the first run's report, so the file found at the end must come from the second.
  fs::remove(GetFocasResultsPath());
  dlg_->OnGenerateMeasurements();
  WaitIdle();
  EXPECT_TRUE(dlg_->GetResults().empty());
  // Left alone, the magnitude would still show the first run's value beside an empty list of rows.
  EXPECT_EQ(dlg_->GetMagnitude(), 0);
  EXPECT_TRUE(fs::exists(GetFocasResultsPath()));
}

// Destroying the dialog must neither wait for the worker nor pull data from under it. What the
// worker needs, such as the sink, has to be kept alive by the worker's own share.
TEST_F(CometPhotometryDlgTest, ClosingDuringARunFreesNothingTheWorkerUses) {
  Prepare(50);
  dlg_->OnGenerateMeasurements();
  ASSERT_TRUE(dlg_->IsMeasuring());
  // Leaves dlg_ null, which TearDown checks for before waiting.
  dlg_.reset();
  // The worker still holds the plot's sink; it lets go when it is done.
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return host_.sink.use_count() == 1; }, 300));
  // Runs what the worker queued for the main thread at its end. That code must cope with a dialog
  // that no longer exists.
  platform::DefaultPlainLoop().ProcessPending();
  EXPECT_FALSE(host_.sink->points.empty());
  // The worker carried on and delivered points, but the refresh of report and plot is left out
  // once the dialog is gone.
  EXPECT_EQ(host_.events, (std::vector<std::string>{"show"}));
}

}  // namespace
