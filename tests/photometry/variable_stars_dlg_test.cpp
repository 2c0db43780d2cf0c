// The variable-star load against a VizieR stand-in on 127.0.0.1 (HTTPS with the test authority):
// the query body, an ASU-TSV answer of stars placed on a plate-solved frame whose pixels come back
// as astropy.wcs gives them, the offline Gaia file first, failed transfers, a window closed during
// or after a transfer, and the settings window's logic.
#include "photometry/variable_stars_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/file_utils.h"
#include "core/format_text.h"
#include "photometry/settings_variable_stars_dlg.h"
#include "photometry/variable_stars_host.h"
#include "platform/main_thread.h"
#include "support/image_harness.h"
#include "support/python_reference.h"
#include "support/recording_message_box.h"
#include "support/recording_status_sink.h"
#include "support/scoped_app_data.h"
#include "support/scoped_env.h"
#include "support/solved_frame.h"
#include "support/test_paths.h"
#include "support/vizier_stand_in.h"

namespace {

using testsupport::HttpReply;
using testsupport::HttpRequest;

// Drives the variable-star window through a fake host and a fake view, with a local server
// answering in place of VizieR. Opening the window starts a load from the sources in the saved
// settings, so a test writes the settings and sets up the server first. The load works beside the
// main thread and its result arrives through the main loop, so nothing reaches the view until a
// test runs that loop. The star index is shared and can outlive the window, which lets tests watch
// a load end after closing. The last two tests cover the row texts and sorting, and the settings
// window, without any transfer.
class FakeVariableStarsHost : public VariableStarsHost {
 public:
  const CImgData* GetFirstImage() override { return image; }
  void RefreshImgViewer() override { ++refreshes; }
  void CenterViewerOn(double x, double y) override { centred.push_back({x, y}); }
  void ShowStarInfoAtPixel(double x, double y) override { infos.push_back({x, y}); }
  void ShowWndSettingsVariableStars(bool show) override { settingsShown.push_back(show); }

  // Borrowed from the fixture's harness. Null stands for no loaded image, which makes a load fail.
  const CImgData* image = nullptr;
  int refreshes = 0;
  std::vector<std::array<double, 2>> centred, infos;
  std::vector<bool> settingsShown;
};

// Records what the window shows and plays the user's part. ShowRows stores the rows before it
// raises the counter, and that counter is how a test knows that a load has delivered its result,
// an empty one included.
class FakeVariableStarsView : public VariableStarsView {
 public:
  void UpdateMenuItems(const SETTINGS_VARIABLE_STARS& settings) override { menu = settings; }
  void SetWindowTitle(const std::string& title) override { titles.push_back(title); }
  void ShowRows(std::vector<MyVariableStar> r) override {
    rows = std::move(r);
    ++shows;
  }
  const std::vector<MyVariableStar>& Rows() const override { return rows; }
  void SelectRow(int row) override { selected = row; }
  std::optional<std::string> ChooseSaveFile(const std::string&, const std::string&) override { return savePath; }

