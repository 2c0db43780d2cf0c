// The sky-survey overlay logic against an HTTPS stand-in on 127.0.0.1: the request's query, gzip
// and plain answers, the failures, a second request during a slow answer, the inflation cap; the
// registration of a turned cut-out; the controls' clamps and the blink and fade on a test clock.
#include "astrometry/view_poss_dlg.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/message_box.h"
#include "platform/main_thread.h"
#include "support/file_bytes.h"
#include "support/fits_bytes.h"
#include "support/gzip_bytes.h"
#include "support/held_main_posts.h"
#include "support/https_test_server.h"
#include "support/image_harness.h"
#include "support/manual_timers.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/scoped_env.h"

namespace {

using namespace testsupport;

// Stands in for the dialog's window. It keeps the last position and text written to a control and
// joins all status text, so a test reads back what the dialog has shown.
class SurveyRecordingView : public ViewPOSSView {
 public:
  void SetSliderPosition(SurveyControl control, double position) override { sliders[control] = position; }
  void SetFieldText(SurveyControl control, const std::string& text) override {
    fields[control] = text;
    // Counts writes even when the text is unchanged, so a test can tell a field left as typed from
    // one rewritten with the same words.
    ++fieldWrites;
  }
  void SetModeIndex(int index) override { modeIndex = index; }
  void AddStatusText(const std::string& text) override { status += text; }
  // Matches a whole message, from the "]: " that ends its prefix to the line break. A fragment of
  // a longer message is not found this way and needs a search in status.
  bool Logged(const std::string& text) const { return status.find("]: " + text + "\r\n") != std::string::npos; }

  std::map<SurveyControl, double> sliders;
  std::map<SurveyControl, std::string> fields;
  int fieldWrites = 0;
  // The value -1 is no valid index, so it shows that the dialog has not chosen a mode yet.
  int modeIndex = -1;
  std::string status;
};

// Hands the dialog a first image that it does not own. A null reference stands for a viewer
// without an image.
class SurveyTestHost : public ViewPOSSHost {
 public:
  CImgData* GetReferenceImage() override { return reference; }
  void RefreshImgViewer() override { ++refreshes; }
  CImgData* reference = nullptr;
  int refreshes = 0;
};

// Seventeen significant digits are enough for a double to survive the trip through text, so
// rounding in the header does not eat into the 1e-6 tolerances of the registration checks.
std::string ExactNumber(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17G", value);
  return text;
}

// A 16-bit FITS frame of sky 1000 with a TAN plate solution centred on (ra, dec): `scale` arcsec
// per pixel, turned by `angle` degrees, east to the left unless `mirrored`.
std::string TurnedFrameBytes(int width, int height, double ra, double dec, double scale, double angle,
                             bool mirrored) {
  const double s = scale / 3600;
  const double c = std::cos(angle * M_PI / 180);
  const double n = std::sin(angle * M_PI / 180);
  // The sign of the first column sets the handedness. The determinant of the CD matrix is flip * s
  // * s: negative with east to the left, positive when mirrored, whatever the angle.
  const double flip = mirrored ? 1 : -1;
  const std::vector<std::string> cards = {
      FitsValueCard("SIMPLE", "T"),          FitsValueCard("BITPIX", "16"),
      FitsValueCard("NAXIS", "2"),           FitsValueCard("NAXIS1", std::to_string(width)),
      FitsValueCard("NAXIS2", std::to_string(height)), FitsValueCard("BZERO", "32768"),
      FitsValueCard("DATE-OBS", "'1993-08-10T04:05:06'"),
      FitsValueCard("CTYPE1", "'RA---TAN'"), FitsValueCard("CTYPE2", "'DEC--TAN'"),
      FitsValueCard("CRVAL1", ExactNumber(ra)),   FitsValueCard("CRVAL2", ExactNumber(dec)),
      FitsValueCard("CRPIX1", ExactNumber((width + 1) / 2.0)), FitsValueCard("CRPIX2", ExactNumber((height + 1) / 2.0)),
      FitsValueCard("CD1_1", ExactNumber(flip * s * c)), FitsValueCard("CD1_2", ExactNumber(s * n)),
      FitsValueCard("CD2_1", ExactNumber(-flip * s * n)), FitsValueCard("CD2_2", ExactNumber(s * c)),
  };
  // The stored samples are signed, and BZERO adds 32768 on reading. The first pixel is stored as
  // 1000 - 32768 = -31768 and reads as 1000. The i % 37 term gives values from 1000 to 1036, about
  // 1018 on average.
  std::vector<int16_t> samples(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(1000 + static_cast<int>(i % 37) - 32768);
  return FitsHeaderBytes(cards) + PadToFitsBlock(BigEndianInt16(samples));
}

HttpReply CutoutReply(const std::string& body) {
  HttpReply reply;
  reply.body = body;
  reply.contentType = "application/octet-stream";
  return reply;
}

// Both coordinates have six decimals, and the declination is negative, so the query check covers
// the digits and the sign.
constexpr double kRa = 123.456789;
constexpr double kDec = -12.345678;

class ViewPOSSDlgTest : public ::testing::Test {
 protected:
  // Gives the tests of this fixture a 200 x 150 first image at 2 arcsec per pixel, turned by 5
  // degrees. The host receives it after the load and plate solution checks, so a failed setup
  // leaves the reference null.
  void SetUp() override {
    platform::MarkMainThread();
    WriteBinaryFile(appData_.File("reference.fits"), TurnedFrameBytes(200, 150, kRa, kDec, 2.0, 5, false));
    ASSERT_EQ(reference_.Load(appData_.File("reference.fits")), IMG_LOAD_OK);
    ASSERT_TRUE(reference_.image().HasWCS());
    host_.reference = &reference_.image();
  }
  // Waits until the dialog's download has ended: its end message, the last, has been handled.
  void WaitForDownload(CViewPOSSDlg& dlg) {
    // The loop has to run here, because the end message is handled on it. Merely sleeping would
    // leave the download in progress until the time ran out.
    ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return !dlg.IsDownloadInProgress(); }, 60));
  }

  // Declared first, so the data folder exists before the other members and is removed after them.
  ScopedAppData appData_;
  ImageHarness reference_{200, 150};
  SurveyRecordingView view_;
  SurveyTestHost host_;
};

