// VizieR queries: request bodies, the reply parsers, proper motion against ERFA, the progress
// texts, and whole loads through a stand-in server (stars kept, failures, cancellation).
#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "astrometry/catalog_cells.h"
#include "astrometry/star_catalog.h"
#include "astrometry/vizier_download.h"
#include "astrometry/vizier_mirrors.h"
#include "astrometry/vizier_reply.h"
#include "astrometry/vizier_request.h"
#include "image/img_data.h"
#include "support/catalog_field.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/scoped_env.h"
#include "support/test_certificates.h"
#include "support/vizier_stand_in.h"

namespace {

using testsupport::HttpReply;
using testsupport::HttpRequest;
using testsupport::VizierStandIn;
using testsupport::VizierStandInStar;

constexpr double kVizierTestDeg = 3.14159265358979323846 / 180.0;

// The magnitude range 0 to 31 is wide enough that a row is not dropped for its brightness; a test
// of the magnitude check narrows it afterwards.
LOCAL_CATALOG_QUERY QueryFor(const WCS_SOLUTION& wcs, int width, int height) {
  LOCAL_CATALOG_QUERY q;
  q.wcs = wcs;
  q.width = width;
  q.height = height;
  q.minMag = 0;
  q.maxMag = 31;
  return q;
}

// Indexes run from 0 to 8, and the first values outside on both sides give "Unknown" instead of
// reading past the list. The names are collected before the override is set, because with it each
// index checked gives the same host.
TEST(VizierQuery, MirrorsAreNineWithAnOverride) {
  EXPECT_EQ(GetVizierMirrorCount(), 9);
  EXPECT_EQ(GetVizierMirrorName(-1), "Unknown");
  EXPECT_EQ(GetVizierMirrorName(9), "Unknown");
  std::vector<std::string> names;
  for (int i = 0; i < 9; ++i) names.push_back(GetVizierMirrorName(i));
  std::sort(names.begin(), names.end());
  // std::unique only drops equal neighbours, hence the sort first; an end that has not moved means
  // all nine names differ.
  EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
  testsupport::ScopedEnv env("NORVEX_VIZIER_HOST", "127.0.0.1:4443");
  EXPECT_EQ(GetVizierMirrorName(0), "127.0.0.1:4443");
  EXPECT_EQ(GetVizierMirrorName(8), "127.0.0.1:4443");
}

// Bodies are compared byte for byte, so the column order in -out is fixed here as well: the row
// parsers pick fields by position and would misread a reordered reply.
TEST(VizierQuery, RequestBodiesAreExact) {
  // 1,000 arcseconds from the centre: size 0.5556 degrees, 33.33 arcminutes, truncated to 33.
  EXPECT_EQ(VizierQueryRadius(1000.0 / 3600.0 * 2.0), 33);
  struct Case {
    int kind;
    bool limit;
    double maxMag;
    const char* body;
  };
  // Without the limit the Gaia body carries 23.0 and the given 18.0 is ignored; with it, 18.0 goes
  // in as it is. Kind 2 with the same 18.0 expects 22.3, so the two catalogues do not share one
  // cut-off rule.
  const Case cases[] = {
      {3, false, 18.0,
       "-source=I/345/\nGmag=<23.0\n-out=_r _RAJ2000 _DEJ2000 Gmag pmRA pmDE\n-c.u=arcmin\n-c.r=33\n-c.geom=b\n"
       "-c.eq=J2000\n-out.max=unlimited\n-c=150.250000 -20.500000\n"},
      {3, true, 18.0,
       "-source=I/345/\nGmag=<18.0\n-out=_r _RAJ2000 _DEJ2000 Gmag pmRA pmDE\n-c.u=arcmin\n-c.r=33\n-c.geom=b\n"
       "-c.eq=J2000\n-out.max=unlimited\n-c=150.250000 -20.500000\n"},
      {2, true, 18.0,
       "-source=I/322A/\nf.mag=<22.3\n-out=_r _RAJ2000 _DEJ2000 f.mag Bmag Vmag gmag rmag imag pmRA pmDE\n"
       "-c.u=arcmin\n-c.r=33\n-c.geom=b\n-c.eq=J2000\n-out.max=unlimited\n-c=150.250000 -20.500000\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    std::string body;
    ASSERT_TRUE(BuildVizierRequestBody(c.kind, 33, 150.25, -20.5, c.limit, c.maxMag, &body));
    EXPECT_EQ(body, c.body);
  }
  // Kinds other than 2 and 3 are refused before anything is written, so a caller's string keeps
  // its old content.
  std::string body = "untouched";
  for (const int kind : {0, 1, 4, 5}) EXPECT_FALSE(BuildVizierRequestBody(kind, 33, 0, 0, false, 0, &body));
  EXPECT_EQ(body, "untouched");
}

TEST(VizierQuery, LinesAreSplitOnTabsWithSpacesDropped) {
  std::vector<double> f;
  ASSERT_TRUE(SplitVizierLine(" 1.5\t1 50.25\t-20.5\t12.0\r\n", 6, &f));
  // The space inside "1 50.25" goes too, giving 150.25. Only four fields were sent, and the two
  // absent ones read as 0, so the result has the requested six entries.
  EXPECT_EQ(f, (std::vector<double>{1.5, 150.25, -20.5, 12.0, 0, 0}));
  // Header, unit and dash lines convert to zeros.
  ASSERT_TRUE(SplitVizierLine("_r\t_RAJ2000\t_DEJ2000\tGmag\tpmRA\tpmDE", 6, &f));
  EXPECT_EQ(f[0], 0.0);
  // N tabs or more: the line is ignored.
  EXPECT_FALSE(SplitVizierLine("1\t2\t3\t4\t5\t6\t7", 6, &f));
  // Six fields have five tabs, the most that a six-field line may hold.
  EXPECT_TRUE(SplitVizierLine("1\t2\t3\t4\t5\t6", 6, &f));
  // An overlong field keeps its first 255 characters.
  ASSERT_TRUE(SplitVizierLine("1" + std::string(300, '0') + "\t2", 6, &f));
  // The 255 characters kept are the 1 and 254 zeros, hence 1e254; the rest of the field is skipped
  // and does not spill into the next one, which still reads 2.
  EXPECT_DOUBLE_EQ(f[0], 1e254);
  EXPECT_EQ(f[1], 2.0);
}

// Each rejected row differs from an accepted one in a single respect, so a failure points at one
// check. The motion columns are 0, which leaves the positions as written.
TEST(VizierQuery, RowsAreCheckedForDistanceFieldsMagnitudeAndImage) {
  const WCS_SOLUTION wcs = testsupport::CatalogTanPlate(400, 300, 150, 20, 2);
  LOCAL_CATALOG_QUERY q = QueryFor(wcs, 400, 300);
  q.minMag = 10;
  q.maxMag = 16;
  std::vector<LOCAL_CATALOG_STAR> got;
  const LocalStarSink sink = [&](const LOCAL_CATALOG_STAR& s) { got.push_back(s); };
  struct Case {
    const char* line;
    bool ucac4;
    bool kept;
  };
  // The off-image row lies 0.5 degrees of RA away, about 1,690 arcseconds at Dec 20. At 2
  // arcseconds a pixel that is some 845 pixels from the centre, while the image reaches 200 to
  // each side.
  const Case cases[] = {
      {"1.0\t150.0\t20.0\t12.0\t0\t0", false, true},
      {"0.0005\t150.0\t20.0\t12.0\t0\t0", false, false},    // distance below 0.001'
      {"2000.5\t150.0\t20.0\t12.0\t0\t0", false, false},    // above 2000'
      {"1.0\t150.0\t20.0\t16.5\t0\t0", false, false},       // fainter than the range
      {"1.0\t150.0\t20.0\t9.5\t0\t0", false, false},        // brighter
      {"1.0\t150.5\t20.0\t12.0\t0\t0", false, false},       // off the image
      {"1.0\t150.0\t20.0\t12.0\t0\t0\t0", false, false},    // 6 tabs
      {"1.0\t-210.0\t20.0\t12.0\t0\t0", false, true},       // RA wraps to 150
      {"1.0\t150.0\t20.0\t12.0\t13\t12.5\t12.1\t11.9\t11.5\t0\t0", true, true},
      {"1.0\t150.0\t20.0\t12.0\t13\t12.5\t12.1\t11.9\t11.5\t0\t0\t0", true, false},  // 12 fields
      {"0.0005\t150.0\t20.0\t12.0\t13\t12.5\t12.1\t11.9\t11.5\t0\t0", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The sink appends to the same vector for each case, so it is emptied first; the count then
    // shows that a refused row did not reach the sink either.
    got.clear();
    const bool kept = c.ucac4 ? ParseVizierUcac4Line(c.line, q, sink) : ParseVizierGaiaLine(c.line, q, 20, sink);
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(got.size(), c.kept ? 1u : 0u);
  }
  got.clear();
  // An RA above the circle wraps as well: 510 - 360 = 150.
  ASSERT_TRUE(ParseVizierUcac4Line("1.0\t510.0\t20.0\t12.0\t13\t12.5\t12.1\t11.9\t11.5\t0\t0", q, sink));
  EXPECT_DOUBLE_EQ(got[0].ra, 150.0);
  EXPECT_EQ(got[0].kind, kCatalogKindUCAC4);
  EXPECT_EQ(got[0].fallback, 12.0);
  // The row's B, V, g, r and i values go to slots 0, 1, 4, 5 and 6, and the slots without a column
  // stay 0. The f.mag value, 12.0, is held apart as the fallback.
  const double ucacBands[11] = {13, 12.5, 0, 0, 12.1, 11.9, 11.5, 0, 0, 0, 0};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(got[0].bands[i], ucacBands[i]) << i;
  got.clear();
  ASSERT_TRUE(ParseVizierGaiaLine("1.0\t150.0\t20.0\t12.5\t0\t0", q, 20, sink));
  EXPECT_EQ(got[0].kind, kCatalogKindGaiaDR2);
  // Gaia has a single magnitude column, which fills both slot 8 and the fallback.
  EXPECT_EQ(got[0].bands[8], 12.5);
  EXPECT_EQ(got[0].fallback, 12.5);
}

// The service's pmRA is along the great circle (mu_alpha * cos Dec); the position after the
// motion must agree with ERFA's rigorous space motion.
TEST(VizierQuery, ProperMotionAgreesWithErfaAtDec70) {
  struct Case {
    double ra, dec, pmRa, pmDec, years;
  };
  // The second case crosses RA 0: 150 mas a year over 18 years is 2.7 arcseconds, or 0.0022
  // degrees of RA at Dec 70, so 359.9999 must come out near 0.0021. The third does the same sum in
  // the southern sky.
  const Case cases[] = {{150.0, 70.0, 300.0, -200.0, 20.5}, {359.9999, 70.0, 150.0, 80.0, 18.0},
                        {10.0, -70.0, -250.0, 120.0, 21.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ra);
    double ra = 0, dec = 0;
    ApplyVizierProperMotion(c.ra, c.dec, c.pmRa, c.pmDec, c.years, &ra, &dec);
    const double mas = kVizierTestDeg / 3600000.0;
    // ERFA expects the rate of the RA coordinate itself, so the great-circle rate is divided by
    // cos Dec: 300 mas a year at Dec 70 becomes about 877.
    const double pmr = c.pmRa * mas / std::cos(c.dec * kVizierTestDeg);  // dRA/dt, radians a year
    double ra2 = 0, dec2 = 0, pmr2 = 0, pmd2 = 0, px2 = 0, rv2 = 0;
    // A parallax of 10 mas: ERFA slows a motion whose implied speed would exceed light's.
    eraStarpm(c.ra * kVizierTestDeg, c.dec * kVizierTestDeg, pmr, c.pmDec * mas, 0.01, 0.0, 2451545.0, 0.0, 2451545.0, c.years * 365.25,
              &ra2, &dec2, &pmr2, &pmd2, &px2, &rv2);
    double dra = ra * kVizierTestDeg - ra2;
    // Near RA 0 the two results may differ by a full turn; the remainder brings the difference
    // into -pi to pi.
    dra = std::remainder(dra, 2 * 3.14159265358979323846);
    // Multiplying by cos Dec turns the RA difference back into an angle on the sky. One mas is a
    // tight bound: in the first case the star moves 6,150 mas along RA, and leaving out the
    // division by cos Dec would miss by about 4,000.
    EXPECT_LT(std::fabs(dra * std::cos(c.dec * kVizierTestDeg)) / mas, 1.0);
    EXPECT_LT(std::fabs(dec * kVizierTestDeg - dec2) / mas, 1.0);
    EXPECT_GE(ra, 0.0);
    EXPECT_LT(ra, 360.0);
  }
}

// Kilobytes are whole and rounded down, so 1536 bytes still read 1 KB, and there is no step to
// megabytes.
TEST(VizierQuery, ProgressTextsCountBytesThenKilobytes) {
  const std::pair<uint64_t, const char*> cases[] = {{1000, "1000 bytes received..."},
                                                    {1023, "1023 bytes received..."},
                                                    {1024, "1 KB received..."},
                                                    {1536, "1 KB received..."},
                                                    {10 * 1024 * 1024 + 5, "10240 KB received..."}};
  for (const auto& [bytes, text] : cases) EXPECT_EQ(VizierDownload::ProgressText(bytes), text);
}

// A field of 800 x 600 pixels at 2"/px around (150, +20): corners 1,000" from the centre.
class VizierLoadTest : public ::testing::Test {
 protected:
  static constexpr double kRa = 150.0, kDec = 20.0;
  VizierLoadTest() {
    testsupport::MakeCatalogImage(&image_, 800, 600, kRa, kDec, 2.0);
    // A grid of stars over the image and a margin around it: the box the service answers for
    // is larger than the image.
    for (int i = -6; i <= 6; ++i) {
      for (int j = -6; j <= 6; ++j) {
        VizierStandInStar s;
        const auto sky = WcsPixelToSky(*image_.GetWCS(), 400 + i * 80 + 3, 300 + j * 60 + 2);
        s.ra = sky[0];
        s.dec = sky[1];
        // Magnitudes run from 10 to 11.32, and grid neighbours differ by at least 0.01, so a
        // swapped pair shows up against a tolerance of 1e-4.
        s.mag = 10 + 0.1 * (i + 6) + 0.01 * (j + 6);
        stars_.push_back(s);
      }
    }
  }

  // Settings are stored anew for each call, with the second argument choosing the online source,
  // so one test can load more than once.
  bool Load(int kind = kCatalogKindGaiaDR2) {
    catalog_.SetSettings(testsupport::CatalogTestSettings(kind, true));
    return catalog_.LoadCatalogForImages({&image_});
  }

  // Keeps the order of the grid, which lets a test compare the loaded stars index by index.
  std::vector<VizierStandInStar> StarsOnImage() const {
    std::vector<VizierStandInStar> on;
    for (const VizierStandInStar& s : stars_) {
      if (IsSkyPositionOnImage(*image_.GetWCS(), 800, 600, s.ra, s.dec)) on.push_back(s);
    }
    return on;
  }

  // Members are destroyed in reverse order, so the catalogue goes first, while the image and the
  // application-data folder it worked with still exist.
  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  CImgData image_;
  std::vector<VizierStandInStar> stars_;
  StarCatalog catalog_{nullptr};
};

TEST_F(VizierLoadTest, LoadKeepsExactlyTheStandInsStarsOnTheImage) {
  VizierStandIn server([&](const HttpRequest&) { return testsupport::TextReply(200, testsupport::VizierTsvReply(stars_, kRa, kDec)); });
  std::vector<std::string> texts;
  std::vector<bool> shows;
  catalog_.SetVizierHooks([&](bool show) { shows.push_back(show); },
                          [&](const std::string& text) { texts.push_back(text); });
  ASSERT_TRUE(Load());
  // A query that succeeds asks one server once.
  ASSERT_EQ(server.Requests().size(), 1u);
  const HttpRequest request = server.Requests()[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.target, "/viz-bin/asu-tsv");
  EXPECT_EQ(request.headers.at("content-type"), "application/x-www-form-urlencoded");
  double centerRa = 0, centerDec = 0;
  // The expected centre is taken from the image, not from the fixture's constants, and printed
  // with the six decimals of the request. The radius of 33 comes from the corner distance: 400 and
  // 300 pixels make 500, or 1,000 arcseconds.
  image_.GetCenterRaDec(&centerRa, &centerDec);
  char centre[64];
  std::snprintf(centre, sizeof centre, "-c=%f %f\n", centerRa, centerDec);
  EXPECT_EQ(request.body,
            "-source=I/345/\nGmag=<23.0\n-out=_r _RAJ2000 _DEJ2000 Gmag pmRA pmDE\n-c.u=arcmin\n-c.r=33\n"
            "-c.geom=b\n-c.eq=J2000\n-out.max=unlimited\n" + std::string(centre));
  // The hook is called once, to show the progress; a successful load does not call it to hide.
  EXPECT_EQ(shows, std::vector<bool>{true});
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts.front(), "Connecting to '" + server.Host() + "'...");
  EXPECT_NE(texts[1].find("KB received..."), std::string::npos);
  EXPECT_EQ(texts.back(), "Download OK");

  const std::vector<VizierStandInStar> expected = StarsOnImage();
  // These two bounds keep the comparison meaningful: enough stars must be kept, and some of those
  // sent must be dropped.
  ASSERT_GT(expected.size(), 50u);
  ASSERT_LT(expected.size(), stars_.size());
  const CatalogStarList& got = catalog_.GetReducedStars();
  ASSERT_EQ(got.size(), expected.size());
  for (size_t k = 0; k < got.size(); ++k) {
    EXPECT_NEAR(got[k].ra, expected[k].ra, 1e-6);
    EXPECT_NEAR(got[k].dec, expected[k].dec, 1e-6);
    EXPECT_NEAR(got[k].magnitude, expected[k].mag, 1e-4);
    EXPECT_EQ(got[k].kind, kCatalogKindGaiaDR2);
  }
  // The reply stays on disk in the application-data folder.
  std::ifstream saved(appData_.File("vizier_results.txt"));
  std::string first;
  std::getline(saved, first);
  EXPECT_EQ(first, "#");
  // Reducing again for the same image starts from the loaded stars and must not lose or double
  // them.
  EXPECT_TRUE(catalog_.ReduceStarsForImage(&image_));
  EXPECT_EQ(catalog_.GetReducedStars().size(), expected.size());
}

TEST_F(VizierLoadTest, Ucac4RowsLoadWithTheirBands) {
  VizierStandIn server(
      [&](const HttpRequest&) { return testsupport::TextReply(200, testsupport::VizierTsvReply(stars_, kRa, kDec, true)); });
  ASSERT_TRUE(Load(kCatalogKindUCAC4));
  EXPECT_NE(server.Requests()[0].body.find("-source=I/322A/\n"), std::string::npos);
  ASSERT_EQ(catalog_.GetReducedStars().size(), StarsOnImage().size());
  const CATALOG_STAR& star = catalog_.GetReducedStars().front();
  EXPECT_EQ(star.kind, kCatalogKindUCAC4);
  // The index is one higher here than in the parser's bands, where B is 0 and V is 1. The check
  // against 0 below keeps two empty slots from passing as equal.
  EXPECT_EQ(star.bandMag[1], star.bandMag[2]);  // B and V from the row
  EXPECT_NE(star.bandMag[1], 0);
}

// A failed transfer ends the load with false and keeps the previous reply file.
TEST_F(VizierLoadTest, FailedTransfersEndTheLoadWithFalse) {
  {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a load can touch it.
    std::ofstream(appData_.File("vizier_results.txt")) << "previous reply\n";
  }
  {
    VizierStandIn server([](const HttpRequest&) { return testsupport::TextReply(500, "<html>error</html>"); });
    EXPECT_FALSE(Load());
    EXPECT_NE(catalog_.GetLastError().find("HTTP 500"), std::string::npos) << catalog_.GetLastError();
  }
  {
    // Nothing listens: the connection is refused.
    testsupport::ScopedEnv host("NORVEX_VIZIER_HOST", "127.0.0.1:" + std::to_string(testsupport::UnusedLoopbackPort()));
    testsupport::ScopedEnv trust("NORVEX_CA_FILE", testsupport::TestCertificates::Shared().CaFile());
    EXPECT_FALSE(Load());
    EXPECT_NE(catalog_.GetLastError().find("Failed to download file"), std::string::npos);
  }
  // Read after both failures, so neither the HTTP error page nor the refused connection may have
  // replaced the file.
  std::ifstream saved(appData_.File("vizier_results.txt"));
  std::string first;
  std::getline(saved, first);
  EXPECT_EQ(first, "previous reply");
  EXPECT_FALSE(catalog_.HasStars());
}

// A stand-in that sends part of its reply and then stalls: the byte count shows, and a cancel
// from another thread ends the load at once with false.
TEST_F(VizierLoadTest, CancelStopsAStalledTransfer) {
  // Declared before the server because the pause refers to it; the server is then destroyed first.
  std::atomic<bool> release{false};
  // The padding makes the reply longer than the 2,048 bytes sent first, whatever the rows add up
  // to, so there is a remainder to stall on.
  const std::string reply = testsupport::VizierTsvReply(stars_, kRa, kDec) + std::string(4000, '#');
  VizierStandIn server([&](const HttpRequest&) {
    HttpReply r = testsupport::TextReply(200, reply);
    // Exactly 2 x 1024 bytes, which the progress hook sees as "2 KB received...".
    r.sendFirst = 2048;
    r.pause = [&] {
      // Gives up after about ten seconds, so a cancel that fails cannot hang the test.
      for (int i = 0; i < 1000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    return r;
  });
  std::atomic<bool> sawBytes{false};
  catalog_.SetVizierHooks([](bool) {}, [&](const std::string& text) {
    if (text == "2 KB received...") sawBytes = true;
  });
  std::thread canceller([&] {
    // Waits for the byte count so that the cancel hits a transfer under way, but for about five
    // seconds at most.
    for (int i = 0; i < 500 && !sawBytes; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    catalog_.CancelVizierQuery();
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(Load());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  canceller.join();
  // Set only after the load has returned; set earlier, the stall could end by itself and the load
  // might finish without the cancel.
  release = true;
  EXPECT_TRUE(sawBytes.load());
  // Lies between the canceller's five seconds and the stall's ten: a load that sat out the stall
  // would exceed it.
  EXPECT_LT(seconds, 8.0);
  EXPECT_EQ(catalog_.GetLastError(), "Load catalog aborted");
}

// The server would answer if asked. The empty request list shows that the kind is refused before
// any connection is made.
TEST_F(VizierLoadTest, OtherKindsAreRefusedOnline) {
  VizierStandIn server([](const HttpRequest&) { return testsupport::TextReply(200, ""); });
  EXPECT_FALSE(Load(kCatalogKindEDR3));
  EXPECT_EQ(catalog_.GetLastError(), "Invalid catalog selected for online access");
  EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