  SETTINGS_VARIABLE_STARS menu{};
  std::vector<std::string> titles;
  std::vector<MyVariableStar> rows;
  // Counts over the whole test, not per window, because the view outlives each window. A test that
  // opens several notes the value first and waits for one more.
  int shows = 0;
  int selected = -1;
  // Without a value the view answers that no file was chosen.
  std::optional<std::string> savePath;
};

// One star of a made-up answer. The sky position is an output: Answer works it out from x and y,
// so ra and dec are zero until it has run, and AstropyPixels must come after it.
struct PlacedStar {
  double x, y;  // where the star is placed on the frame
  std::string line;  // its answer line, "%RA" and "%DEC" standing for its position
  double ra = 0, dec = 0;
};

class VariableStarsDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_.width = 200;
    frame_.height = 150;
    frame_.scale = 20;
    // The middle of the frame when pixels count from 1: (1 + 200) / 2 = 100.5 and (1 + 150) / 2 =
    // 75.5.
    frame_.crpix1 = 100.5;
    frame_.crpix2 = 75.5;
    testsupport::WriteSolvedFrame(dir_ / "frame.fits", frame_);
    ASSERT_EQ(harness_.Load((dir_ / "frame.fits").string()), IMG_LOAD_OK);
    ASSERT_TRUE(harness_.image().HasWCS());
    host_.image = &harness_.image();
  }
  void TearDown() override {
    // The window goes first, so that messages still queued are handled without it, while the host,
    // the view and the temporary folders still exist.
    dlg_.reset();
    platform::DefaultPlainLoop().ProcessPending();
  }

  // The sources of the next load.
  static void UseSources(bool online, bool gaia, const std::string& gaiaPath = "") {
    SETTINGS_VARIABLE_STARS2 s;
    s.online = online;
    s.offlineGaia = gaia;
    std::snprintf(s.gaiaPath, sizeof s.gaiaPath, "%s", gaiaPath.c_str());
    // A failed ASSERT leaves only this helper. The test is marked as failed, but its caller
    // carries on.
    ASSERT_TRUE(WriteSettingsVariableStars2(s));
  }
  void Open() {
    dlg_ = std::make_unique<CVariableStarsDlg>(&host_);
    dlg_->OnWindowLoaded(&view_);
  }
  // Runs the main loop until the load has ended and its message was handled.
  bool WaitForLoad(int shows) {
    // Both conditions are needed: the counter shows that the rows arrived, the flag that the next
    // load would be admitted. The wait gives up after 60 seconds. The pending messages are run
    // afterwards so that a test can count the alerts.
    const bool ended = platform::DefaultPlainLoop().RunUntil(
        [&] { return view_.shows >= shows && !dlg_->IsBusy(); }, 60);
    platform::DefaultPlainLoop().ProcessPending();
    return ended;
  }
  // The ASU-TSV answer: comment, header, unit and dash lines, then the stars' lines.
  std::string Answer(std::vector<PlacedStar>& stars) {
    std::string text =
        "#\n# VizieR Astronomical Server vizier.cds.unistra.fr\n#RESOURCE=yCat_2027\n#Name: B/vsx\n"
        "_r\t_RAJ2000\t_DEJ2000\tmax\tmin\tPeriod\tType\tName\n"
        "arcmin\tdeg\tdeg\tmag\tmag\td\t\t\n"
        "------\t----------\t----------\t------\t------\t-------------\t------------------------------\t-----\n";
    // Taken by reference, because the sky positions are written back into the caller's stars for
    // later comparison.
    for (PlacedStar& s : stars) {
      // The frame's sky is given about its reference pixel.
      testsupport::SolvedFrameSkyOf(frame_, s.x - frame_.crpix1, s.y - frame_.crpix2, &s.ra, &s.dec);
      std::string line = s.line;
      // Every line must contain both marks. If one were missing, find would return npos and
      // replace would throw.
      line.replace(line.find("%RA"), 3, FormatText("%.6f", s.ra));
      // Six decimals round a position by at most 0.0018 arcseconds, under 0.0001 pixel at 20
      // arcseconds a pixel, so the rounding is lost in the tests' tolerance of 0.01 pixel.
      line.replace(line.find("%DEC"), 4, FormatText("%+.6f", s.dec));
      text += line + "\n";
    }
    return text;
  }
  // astropy.wcs's pixels of the positions on the frame's header, then its centre.
  std::vector<double> AstropyPixels(const std::vector<PlacedStar>& stars) {
    std::vector<std::string> args = {(dir_ / "frame.fits").string()};
    for (const PlacedStar& s : stars) {
      args.push_back(FormatText("%.9f", s.ra));
      args.push_back(FormatText("%.9f", s.dec));
    }
    const platform::ChildResult py =
        testsupport::RunPythonScript(testsupport::FixtureDir() / "variable_stars/frame_pixels.py", args);
    EXPECT_EQ(py.exitStatus, 0) << py.err;
    // Two numbers for each star in the order given, then two for the centre. Two stars thus give
    // six numbers, with the centre's RA at index 4 and its Dec at 5.
    return testsupport::NumbersOf(py.out);
  }

  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  testsupport::TempDir dir_;
  testsupport::SolvedFrame frame_;
  testsupport::ImageHarness harness_{200, 150};
  FakeVariableStarsHost host_;
  FakeVariableStarsView view_;
  // Declared last and so destroyed first, because the window holds pointers to the host and the
  // view above.
  std::unique_ptr<CVariableStarsDlg> dlg_;
};