// Follows one cut-out from request to overlay. The expected numbers come from the two frames:
// scale 2 / 1 = 2, and an angle difference of -5 - 5 = -10 degrees.
TEST_F(ViewPOSSDlgTest, GzipAnswerIsAskedWithEveryFieldAndRegisteredOnTheFirstImage) {
  // The cut-out: 1 arcsec per pixel (half the image's 2), turned by 355 degrees against 5.
  const std::string cutout = TurnedFrameBytes(120, 100, kRa, kDec, 1.0, -5, false);
  HttpsTestServer server([&](const HttpRequest&) { return CutoutReply(GzipBytes(cutout)); });
  ScopedEnv host("NORVEX_SURVEY_HOST", server.Host());
  CViewPOSSDlg dlg(&view_, &host_);
  dlg.OnInitDialog();
  dlg.RequestSurveyImage(100, 75, kRa, kDec);
  WaitForDownload(dlg);

  const std::vector<HttpRequest> requests = server.Requests();
  // An assertion that stops the test, since the next lines index the first request.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].target,
            "/cgi-bin/dss_search?v=poss2ukstu_red&r=123.456789&d=-12.345678&e=J2000&h=15.0&w=15.0&f=fits&c=gz"
            "&fov=NONE&v3=");
  for (const char* line : {"Beginning download...", "Download complete", "Processing image...",
                           "Dimensions=[120x100]", "DATE-OBS=[1993-08-10T04:05:06]", "Image loaded OK"}) {
    EXPECT_TRUE(view_.Logged(line)) << line << "\n" << view_.status;
  }
  // The compressed answer stays; the inflated copy is what was loaded.
  EXPECT_EQ(ReadBinaryFile(appData_.File(kSurveyResponseFile)), cutout);
  // Compresses the cut-out again for the comparison, which relies on GzipBytes giving the same
  // bytes for the same input.
  EXPECT_EQ(ReadBinaryFile(appData_.File(kSurveyResponseGzFile)), GzipBytes(cutout));

  EXPECT_NEAR(dlg.GetValue(SurveyControl::kScale), 2.0, 1e-6);
  EXPECT_EQ(view_.fields[SurveyControl::kScale], "2.00");
  // The slider runs at 100 steps per unit of scale, so 2.00 is position 200 and the tolerance of
  // 1e-6 on the value grows to 1e-4 here.
  EXPECT_NEAR(view_.sliders[SurveyControl::kScale], 200, 1e-4);
  // Rotation 355 - 5 = 350 is shown as -10 (the angles are measured on the sky: within 0.001).
  EXPECT_NEAR(dlg.GetValue(SurveyControl::kRotation), -10, 1e-3);
  EXPECT_EQ(view_.fields[SurveyControl::kRotation], "-10.0");
  // From -10 * 10 + 1800 = 1700. The tolerance grows tenfold with the value, from 0.001 to 0.01.
  EXPECT_NEAR(view_.sliders[SurveyControl::kRotation], 1700, 0.01);
  EXPECT_FALSE(dlg.IsMirrored());
  // Registration writes shifts with two decimals, while opening the window or moving the slider
  // writes one.
  EXPECT_EQ(view_.fields[SurveyControl::kShiftX], "0.00");

  // Both frames are centred on the requested point: FITS pixel (n + 1) / 2.
  dlg.LockSurveyImage();
  // The overlay is read between lock and unlock, as it carries a pointer to the cut-out's pixels
  // rather than a copy of them.
  SURVEY_OVERLAY overlay;
  dlg.GetOverlay(&overlay);
  dlg.UnlockSurveyImage();
  ASSERT_NE(overlay.pixels, nullptr);
  EXPECT_EQ(overlay.width, 120);
  EXPECT_EQ(overlay.height, 100);
  EXPECT_NEAR(overlay.imageX, 100.5, 1e-6);
  EXPECT_NEAR(overlay.imageY, 75.5, 1e-6);
  EXPECT_NEAR(overlay.surveyX, 60.5, 1e-6);
  EXPECT_NEAR(overlay.surveyY, 50.5, 1e-6);
  // The overlay holds radians, while the control and its field hold degrees.
  EXPECT_NEAR(overlay.rotation, -10 * M_PI / 180, 1e-4);
  // The sky of 1000 plus the average 18 of the i % 37 pattern.
  EXPECT_NEAR(overlay.mean, 1018, 15);
  EXPECT_EQ(overlay.mode, kSurveyModeDifference);
  EXPECT_GT(host_.refreshes, 0);

  // Moving the scale slider and double-clicking it brings back the registered scale.
  dlg.OnSlider(SurveyControl::kScale, 350);
  EXPECT_EQ(view_.fields[SurveyControl::kScale], "3.50");
  // The reset goes to the registered scale of 2, not to the 1.00 of a new window.
  dlg.ResetValue(SurveyControl::kScale);
  EXPECT_EQ(view_.fields[SurveyControl::kScale], "2.00");
  EXPECT_NEAR(view_.sliders[SurveyControl::kScale], 200, 1e-4);
}

