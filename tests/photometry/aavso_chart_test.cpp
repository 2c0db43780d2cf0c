// The AAVSO chart comparison stars against an HTTPS stand-in on 127.0.0.1 serving the chart page
// and the chart's photometry XML: the request paths, the chart identifier taken only as letters
// and digits, the band slots, the stars inside and outside the first image, the merge into the
// star catalogue, and the settings file.
#include "photometry/aavso_chart_dlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "astrometry/star_catalog.h"
#include "core/format_text.h"
#include "core/sexagesimal.h"
#include "photometry/aavso_chart_host.h"
#include "photometry/synthetic_sky_field.h"
#include "platform/main_thread.h"
#include "support/file_bytes.h"
#include "support/https_test_server.h"
#include "support/recording_status_sink.h"
#include "support/scoped_app_data.h"

namespace {

using testsupport::HttpRequest;
using testsupport::TextReply;

// Plays the program around the dialog. Tests set the public fields to choose what the dialog is
// given and read the reload count afterwards. The image and catalogue pointers are borrowed, so
// their owner must outlive the dialog's use of them.
class ChartHost : public AAVSOChartHost {
 public:
  std::string host;
  const CImgData* first = nullptr;
  StarCatalog* catalog = nullptr;
  bool viewerOpen = true;
  int reloads = 0;
  std::string GetChartHost() override { return host; }
  const CImgData* GetFirstImage() override { return first; }
  StarCatalog* GetStarCatalog() override { return catalog; }
  bool IsImgViewerOpen() override { return viewerOpen; }
  void GotoRADec(double, double) override {}
  void RefreshViewerStars() override { ++reloads; }
};

// Records what the dialog shows. Fills are counted apart from the rows because an empty chart also
// fills the table, which the rows alone could not reveal.
class ChartView : public AAVSOChartView {
 public:
  std::string chartId;
  std::vector<STD_CHART_STAR> rows;
  int fills = 0;
  void ShowChartId(const std::string& id) override { chartId = id; }
  // Returns whatever ShowChartId last set, as a real text field would.
  std::string ChartIdText() override { return chartId; }
  void ShowLimits(double, double) override {}
  void FillTable(const std::vector<STD_CHART_STAR>& stars) override {
    rows = stars;
    ++fills;
  }
};

// "hh mm ss.sss" and "dd mm ss.ss" of a position.
std::string RaText(double ra) {
  char text[kRADecTextSize];
  FormatRADec(text, true, true, false, false, ra);
  return text;
}
std::string DecText(double dec) {
  char text[kRADecTextSize];
  // Only the second argument differs from RaText: true there for right ascension, false here for
  // declination.
  FormatRADec(text, false, true, false, false, dec);
  return text;
}

// The label is the first three characters of the identifier, so each star built in this file is
// labelled 000.
std::string StarXml(const std::string& auid, double ra, double dec, const std::string& bands) {
  return "<photometry><auid>" + auid + "</auid><ra>" + RaText(ra) + "</ra><dec>" + DecText(dec) +
         "</dec><label>" + auid.substr(0, 3) + "</label><bands>" + bands + "</bands></photometry>";
}
// Magnitudes are written with three decimals, 12.1 as 12.100, and each band gets the same error,
// 0.012, which the star test reads back.
std::string Band(const char* name, double mag) {
  return FormatText("<band>%s</band><mag>%.3f</mag><error>0.012</error>", name, mag);
}

// Member order matters. The page and XML strings come before the server whose handler reads them,
// and the dialog comes last because it takes the host's address. Destruction runs in reverse, so
// the dialog goes first and the strings outlive the server.
class AAVSOChartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    host_.host = server_.Host();
    host_.first = &field_.image();
    host_.catalog = &field_.catalog();
    // There is no window; results reach the tests through the view attached next, the status sink
    // and the catalogue.
    dlg_.SetWnd(nullptr);
    dlg_.Attach(&view_);
  }
  // Serves `page` for the chart and `xml` for its photometry, recording every request.
  testsupport::HttpReply Serve(const HttpRequest& r) {
    // Both bodies are read when a request arrives, so a test can change page_ or xml_ between
    // requests without restarting the server.
    if (r.target.starts_with("/vsp/photometry/")) return TextReply(200, page_);
    if (r.target.starts_with("/vsp/api/chart/")) return TextReply(200, xml_);
    return TextReply(404, "");
  }
  // The centre is fixed at RA 150, Dec 0; only the field varies. A failed ASSERT in here leaves
  // just this helper, and the calling test goes on.
  void Request(double fov) {
    dlg_.RequestChart(150.0, 0.0, fov);
    // A chart takes two downloads, the page and then the XML. Settled() runs pending work and asks
    // again, so a gap between the two is not mistaken for the end.
    ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return !dlg_.IsBusy() && Settled(); }, 60));
  }
  bool Settled() {
    platform::DefaultPlainLoop().ProcessPending();
    return !dlg_.IsBusy();
  }
  // Compares whole lines, so the leading spaces in some expected texts are significant.
  bool Logged(const std::string& text) const {
    for (const auto& line : status_.Lines()) {
      if (line.text == text) return true;
    }
    return false;
  }
  // Sky position of pixel (x, y) of the field, pixel-centre convention.
  void Sky(double x, double y, double* ra, double* dec) { field_.TrueSky(x, y, ra, dec); }

  testsupport::ScopedAppData appData_;
  testsupport::RecordingStatusSink status_;
  std::string page_ = "<html>Report this sequence as <strong>X12345ABC</strong> in the chart</html>";
  std::string xml_;
  testsupport::HttpsTestServer server_{[this](const HttpRequest& r) { return Serve(r); }};
  phototest::SyntheticSkyField field_;
  ChartHost host_;
  ChartView view_;
  CAAVSOChartDlg dlg_{&host_};
};