TEST_F(VariableStarsDlgTest, VsxAnswerGivesTheStarsOnTheImageAtAstropyPixels) {
  std::vector<PlacedStar> stars = {
      {30.25, 40.5, "5.000\t%RA\t%DEC\t11.200\t11.900\t0.5000000\t EA/SD \tV0001 Tst, b"},
      {150.7, 20.1, "6.000\t%RA\t%DEC\t12.000\t0.400\t       \tRRAB\tNSV 123"},  // min an amplitude, no period
      {120.0, 100.0, "7.000\t%RA\t%DEC\t\t12.000\t0.3\tM\tNSV 9"},           // a run of tabs
      {60.0, 60.0, "8.000\t%RA\t%DEC\t13.000\t14.000\t1.0\tM\tX"},           // one-character name
      {80.0, 80.0, "0.0005\t%RA\t%DEC\t13.000\t14.000\t1.0\tM\tNear One"},    // distance below 0.001
      {90.0, 90.0, "2500.0\t%RA\t%DEC\t13.000\t14.000\t1.0\tM\tFar One"},     // distance above 2000
      {-30.0, 50.0, "9.000\t%RA\t%DEC\t13.000\t14.000\t1.0\tM\tOff Image"},  // left of the image
  };
  // Built before the server, whose handler refers to this string, and before any comparison, since
  // this call fills in the stars' sky positions.
  const std::string answer = Answer(stars);
  testsupport::VizierStandIn vizier([&](const HttpRequest&) { return testsupport::TextReply(200, answer); });
  UseSources(true, false);
  testsupport::RecordingStatusSink status;
  Open();
  // The viewer reads the list during the load, as it does while drawing.
  std::atomic<bool> stop{false};
  // The thread owns a share of the index, so the list stays alive for it whatever happens to the
  // window. A name of fewer than two characters would mean that the one-letter star, which has to
  // be dropped, had been visible for a moment.
  std::thread reader([&, index = dlg_->SharedIndex()] {
    while (!stop) {
      index->Read([](const std::vector<VARIABLE_STAR>& list) {
        for (const VARIABLE_STAR& s : list) EXPECT_GE(std::strlen(s.name), 2u);
      });
      index->FindStarNear(30, 40);
    }
  });
  ASSERT_TRUE(WaitForLoad(1));
  stop = true;
  reader.join();
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();

  const std::vector<HttpRequest> requests = vizier.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].target, "/viz-bin/asu-tsv");
  EXPECT_EQ(requests[0].headers.at("content-type"), "application/x-www-form-urlencoded");
  const std::vector<double> pixels = AstropyPixels({stars[0], stars[1]});
  ASSERT_EQ(pixels.size(), 6u);
  // The field is 200 x 150 pixels of 20": 2500" from the centre to a corner, twice that as radius.
  const std::string& body = requests[0].body;
  // The corner is 100 columns and 75 rows from the centre, which is 125 pixels or 2500 arcseconds.
  // Doubled and divided by 60 that is 83.3 arcminutes, sent as the whole number 83.
  const std::string fixed =
      "-source=B/vsx/vsx/\n-out=_r _RAJ2000 _DEJ2000 max min Period Type Name\n-c.u=arcmin\n-c.r=83\n"
      "-c.geom=b\n-c.eq=J2000\n-out.max=unlimited\n-c=";
  ASSERT_EQ(body.substr(0, fixed.size()), fixed);
  double ra = 0, dec = 0;
  ASSERT_EQ(std::sscanf(body.c_str() + fixed.size(), "%lf %lf", &ra, &dec), 2) << body;
  EXPECT_NEAR(ra, pixels[4], 0.01);
  EXPECT_NEAR(dec, pixels[5], 0.01);
  EXPECT_EQ(body.back(), '\n');
  // Seven line ends in the fixed part and one after the centre, so nothing follows the position.
  EXPECT_EQ(std::count(body.begin(), body.end(), '\n'), 8);

  // Two stars in answer order, at astropy's pixels.
  ASSERT_EQ(view_.rows.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(view_.rows[i].X, pixels[2 * i], 0.01) << i;
    EXPECT_NEAR(view_.rows[i].Y, pixels[2 * i + 1], 0.01) << i;
    EXPECT_NEAR(view_.rows[i].RA, stars[i].ra, 1e-6);
    // Num counts from 0 in the row; only the cell text adds one.
    EXPECT_EQ(view_.rows[i].Num, i);
  }
  EXPECT_EQ(view_.rows[0].Type, "EA/SD");
  EXPECT_EQ(view_.rows[0].Name, "V0001 Tst, b");
  EXPECT_NEAR(view_.rows[0].PeriodHours, 12.0, 1e-12);
  // The answer's 0.400 is below six and so an amplitude: 12.0 + 0.4 = 12.4.
  EXPECT_NEAR(view_.rows[1].MagMin, 12.4, 1e-12);
  EXPECT_NEAR(view_.rows[1].Amp, 0.4, 1e-12);
  // The blank period is read as zero, and zero is shown as dashes.
  EXPECT_EQ(VariableStarCellText(view_.rows[1], "PeriodDays"), "---");
  EXPECT_EQ(host_.refreshes, 1);
  ASSERT_GE(view_.titles.size(), 2u);
  EXPECT_EQ(view_.titles.front(), "Connecting...");
  EXPECT_EQ(view_.titles.back(), "Known Variable Stars");
  std::vector<std::string> lines;
  for (const auto& line : status.Lines()) lines.push_back(line.text);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.front(), "Connecting to [" + vizier.Host() + "]...");
  EXPECT_EQ(lines.back(), "Download OK");
  std::string kept;
  ASSERT_TRUE(ReadTextFile(appData_.File("vizier_results_variable_stars.txt"), kept));
  // The answer is kept on disk exactly as received, dropped lines included.
  EXPECT_EQ(kept, answer);

  // The viewer's look-ups: within 10 pixels for the star information, below 5 for the table.
  const double x0 = view_.rows[0].X, y0 = view_.rows[0].Y;
  ASSERT_TRUE(dlg_->FindStarNear(x0 + 9.9, y0).has_value());
  EXPECT_FALSE(dlg_->FindStarNear(x0 + 10.1, y0).has_value());
  // The table's limit is strict: exactly 5.0 pixels is already too far, and a miss leaves the
  // selection as it was. The other star is more than 100 pixels away and cannot be the one found.
  EXPECT_FALSE(dlg_->SelectStarNear(x0, y0 + 5.0));
  EXPECT_EQ(view_.selected, -1);
  EXPECT_TRUE(dlg_->SelectStarNear(view_.rows[1].X - 4.9, view_.rows[1].Y));
  EXPECT_EQ(view_.selected, 1);
  dlg_->CenterViewerOn(x0, y0);
  ASSERT_EQ(host_.centred.size(), 1u);
  EXPECT_EQ(host_.centred[0][0], x0);

  // The CSV export takes the ".csv" extension; a folder that does not exist is refused.
  view_.savePath = (dir_ / "stars.txt").string();
  // The chosen "stars.txt" is written as "stars.csv": the extension is replaced, not added to.
  dlg_->ExportCsv();
  std::string csv;
  ASSERT_TRUE(ReadTextFile((dir_ / "stars.csv").string(), csv));
  EXPECT_EQ(csv.substr(0, csv.find('\n') + 1), "Num,RA,Dec,MagMax,MagMin,Amp,PeriodDays,PeriodHours,Type,Name\r\n");
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3);
  // The name with its comma is one field as Python's csv module reads the file.
  const platform::ChildResult fields = testsupport::RunPythonScript(
      testsupport::FixtureDir() / "lightcurve/aavso_field_counts.py", {(dir_ / "stars.csv").string()});
  // The header and both stars have ten fields each. An unquoted comma in "V0001 Tst, b" would make
  // the second count 11.
  EXPECT_EQ(testsupport::NumbersOf(fields.out), (std::vector<double>{10, 10, 10})) << fields.err;
  view_.savePath = (dir_ / "missing/stars").string();
  dlg_->ExportCsv();
  EXPECT_EQ(alerts_.LastAlert(), "Error: Unable to open file for writing");
}

