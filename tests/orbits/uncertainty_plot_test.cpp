// The uncertainty plot's logic: its settings file against bytes written by hand, the studied
// instant with its sequence point and offsets, the plot of converted records, and the download's
// request and failure against a loopback stand-in of the CGI host.
#include "orbits/uncertainty_plot_dlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/elements_entry.h"
#include "image/img_data.h"
#include "image/wcs_solution.h"
#include "orbits/download_obs_dlg.h"
#include "orbits/existing_observations.h"
#include "orbits/mpcorb.h"
#include "orbits/obj_known_job.h"
#include "orbits/settings_orbital_elements.h"
#include "orbits/settings_uncertainty_plot.h"
#include "platform/main_thread.h"
#include "support/file_bytes.h"
#include "support/https_test_server.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/scoped_env.h"
#include "uncertainty_plot_fakes.h"

namespace {

using orbitstest::UncertaintyTestHost;
using orbitstest::UncertaintyTestView;

// Drives CUncertaintyPlotDlg through a fake host and view, with its files in a scoped folder and
// its requests sent to a local HTTPS server. Settings and request tests stand alone; the fixture
// supplies two images for the others. Plot tests pass records straight to ComputePlot, whereas
// download tests press refresh and then run the main loop until the view shows the outcome. The
// times build on this start value, in seconds since 1970.
constexpr double kPlotStart = 1592190000;  // 2020-06-15 03:00:00 UTC

// Writes a 32-bit value low byte first. The unsigned cast keeps the shifts well defined for
// negatives: -2 becomes FE FF FF FF.
void PutLE32(std::string& bytes, size_t at, int32_t value) {
  for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * k)) & 0xFF);
}

TEST(UncertaintyPlotSettings, FileIsTheBareRecordAndShortFilesKeepDefaults) {
  testsupport::ScopedAppData appData;
  SETTINGS_UNCERTAINTY_PLOT settings;
  LoadUncertaintyPlotSettings(settings);  // no file: the defaults
  EXPECT_EQ(int(settings.showPlot), 1);
  EXPECT_EQ(int(settings.sequencePoint), kUncertaintySequenceBeginning);
  EXPECT_EQ(int(settings.applyOffset), 0);

  settings.showPlot = 0;
  settings.sequencePoint = kUncertaintySequenceEnd;
  settings.applyOffset = 1;
  settings.offsetDays = 1;
  settings.offsetHours = -2;
  settings.offsetMinutes = 3;
  settings.offsetSeconds = 4;
  ASSERT_TRUE(SaveUncertaintyPlotSettings(settings));
  // The record has no version word: show plot is at 0, the sequence point at 4, the apply flag in
  // the single byte at 8, and the offsets from 12 on. The remaining bytes up to 600 must be zero.
  std::string expected(600, '\0');
  PutLE32(expected, 4, 2);
  expected[8] = 1;
  PutLE32(expected, 12, 1);
  PutLE32(expected, 16, -2);
  PutLE32(expected, 20, 3);
  PutLE32(expected, 24, 4);
  EXPECT_EQ(testsupport::ReadBinaryFile(appData.File("settings_uncertainty_plot.dat")), expected);

  // A file of 16 bytes sets show plot, the sequence point, apply offset and the days only.
  std::string shortFile(16, '\0');
  PutLE32(shortFile, 4, 1);
  shortFile[8] = 1;
  PutLE32(shortFile, 12, 7);
  testsupport::WriteBinaryFile(appData.File("settings_uncertainty_plot.dat"), shortFile);
  // The struct still holds -2 hours and 4 seconds from the save above. Both must come back as 0,
  // so loading restores the defaults before it takes over what the short file contains.
  LoadUncertaintyPlotSettings(settings);
  EXPECT_EQ(int(settings.showPlot), 0);
  EXPECT_EQ(int(settings.sequencePoint), kUncertaintySequenceMiddle);
  EXPECT_EQ(int(settings.applyOffset), 1);
  EXPECT_EQ(int(settings.offsetDays), 7);
  EXPECT_EQ(int(settings.offsetHours), 0);
  EXPECT_EQ(int(settings.offsetSeconds), 0);
}

