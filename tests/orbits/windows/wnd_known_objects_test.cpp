// The known-objects windows offscreen: the settings window opened from Settings > "Known Objects"
// downloads, unpacks and verifies elements from a loopback server; the known-objects window opened
// by the viewer's File > "Load Known Objects" lists the object predicted on a plate-solved frame
// and "View Stacked Image" centres the view on it; the filter window's Update hides it. Each
// window is grabbed to PNG.
#include "orbits/windows/wnd_known_objects.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <sstream>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "core/app_data_paths.h"
#include "core/file_extract.h"
#include "core/windows/my_text_view.h"
#include "image/img_data.h"
#include "image/wcs_solution.h"
#include "orbit_settings_window_fixture.h"
#include "orbits/findorb_exchange.h"
#include "orbits/settings_orbital_elements.h"
#include "orbits/windows/wnd_filter_known_objects.h"
#include "orbits/windows/wnd_settings_known_objects.h"
#include "support/fits_bytes.h"
#include "support/https_test_server.h"
#include "support/image_harness.h"
#include "support/active_observatory.h"
#include "support/known_object_field.h"
#include "support/loopback_http_server.h"
#include "support/python_reference.h"
#include "support/scoped_env.h"
#include "support/recording_message_box.h"
#include "support/solved_frame.h"
#include "support/test_paths.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace windowtest {
namespace {

const std::string kTestAsteroidLine = testsupport::kKnownObjectTestAsteroidLine;
// One comet of the element file's form (C/1995 O1).
const std::string kTestCometLine =
    "    CJ95O010  1997 03 29.7452  0.896229  0.994962  130.4608  283.1052   89.1105  20211016  -2.0  4.0  "
    "C/1995 O1 (Hale-Bopp)                                    MPC106342";

std::string GzipOf(const std::string& text) {
  testsupport::TempDir dir;
  const std::string path = (dir.path() / "e.txt").string();
  testsupport::WriteBinaryFile(path, text);
  EXPECT_TRUE(FileExtract::CompressFile(path));
  return testsupport::ReadBinaryFile(path + ".gz");
}

class KnownObjectsWindowsTest : public OrbitSettingsWindowTest {
 protected:
  void TearDown() override {
    core().ShowCatalogWindow("WndFilterKnownObjects", false);
    core().ShowCatalogWindow("WndKnownObjects", false);
    core().ShowCatalogWindow("WndImgViewer", false);
    Flush();
    core().SetImages({});
    OrbitSettingsWindowTest::TearDown();
  }

  // The element settings (two-body places), the test asteroid's file, and one plate-solved frame
  // of 400 x 300 pixels at 3"/pixel centred near the asteroid's place at the frame's mid-time
  // (astropy's two-body place), loaded as the set.
  void LoadFieldWithTheAsteroid() {
    testsupport::KnownObjectField field;
    ASSERT_TRUE(testsupport::WriteKnownObjectField(dir_.path(), &field));
    ra_ = field.ra;
    dec_ = field.dec;
    ASSERT_EQ(harness_.Load(field.framePath), IMG_LOAD_OK);
    ASSERT_TRUE(harness_.image().HasWCS());
    core().SetImages({&harness_.image()});
  }

  // The viewer's File > "Load Known Objects", then the known-objects window with its list.
  WndKnownObjects* LoadKnownObjectsFromViewer() {
    core().ShowDlgImgViewer();
    Flush();
    auto* viewer = dynamic_cast<WndImgViewer*>(core().FindWindow("WndImgViewer"));
    if (viewer == nullptr) return nullptr;
    viewer->performMenuAction("onFileLoadKnownObjects");
    WndKnownObjects* known = nullptr;
    PumpUntil(
        [&] {
          known = dynamic_cast<WndKnownObjects*>(core().FindWindow("WndKnownObjects"));
          return known != nullptr && known->tableObjects()->rowCount() > 0;
        },
        60);
    return known;
  }