// A Gaia record written from the file's table: RA and Dec + 90 in milliarcseconds (int32), then
// 2 bytes not read, amplitude and magnitude in millimagnitudes (int16), 8 bytes, the type code.
std::vector<uint8_t> GaiaRecord(double ra, double dec, double amplitude, double magnitude, uint8_t code) {
  std::vector<uint8_t> r(23, 0);
  auto put = [&r](size_t at, int64_t value, int bytes) {
    // Writes the low byte first. The cast to unsigned keeps the shift well defined for a negative
    // value too.
    for (int i = 0; i < bytes; ++i) r[at + i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
  };
  put(0, std::llround(ra * 3600000), 4);
  // Adding 90 keeps the stored value from going below zero. The largest RA, 360 degrees, gives
  // 1,296,000,000, which still fits a signed 32-bit field.
  put(4, std::llround((dec + 90) * 3600000), 4);
  put(10, std::llround(amplitude * 1000), 2);
  put(12, std::llround(magnitude * 1000), 2);
  r[22] = code;
  return r;
}

TEST_F(VariableStarsDlgTest, BothSourcesListTheGaiaStarsFirst) {
  std::vector<PlacedStar> stars = {
      {50.0, 50.0, "5.000\t%RA\t%DEC\t11.200\t11.900\t0.5\tEA\tV0001 Tst"},
      {100.0, 70.0, "6.000\t%RA\t%DEC\t12.700\t13.300\t2.0\tDCEP\tV0002 Tst"},
  };
  const std::string answer = Answer(stars);
  testsupport::VizierStandIn vizier([&](const HttpRequest&) { return testsupport::TextReply(200, answer); });
  // The same Cepheid in the Gaia file: amplitude 0.3 at magnitude 13.0.
  const std::vector<uint8_t> gaia = GaiaRecord(stars[1].ra, stars[1].dec, 0.3, 13.0, 6);
  const std::string gaiaPath = (dir_ / "gaia.dat").string();
  {
    // The inner block closes the stream, so the whole record is on disk before the load opens the
    // file.
    std::ofstream out(gaiaPath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(gaia.data()), static_cast<std::streamsize>(gaia.size()));
  }
  UseSources(true, true, gaiaPath);
  Open();
  ASSERT_TRUE(WaitForLoad(1));
  // One Gaia star and two from the answer. The Cepheid is in both sources and stays listed twice,
  // as nothing merges the lists.
  ASSERT_EQ(view_.rows.size(), 3u) << alerts_.LastAlert();
  EXPECT_EQ(view_.rows[0].Name, "Gaia");
  EXPECT_EQ(view_.rows[0].Type, "CEP");
  // The amplitude is taken off the Gaia magnitude: 13.0 - 0.3 = 12.7, the same maximum as in the
  // answer's line.
  EXPECT_NEAR(view_.rows[0].MagMax, 12.7, 1e-9);
  EXPECT_NEAR(view_.rows[0].MagMin, 13.0, 1e-9);
  EXPECT_EQ(view_.rows[1].Name, "V0001 Tst");
  EXPECT_EQ(view_.rows[2].Name, "V0002 Tst");
  EXPECT_NEAR(view_.rows[0].X, view_.rows[2].X, 0.01) << "the same star from both sources";
  EXPECT_NEAR(view_.rows[0].Y, view_.rows[2].Y, 0.01);

  // Without the online source the load ends without asking VizieR. The file now holds 70,000
  // records far from the field before the Cepheid, and a partial record after it.
  {
    const std::vector<uint8_t> far = GaiaRecord(30.0, 40.0, 0.3, 13.0, 6);
    std::ofstream out(gaiaPath, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < 70000; ++i) out.write(reinterpret_cast<const char*>(far.data()), 23);
    // This record starts at byte 70,000 x 23 = 1,610,000. It is found only if the scan covers the
    // whole file and keeps to the record boundaries all the way.
    out.write(reinterpret_cast<const char*>(gaia.data()), 23);
    out.write(reinterpret_cast<const char*>(gaia.data()), 10);
  }
  UseSources(false, true, gaiaPath);
  dlg_->ReloadList();
  ASSERT_TRUE(WaitForLoad(2));
  EXPECT_EQ(view_.rows.size(), 1u);
  // Still the one request of the first load.
  EXPECT_EQ(vizier.Requests().size(), 1u);
}

// Loads that end without a transfer.
TEST_F(VariableStarsDlgTest, LoadsWithoutATransfer) {
  const struct {
    bool image, online, gaia;
    std::string gaiaPath;
    std::string alert;  // "" for none
  } cases[] = {
      {false, true, false, "", ""},  // no image: failed, the table emptied
      {true, false, false, "", "Info: No known variable stars in this field"},
      {true, false, true, "/nonexistent/gaia.dat", "Info: No known variable stars in this field"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gaiaPath + (c.image ? " image" : " no image"));
    host_.image = c.image ? &harness_.image() : nullptr;
    UseSources(c.online, c.gaia, c.gaiaPath);
    const size_t before = alerts_.Count();
    // A leftover row is planted, so that an empty table afterwards proves that the load cleared
    // it.
    view_.rows.assign(1, MyVariableStar{});
    const int shows = view_.shows;
    Open();
    ASSERT_TRUE(WaitForLoad(shows + 1));
    EXPECT_TRUE(view_.rows.empty());
    // The recorder keeps the alerts of earlier cases, so only the difference counts. A load
    // without an image ends silently, while a Gaia file that cannot be opened gives the same
    // message as a field without stars.
    EXPECT_EQ(alerts_.Count() - before, c.alert.empty() ? 0u : 1u);
    if (!c.alert.empty()) {
      EXPECT_EQ(alerts_.LastAlert(), c.alert);
    }
    // Closed before the next case changes the host's image and the settings.
    dlg_.reset();
  }
}

// A transfer that fails ends the load as failed with the window's message, within its time.
TEST_F(VariableStarsDlgTest, FailedTransfersEndTheLoad) {
  // Both server replies contain a line of dashes like the one before the data, so the load has to
  // fail because of the status or the broken transfer, not because the text lacks a table.
  const struct {
    const char* what;
    bool server;
    HttpReply reply;
  } cases[] = {
      {"status 500", true, testsupport::TextReply(500, "-------\nInternal error\n")},
      {"dropped", true, [] {
         HttpReply r = testsupport::TextReply(200, std::string(4000, 'x') + "\n----\n5\t1\t2\t3\t4\t5\tM\tNSV 1\n");
         r.sendFirst = 100;
         r.truncate = true;
         return r;
       }()},
      {"nobody listens", false, {}},
  };
  UseSources(true, false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<testsupport::VizierStandIn> vizier;
    // Each pass sets up just one of these two, and both are gone at its end, so no case sees the
    // server or the host setting of another.
    std::optional<testsupport::ScopedEnv> nowhere;
    if (c.server) {
      vizier.emplace([&](const HttpRequest&) { return c.reply; });
    } else {
      // Points the load at a local port where nobody listens, so the connection itself fails.
      nowhere.emplace("NORVEX_VIZIER_HOST", "127.0.0.1:" + std::to_string(testsupport::UnusedLoopbackPort()));
    }
    const size_t before = alerts_.Count();
    view_.rows.assign(1, MyVariableStar{});
    const int shows = view_.shows;
    const auto start = std::chrono::steady_clock::now();
    Open();
    ASSERT_TRUE(WaitForLoad(shows + 1));
    // WaitForLoad alone would accept up to 60 seconds, so the time is bounded separately.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(view_.rows.empty());
    ASSERT_EQ(alerts_.Count(), before + 1);
    EXPECT_EQ(alerts_.LastAlert(), "Error: Could not retrieve data (check server connection)");
    // The application folder belongs to this test alone, so a results file here could only come
    // from one of the failed transfers.
    EXPECT_FALSE(std::filesystem::exists(appData_.File("vizier_results_variable_stars.txt")));
    dlg_.reset();
  }
}

// A second load is refused while one runs; closing the window stops the transfer, and the load
// ends on its own without the window.
TEST_F(VariableStarsDlgTest, ClosingDuringATransferStopsIt) {
  std::mutex m;
  std::condition_variable cv;
  bool release = false;
  testsupport::VizierStandIn vizier([&](const HttpRequest&) {
    HttpReply r = testsupport::TextReply(200, "----\n");
    // Nothing of the body goes out before the pause, so the client is left waiting for data when
    // the window closes.
    r.sendFirst = 0;
    r.pause = [&] {
      std::unique_lock<std::mutex> hold(m);
      // The time limit lets the server thread finish even if the test ends early without setting
      // the flag. The mutex, the condition and the flag are declared before the server and so
      // outlive it.
      cv.wait_for(hold, std::chrono::seconds(20), [&] { return release; });
    };
    return r;
  });
  UseSources(true, false);
  Open();
  // Closing earlier might stop the load before it had connected. Once the server holds the
  // request, the transfer is under way.
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return vizier.Requests().size() == 1; }, 30));
  dlg_->ReloadList();
  EXPECT_EQ(alerts_.LastAlert(), "Error: Loading in progress -- please wait");
  // The busy flag lives in the index, so this share is what still shows the load's end once the
  // window is gone.
  const std::shared_ptr<const CVariableStarIndex> index = dlg_->SharedIndex();
  const auto closed = std::chrono::steady_clock::now();
  dlg_.reset();
  EXPECT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return !index->IsBusy(); }, 30));
  // Five seconds is less than both the 15 s time-out and the server's 20 s pause, so only an
  // active stop can end the load in time.
  EXPECT_LT(std::chrono::steady_clock::now() - closed, std::chrono::seconds(5)) << "not the 15 s time-out";
  {
    std::lock_guard<std::mutex> hold(m);
    release = true;
  }
  cv.notify_all();
  platform::DefaultPlainLoop().ProcessPending();
  // The one alert is the refusal of the second load; the stopped transfer adds none.
  EXPECT_EQ(alerts_.Count(), 1u);
}