// The cut-out has the first image's scale and angle and differs in handedness, so the mirror flag
// must come from the sign of the plate solution.
TEST_F(ViewPOSSDlgTest, MirroredCutOutSetsTheMirrorFlag) {
  const std::string cutout = TurnedFrameBytes(80, 80, kRa, kDec, 2.0, 5, true);
  HttpsTestServer server([&](const HttpRequest&) { return CutoutReply(cutout); });
  ScopedEnv host("NORVEX_SURVEY_HOST", server.Host());
  CViewPOSSDlg dlg(&view_, &host_);
  dlg.RequestSurveyImage(100, 75, kRa, kDec);
  WaitForDownload(dlg);
  // A plain FITS answer is taken as it came.
  EXPECT_TRUE(view_.Logged("Image loaded OK")) << view_.status;
  EXPECT_EQ(ReadBinaryFile(appData_.File(kSurveyResponseFile)), cutout);
  EXPECT_TRUE(dlg.IsMirrored());
  EXPECT_NEAR(dlg.GetValue(SurveyControl::kScale), 1.0, 1e-6);
}

// One dialog goes through the answers in turn, so each outcome is judged against the cut-out that
// the request before it left behind.
TEST_F(ViewPOSSDlgTest, FailedAnswersLeaveOrEmptyTheCutOutAsTheyShould) {
  const std::string cutout = TurnedFrameBytes(80, 60, kRa, kDec, 1.0, 5, false);
  // More than the cap once inflated, but small compressed.
  const std::string bomb = GzipBytes(std::string(kMaxSurveyImageBytes + 65536, '\0'));
  // Atomic because the test sets it while the server's handler reads it on another thread.
  std::atomic<int> answer{0};
  HttpsTestServer server([&](const HttpRequest&) {
    switch (answer.load()) {
      case 0: return CutoutReply(GzipBytes(cutout));
      case 1: return TextReply(500, "server error");
      case 2: return CutoutReply(bomb);
      // A valid image of 40 * 30 = 1200 pixels, so the refusal comes from the lack of a plate
      // solution and not from the loading.
      case 4: return CutoutReply(UnsignedInt16FitsBytes(40, 30, std::vector<uint16_t>(1200, 1000)));
      default: return TextReply(200, "<html>no such survey</html>");
    }
  });
  ScopedEnv host("NORVEX_SURVEY_HOST", server.Host());
  CViewPOSSDlg dlg(&view_, &host_);
  // The pointer is used after the unlock merely for comparison with null or an earlier address.
  // Its pixels must not be read there.
  const auto pixels = [&] {
    dlg.LockSurveyImage();
    SURVEY_OVERLAY overlay;
    dlg.GetOverlay(&overlay);
    dlg.UnlockSurveyImage();
    return overlay.pixels;
  };
  // Asks for the cut-out with the server's next answer and waits for the outcome.
  const auto request = [&](int next) {
    // The answer is set before the request goes out, and the log is emptied so that a line from an
    // earlier request cannot satisfy a check.
    answer = next;
    view_.status.clear();
    dlg.RequestSurveyImage(100, 75, kRa, kDec);
    WaitForDownload(dlg);
  };
  request(0);
  const uint16_t* first = pixels();
  ASSERT_NE(first, nullptr);

  // Status 500: the failure is logged and nothing changes.
  request(1);
  EXPECT_TRUE(view_.Logged("Failed to download file.")) << view_.status;
  EXPECT_FALSE(view_.Logged("Processing image..."));
  // The same address, together with the absent "Processing image..." line, shows that the earlier
  // cut-out was not replaced.
  EXPECT_EQ(pixels(), first);
  EXPECT_EQ(ReadBinaryFile(appData_.File(kSurveyResponseFile)), cutout);

  // An answer that inflates past the cap is refused; the cut-out stays.
  request(2);
  // Searches for a fragment, as the message says more than these words and Logged would need all
  // of it.
  EXPECT_NE(view_.status.find("exceed the limit"), std::string::npos) << view_.status;
  EXPECT_FALSE(view_.Logged("Processing image..."));
  EXPECT_EQ(pixels(), first);
  EXPECT_EQ(ReadBinaryFile(appData_.File(kSurveyResponseFile)), cutout);

  // A 200 answer that is not FITS: the cut-out is gone and the viewer gets no pixels.
  request(3);
  EXPECT_TRUE(view_.Logged("Unable to create image from file")) << view_.status;
  EXPECT_FALSE(view_.Logged("Image loaded OK"));
  EXPECT_EQ(pixels(), nullptr);

  // A FITS cut-out without a plate solution has no scale to register by: refused, no overlay.
  request(0);
  // The web page answer had removed the cut-out. Without a fresh one here, finding no pixels after
  // the next request would prove nothing.
  ASSERT_NE(pixels(), nullptr);
  request(4);
  EXPECT_TRUE(view_.Logged("HandleDownloadComplete: the image or the cut-out has no plate solution")) << view_.status;
  EXPECT_FALSE(view_.Logged("Image loaded OK"));
  EXPECT_EQ(pixels(), nullptr);
}