  testsupport::TempDir dir_;
  testsupport::ImageHarness harness_{400, 300};
  double ra_ = 0;
  double dec_ = 0;
};

TEST_F(KnownObjectsWindowsTest, SettingsWindowDownloadsUnpacksAndVerifies) {
  testsupport::RecordingMessageBox alerts;
  const std::string gz = GzipOf(kTestAsteroidLine + "\n");
  testsupport::HttpsTestServer server([&](const testsupport::HttpRequest& request) {
    if (request.target == "/MPCORB.DAT.gz") return testsupport::TextReply(200, gz);
    return testsupport::TextReply(404, "<html>Not Found</html>");
  });
  QMenuBar bar;
  auto* wnd = OpenFromSettingsMenu<WndSettingsKnownObjects>(bar, "Known Objects", "WndSettingsKnownObjects");
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_settings_known_objects");
  EXPECT_EQ(wnd->lblLastDownloadedAsteroidElements()->text(), "Never");
  EXPECT_EQ(wnd->txtMatchDistance()->text(), "1.500");
  EXPECT_EQ(wnd->txtMatchSpeed()->text(), "1.00");

  wnd->txtAsteroidElements()->setText(QString::fromStdString(server.BaseUrl() + "/MPCORB.DAT.gz"));
  wnd->txtCometElements()->setText(QString::fromStdString(server.BaseUrl() + "/CometEls.txt"));
  wnd->btnDownloadAsteroidElements()->click();
  EXPECT_FALSE(wnd->btnVerifyDatabase()->isEnabled()) << "controls wait for the download";
  ASSERT_TRUE(WaitFor([&] { return wnd->txtOutput()->toPlainText().contains("Custom=["); }))
      << wnd->txtOutput()->toPlainText().toStdString();
  const std::string output = wnd->txtOutput()->toPlainText().toStdString();
  for (const char* line : {"Beginning download...", "Download OK", "Extracting contents...", "Contents extracted OK",
                           "Asteroids=[1]", "   Comets=[0]", "   Custom=[0]"}) {
    EXPECT_NE(output.find(std::string("] ") + line + "\n"), std::string::npos) << line;
  }
  EXPECT_TRUE(wnd->btnVerifyDatabase()->isEnabled()) << output;
  EXPECT_NE(wnd->lblLastDownloadedAsteroidElements()->text(), "Never");
  EXPECT_EQ(testsupport::ReadBinaryFile(GetAppDataDir() + "/MPCORB.DAT"), kTestAsteroidLine + "\n");
  EXPECT_EQ(alerts.Count(), 0u);

  // The comet address answers 404: the line says so and the controls come back.
  wnd->btnDownloadCometElements()->click();
  ASSERT_TRUE(WaitFor(
      [&] { return wnd->txtOutput()->toPlainText().endsWith("Failed to download file (HTTP status 404)\n"); }))
      << wnd->txtOutput()->toPlainText().toStdString();
  EXPECT_TRUE(wnd->btnDownloadCometElements()->isEnabled());

  // An element file on this computer is a source too.
  testsupport::TempDir source;
  const std::string comets = (source / "CometEls.txt").string();
  testsupport::WriteBinaryFile(comets, kTestCometLine + "\n");
  wnd->txtCometElements()->setText(QString::fromStdString("file://" + comets));
  wnd->btnDownloadCometElements()->click();
  ASSERT_TRUE(WaitFor([&] { return wnd->txtOutput()->toPlainText().endsWith("Ready.\n"); }))
      << wnd->txtOutput()->toPlainText().toStdString();
  EXPECT_TRUE(wnd->txtOutput()->toPlainText().contains("   Comets=[1]"));
  EXPECT_EQ(testsupport::ReadBinaryFile(GetAppDataDir() + "/ELEMENTS.COMET"), kTestCometLine + "\n");

  testsupport::TempDir pngDir;
  const QImage grabbed = GrabWindowToPng(*wnd, (pngDir / "settings_known_objects.png").string());
  EXPECT_GT(grabbed.width(), 100);
}

TEST_F(KnownObjectsWindowsTest, ViewerLoadsTheListAndViewStackedImageCentresOnTheObject) {
  testsupport::RecordingMessageBox alerts;
  LoadFieldWithTheAsteroid();
  WndKnownObjects* known = LoadKnownObjectsFromViewer();
  ASSERT_NE(known, nullptr);
  QTableWidget* table = known->tableObjects();
  ASSERT_EQ(table->rowCount(), 1);
  EXPECT_EQ(table->item(0, 6)->text(), "Testobject");
  EXPECT_EQ(table->item(0, 5)->text().trimmed(), "(99999)");
  // The independent place in the frame (the frame's own plate solution).
  const auto pixel = WcsSkyToPixel(*harness_.image().GetWCS(), ra_, dec_);
  EXPECT_NEAR(table->item(0, 7)->text().toInt(), pixel[0], 1.5);
  EXPECT_NEAR(table->item(0, 8)->text().toInt(), pixel[1], 1.5);

  table->selectRow(0);
  Flush();
  known->performMenuAction("onViewStackedImage");
  Flush();
  CImgViewerDlg* viewer = core().GetImgViewerDlg();
  ASSERT_NE(viewer, nullptr);
  int x = 0;
  int y = 0;
  viewer->GetCenter(&x, &y);
  EXPECT_EQ(x, table->item(0, 7)->text().toInt());
  EXPECT_EQ(y, table->item(0, 8)->text().toInt());
  EXPECT_EQ(alerts.Count(), 0u);

  testsupport::TempDir pngDir;
  const QImage grabbed = GrabWindowToPng(*known, (pngDir / "known_objects.png").string());
  EXPECT_GT(grabbed.width(), 100);
}

TEST_F(KnownObjectsWindowsTest, FilterWindowUpdateHidesTheObject) {
  LoadFieldWithTheAsteroid();
  WndKnownObjects* known = LoadKnownObjectsFromViewer();
  ASSERT_NE(known, nullptr);
  ASSERT_EQ(known->tableObjects()->rowCount(), 1);
  known->performMenuAction("onFilterOptions");
  Flush();
  auto* filter = dynamic_cast<WndFilterKnownObjects*>(core().FindWindow("WndFilterKnownObjects"));
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->window()->frameAutosaveName(), "autosave_wnd_filter_known_objects");
  EXPECT_FALSE(filter->rangeField(0)->isEnabled());
  filter->chkMagnitude()->click();
  EXPECT_TRUE(filter->rangeField(0)->isEnabled());
  filter->rangeField(0)->setText("0");
  filter->rangeField(1)->setText("5.5");  // brighter than anything predicted here
  filter->btnUpdate()->click();
  Flush();
  EXPECT_EQ(known->tableObjects()->rowCount(), 0);
  SETTINGS_FILTER_KNOWN_OBJ stored;
  ASSERT_TRUE(LoadFilterKnownObj(stored));
  EXPECT_TRUE(stored.magnitudeOn);
  EXPECT_EQ(stored.magnitudeTo, 5.5);
  // Without "Apply Filter" every object shows again.
  known->performMenuAction("onApplyFilter");
  EXPECT_EQ(known->tableObjects()->rowCount(), 1);