TEST(UncertaintyPlotRequest, NameIsEscapedAsOneQueryValue) {
  EXPECT_EQ(UncertaintyOrbitsRequestPath("ZTF0ABC"), "cgi-bin/showobsorbs.cgi?Obj=ZTF0ABC&orb=y");
  // Unescaped, the ampersand would start a second orb parameter and the hash would cut off the
  // rest as a fragment.
  EXPECT_EQ(UncertaintyOrbitsRequestPath("A1 b&orb=n#x"), "cgi-bin/showobsorbs.cgi?Obj=A1%20b%26orb%3Dn%23x&orb=y");
}

// Gives each test two images, the second starting ten minutes after the first, with exposures of
// 30 and 60 seconds. Each test's dialog is a local, so it is destroyed before the host and view it
// works with.
class UncertaintyPlotTest : public ::testing::Test {
 protected:
  UncertaintyPlotTest() {
    platform::MarkMainThread();
    // The default loop is shared by the whole process, so work still queued by an earlier test is
    // run off before this one starts.
    platform::DefaultPlainLoop().ProcessPending();
    first_.SetTimeStamp(kPlotStart, 30);
    last_.SetTimeStamp(kPlotStart + 600, 60);
  }

  // Both images with a plate solution: 1 arcsecond per pixel, (ra, dec) at FITS pixel (51, 41).
  void Solve(double ra, double dec) {
    WCS_SOLUTION wcs;
    WcsClear(&wcs);
    wcs.kind = WCS_KIND_LINEAR;
    wcs.CRPIX1 = 51;
    wcs.CRPIX2 = 41;
    wcs.CRVAL1 = ra;
    wcs.CRVAL2 = dec;
    // The scale is in degrees per pixel, and the minus sign makes right ascension grow towards
    // smaller x.
    wcs.CD1_1 = -1.0 / 3600.0;
    wcs.CD2_2 = 1.0 / 3600.0;
    // The inverse is derived from the CD terms, so it has to be computed after they are set and
    // before the solution is copied into the images.
    WcsInvertCD(&wcs);
    for (CImgData* image : {&first_, &last_}) {
      image->SetSize(100, 80);
      image->CopyWCS(wcs);
      image->SetWCSValid(true);
    }
  }

  int64_t Instant(CUncertaintyPlotDlg& dlg) {
    int64_t t = 0;
    // A failed call is recorded but does not stop the test; the instant then stays 0, and the
    // caller's comparison fails as well.
    EXPECT_TRUE(dlg.GetReferenceInstant(&t));
    return t;
  }

  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox messageBox_;
  CImgData first_, last_;
  UncertaintyTestHost host_;
  UncertaintyTestView view_;
};