TEST(AAVSOChartBands, SlotsByExactName) {
  // Names match exactly and by case: Rc shares slot 3 with R, while rc gives -1, as do the
  // unlisted J and the empty name.
  const std::pair<const char*, int> cases[] = {{"U", 0},   {"B", 1},  {"V", 2},  {"R", 3},  {"Rc", 3}, {"I", 4},
                                               {"Ic", 4},  {"SU", 5}, {"SG", 6}, {"SR", 7}, {"SI", 8}, {"SZ", 9},
                                               {"J", -1},  {"rc", -1}, {"", -1}};
  for (const auto& [name, slot] : cases) EXPECT_EQ(ChartBandSlot(name), slot) << name;
  std::string id;
  // The marker text and the tag are found whatever their case.
  EXPECT_TRUE(ExtractChartId("x REPORT THIS SEQUENCE AS <STRONG>X1</strong>", &id));
  EXPECT_EQ(id, "X1");
  // The identifier becomes part of a request path, so one containing a slash, dot or question mark
  // is refused, as is an empty one or a page without the marker.
  for (const char* page : {"Report this sequence as <strong>X1/../admin</strong>",
                           "Report this sequence as <strong>X1?format=json</strong>",
                           "Report this sequence as <strong></strong>", "no chart here"}) {
    EXPECT_FALSE(ExtractChartId(page, &id)) << page;
  }
}

TEST(AAVSOChartSettings, ZeroFieldLimitReadsAs180AndAForeignFileAsDefaults) {
  testsupport::ScopedAppData appData;
  // Four bytes of version and 72 of settings. Whatever is not filled in below stays zero,
  // including the field limit, which must then read as 180.
  std::string bytes(4 + 72, '\0');
  const uint32_t version = 0x20000;
  const double magLimit = 14.5;
  const int32_t band = 4;
  // Version fills bytes 0 to 3, the magnitude limit 4 to 11 and the band 12 to 15. The double
  // starts at offset 4, so memcpy is used rather than a cast pointer.
  std::memcpy(&bytes[0], &version, 4);
  std::memcpy(&bytes[4], &magLimit, 8);
  std::memcpy(&bytes[12], &band, 4);
  testsupport::WriteBinaryFile(appData.File("settings_aavso_chart.dat"), bytes);
  SETTINGS_AAVSO_CHART s;
  ASSERT_TRUE(ReadAAVSOChartSettings(&s));
  EXPECT_EQ(s.magLimit, 14.5);
  EXPECT_EQ(s.band, 4);
  EXPECT_EQ(s.fovLimit, 180.0);
  // Only the version changes. The bytes still hold 14.5 and band 4, so reading 16.0 and 0 proves
  // the defaults replaced both the file's values and those already in s.
  const uint32_t other = 0x20001;
  std::memcpy(&bytes[0], &other, 4);
  testsupport::WriteBinaryFile(appData.File("settings_aavso_chart.dat"), bytes);
  EXPECT_FALSE(ReadAAVSOChartSettings(&s));
  EXPECT_EQ(s.magLimit, 16.0);
  EXPECT_EQ(s.band, 0);
}