  testsupport::TempDir pngDir;
  const QImage grabbed = GrabWindowToPng(*filter, (pngDir / "filter_known_objects.png").string());
  EXPECT_GT(grabbed.width(), 100);
}

// An asteroid element file on this computer, not compressed, is taken as the gzipped one is, by
// "file://" address or plain path; a file that is missing or not of the format is refused with the
// reason, and the elements installed before stay. Verify without any element file names it.
TEST_F(KnownObjectsWindowsTest, SettingsWindowTakesAPlainLocalElementFileAndSaysWhyItRefusesOne) {
  testsupport::RecordingMessageBox alerts;
  testsupport::TempDir source;
  const std::string plain = (source / "MPCORB.DAT").string();
  // The heading of the file ends with a row of dashes; the element lines follow.
  testsupport::WriteBinaryFile(plain, "MINOR PLANET CENTER ORBIT DATABASE (MPCORB)\n\nDes'n     H     G   Epoch\n" +
                                          std::string(40, '-') + "\n" + kTestAsteroidLine + "\r\n");
  const std::string other = (source / "notes.txt").string();
  testsupport::WriteBinaryFile(other, "Header line\n------\n\nThese are my notes\n" + kTestAsteroidLine.substr(0, 60) +
                                          "\n");
  QMenuBar bar;
  auto* wnd = OpenFromSettingsMenu<WndSettingsKnownObjects>(bar, "Known Objects", "WndSettingsKnownObjects");
  ASSERT_NE(wnd, nullptr);
  wnd->txtCometElements()->setText(QString::fromStdString("file://" + plain));
  // Before any element file is there, Verify says which file is missing and what to do.
  wnd->btnVerifyDatabase()->click();
  ASSERT_TRUE(WaitFor([&] { return alerts.Count() > 0 && wnd->btnVerifyDatabase()->isEnabled(); }));
  EXPECT_EQ(alerts.LastAlert(), "Error: Failed to load Asteroid Elements.\r\n" + GetAppDataDir() +
                                    "/MPCORB.DAT cannot be opened: download the asteroid elements first (Download "
                                    "beside the asteroid elements address).");
  struct Case {
    std::string source;
    std::string last;  // the output's last line after the download
  };
  const std::vector<Case> cases = {
      {"file://" + plain, "Ready."},
      {plain, "Ready."},
      {(source / "missing.dat").string(),
       "Failed to download file (file missing: " + (source / "missing.dat").string() + ")"},
      {other, "Unable to extract file (not in the MPCORB.DAT format: line 4 reads \"These are my notes\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    wnd->txtOutput()->setPlainText("");
    wnd->txtAsteroidElements()->setText(QString::fromStdString(c.source));
    wnd->btnDownloadAsteroidElements()->click();
    ASSERT_TRUE(WaitFor([&] { return wnd->btnDownloadAsteroidElements()->isEnabled(); }));
    Flush();
    const std::string output = wnd->txtOutput()->toPlainText().toStdString();
    ASSERT_GT(output.size(), 2u);
    const size_t start = output.rfind('\n', output.size() - 2);
    const std::string last = output.substr(start == std::string::npos ? 0 : start + 1);
    EXPECT_EQ(last.substr(last.find("] ") + 2), c.last + "\n") << output;
    if (c.last == "Ready.") EXPECT_NE(output.find("] Asteroids=[1]\n"), std::string::npos) << output;
    // Refused or taken, the installed elements are the good file's line.
    EXPECT_EQ(testsupport::ReadBinaryFile(GetAppDataDir() + "/MPCORB.DAT"),
              testsupport::ReadBinaryFile(plain));
  }
  EXPECT_EQ(alerts.Count(), 1u) << alerts.LastAlert();
}

// With precise positions on and the service account set, a computation service that does not
// answer, breaks off or answers nonsense ends the load at once: the load-progress window closes
// and one box names the service, the host tried and the setting or program to use instead.
TEST_F(KnownObjectsWindowsTest, AFailedPreciseComputationNamesTheServiceAndEndsTheProgress) {
  testsupport::RecordingMessageBox alerts;
  ASSERT_TRUE(testsupport::StoreActiveObservatoryG96());
  core().ReloadObservatory();
  LoadFieldWithTheAsteroid();
  SETTINGS_ORBITAL_ELEMENTS settings;
  ASSERT_TRUE(LoadOrbitalElementsSettings(settings));
  settings.computePrecise = 1;
  ASSERT_TRUE(SaveOrbitalElementsSettings(settings));
  std::string error;
  ASSERT_TRUE(WriteFindOrbAccount("observer", "pw_test", &error)) << error;

  testsupport::HttpsTestServer closing([](const testsupport::HttpRequest&) {
    testsupport::HttpReply reply = testsupport::TextReply(200, std::string(64, 'x'));
    reply.sendFirst = 4;
    reply.truncate = true;
    return reply;
  });
  testsupport::HttpsTestServer garbage(
      [](const testsupport::HttpRequest&) { return testsupport::TextReply(200, "<html>maintenance</html>\n"); });
  const std::string closedPort = "127.0.0.1:" + std::to_string(testsupport::UnusedLoopbackPort());
  struct Case {
    std::string host;
    std::string what;
  };
  const std::vector<Case> cases = {
      {closedPort, " did not answer the upload ("},
      {closing.Host(), " did not answer the upload ("},
      {garbage.Host(), " answered the upload with something other than a request receipt (first line: "
                       "\"<html>maintenance</html>\")"},
  };
  // While the box is up, nothing may show the computation as still running.
  std::vector<bool> progressAtBox;
  alerts.SetOnAlert([&](const MessageBoxRequest&) {
    progressAtBox.push_back(norvex().getWindow("WndLoadProgress") != nullptr);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    testsupport::ScopedEnv serviceHost(kFindOrbHostVariable, c.host);
    const size_t before = alerts.Count();
    core().ShowDlgImgViewer();
    Flush();
    auto* viewer = dynamic_cast<WndImgViewer*>(core().FindWindow("WndImgViewer"));
    ASSERT_NE(viewer, nullptr);
    viewer->performMenuAction("onFileLoadKnownObjects");
    ASSERT_TRUE(WaitFor([&] {
      return alerts.Count() > before && norvex().getWindow("WndLoadProgress") == nullptr &&
             !core().GetMPCORB()->IsComputing();
    })) << alerts.LastAlert();
    ASSERT_EQ(alerts.Count(), before + 1) << alerts.LastAlert();
    const std::string text = alerts.Alerts().back().request.text;
    EXPECT_EQ(text.rfind("The orbit computation service at " + c.host + c.what, 0), 0u) << text;
    EXPECT_NE(text.find("set the environment variable NORVEX_FINDORB_HOST"), std::string::npos) << text;
    EXPECT_NE(text.find("or choose the local Find_Orb program in Settings->Find_Orb."), std::string::npos) << text;
    EXPECT_EQ(progressAtBox, std::vector<bool>(alerts.Count(), false));
    core().ShowCatalogWindow("WndKnownObjects", false);
    Flush();
  }
}

}  // namespace
}  // namespace windowtest