TEST_F(UncertaintyPlotTest, SequencePointsAndOffsetsMoveTheInstant) {
  host_.images = {&first_, &last_};
  CUncertaintyPlotDlg dlg(host_, view_);
  dlg.OnInitDialog();
  // The beginning is the middle of the first exposure, 15 seconds after its start, not the start
  // itself.
  EXPECT_EQ(view_.timestamp, "2020-06-15 03:00:15");
  struct Case {
    int32_t point;
    int64_t expected;
  };
  // Stamps mark the start: the middle pair's mean of (start + 15) and (start + 600 + 30) loses its
  // half second.
  for (const Case& c : {Case{kUncertaintySequenceBeginning, int64_t(kPlotStart) + 15},
                        Case{kUncertaintySequenceMiddle, int64_t(kPlotStart) + 322},
                        Case{kUncertaintySequenceEnd, int64_t(kPlotStart) + 630}}) {
    dlg.SetSequencePoint(c.point);
    EXPECT_EQ(Instant(dlg), c.expected) << c.point;
  }

  dlg.SetSequencePoint(kUncertaintySequenceBeginning);
  dlg.SetOffset(UncertaintyOffsetField::kDays, 1);
  dlg.SetOffset(UncertaintyOffsetField::kHours, -2);
  EXPECT_EQ(Instant(dlg), int64_t(kPlotStart) + 15);  // not applied yet
  dlg.SetApplyOffset(true);
  EXPECT_TRUE(view_.offsetsEnabled);
  // One day less two hours is 22 hours, which carries 03:00:15 over to 01:00:15 on the next day.
  EXPECT_EQ(Instant(dlg), int64_t(kPlotStart) + 15 + 22 * 3600);
  EXPECT_EQ(view_.timestamp, "2020-06-16 01:00:15");
  dlg.SetApplyOffset(false);
  // Switching the offset off returns to the plain instant but, as the next checks show, keeps the
  // stored values.
  EXPECT_EQ(view_.timestamp, "2020-06-15 03:00:15");
  EXPECT_EQ(int(dlg.GetSettings().offsetDays), 1);
  EXPECT_EQ(int(dlg.GetSettings().offsetHours), -2);

  // The buttons: zero stores 0; increment adds 1 to what the field shows, typed or stored.
  dlg.SetApplyOffset(true);
  dlg.ZeroOffset(UncertaintyOffsetField::kHours);
  EXPECT_EQ(int(dlg.GetSettings().offsetHours), 0);
  view_.offsetTexts[static_cast<int>(UncertaintyOffsetField::kMinutes)] = "41";  // typed, not stored
  dlg.StepOffset(UncertaintyOffsetField::kMinutes, 1);
  EXPECT_EQ(int(dlg.GetSettings().offsetMinutes), 42);
  EXPECT_EQ(view_.offsetTexts[static_cast<int>(UncertaintyOffsetField::kMinutes)], "42");
  dlg.StepOffset(UncertaintyOffsetField::kDays, -1);
  EXPECT_EQ(int(dlg.GetSettings().offsetDays), 0);
  // Days and hours are back at 0, so only the 42 minutes are left to shift the instant.
  EXPECT_EQ(Instant(dlg), int64_t(kPlotStart) + 15 + 42 * 60);
}

TEST_F(UncertaintyPlotTest, MiddleOfOneImageIsItsBeginningAndNoImageHasNoInstant) {
  CUncertaintyPlotDlg dlg(host_, view_);
  dlg.OnInitDialog();
  int64_t t = 0;
  EXPECT_FALSE(dlg.GetReferenceInstant(&t));
  EXPECT_EQ(view_.timestamp, "No images loaded");
  // The image arrives after the dialog was opened, so the logic must ask the host again rather
  // than rely on what it saw then.
  host_.images = {&first_};
  dlg.SetSequencePoint(kUncertaintySequenceBeginning);
  const int64_t beginning = Instant(dlg);
  dlg.SetSequencePoint(kUncertaintySequenceMiddle);
  EXPECT_EQ(Instant(dlg), beginning);
  // With one image the first is also the last, so the end is again the middle of that same
  // exposure.
  dlg.SetSequencePoint(kUncertaintySequenceEnd);
  EXPECT_EQ(Instant(dlg), beginning);
}

// Makes a record at a given position whose magnitude and distance are deliberately not zero, so
// the tests can tell that ComputePlot overwrites both.
std::unique_ptr<OBJ_KNOWN> Placed(int key, double ra, double dec) {
  auto record = std::make_unique<OBJ_KNOWN>(MakeZeroObjKnown());
  record->source_key = key;
  record->ra = ra;
  record->dec = dec;
  record->mag = 17;
  record->distance = 0.3;
  return record;
}

TEST_F(UncertaintyPlotTest, OneVariantGivesOneMarkAtTheNominalWithLimitZeroAndOtherKeysAreDropped) {
  Solve(150, 10);
  host_.images = {&first_};
  CUncertaintyPlotDlg dlg(host_, view_);
  std::vector<std::unique_ptr<OBJ_KNOWN>> records;
  // This record comes before the variant and lies off its position; if it were not dropped by key,
  // it could be taken as the nominal.
  records.push_back(Placed(kElementsSourceAsteroid, 150.001, 10.001));
  records.push_back(Placed(kElementsSourceUncertainty, 150, 10));
  records.push_back(Placed(kElementsSourceComet, 150.002, 10));
  dlg.ComputePlot(records);
  ASSERT_EQ(dlg.GetPlottedVariants().size(), 1u);
  const OBJ_KNOWN& mark = *dlg.GetPlottedVariants().front();
  EXPECT_NEAR(mark.x, 50, 1e-6);  // FITS pixel 51 is array pixel 50
  EXPECT_NEAR(mark.y, 40, 1e-6);
  // The only distance is 0, so all quartiles are 0 and the limit is 0 + 3 x (0 - 0) = 0.
  EXPECT_EQ(mark.distance, 0);
  EXPECT_EQ(mark.mag, 0);
  EXPECT_NEAR(dlg.GetNominalX(), 50, 1e-6);
  EXPECT_TRUE(view_.gotoNominal);
  dlg.OnGotoNominal();
  // The nominal position is a floating-point value, but the viewer is centred on whole pixels.
  EXPECT_EQ(host_.centred, (std::vector<int>{50, 40}));
}