// The answer arrives, but the window closes before the main thread takes it.
TEST_F(VariableStarsDlgTest, AnAnswerAfterTheWindowClosedIsDropped) {
  testsupport::VizierStandIn vizier(
      [&](const HttpRequest&) { return testsupport::TextReply(200, "----\n5.0\t150\t0\t12\t13\t1\tM\tNSV 1\n"); });
  UseSources(true, false);
  Open();
  const std::shared_ptr<const CVariableStarIndex> index = dlg_->SharedIndex();
  // Sleeps instead of running the main loop, so that the result cannot be delivered yet. It waits
  // at most 200 x 25 ms = 5 s for the request.
  for (int i = 0; i < 200 && vizier.Requests().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  // Gives the load time to receive the answer and queue its result before the window goes.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  dlg_.reset();
  EXPECT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return !index->IsBusy(); }, 30));
  platform::DefaultPlainLoop().ProcessPending();
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
  // The loop has run since, yet the late result reached neither the view nor the message box.
  EXPECT_EQ(view_.shows, 0);
}

TEST(VariableStarRowsTest, CellTextsAndSorting) {
  std::vector<MyVariableStar> rows(3);
  rows[0] = {0, 150.5, -1.25, 12.5, 13.0, 0.5, 0.0, 0.0, "RRAB", "b star", 1, 2};
  rows[1] = {1, 150.1, -1.5, 0.0, 11.0, 0.0, 1.5, 36.0, "EA", "a star", 3, 4};
  rows[2] = {2, 150.3, -1.0, 12.5, 14.0, 1.5, 0.25, 6.0, "M", "c star", 5, 6};
  EXPECT_EQ(VariableStarCellText(rows[0], "Num"), "1");
  EXPECT_EQ(VariableStarCellText(rows[0], "RA"), "150.500000");
  EXPECT_EQ(VariableStarCellText(rows[0], "DE"), "-1.250000");
  EXPECT_EQ(VariableStarCellText(rows[0], "PeriodDays"), "---");
  // Zero stands for a missing magnitude or period and is shown as dashes.
  EXPECT_EQ(VariableStarCellText(rows[1], "MagMax"), "---");
  EXPECT_EQ(VariableStarCellText(rows[2], "PeriodHours"), "6.000");
  EXPECT_EQ(VariableStarCellText(rows[2], "Amp"), "1.500");
  const struct {
    const char* column;
    bool ascending;
    std::vector<int> order;  // by Num
  } cases[] = {
      {"MagMax", true, {1, 0, 2}},  // equal magnitudes keep their order
      {"MagMax", false, {0, 2, 1}},
      {"Name", true, {1, 0, 2}},
      {"Type", false, {0, 2, 1}},
      {"PeriodDays", true, {0, 2, 1}},
      {"Num", false, {2, 1, 0}},
  };
  for (const auto& c : cases) {
    // Each case sorts a fresh copy, as the order of equal rows depends on the order they start in.
    std::vector<MyVariableStar> sorted = rows;
    // A missing value sorts as the zero it holds, so row 1 leads when MagMax ascends. Rows 0 and 2
    // tie at 12.5 and stay in the order 0, 2 both ways, so descending gives 0, 2, 1 and not the
    // exact reverse.
    SortVariableStarRows(sorted, c.column, c.ascending);
    std::vector<int> order;
    for (const MyVariableStar& r : sorted) order.push_back(r.Num);
    EXPECT_EQ(order, c.order) << c.column << (c.ascending ? " ascending" : " descending");
  }
}