TEST_F(AAVSOChartTest, RequestPathsFollowTheFieldLimit) {
  xml_ = "<chart></chart>";
  Request(30);
  EXPECT_EQ(dlg_.Fov(), 30);
  // Above the upper limit: 200 is cut to 180, both in Fov() and in the page request checked below.
  Request(200);
  EXPECT_EQ(dlg_.Fov(), 180);
  std::vector<std::string> pages, tables;
  // Anything that is not a page request lands in tables, so a stray path would upset the count
  // expected there.
  for (const HttpRequest& r : server_.Requests()) {
    (r.target.starts_with("/vsp/photometry/") ? pages : tables).push_back(r.target);
  }
  ASSERT_EQ(pages.size(), 2u);
  // The dialog keeps a field of 30, yet the page is asked for with 120.0. The magnitude limit is
  // the default 16.0, as this test stores no settings.
  EXPECT_EQ(pages[0],
            "/vsp/photometry/?ra=150.000000&dec=0.000000&scale=C&orientation=ccd&type=chart&fov=120.0&maglimit=16.0"
            "&resolution=150&north=up&east=left");
  EXPECT_NE(pages[1].find("&fov=180.0&"), std::string::npos);
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0], "/vsp/api/chart/X12345ABC/?format=xml");
  EXPECT_TRUE(Logged("FOV=[30.00] arcmin"));
  EXPECT_TRUE(Logged("Found chart id=[X12345ABC]"));
  EXPECT_EQ(view_.chartId, "X12345ABC");
}

TEST_F(AAVSOChartTest, AChartIdThatWouldChangeThePathIsNotRequested) {
  for (const char* id : {"X1/../../admin", "X1?a=b"}) {
    page_ = std::string("Report this sequence as <strong>") + id + "</strong>";
    Request(30);
  }
  // Covers the requests of both loop passes: the page is fetched each time, but the chart
  // interface is never reached.
  for (const HttpRequest& r : server_.Requests()) EXPECT_FALSE(r.target.starts_with("/vsp/api/")) << r.target;
  EXPECT_TRUE(Logged("Unable to locate chart ID in response file."));
  EXPECT_EQ(view_.fills, 0);
}