TEST_F(UncertaintyPlotTest, DistancesAndLimitFollowTheSampleQuartiles) {
  Solve(150, 0);
  host_.images = {&first_};
  CUncertaintyPlotDlg dlg(host_, view_);
  // Variants due east of the nominal at 0, 1, ..., 8 arcseconds: distances 0..8 pixels (east is
  // towards smaller x). Sorted samples at int(9 x fraction): Q1 = 2, median 4, Q3 = 6.
  std::vector<std::unique_ptr<OBJ_KNOWN>> records;
  // At declination 0 a step in right ascension is not shortened by the cosine factor, so k / 3600
  // degrees is k arcseconds and thus k pixels. The first record, k = 0, is the nominal.
  for (int k = 0; k < 9; ++k) records.push_back(Placed(kElementsSourceUncertainty, 150 + k / 3600.0, 0));
  dlg.ComputePlot(records);
  ASSERT_EQ(dlg.GetPlottedVariants().size(), 9u);
  for (int k = 0; k < 9; ++k) {
    const OBJ_KNOWN& mark = *dlg.GetPlottedVariants()[static_cast<size_t>(k)];
    EXPECT_NEAR(mark.distance, k, 1e-6);
    EXPECT_NEAR(mark.x, 50 - k, 1e-6);
    // The mag field of a mark carries the limit, the median plus three times the quartile range: 4
    // + 3 x 4 = 16, the same for all nine.
    EXPECT_NEAR(mark.mag, 4 + 3 * (6 - 2), 1e-6);
  }
}

TEST_F(UncertaintyPlotTest, ResultsWithoutVariantsPlotNothingAndSaySo) {
  Solve(150, 0);
  host_.images = {&first_};
  CUncertaintyPlotDlg dlg(host_, view_);
  std::vector<std::unique_ptr<OBJ_KNOWN>> records;
  // A first plot with one mark gives the second call something to discard; the old mark must not
  // survive a result without variants.
  records.push_back(Placed(kElementsSourceUncertainty, 150, 0));
  dlg.ComputePlot(records);
  ASSERT_EQ(dlg.GetPlottedVariants().size(), 1u);
  records.clear();
  records.push_back(Placed(kElementsSourceAsteroid, 150, 0));
  dlg.ComputePlot(records);
  EXPECT_TRUE(dlg.GetPlottedVariants().empty());
  EXPECT_EQ(messageBox_.LastAlert(), "Error: The answer held no variant orbits; nothing is plotted.");
}

TEST_F(UncertaintyPlotTest, RefreshRemembersTheNameAndAFailedDownloadEnablesRefreshAgain) {
  testsupport::HttpsTestServer server([](const testsupport::HttpRequest&) { return testsupport::TextReply(404, "no"); });
  // Redirects the CGI host to the local server and must be in place before a refresh builds its
  // request.
  testsupport::ScopedEnv cgi(kMpcCgiHostVariable, server.Host());
  host_.images = {&first_};
  CUncertaintyPlotDlg dlg(host_, view_);
  dlg.OnInitDialog();
  // An empty name is refused before anything is sent, which the empty request list confirms.
  view_.objectText = "";
  dlg.OnRefresh();
  EXPECT_EQ(messageBox_.LastAlert(), "Error: Please specify an object name.");
  EXPECT_TRUE(server.Requests().empty());

  view_.objectText = "A10x&y";
  dlg.OnRefresh();
  // OnRefresh returns while the download is still pending: the button stays disabled until the
  // loop below delivers the result.
  EXPECT_FALSE(view_.refreshEnabled);
  EXPECT_EQ(view_.refreshTitle, "Downloading...");
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return view_.refreshEnabled; }, 60));
  EXPECT_EQ(view_.refreshTitle, "Refresh");
  EXPECT_EQ(messageBox_.LastAlert(), "Error: Unable to download NEOCP orbits.");
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].target, "/cgi-bin/showobsorbs.cgi?Obj=A10x%26y&orb=y");
  EXPECT_FALSE(view_.gotoNominal);

  // The name leads the recent list as a confirmation-page object, and the settings were written.
  DownloadObsEntries recent;
  ASSERT_TRUE(ReadDownloadObsList(appData_.File(kDownloadObsConfFile), recent));
  ASSERT_FALSE(recent.empty());
  EXPECT_STREQ(recent.front()->name, "A10x&y");
  EXPECT_EQ(recent.front()->source, kDownloadSourceNEOCP);
  // The settings file did not exist before; its full 600 bytes show that the refresh saved the
  // settings.
  EXPECT_EQ(testsupport::ReadBinaryFile(appData_.File("settings_uncertainty_plot.dat")).size(), 600u);
}