// The text members act as the window's edit fields: what the dialog shows is stored in them and
// read back from them, so a test types by assigning to them. Without a value in chosen, no file
// was picked.
class FakeSettingsView : public SettingsVariableStarsView {
 public:
  void UpdateControls(const SETTINGS_VARIABLE_STARS2& settings) override { shown = settings; }
  void ShowPath(const std::string& p) override { path = p; }
  std::string PathText() override { return path; }
  void ShowLimitMag(const std::string& text) override { limit = text; }
  std::string LimitMagText() override { return limit; }
  void ShowNotes(const std::string& text) override { notes = text; }
  std::optional<std::string> ChooseOpenFile(const std::string&, const std::string&) override { return chosen; }

  SETTINGS_VARIABLE_STARS2 shown{};
  std::string path, limit, notes;
  std::optional<std::string> chosen;
};

TEST(SettingsVariableStarsDlgTest, OkNeedsAGaiaPathWhileTheGaiaFileIsOn) {
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox alerts;
  FakeVariableStarsHost host;
  FakeSettingsView view;
  CSettingsVariableStarsDlg dlg(&host);
  dlg.OnWindowLoaded(&view);
  EXPECT_EQ(view.limit, "18.0");
  EXPECT_TRUE(view.shown.online);
  EXPECT_FALSE(view.shown.offlineGaia);
  EXPECT_NE(view.notes.find("VizieR"), std::string::npos) << view.notes;

  // The check-box handlers flip a setting, so the starting values matter: online is on, the Gaia
  // file off.
  dlg.OnChkEnableOfflineGaia();
  EXPECT_TRUE(view.shown.offlineGaia);
  // A refused OK returns false, leaves the window open and writes no settings file.
  EXPECT_FALSE(dlg.OnOK());
  EXPECT_EQ(alerts.LastAlert(), "Error: Please specify path to Gaia variable star file");
  EXPECT_TRUE(host.settingsShown.empty()) << "the window stays open";
  EXPECT_FALSE(std::filesystem::exists(appData.File("settings_variable_stars2.dat")));

  view.chosen = "/data/gaia_variables.dat";
  dlg.OnBrowse();
  EXPECT_EQ(view.path, "/data/gaia_variables.dat");
  dlg.OnChkLimitMag();
  dlg.OnChkEnableOnline();
  // Typed after the check boxes were changed; OK takes the number from the text at that moment.
  view.limit = "16.5";
  EXPECT_TRUE(dlg.OnOK());
  EXPECT_EQ(host.settingsShown, std::vector<bool>{false});
  SETTINGS_VARIABLE_STARS2 saved;
  ReadSettingsVariableStars2(&saved);
  EXPECT_STREQ(saved.gaiaPath, "/data/gaia_variables.dat");
  EXPECT_EQ(saved.limitMag, 16.5);
  EXPECT_FALSE(saved.online);
  EXPECT_TRUE(saved.offlineGaia);
  EXPECT_TRUE(saved.useLimitMag);

  // Cancel closes without writing.
  dlg.OnChkEnableOnline();
  dlg.OnCancel();
  ReadSettingsVariableStars2(&saved);
  // The box was flipped back to on before the cancel, but the file still holds the value that OK
  // wrote.
  EXPECT_FALSE(saved.online);
  // One call from OK and one from Cancel; the refused OK made none.
  EXPECT_EQ(host.settingsShown.size(), 2u);
}

}  // namespace