TEST_F(ViewPOSSDlgTest, SecondRequestDuringASlowAnswerIsRefused) {
  RecordingMessageBox alerts;
  const std::string cutout = TurnedFrameBytes(60, 60, kRa, kDec, 1.0, 5, false);
  // Declared before the server, whose handler refers to it, so it is destroyed after the server.
  std::atomic<bool> release{false};
  HttpsTestServer server([&](const HttpRequest&) {
    HttpReply reply = CutoutReply(cutout);
    reply.sendFirst = 100;
    // Holds the answer open until the test sets the flag, which keeps the first download running
    // for as long as the second request needs.
    reply.pause = [&] {
      while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    return reply;
  });
  ScopedEnv host("NORVEX_SURVEY_HOST", server.Host());
  CViewPOSSDlg dlg(&view_, &host_);
  dlg.RequestSurveyImage(100, 75, kRa, kDec);
  // Waits until the server has the first request, so that the second one surely falls within its
  // answer.
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return !server.Requests().empty(); }, 30));
  dlg.RequestSurveyImage(10, 10, kRa + 1, kDec);
  // Released after the refused call. Any earlier, the first download could end before the second
  // request was made.
  release = true;
  WaitForDownload(dlg);
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.caption, "Error");
  EXPECT_EQ(alerts.Alerts()[0].request.text, "Download in progress -- please wait.");
  EXPECT_EQ(alerts.Alerts()[0].request.style, MessageBoxStyle::kCritical);
  // The refused request asked for another position, yet the server saw a single request.
  EXPECT_EQ(server.Requests().size(), 1u);
  EXPECT_TRUE(view_.Logged("Image loaded OK")) << view_.status;
}