TEST_F(UncertaintyPlotTest, UnsolvedFrameAndAnAnswerWithoutVariantsEndWithTheirMessage) {
  testsupport::HttpsTestServer server(
      [](const testsupport::HttpRequest&) { return testsupport::TextReply(200, "<html>No orbits</html>\n"); });
  testsupport::ScopedEnv cgi(kMpcCgiHostVariable, server.Host());
  SETTINGS_ORBITAL_ELEMENTS settings;
  // Fills in the defaults first, so that the saved file differs from them in the precise flag
  // alone.
  ResetOrbitalElementsSettings(settings);
  settings.computePrecise = 0;
  ASSERT_TRUE(SaveOrbitalElementsSettings(settings));
  MPCORB store;
  host_.store = &store;
  host_.images = {&first_};
  struct Case {
    bool solved;
    const char* alert;
  };
  // The order matters: Solve changes images that both cases share, so the unsolved case has to run
  // first.
  for (const Case& c : {Case{false, "Error: The first image must be plate solved."},
                        Case{true, "Error: The answer held no variant orbits; nothing is plotted."}}) {
    if (c.solved) Solve(150, 0);
    // The message box is shared by both cases, so the wait looks for a count above this one;
    // otherwise the first case's alert would satisfy the second.
    const size_t before = messageBox_.Count();
    CUncertaintyPlotDlg dlg(host_, view_);
    dlg.OnInitDialog();
    // Set after opening, because OnInitDialog itself puts a name from the recent list into the
    // field.
    view_.objectText = "P10xyz";
    dlg.OnRefresh();
    ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil(
        [&] { return messageBox_.Count() > before && view_.refreshEnabled; }, 60));
    EXPECT_EQ(messageBox_.LastAlert(), c.alert);
    EXPECT_EQ(view_.refreshTitle, "Refresh");
    EXPECT_TRUE(dlg.GetPlottedVariants().empty());
    EXPECT_FALSE(view_.gotoNominal);
  }
}

TEST_F(UncertaintyPlotTest, OpeningListsOnlyConfirmationPageNames) {
  DownloadObsEntries recent;
  // Each remembered name goes to the front, so the list ends as ZTF09x, C0FFEE, P21abc, 433.
  // Dropping the two database names leaves ZTF09x and P21abc, newest first.
  RememberDownloadObsName(recent, "433", kDownloadSourceObsDatabase);
  RememberDownloadObsName(recent, "P21abc", kDownloadSourceNEOCP);
  RememberDownloadObsName(recent, "C0FFEE", kDownloadSourceObsDatabase);
  RememberDownloadObsName(recent, "ZTF09x", kDownloadSourceNEOCP);
  // The list must be on disk before the dialog opens, since OnInitDialog gets the names from this
  // file.
  ASSERT_TRUE(WriteDownloadObsList(appData_.File(kDownloadObsConfFile), recent));
  CUncertaintyPlotDlg dlg(host_, view_);
  dlg.OnInitDialog();
  EXPECT_EQ(view_.names, (std::vector<std::string>{"ZTF09x", "P21abc"}));
  // The most recent name that remains is also offered as the object text.
  EXPECT_EQ(view_.objectText, "ZTF09x");
}

}  // namespace