TEST_F(AAVSOChartTest, ChartStarsInsideTheImageReplaceTheCatalogueStarsAtTheirPlaces) {
  // Three chart stars on catalogue stars (two pixels off), one in empty sky, one off the image.
  const auto& stars = field_.stars();
  // Both variables are reused. After the last Sky() call they hold the off-image position, and the
  // second chart at the end of this test depends on that.
  double ra = 0, dec = 0;
  std::string body;
  std::vector<std::pair<double, double>> onStars;
  for (size_t i = 0; i < 3; ++i) {
    // The shift of two pixels shows that a chart star replaces a catalogue star that is near it,
    // not only one at the identical place.
    Sky(stars[i].x + 2, stars[i].y, &ra, &dec);
    onStars.emplace_back(stars[i].x, stars[i].y);
    // V runs 12.0, 12.1, 12.2 over the three stars. Rc comes before R to test which value the
    // shared slot keeps, and J has no slot.
    body += StarXml(FormatText("000-AAA-%03zu", i), ra, dec, Band("V", 12 + 0.1 * i) + Band("B", 12.5) +
                                                               Band("Rc", 11.5) + Band("R", 11.25) + Band("J", 9));
  }
  Sky(5, 5, &ra, &dec);
  body += StarXml("000-BBB-001", ra, dec, Band("V", 13.0));
  Sky(-200, 150, &ra, &dec);
  body += StarXml("000-CCC-001", ra, dec, Band("V", 10.0));
  xml_ = "<chart><chartid>X12345ABC</chartid>" + body + "</chart>";
  // Taken before the request, because the merge changes this same catalogue.
  const size_t before = field_.catalog().GetReducedStars().size();
  Request(30);

  ASSERT_EQ(dlg_.ChartStars().size(), 4u);
  EXPECT_TRUE(Logged("   Number of stars returned = [5]"));
  EXPECT_TRUE(Logged("Number of stars outside FOV = [1]"));
  EXPECT_TRUE(Logged(" Number of stars inside FOV = [4]"));
  const STD_CHART_STAR& first = dlg_.ChartStars()[0];
  EXPECT_STREQ(first.auid, "000-AAA-000");
  EXPECT_DOUBLE_EQ(first.mag[2], 12.0);
  EXPECT_DOUBLE_EQ(first.mag[3], 11.25) << "R after Rc fills the same slot";
  EXPECT_DOUBLE_EQ(first.err[1], 0.012);
  EXPECT_EQ(view_.rows.size(), 4u);

  // The merge: the three catalogue stars under chart stars are gone, the chart stars are the
  // photometric list, with 0x47 when they carry B and V.
  const StarCatalog& catalog = field_.catalog();
  EXPECT_EQ(catalog.GetReducedStars().size(), before - 3 + 4);
  ASSERT_EQ(catalog.GetPhotometricStars().size(), 4u);
  EXPECT_EQ(catalog.GetPhotometricStars()[0]->flags, 0x47);
  // This star has V but no B; its flags differ from 0x47 by the bit 0x04.
  EXPECT_EQ(catalog.GetPhotometricStars()[3]->flags, 0x43);
  EXPECT_STREQ(catalog.GetPhotometricStars()[3]->name, "000-BBB-001");
  // The magnitude is the star's V value, 12 + 0.1 for index 1.
  EXPECT_DOUBLE_EQ(catalog.GetPhotometricStars()[1]->magnitude, 12.1);
  // Band magnitudes are kept in thousandths: B of 12.5 becomes 12500.
  EXPECT_EQ(catalog.GetPhotometricStars()[0]->bandMag[1], 12500);
  for (const CATALOG_STAR& s : catalog.GetReducedStars()) {
    // Chart stars are in the reduced list too and would be compared with themselves, at distance
    // zero.
    if ((s.flags & CATALOG_STAR_CHART) != 0) continue;
    for (const STD_CHART_STAR& c : dlg_.ChartStars()) {
      double cx = 0, cy = 0;
      ASSERT_TRUE(field_.image().SkyToPixel(c.ra, c.dec, &cx, &cy));
      double sx = 0, sy = 0;
      ASSERT_TRUE(field_.image().SkyToPixel(s.ra, s.dec, &sx, &sy));
      // Distances are measured in pixels of the image, so both positions are projected first. No
      // remaining catalogue star may lie within 11 pixels of a chart star.
      EXPECT_GT(std::hypot(cx - sx, cy - sy), 11.0);
    }
  }
  EXPECT_EQ(host_.reloads, 1);

  // A second chart without stars inside: the first chart's stars go, the rest stays.
  xml_ = "<chart>" + StarXml("000-CCC-001", ra, dec, Band("V", 10.0)) + "</chart>";
  Request(30);
  EXPECT_TRUE(dlg_.ChartStars().empty());
  // The three replaced catalogue stars do not come back when the chart stars leave, so the count
  // is 3 below the start rather than equal to it.
  EXPECT_EQ(catalog.GetReducedStars().size(), before - 3);
  EXPECT_TRUE(catalog.GetPhotometricStars().empty());
}

TEST_F(AAVSOChartTest, FailuresAreStatusLinesAndASecondRequestWaits) {
  host_.host = "127.0.0.1:1";
  // The request still has to settle: a failed download must clear the busy state, or the wait in
  // Request() times out.
  Request(30);
  EXPECT_TRUE(Logged("DownloadAAVSOChart: Failed to download file."));
  EXPECT_TRUE(Logged("Note: You might try reducing either the mag limit or the FOV limit and try again."));
  host_.host = server_.Host();
  xml_ = "<chart></chart>";
  dlg_.RequestChart(150, 0, 30);
  // No events run between the two calls, so the first is still in progress and the second is
  // turned away with the status line below.
  dlg_.RequestChart(150, 0, 30);
  EXPECT_TRUE(Logged("Operation in progress -- please wait."));
  // The failed request filled nothing, so one fill belongs to the first of the two calls. An empty
  // chart counts as a fill.
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return Settled() && view_.fills == 1; }, 60));
}

}  // namespace