// The cut-out downloaded but its end message not yet handled: the download still runs, so a second
// request cannot overwrite the files the first one's registration reads.
TEST_F(ViewPOSSDlgTest, ADownloadRunsUntilItsCutOutIsRegistered) {
  RecordingMessageBox alerts;
  const std::string cutout = TurnedFrameBytes(60, 60, kRa, kDec, 1.0, 5, false);
  HttpsTestServer server([&](const HttpRequest&) { return CutoutReply(cutout); });
  ScopedEnv host("NORVEX_SURVEY_HOST", server.Host());
  CViewPOSSDlg dlg(&view_, &host_);
  {
    // Holds back work posted to the main loop, which makes the short time between the finished
    // transfer and its handling long enough to test.
    HeldMainPosts held(&platform::DefaultPlainLoop());
    dlg.RequestSurveyImage(100, 75, kRa, kDec);
    ASSERT_TRUE(held.RunUntil([&] { return view_.Logged("Download complete"); }, 30)) << view_.status;
    // Now the end message is queued but not handled. The files are complete, yet the dialog must
    // still count the download as running.
    ASSERT_TRUE(held.WaitForPost(30)) << "the end message";
    EXPECT_TRUE(dlg.IsDownloadInProgress());
    dlg.RequestSurveyImage(10, 10, kRa + 1, kDec);
    EXPECT_EQ(alerts.LastAlert(), "Error: Download in progress -- please wait.");
    EXPECT_FALSE(view_.Logged("Image loaded OK")) << view_.status;
    // Lets the held message through. Registration happens here, and the download ends with it.
    ASSERT_TRUE(held.RunUntil([&] { return !dlg.IsDownloadInProgress(); }, 30));
  }
  EXPECT_TRUE(view_.Logged("Image loaded OK")) << view_.status;
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(ViewPOSSDlgTest, WithoutAHostNothingIsAsked) {
  HttpsTestServer server([&](const HttpRequest&) { return TextReply(500, ""); });
  ScopedEnv host("NORVEX_SURVEY_HOST", "");
  CViewPOSSDlg dlg(&view_, &host_);
  dlg.RequestSurveyImage(100, 75, kRa, kDec);
  // Checked without waiting, because the refusal is made within the request call itself.
  EXPECT_FALSE(dlg.IsDownloadInProgress());
  EXPECT_TRUE(view_.Logged(kNoSurveyHostText)) << view_.status;
  // Gives anything posted by mistake time to run before the server's list is checked.
  platform::DefaultPlainLoop().RunFor(0.05);
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(ViewPOSSDlgTest, WithoutAFirstImageTheCutOutIsNotRegistered) {
  host_.reference = nullptr;
  CViewPOSSDlg dlg(&view_, &host_);
  // Passes the message straight to the dialog, so the missing first image is tested without a
  // server or a download.
  dlg.HandleMessage(32793, 0, 1);
  EXPECT_TRUE(view_.Logged("HandleDownloadComplete: Reference image is NULL")) << view_.status;
  EXPECT_EQ(dlg.CurrentEntry().image, nullptr);
}

// Needs no image or download: the controls work from their own limits and defaults.
TEST(ViewPOSSControlsTest, NewWindowValuesAndTheFieldsClamps) {
  SurveyRecordingView view;
  SurveyTestHost host;
  CViewPOSSDlg dlg(&view, &host);
  dlg.OnInitDialog();
  EXPECT_EQ(view.fields[SurveyControl::kShiftX], "0.0");
  EXPECT_EQ(view.fields[SurveyControl::kShiftY], "0.0");
  EXPECT_EQ(view.fields[SurveyControl::kRotation], "0.0");
  EXPECT_EQ(view.fields[SurveyControl::kScale], "1.00");
  EXPECT_EQ(view.fields[SurveyControl::kTransparency], "50.0");
  EXPECT_EQ(view.modeIndex, 1);
  // Positions are the inverse of the slider formulas further down: 0 * 100 + 1000, 0 * 10 + 1800,
  // 1 * 100 and 50 * 10.
  EXPECT_EQ(view.sliders[SurveyControl::kShiftX], 1000);
  EXPECT_EQ(view.sliders[SurveyControl::kRotation], 1800);
  EXPECT_EQ(view.sliders[SurveyControl::kScale], 100);
  EXPECT_EQ(view.sliders[SurveyControl::kTransparency], 500);

  // A value beyond a limit is clamped and its field rewritten: "12" becomes 10, slider 10 * 100 +
  // 1000 = 2000, text "10.00". The lower scale limit differs: "0" counts as 0.01, but the field
  // stays as typed. Text that is no number counts as 0, while "inf" is clamped like any large
  // value.
  struct Case {
    SurveyControl control;
    const char* typed;
    double value;
    double slider;
    const char* written;  // null: the field is left as typed
  } cases[] = {
      {SurveyControl::kScale, "45", 30, 3000, "30.00"},
      {SurveyControl::kScale, "0", 0.01, 1, nullptr},
      {SurveyControl::kScale, "2.5", 2.5, 250, nullptr},
      {SurveyControl::kShiftX, "12", 10, 2000, "10.00"},
      {SurveyControl::kShiftY, "-3.25", -3.25, 675, nullptr},
      {SurveyControl::kShiftY, "-11", -10, 0, "-10.00"},
      {SurveyControl::kRotation, "-200", -180, 0, "-180.0"},
      {SurveyControl::kRotation, "45.5", 45.5, 2255, nullptr},
      {SurveyControl::kTransparency, "150", 100, 1000, "100.0"},
      {SurveyControl::kTransparency, "abc", 0, 0, nullptr},
      {SurveyControl::kShiftX, "nan", 0, 1000, nullptr},
      {SurveyControl::kShiftX, "inf", 10, 2000, "10.00"},
  };
  for (const Case& c : cases) {
    // Taken before the text is handled, so an equal count afterwards proves that the field was not
    // touched.
    const int writes = view.fieldWrites;
    dlg.OnText(c.control, c.typed);
    EXPECT_NEAR(dlg.GetValue(c.control), c.value, 1e-9) << c.typed;
    EXPECT_NEAR(view.sliders[c.control], c.slider, 1e-6) << c.typed;
    if (c.written) {
      EXPECT_EQ(view.fields[c.control], c.written) << c.typed;
    } else {
      EXPECT_EQ(view.fieldWrites, writes) << c.typed;
    }
  }
  // Sliders: (p - 1000) / 100, (p - 1800) / 10, p / 100, p / 10.
  dlg.OnSlider(SurveyControl::kShiftX, 1250);
  EXPECT_EQ(view.fields[SurveyControl::kShiftX], "2.5");
  dlg.OnSlider(SurveyControl::kRotation, 1700);
  EXPECT_EQ(view.fields[SurveyControl::kRotation], "-10.0");
  dlg.OnSlider(SurveyControl::kTransparency, 333);
  EXPECT_EQ(view.fields[SurveyControl::kTransparency], "33.3");
  // Double clicks: the registered values (none registered: 0, 0, 1) and the default 50.
  for (int i = 0; i < kSurveyControlCount; ++i) dlg.ResetValue(static_cast<SurveyControl>(i));
  EXPECT_EQ(view.fields[SurveyControl::kShiftX], "0.0");
  EXPECT_EQ(view.fields[SurveyControl::kScale], "1.00");
  EXPECT_EQ(view.fields[SurveyControl::kTransparency], "50.0");
}

TEST(ViewPOSSAnimationTest, FadeRampsFivePercentPerTickAndBlinkStopsOnDisable) {
  // Created before the dialog, so that it outlives the dialog whose timers it drives.
  ManualTimers clock;
  SurveyRecordingView view;
  SurveyTestHost host;
  CViewPOSSDlg dlg(&view, &host);
  dlg.OnInitDialog();
  dlg.OnModeChanged(12);  // "Fade (300ms)"
  // The mode is the list index plus 100: entry 12 gives 112, and entry 0 gives 100 at the end of
  // the test.
  EXPECT_EQ(dlg.GetMode(), 112);
  // A fade starts from 0, not from the 50 that the window opened with.
  EXPECT_EQ(dlg.GetValue(SurveyControl::kTransparency), 0);
  // Advances a single 5 ms tick at a time so that each step is seen: 20 ticks of 5 percent reach
  // 100 after 100 ms.
  for (int tick = 1; tick <= 20; ++tick) {
    clock.Advance(0.005);
    EXPECT_NEAR(dlg.GetValue(SurveyControl::kTransparency), 5.0 * tick, 1e-9) << tick;
  }
  EXPECT_EQ(view.fields[SurveyControl::kTransparency], "100.0");
  EXPECT_NEAR(view.sliders[SurveyControl::kTransparency], 1000, 1e-6);
  // Past 100 the ramp turns and falls to 0 within the next 100 ms.
  clock.Advance(0.005);
  // The tick that would give 105 stays at 100 and turns the direction. The fall therefore starts
  // one tick later, with 95.
  EXPECT_NEAR(dlg.GetValue(SurveyControl::kTransparency), 100, 1e-9);
  for (int tick = 1; tick <= 20; ++tick) {
    clock.Advance(0.005);
    EXPECT_NEAR(dlg.GetValue(SurveyControl::kTransparency), 100 - 5.0 * tick, 1e-9) << tick;
  }

  // Changes the mode while the fade is still running, so the blink has to take over from it.
  dlg.OnModeChanged(3);  // "Blink (100ms)": toggles between 0 and 100
  clock.Advance(0.1);
  // The test does not fix which end the blink starts from. It asks that the next toggle give the
  // other end, 0 after 100 or 100 after 0.
  const double afterFirst = dlg.GetValue(SurveyControl::kTransparency);
  clock.Advance(0.1);
  EXPECT_EQ(dlg.GetValue(SurveyControl::kTransparency), 100 - afterFirst);
  clock.Advance(0.1);
  const double left = dlg.GetValue(SurveyControl::kTransparency);
  dlg.OnModeChanged(0);  // "Disable"
  EXPECT_FALSE(dlg.IsAnimating());
  // Disabling must cancel the timer and not merely ignore its ticks.
  EXPECT_EQ(clock.PendingCount(), 0u);
  // One second would hold ten blinks. The transparency must stay where the last one left it, as
  // disabling does not restore the default.
  clock.Advance(1.0);
  EXPECT_EQ(dlg.GetValue(SurveyControl::kTransparency), left);
  EXPECT_EQ(dlg.GetMode(), 100);
}

}  // namespace
